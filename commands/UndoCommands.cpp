// The undo and redo commands, from the Edit menu and the toolbar alike.

#include "app/MyFrame.h"
#include "model/MyCanvas.h"

void MyFrame::RefreshAfterCommand() {
    // The selection may have changed, and in Tarn and Panel style it decides
    // which tools can be used.
    if (canvas->GMode == GMODE_TARN || canvas->GMode == GMODE_PANEL) enableToolbar();
    Refresh(false);
}

void MyFrame::OnModeUndo(wxCommandEvent&) {
    canvas->OnUndo();
    RefreshAfterCommand();
}

void MyFrame::OnModeRedo(wxCommandEvent&) {
    canvas->OnRedo();
    RefreshAfterCommand();
}
