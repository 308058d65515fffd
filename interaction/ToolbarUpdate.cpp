#include "app/MyFrame.h"
#include "model/MyCanvas.h"

// The tools and builders reach the main window's toolbar through the canvas,
// so they need no frame of their own; a canvas without one (or before its
// toolbar is built) updates nothing.

void MyCanvas::UpdateToolbar() {
    if (frame && frame->toolbar) frame->enableToolbar();
}
