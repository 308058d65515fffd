#pragma once

#include <string>

#include <wx/gdicmn.h>

class wxComboBox;
class wxDialog;
class wxWindow;

// What the script, appearance and property dialogs share: reading what was
// typed or chosen (numbers as the C conversions read them, names by exact
// bytes, a value outside its bounds leaving the stored one as it was), their
// name boxes and their place on the screen. Texts are code page 932 bytes.

// The leading base-10 integer (held within int) or decimal number; 0 when the
// text does not begin with one.
int FieldInt(const std::string& text);
double FieldReal(const std::string& text);

// The position of text among the count names, or -1: byte for byte, no
// trimming, case counts.
int NameIndex(const std::string& text, const char* const* names, int count);
// The name a stored index shows in its box; empty for an index the table
// does not have, so a document's odd value is never read past the table.
std::string NameAt(int index, const char* const* names, int count);

// What a field makes of a stored value: the number read when it lies within
// the bounds (both included), else old.
int IntWithin(const std::string& text, int lo, int hi, int old);
double RealWithin(const std::string& text, double lo, double hi, double old);
// The index of a chosen name, else old.
int NamedIndex(const std::string& text, const char* const* names, int count, int old);

// An editable drop-down box of the count names, showing the name at index
// (nothing for an index outside the table); the user may also type any text.
wxComboBox* NameBox(wxWindow* parent, int id, const char* const* names, int count, int index, const wxPoint& pos,
                    const wxSize& size);

// Puts a dialog at its fixed screen position. GTK centres a dialog on its
// parent whatever position it was created with; one set afterwards holds.
void PlaceDialog(wxDialog& dialog, const wxPoint& pos);
