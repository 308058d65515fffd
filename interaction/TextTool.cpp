// Placing and editing texts. Not built yet: the release does nothing.

#include "model/MyCanvas.h"

void MyCanvas::LUp_Text(wxPoint&) {}
