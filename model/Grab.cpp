// The end of a Move tool grab, wherever it comes from. A grab holds pointers
// into the current sheet and its afterimages hold pool slots, so nothing may
// take the grabbed object away while the grab lives on.

#include "model/MyCanvas.h"

void MyCanvas::EndGrab() {
    OnCloneOff();
    grab.Reset();
    ForgetDragMotion();
    panel.ClearPending();
}
