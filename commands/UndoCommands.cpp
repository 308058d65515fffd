// The undo and redo commands.

#include "app/MyFrame.h"

void MyFrame::OnModeUndo(wxCommandEvent&) {}
void MyFrame::OnModeRedo(wxCommandEvent&) {}
