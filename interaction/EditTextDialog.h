#pragma once

#include <string>

#include <wx/colourdata.h>
#include <wx/dialog.h>

class wxButton;
class wxRadioButton;
class wxStaticText;
class wxTextCtrl;

// The one dialog of the text tool: it renames a point (name, label size and
// the colour of all point names), edits a text or types a new one (content,
// alignment, colour, size). It only shows values; the text tool reads the
// controls after "Ok", the one button that ends it with wxID_OK. It has no
// Cancel button: Escape and the close box end it with wxID_CANCEL.
class MyEditTextDialog : public wxDialog {
public:
    // The numbers of the controls with handlers.
    enum { ID_LEFT = 0, ID_CENTER = 1, ID_RGB = 2 };

    // Builds the dialog without showing it: text in the text field, size and
    // r, g, b as numbers in theirs, the alignment buttons only when alignment
    // is set. The caller sets the buttons and the colour data.
    MyEditTextDialog(wxWindow* parent, wxString text, int size, bool alignment, int r, int g, int b);
    ~MyEditTextDialog() override;

    wxButton* okButton = nullptr;
    wxButton* colourButton = nullptr;
    wxTextCtrl* textField = nullptr;
    wxTextCtrl* sizeField = nullptr;
    wxTextCtrl* rField = nullptr;
    wxTextCtrl* gField = nullptr;
    wxTextCtrl* bField = nullptr;
    wxStaticText* promptLabel = nullptr;
    wxStaticText* sizeLabel = nullptr;
    // Shown once the text field has refused text past the limit.
    wxStaticText* fullLabel = nullptr;
    wxRadioButton* leftButton = nullptr;
    wxRadioButton* centreButton = nullptr;
    // What the colour button starts the colour chooser from.
    wxColourData colourData;

    void OnLeft(wxCommandEvent& event);
    void OnCenter(wxCommandEvent& event);
    // The colour chooser, from the colour data; a pick fills R, G and B.
    void OnRGB(wxCommandEvent& event);
    // Takes back what a key or a paste added past kMaxTypedBytes.
    void OnTextChanged(wxCommandEvent& event);
    // The text field's value as it stands once put right.
    wxString TextTaken() const;

private:
    // The text field's value as last taken.
    wxString taken;
    bool settling = false;
    wxDECLARE_EVENT_TABLE();
};

// What the dialog holds after "Ok": the typed text (code page 932, as the
// field holds it: never cut here), the leading integers of the size
// and colour fields, and the centre button's state (off without buttons).
struct EditTextAnswer {
    std::string text;
    int size = 0;
    int r = 0, g = 0, b = 0;
    bool centred = false;
};

// A typed text or name never holds more bytes than this: the text field
// takes no more. A text that opens longer can be shortened, not lengthened.
constexpr size_t kMaxTypedBytes = 1023;

EditTextAnswer ReadEditTextDialog(const MyEditTextDialog& dialog);

// What a text field that held before takes of now: all of it when it fits
// in kMaxTypedBytes or grew no longer, else what was added only as far as
// it fits, on a character, with the text around it; caret, when given, is
// where the addition taken ends.
wxString TakenAsFarAsItFits(const wxString& before, const wxString& now, long* caret);

// Sets the alignment buttons: centre on when centred, else left on.
void SetAlignment(MyEditTextDialog& dialog, bool centred);
