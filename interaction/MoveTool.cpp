// The Move tool: grabs a point, text, picture, bracket apex or (with Shift)
// a point's label at the press and drags it. Not built yet: its handlers
// do nothing.

#include "model/MyCanvas.h"

void MyCanvas::LDown_Move(wxPoint&) {}
void MyCanvas::LDrag_Move(wxPoint&) {}
void MyCanvas::LUp_Move(wxPoint&) {}
