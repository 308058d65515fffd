/*
 * Turns the texts of dialog fields into values, and table indexes back into texts. The bounded
 * readers convert or search first and fall back second, so a caller hands in the stored value as
 * old and assigns the result straight back, whether or not the text was usable.
 */
#include "commands/DialogFields.h"

#include <wx/arrstr.h>
#include <wx/combobox.h>
#include <wx/dialog.h>

#include "base/TextCodec.h"
#include "script/ScriptStatements.h"

// Typed numbers follow the same C conversion rules as numbers in documents.
int FieldInt(const std::string& text) { return ScriptInt(text); }
double FieldReal(const std::string& text) { return ScriptReal(text); }

int NameIndex(const std::string& text, const char* const* names, int count) {
    for (int i = 0; i < count; i++)
        if (text == names[i]) return i;
    return -1;
}

std::string NameAt(int index, const char* const* names, int count) {
    return index >= 0 && index < count ? names[index] : std::string();
}

// Text that is no number counts as 0 before the bounds are tested: with 0 to 255, "abc" gives 0
// while "300" gives old.
int IntWithin(const std::string& text, int lo, int hi, int old) {
    int v = FieldInt(text);
    return v >= lo && v <= hi ? v : old;
}

// A NaN would fail both comparisons and so also leave old.
double RealWithin(const std::string& text, double lo, double hi, double old) {
    double v = FieldReal(text);
    return v >= lo && v <= hi ? v : old;
}

int NamedIndex(const std::string& text, const char* const* names, int count, int old) {
    int i = NameIndex(text, names, count);
    return i >= 0 ? i : old;
}

wxComboBox* NameBox(wxWindow* parent, int id, const char* const* names, int count, int index, const wxPoint& pos,
                    const wxSize& size) {
    wxArrayString choices;
    for (int i = 0; i < count; i++) choices.Add(ToWx(names[i]));
    return new wxComboBox(parent, id, ToWx(NameAt(index, names, count)), pos, size, choices, wxCB_DROPDOWN);
}

void PlaceDialog(wxDialog& dialog, const wxPoint& pos) { dialog.SetPosition(pos); }
