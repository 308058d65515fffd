/*
 * Supplies the parts from which a derived property dialog assembles itself: labels, a colour row
 * and the end buttons, each placed at a row the caller gives. The colour fields hold plain text,
 * which the RGB button overwrites and the three getters read back. No object is changed from here,
 * so a picked colour counts for nothing until the dialog closes with Ok.
 */
#include "commands/PropertyDialog.h"

#include <wx/button.h>
#include <wx/colour.h>
#include <wx/stattext.h>
#include <wx/textctrl.h>

#include "base/Prompt.h"
#include "base/TextCodec.h"
#include "commands/DialogFields.h"
#include "model/Messages.h"

namespace {
wxString number(int v) { return wxString::Format("%d", v); }
}  // namespace

wxTextCtrl* FixedField(wxWindow* parent, const wxString& text, int x, int y, int w, long style) {
    return new wxTextCtrl(parent, wxID_ANY, text, wxPoint(x, y), wxSize(w, 20), style);
}

PropertyDialog::PropertyDialog(wxWindow* parent)
    : wxDialog(parent, wxID_ANY, ToWx(ToolText_Property), wxDefaultPosition, wxSize(500, 240)) {
    PlaceDialog(*this, wxPoint(15, 15));
}

// These getters use the fields without a null test, so AddColourRow must have run first. The text
// comes back unchecked: "300" is returned as it stands, and applying the edit leaves the stored
// component alone.
std::string PropertyDialog::RedText() const { return FromWx(rField->GetValue()); }
std::string PropertyDialog::GreenText() const { return FromWx(gField->GetValue()); }
std::string PropertyDialog::BlueText() const { return FromWx(bField->GetValue()); }

void PropertyDialog::AddLabel(const char* text, int x, int rowY) {
    new wxStaticText(this, wxID_ANY, ToWx(text), wxPoint(x, rowY + 3));
}

void PropertyDialog::AddColourRow(int rowY, int buttonId, int r, int g, int b) {
    AddLabel("Color  = ", 30, rowY);
    rField = FixedField(this, number(r), 90, rowY, 50);
    gField = FixedField(this, number(g), 150, rowY, 50);
    bField = FixedField(this, number(b), 210, rowY, 50);
    new wxButton(this, buttonId, "RGB", wxPoint(270, rowY), wxSize(50, 20));
    // Button events travel up from the child to the dialog; the id keeps those of Ok and Cancel
    // away from OnRGB.
    Bind(wxEVT_BUTTON, &PropertyDialog::OnRGB, this, buttonId);
}

void PropertyDialog::AddEndButtons(int rowY) {
    // The default button: Enter in a field or name box presses it.
    (new wxButton(this, wxID_OK, "Ok", wxPoint(300, rowY), wxSize(80, 20)))->SetDefault();
    new wxButton(this, wxID_CANCEL, "Cancel", wxPoint(400, rowY), wxSize(80, 20));
}

void PropertyDialog::OnRGB(wxCommandEvent&) {
    // Every press starts from black: the chooser never remembers a pick, and
    // the fields are the only place a picked colour lands.
    wxColour colour(0, 0, 0);
    // A cancelled chooser leaves the three fields as they were.
    if (!Prompts().ChooseColour(this, colour)) return;
    rField->SetValue(number(colour.Red()));
    gField->SetValue(number(colour.Green()));
    bField->SetValue(number(colour.Blue()));
}
