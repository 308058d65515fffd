/*
 * Lays out an angle mark's name, style, size and colour in rows 30 pixels apart, reading the mark
 * only while the dialog is built.
 */
#include "commands/AnglePropertyDialog.h"

#include <wx/combobox.h>
#include <wx/textctrl.h>

#include "base/TextCodec.h"
#include "commands/DialogFields.h"
#include "model/GAngle.h"

// The position is the style number: 2 shows "Single segment", so reordering the names would
// mislabel marks.
const char* const AngleStyleNames[5] = {"Simple", "Double", "Single segment", "Double segments", "Circle"};

AnglePropertyDialog::AnglePropertyDialog(wxWindow* parent, const GAngle* a) : PropertyDialog(parent) {
    AddLabel("Name  =  ", 30, 10);
    nameField = FixedField(this, ToWx(a->name), 90, 10, 80, wxTE_READONLY);
    AddLabel("Style  = ", 30, 40);
    styleList = NameBox(this, wxID_ANY, AngleStyleNames, 5, a->style, wxPoint(90, 40), wxSize(200, 20));
    AddLabel("Size  = ", 30, 70);
    sizeField = FixedField(this, wxString::Format("%d", a->size), 90, 70, 80);
    AddColourRow(100, ID_RGB, a->red, a->green, a->blue);
    AddEndButtons(130);
}
