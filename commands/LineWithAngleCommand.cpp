// The line-at-an-angle command.

#include "base/Commands.h"
#include "base/FrameHost.h"
#include "commands/MenuCommands.h"
#include "model/MyCanvas.h"

void RunLineWithAngleCommand(MyCanvas& c) {
    c.LineWithAngleCommand();
    // Without a frame there is no toolbar or window to update; the canvas has already done its
    // work.
    if (!c.frame) return;
    if (c.GMode == GMODE_LUMEN) c.frame->ToggleTool(c.toolMode, true);
    c.frame->RefreshWindow();
}
