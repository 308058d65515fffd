// The Compass tool's preview circle. With the first point chosen it grows
// from where that point was clicked to the mouse; with two, a circle of their
// span follows the mouse until the centre is picked.

#include <wx/brush.h>
#include <wx/dc.h>

#include <cmath>

#include "model/MyCanvas.h"

int MyCanvas::DrawCompassCircle(wxDC& dc) {
    if (selPoints.count == 1) {
        const double dx = compass.x - compass.mouseX, dy = compass.y - compass.mouseY;
        compass.radius = static_cast<int>(std::floor(std::sqrt(dx * dx + dy * dy)));
    } else if (selPoints.count == 2) {
        compass.x = compass.mouseX;
        compass.y = compass.mouseY;
    } else {
        return 0;
    }
    const int r = compass.radius;
    dc.SetPen(axisPen);
    dc.SetBrush(*wxTRANSPARENT_BRUSH);
    dc.DrawEllipse(compass.x - r, compass.y - r, 2 * r, 2 * r);
    return 0;
}
