/*
 * Lets the user give an angle as three point names or as a typed number, and hands the answers on
 * as plain values. AskToolAngle builds the dialog on the stack and, once OK ends it, has
 * ReadAngleDialog copy the controls out while they still exist. The degrees stay text until
 * ReadToolDegrees parses them, a separate step that falls back to 60.
 */
#include "interaction/AngleDialog.h"

#include <charconv>
#include <cmath>

#include <wx/button.h>
#include <wx/radiobut.h>
#include <wx/stattext.h>
#include <wx/textctrl.h>

#include "base/Prompt.h"
#include "base/TextCodec.h"
#include "model/Messages.h"

namespace {

wxString nameOf(int number) { return wxString::Format("%d", number); }

wxTextCtrl* field(wxWindow* parent, int number, int x, int y) {
    return new wxTextCtrl(parent, wxID_ANY, wxEmptyString, wxPoint(x, y), wxSize(37, 22), 0, wxDefaultValidator,
                          nameOf(number));
}

}  // namespace

AngleDialog::AngleDialog(wxWindow* parent)
    : wxDialog(parent, wxID_ANY, ToWx(MenuEditSourceTitle), wxPoint(50, 50), wxSize(200, 200)) {
    new wxStaticText(this, wxID_ANY, ToWx(AngleText1), wxPoint(15, 15));
    // wxRB_GROUP opens the group here; the later radio buttons lack the flag and so join it, which
    // makes the order of creation matter.
    markForm = new wxRadioButton(this, wxID_ANY, ToWx(AngleRButton1), wxPoint(15, 40), wxDefaultSize, wxRB_GROUP,
                                 wxDefaultValidator, nameOf(ANGLE_MARK_FORM));
    new wxStaticText(this, wxID_ANY, ToWx(AngleText2), wxPoint(35, 65), wxSize(17, 22));
    // The three point numbers must stay consecutive: i = 2 gives ANGLE_THIRD_POINT, at x 135.
    for (int i = 0; i < 3; i++) names[i] = field(this, ANGLE_FIRST_POINT + i, 55 + 40 * i, 63);
    degreeForm = new wxRadioButton(this, wxID_ANY, ToWx(AngleRButton2), wxPoint(15, 90), wxDefaultSize, 0,
                                   wxDefaultValidator, nameOf(ANGLE_DEGREE_FORM));
    degrees = field(this, ANGLE_DEGREES, 15, 113);
    new wxStaticText(this, wxID_ANY, ToWx(AngleText3), wxPoint(55, 115), wxSize(37, 22));
    ok = new wxButton(this, ID_ANGLE_OK, ToWx(AngleButtonOk), wxPoint(15, 140), wxSize(75, 22));
    cancel = new wxButton(this, ID_ANGLE_CANCEL, ToWx(AngleButtonCancel), wxPoint(95, 140), wxSize(75, 22));
    // The last radio button of the group, never shown: set, it clears the other two.
    neither = new wxRadioButton(this, wxID_ANY, wxEmptyString, wxPoint(15, 15));
    neither->Hide();
    neither->SetValue(true);
    SetAffirmativeId(ID_ANGLE_OK);
    // Enter in a field presses OK.
    ok->SetDefault();
    SetEscapeId(ID_ANGLE_CANCEL);
}

AngleChoice ReadAngleDialog(const AngleDialog& dialog) {
    AngleChoice choice;
    // False for the degree form, and also when neither form was picked.
    choice.markForm = dialog.markForm->GetValue();
    for (int i = 0; i < 3; i++) choice.names[i] = FromWx(dialog.names[i]->GetValue());
    choice.degrees = FromWx(dialog.degrees->GetValue());
    return choice;
}

double ReadToolDegrees(const std::string& text) {
    const double fallback = 60.0;
    const char* p = text.c_str();
    const char* end = p + text.size();
    while (p < end && (*p == ' ' || (*p >= '\t' && *p <= '\r'))) p++;
    // The C conversion takes one plus sign; the parser below takes none.
    if (p < end && *p == '+' && ++p < end && (*p == '+' || *p == '-')) return fallback;
    double v = 0.0;
    auto r = std::from_chars(p, end, v);
    // Blank text, trailing characters (even the blank in "45 "), overflow and "inf" all give 60,
    // while "+45" gives 45.
    if (r.ec != std::errc() || r.ptr != end || !std::isfinite(v)) return fallback;
    return v;
}

bool AskToolAngle(wxWindow* parent, AngleChoice* choice) {
    AngleDialog dialog(parent);
    // Any other ending leaves *choice untouched.
    if (Prompts().RunModal(dialog) != ID_ANGLE_OK) return false;
    *choice = ReadAngleDialog(dialog);
    return true;
}
