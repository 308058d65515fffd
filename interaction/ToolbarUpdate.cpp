#include "base/FrameHost.h"
#include "model/MyCanvas.h"

// The tools and builders reach the main window's toolbar through the canvas,
// so they need no frame of their own; a canvas without one updates nothing.

void MyCanvas::UpdateToolbar() {
    if (frame) frame->enableToolbar();
}
