#pragma once

#include <string>

#include <wx/dialog.h>

class wxButton;
class wxRadioButton;
class wxTextCtrl;

// The numbers the angle dialog's controls are known by. They are too large
// for toolkit ids, so each is the control's window name instead.
enum {
    ANGLE_MARK_FORM = 57688,
    ANGLE_FIRST_POINT = 57689,
    ANGLE_VERTEX = 57690,
    ANGLE_THIRD_POINT = 57691,
    ANGLE_DEGREE_FORM = 57692,
    ANGLE_DEGREES = 57693,
};
enum { ID_ANGLE_OK = 5100, ID_ANGLE_CANCEL = 5101 };

// Asks for the angle of the line-at-an-angle tool: a mark on three named
// points, or a number of degrees. OK ends it with ID_ANGLE_OK.
class AngleDialog : public wxDialog {
public:
    explicit AngleDialog(wxWindow* parent);

    wxRadioButton* markForm;
    wxTextCtrl* names[3];
    wxRadioButton* degreeForm;
    wxTextCtrl* degrees;
    wxButton* ok;
    wxButton* cancel;
    // Neither form chosen; a radio group always has one button set.
    wxRadioButton* neither;
};

// What the dialog was left holding, as code page 932 texts.
struct AngleChoice {
    bool markForm = false;
    std::string names[3];
    std::string degrees;
};

AngleChoice ReadAngleDialog(const AngleDialog& dialog);
// The tool degrees a typed text gives: the number when the whole text is one
// finite number (leading blanks allowed), else 60.
double ReadToolDegrees(const std::string& text);
// Runs the dialog through the prompt layer; true, with the choice, after OK.
bool AskToolAngle(wxWindow* parent, AngleChoice* choice);
