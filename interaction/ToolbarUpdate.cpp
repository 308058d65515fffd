#include "model/MyCanvas.h"

// The tools and builders reach the main window's toolbar through the canvas,
// so they need no frame of their own; a canvas without one updates nothing.

void MyCanvas::UpdateToolbar() {
    // The main window's toolbar is not built yet; there is nothing to update.
}
