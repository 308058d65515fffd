#pragma once

#include <string>

#include "commands/PropertyDialog.h"

class GBracket;
class wxComboBox;
class wxRadioButton;

// The bracket's marks by stored style 0 to 4; a negative style shows the
// caption instead.
extern const char* const BracketStyleNames[5];

// Shows one bracket: a mark chosen by name or a caption, its height and its
// colour. The bracket is only read; the property command applies the
// controls after Ok.
class BracketPropertyDialog : public PropertyDialog {
public:
    // The numbers of the controls with handlers.
    enum { ID_STYLE_ON = 0, ID_CAPTION_ON = 1, ID_RGB = 2 };

    BracketPropertyDialog(wxWindow* parent, const GBracket* bracket);

    wxTextCtrl* nameField = nullptr;
    wxRadioButton* styleRadio = nullptr;
    wxRadioButton* captionRadio = nullptr;
    wxComboBox* styleList = nullptr;
    wxTextCtrl* captionField = nullptr;
    wxTextCtrl* heightField = nullptr;

private:
    void OnStyle(wxCommandEvent& event);
    void OnCaption(wxCommandEvent& event);
};
