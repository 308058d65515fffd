#include "commands/BracketPropertyDialog.h"

#include <wx/combobox.h>
#include <wx/radiobut.h>
#include <wx/textctrl.h>

#include "base/TextCodec.h"
#include "commands/DialogFields.h"
#include "model/GBracket.h"

const char* const BracketStyleNames[5] = {"Simple", "Single segment", "Double segments", "Circle", "Check"};

BracketPropertyDialog::BracketPropertyDialog(wxWindow* parent, const GBracket* b) : PropertyDialog(parent) {
    AddLabel("Name  =  ", 30, 10);
    nameField = FixedField(this, ToWx(b->name), 90, 10, 80, wxTE_READONLY);

    styleRadio = new wxRadioButton(this, ID_STYLE_ON, "Style  = ", wxPoint(30, 40), wxSize(100, 20), wxRB_GROUP);
    // A caption bracket shows "Simple"; a style the table lacks shows nothing,
    // so Ok keeps it unless a name is picked.
    styleList = NameBox(this, wxID_ANY, BracketStyleNames, 5, b->kind < 0 ? 0 : b->kind, wxPoint(150, 40),
                        wxSize(200, 20));
    // As wide as its label needs: GTK cannot fit the indicator and the text in 80 pixels.
    captionRadio = new wxRadioButton(this, ID_CAPTION_ON, "Caption= ", wxPoint(30, 70), wxSize(wxDefaultCoord, 20));
    captionField = FixedField(this, ToWx(b->caption), 130, 70, 80);
    bool captionMode = b->kind < 0;
    (captionMode ? captionRadio : styleRadio)->SetValue(true);
    captionField->Enable(captionMode);
    styleList->Enable(!captionMode);

    AddLabel("Height= ", 30, 100);
    heightField = FixedField(this, wxString::Format("%.3f", b->height), 90, 100, 80);
    AddColourRow(130, ID_RGB, b->red, b->green, b->blue);
    AddEndButtons(160);

    Bind(wxEVT_RADIOBUTTON, &BracketPropertyDialog::OnStyle, this, ID_STYLE_ON);
    Bind(wxEVT_RADIOBUTTON, &BracketPropertyDialog::OnCaption, this, ID_CAPTION_ON);
}

// Switching modes changes no text: a caption waits, disabled, for its mode.
void BracketPropertyDialog::OnStyle(wxCommandEvent&) {
    captionField->Disable();
    styleList->Enable();
}

void BracketPropertyDialog::OnCaption(wxCommandEvent&) {
    captionField->Enable();
    styleList->Disable();
}
