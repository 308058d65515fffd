// Zoom in and out by one step about the canvas centre, each recorded as a
// step that undo takes back; and the afterimage switch.

#include "app/CommandIds.h"
#include "app/MyFrame.h"
#include "model/MyCanvas.h"
#include "render/ViewTransform.h"

namespace {

// Only a zoom that happened is recorded: undoing one that did not would move
// the view away from where the child left it.
void zoomCommand(MyCanvas* c, bool in) {
    const bool zoomed = in ? c->OnModeZoomIn(kZoomStep) : c->OnModeZoomOut(kZoomStep);
    if (zoomed) c->NewConst(in ? CONST_ZOOMIN : CONST_ZOOMOUT);
}

}  // namespace

void MyFrame::OnModeZoomIn(wxCommandEvent&) { zoomCommand(canvas, true); }
void MyFrame::OnModeZoomOut(wxCommandEvent&) { zoomCommand(canvas, false); }

// A switch during a drag lets the copies of that drag go at once: whatever it
// says, none were made for the rest of it.
void MyFrame::OnCloneOn(wxCommandEvent&) {
    canvas->afterimage = !canvas->afterimage;
    canvas->OnCloneOff();
    CheckCommand(CMD_AFTERIMAGE, canvas->afterimage);
}
