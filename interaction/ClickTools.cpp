// The click tools of Lumen style, which gather their inputs click by click
// and hand them to the builders, and the selection click. Not built yet:
// their handlers do nothing.

#include "model/MyCanvas.h"

void MyCanvas::LDown_Bisector(wxPoint&) {}
void MyCanvas::LUp_Bisector(wxPoint&) {}
void MyCanvas::LUp_Select(wxPoint&) {}
void MyCanvas::LUp_Tangent(wxPoint&) {}
void MyCanvas::LUp_Compass(wxPoint&) {}
void MyCanvas::LUp_Orbit(wxPoint&) {}
void MyCanvas::LUp_CircleBy3(wxPoint&) {}
void MyCanvas::LUp_Angle(wxPoint&) {}
