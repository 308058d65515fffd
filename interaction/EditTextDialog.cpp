#include "interaction/EditTextDialog.h"

// Laid out at fixed pixel places like the program's other dialogs. The
// colour chooser always starts from the colour the dialog opened with, even
// after R, G and B were typed over: the fields are the only place a pick lands.

#include <wx/button.h>
#include <wx/colour.h>
#include <wx/radiobut.h>
#include <wx/stattext.h>
#include <wx/textctrl.h>
#include <wx/utils.h>

#include "base/DialogEnds.h"
#include "base/Prompt.h"
#include "base/TextCodec.h"
#include "model/Messages.h"
#include "script/ScriptStatements.h"

namespace {

wxString number(int v) { return wxString::Format("%d", v); }

wxTextCtrl* field(wxWindow* parent, const wxString& text, int x, int y, int w, int h, long style = 0) {
    return new wxTextCtrl(parent, wxID_ANY, text, wxPoint(x, y), wxSize(w, h), style);
}

int leadingInt(const wxTextCtrl* f) { return ScriptInt(FromWx(f->GetValue())); }

// The bytes text takes in code page 932; a character it lacks takes the
// one byte of its mark.
size_t bytesOf(const wxString& text) { return FromWx(text).size(); }

}  // namespace

wxBEGIN_EVENT_TABLE(MyEditTextDialog, wxDialog)
    EVT_RADIOBUTTON(MyEditTextDialog::ID_LEFT, MyEditTextDialog::OnLeft)
    EVT_RADIOBUTTON(MyEditTextDialog::ID_CENTER, MyEditTextDialog::OnCenter)
    EVT_BUTTON(MyEditTextDialog::ID_RGB, MyEditTextDialog::OnRGB)
wxEND_EVENT_TABLE()

MyEditTextDialog::MyEditTextDialog(wxWindow* parent, wxString text, int size, bool alignment, int r, int g, int b)
    : wxDialog(parent, wxID_ANY, ToWx(EditTextDlogTitle), wxPoint(15, 15), wxSize(320, 290)) {
    promptLabel = new wxStaticText(this, wxID_ANY, ToWx(EditTextDlogText1), wxPoint(15, 10));
    textField = field(this, text, 15, 30, 280, 120, wxTE_MULTILINE);
    // Labels and buttons as wide as their texts need: in the fixed widths the
    // toolkit's font wraps or cuts the Japanese.
    sizeLabel = new wxStaticText(this, wxID_ANY, ToWx(EditTextDlogText2), wxPoint(15, 156));
    sizeField = field(this, number(size), 70, 155, 40, 20);
    if (alignment) {
        leftButton = new wxRadioButton(this, ID_LEFT, ToWx(EditTextDlogLeft), wxPoint(140, 156), wxDefaultSize,
                                       wxRB_GROUP);
        centreButton = new wxRadioButton(this, ID_CENTER, ToWx(EditTextDlogCenter), wxPoint(202, 156));
    }
    new wxStaticText(this, wxID_ANY, "RGB", wxPoint(20, 185), wxSize(40, 20));
    rField = field(this, number(r), 70, 185, 40, 20);
    gField = field(this, number(g), 120, 185, 40, 20);
    bField = field(this, number(b), 170, 185, 40, 20);
    colourButton = new wxButton(this, ID_RGB, "RGB", wxPoint(220, 185), wxSize(80, 20));
    okButton = new wxButton(this, wxID_OK, "Ok", wxPoint(220, 225), wxSize(80, 20));
    // Enter in a one-line field presses it; in the text it starts a new line.
    okButton->SetDefault();
    fullLabel = new wxStaticText(this, wxID_ANY, ToWx(EditTextDlogFull), wxPoint(15, 228));
    fullLabel->Hide();
    taken = textField->GetValue();
    textField->Bind(wxEVT_TEXT, &MyEditTextDialog::OnTextChanged, this);
    // It has no Cancel button: Escape and the close box end it with
    // wxID_CANCEL, and the caller changes nothing.
    CancelOnEscapeAndClose(*this);
    // GTK centres a dialog on its parent when it maps it, whatever position
    // it was made with: it is put back once shown.
    SetPosition(wxPoint(15, 15));
    Bind(wxEVT_SHOW, [this](wxShowEvent& e) {
        e.Skip();
        if (e.IsShown()) CallAfter([this] { Move(15, 15); });
    });
}

// The controls are the window's children and go with it.
MyEditTextDialog::~MyEditTextDialog() = default;

void MyEditTextDialog::OnLeft(wxCommandEvent&) { SetAlignment(*this, false); }

void MyEditTextDialog::OnCenter(wxCommandEvent&) { SetAlignment(*this, true); }

void MyEditTextDialog::OnRGB(wxCommandEvent&) {
    wxColour colour = colourData.GetColour();
    if (!Prompts().ChooseColour(this, colour)) return;
    rField->SetValue(number(colour.Red()));
    gField->SetValue(number(colour.Green()));
    bField->SetValue(number(colour.Blue()));
}

// The toolkit tells of a change while the field is still making it: the
// field is put right just after.
void MyEditTextDialog::OnTextChanged(wxCommandEvent&) {
    const wxString now = textField->GetValue();
    if (bytesOf(now) <= kMaxTypedBytes) {
        taken = now;
        return;
    }
    if (settling) return;
    settling = true;
    CallAfter([this] {
        settling = false;
        long caret = 0;
        const wxString fitted = TakenAsFarAsItFits(taken, textField->GetValue(), &caret);
        taken = fitted;
        if (fitted == textField->GetValue()) return;
        textField->ChangeValue(fitted);
        textField->SetInsertionPoint(caret);
        fullLabel->Show();
        wxBell();
    });
}

wxString MyEditTextDialog::TextTaken() const { return TakenAsFarAsItFits(taken, textField->GetValue(), nullptr); }

wxString TakenAsFarAsItFits(const wxString& before, const wxString& now, long* caret) {
    if (caret) *caret = 0;
    const size_t bytes = bytesOf(now);
    if (bytes <= kMaxTypedBytes || bytes <= bytesOf(before)) return now;
    size_t head = 0;
    while (head < now.size() && head < before.size() && now[head] == before[head]) head++;
    size_t tail = 0;
    while (tail < now.size() - head && tail < before.size() - head &&
           now[now.size() - 1 - tail] == before[before.size() - 1 - tail])
        tail++;
    const size_t keptBytes = bytesOf(now.Left(head) + now.Right(tail));
    size_t room = keptBytes < kMaxTypedBytes ? kMaxTypedBytes - keptBytes : 0;
    size_t added = head;
    for (; added < now.size() - tail; added++) {
        const size_t n = bytesOf(wxString(now[added]));
        if (n > room) break;
        room -= n;
    }
    if (caret) *caret = static_cast<long>(added);
    return now.Left(added) + now.Right(tail);
}

void SetAlignment(MyEditTextDialog& d, bool centred) {
    if (!d.leftButton || !d.centreButton) return;
    d.leftButton->SetValue(!centred);
    d.centreButton->SetValue(centred);
}

EditTextAnswer ReadEditTextDialog(const MyEditTextDialog& d) {
    EditTextAnswer a;
    a.text = FromWx(d.TextTaken());
    a.size = leadingInt(d.sizeField);
    a.r = leadingInt(d.rField);
    a.g = leadingInt(d.gField);
    a.b = leadingInt(d.bField);
    a.centred = d.centreButton && d.centreButton->GetValue();
    return a;
}
