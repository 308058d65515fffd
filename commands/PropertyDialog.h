#pragma once

#include <string>

#include <wx/dialog.h>

class wxTextCtrl;

// The frame the bracket and angle property dialogs share: title, place and
// size, fixed-position labels, the colour row whose RGB button fills the three
// fields from the colour chooser, and the Ok and Cancel buttons. The dialogs
// only show values; the property command reads the controls after Ok.
class PropertyDialog : public wxDialog {
public:
    wxTextCtrl* rField = nullptr;
    wxTextCtrl* gField = nullptr;
    wxTextCtrl* bField = nullptr;

    // The three colour fields' texts, code page 932.
    std::string RedText() const;
    std::string GreenText() const;
    std::string BlueText() const;

protected:
    explicit PropertyDialog(wxWindow* parent);
    // A label 3 pixels below its row, as wide as its text.
    void AddLabel(const char* text, int x, int rowY);
    // "Color  = ", the R, G and B fields and the RGB button with the given id.
    void AddColourRow(int rowY, int buttonId, int r, int g, int b);
    void AddEndButtons(int rowY);

private:
    void OnRGB(wxCommandEvent& event);
};

// A one-line field, 20 pixels high, at a fixed place.
wxTextCtrl* FixedField(wxWindow* parent, const wxString& text, int x, int y, int w, long style = 0);
