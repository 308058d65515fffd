#pragma once

#include "commands/PropertyDialog.h"

class GAngle;
class wxComboBox;

// The angle mark's styles by slot 0 to 4.
extern const char* const AngleStyleNames[5];

// Shows one angle mark: its style by name, its size and its colour. The mark
// is only read; the property command applies the controls after Ok.
class AnglePropertyDialog : public PropertyDialog {
public:
    enum { ID_RGB = 0 };

    AnglePropertyDialog(wxWindow* parent, const GAngle* angle);

    wxTextCtrl* nameField = nullptr;
    wxComboBox* styleList = nullptr;
    wxTextCtrl* sizeField = nullptr;
};
