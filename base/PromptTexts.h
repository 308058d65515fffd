#pragma once

// What the toolkit's boxes and choosers are given: a box's text cut to what
// a small screen shows, and choosers' patterns that match any case, as they
// do on other desktops but not in this toolkit's own chooser.

#include <wx/string.h>

// A box of at most kBoxRows rows of kRowColumns columns (a wide character
// takes two) stays on a 768-pixel screen with its button: the box's font
// wraps a row at 56 to 72 columns, so the rows are counted high.
constexpr int kBoxRows = 30;
constexpr int kRowColumns = 50;
// A longer line loses its middle: a path keeps its start and its file name.
// The first line, which says what the box is for, loses nothing: a longer
// one is broken into rows of kRowColumns, which the box cannot widen past;
// a closing mark (。、）) hangs past the row it ends, within the box's wrap,
// and never begins one.
constexpr int kLineColumns = 100;

// text with its first line broken into rows and each other line cut to
// kLineColumns, and the lines past kBoxRows rows dropped for a last line
// "…". A text that fits is returned as it is.
wxString FitInBox(const wxString& text);

// wildcard ("name|pattern;pattern|name|pattern…") with each pattern that holds
// a letter followed by its case-free twin: "*.qvf" gives "*.qvf;*.[qQ][vV][fF]".
// The names stay. The plain pattern stays first: the save chooser puts the
// first pattern's extension on the name it starts with ("untitled" shows as
// "untitled.bmp", not "untitled.[bB][mM][pP]"). A pattern that holds a bracket
// already is left alone.
wxString CaseFreeWildcard(const wxString& wildcard);
