// Placing pictures. Not built yet: the release does nothing.

#include "model/MyCanvas.h"

void MyCanvas::LUp_Image(wxPoint&) {}
