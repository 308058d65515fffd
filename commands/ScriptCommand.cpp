// The script editor command.

#include "app/MyFrame.h"
#include "commands/ScriptDialog.h"

void MyFrame::OnEditText(wxCommandEvent&) {
    RunScriptCommand(*canvas, this);
    // The steps were replaced: what undo and the tools may do has changed.
    enableToolbar();
}
