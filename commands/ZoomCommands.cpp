// Zoom in and out by one step about the canvas centre, each recorded as a
// step that undo takes back; and the afterimage switch.

#include "base/Commands.h"
#include "base/FrameHost.h"
#include "commands/MenuCommands.h"
#include "model/MyCanvas.h"
#include "model/ViewTransform.h"

// Only a zoom that happened is recorded: undoing one that did not would move
// the view away from where the child left it.
void RunZoomCommand(MyCanvas& c, bool in) {
    const bool zoomed = in ? c.OnModeZoomIn(kZoomStep) : c.OnModeZoomOut(kZoomStep);
    if (zoomed) c.NewConst(in ? CONST_ZOOMIN : CONST_ZOOMOUT);
}

// A switch during a drag lets the copies of that drag go at once: whatever it
// says, none were made for the rest of it.
void RunAfterimageCommand(MyCanvas& c) {
    c.afterimage = !c.afterimage;
    c.OnCloneOff();
    if (c.frame) c.frame->CheckCommand(CMD_AFTERIMAGE, c.afterimage);
}
