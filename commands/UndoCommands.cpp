// The undo and redo commands, from the Edit menu and the toolbar alike.

#include "base/Commands.h"
#include "base/FrameHost.h"
#include "commands/MenuCommands.h"
#include "model/MyCanvas.h"

void RefreshAfterCommand(MyCanvas& c) {
    // The selection may have changed, and in Tarn and Panel style it decides
    // which tools can be used.
    if (c.GMode == GMODE_TARN || c.GMode == GMODE_PANEL) c.UpdateToolbar();
    if (c.frame) c.frame->RefreshWindow();
}

void RunUndoCommand(MyCanvas& c) {
    c.OnUndo();
    RefreshAfterCommand(c);
}

void RunRedoCommand(MyCanvas& c) {
    c.OnRedo();
    RefreshAfterCommand(c);
}
