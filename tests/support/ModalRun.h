#pragma once

// Runs a dialog modally within a test, as the program runs it (the
// toolkit's prompter, ShowModal), so that the test sees the code the
// dialog really ends with. The guard that fails any other modal dialog
// (gui_main.cpp) lets this one through. What the test does in the dialog
// runs once the dialog is on the screen; a dialog that it did not end is
// ended with wxID_NONE after kWaitBoundMs (RealInput.h), and the test fails.

#include <functional>
#include <string>

#include "base/Prompt.h"

class wxDialog;
class wxPrintDialogData;
class wxPrintout;
class wxWindow;

namespace modalrun {

// The dialog's end code.
int Run(wxDialog& dialog, const std::function<void(wxDialog&)>& act);

// Does open, which makes the program open a box of the toolkit's own (a
// message box or a question of the toolkit's prompter), at once or from an
// event it sends; act is done in the box once it is on the screen. Returns
// once the box has ended and the program has gone on from it. A box that
// does not open fails the test; one that act did not end is ended after
// kWaitBoundMs, as by its close box, and the test fails.
void RunBox(const std::function<void()>& open, const std::function<void(wxDialog&)>& act);

// Prints printout as the program prints (the toolkit's prompter), through
// GTK's own print dialog answered as a user would: its file printer
// chosen, to write the file at path (where empty, the file the dialog
// offers), Print pressed once the dialog has it chosen, and GTK's question
// whether to replace a file there answered Replace. A dialog that never has it is cancelled after
// kWaitBoundMs, and the test fails. check is the caller's, given to the
// prompter. Returns what the prompter returns.
PrintOutcome PrintToFile(wxWindow* parent, wxPrintout& printout, wxPrintDialogData& data, const std::string& path,
                         std::string& file, const PrintCheck& check);

// Chooses path as the program asks for a file (the toolkit's prompter),
// through GTK's own chooser answered as a user would: once it is on the
// screen, path's folder is gone to and its name typed when saving, or the
// file picked when opening, and the chooser's button pressed once it holds
// the path. A chooser that does not open, or does not end, fails the test
// (RunBox). Returns what the prompter returns.
std::string ChooseFile(wxWindow* parent, const std::string& caption, const std::string& wildcard, bool save,
                       const std::string& defaultName, const std::string& folder, const std::string& path);

// How many windows GTK shows, the toolkit's and GTK's own (its print
// dialog, say).
int ShownWindows();

// Whether the guard lets dialog run modally: Run runs it, it is the box
// that RunBox waits for, which is then acted in, or the print dialog of
// PrintToFile.
bool Allowed(wxDialog* dialog);

// Escape as the toolkit hands it on: the char hook event, from the window
// with the focus up to its dialog.
void Escape(wxWindow* focus);
// The close box: the toolkit turns the window system's request into Close.
void CloseBox(wxDialog& dialog);

// The real Escape key in a box of RunBox's: the pointer is put on the box,
// and the key pressed once the box holds the keys.
void EscapeInBox(wxDialog& box);

}  // namespace modalrun
