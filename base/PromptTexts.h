#pragma once

// What the toolkit's boxes and choosers are given: a box's text cut to what
// a small screen shows, and choosers' patterns that match any case, as they
// do on other desktops but not in this toolkit's own chooser.

#include <wx/string.h>

// A box of at most kBoxRows rows of kRowColumns columns (a wide character
// takes two) stays on a 768-pixel screen with its button: the box's font
// wraps a row at 56 to 72 columns, so it never wraps a row of these. Every
// line longer than a row is broken into rows here, each ending where a
// reader expects: after a phrase (、。：, a blank, a folder's slash) in its
// second half, else between words there, else at the last place a row may
// end; only a row with none is cut where it is full. A closing mark
// (。、）) hangs past the row it ends, within the box's wrap, and never
// begins one.
constexpr int kBoxRows = 30;
constexpr int kRowColumns = 50;
// A longer line but the first loses its middle before it is broken: a path
// keeps its start and its file name. The first line, which says what the
// box is for, loses nothing.
constexpr int kLineColumns = 100;

// text with its lines broken into rows and each line but the first cut to
// kLineColumns, and the rows past kBoxRows dropped for a last line "…": a
// line but the first is kept or dropped whole. A text whose lines fit a
// row each is returned as it is.
wxString FitInBox(const wxString& text);

// wildcard ("name|pattern;pattern|name|pattern…") with each pattern that holds
// a letter followed by its case-free twin: "*.qvf" gives "*.qvf;*.[qQ][vV][fF]".
// The names stay. The plain pattern stays first: the save chooser puts the
// first pattern's extension on the name it starts with ("untitled" shows as
// "untitled.bmp", not "untitled.[bB][mM][pP]"). A pattern that holds a bracket
// already is left alone.
wxString CaseFreeWildcard(const wxString& wildcard);
