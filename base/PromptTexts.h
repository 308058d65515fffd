#pragma once

// What the toolkit's choosers are given: patterns that match any case, as
// they do on other desktops but not in this toolkit's own chooser.

#include <wx/string.h>

// wildcard ("name|pattern;pattern|name|pattern…") with each pattern that holds
// a letter followed by its case-free twin: "*.qvf" gives "*.qvf;*.[qQ][vV][fF]".
// The names stay. The plain pattern stays first: the save chooser puts the
// first pattern's extension on the name it starts with ("untitled" shows as
// "untitled.bmp", not "untitled.[bB][mM][pP]"). A pattern that holds a bracket
// already is left alone.
wxString CaseFreeWildcard(const wxString& wildcard);
