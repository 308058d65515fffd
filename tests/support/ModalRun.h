#pragma once

// Runs a dialog modally within a test, as the program runs it (the
// toolkit's prompter, ShowModal), so that the test sees the code the
// dialog really ends with. The guard that fails any other modal dialog
// (gui_main.cpp) lets this one through. What the test does in the dialog
// runs once the dialog is on the screen; a dialog that it did not end is
// ended with wxID_NONE after kWaitBoundMs (RealInput.h), and the test fails.

#include <functional>

class wxDialog;
class wxWindow;

namespace modalrun {

// The dialog's end code.
int Run(wxDialog& dialog, const std::function<void(wxDialog&)>& act);
// Whether dialog is being run by Run.
bool Allowed(const wxDialog* dialog);

// Escape as the toolkit hands it on: the char hook event, from the window
// with the focus up to its dialog.
void Escape(wxWindow* focus);
// The close box: the toolkit turns the window system's request into Close.
void CloseBox(wxDialog& dialog);

}  // namespace modalrun
