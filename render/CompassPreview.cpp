// The Compass tool's preview circle. With the first point chosen it grows
// from where that point was clicked to the mouse; with two, a circle of their
// span follows the mouse until the centre is picked.

#include <wx/brush.h>
#include <wx/dc.h>

#include <cmath>

#include "model/MyCanvas.h"

int MyCanvas::DrawCompassCircle(wxDC& dc) {
    if (selPoints.count == 1) {
        const double dx = compassX - compassMouseX, dy = compassY - compassMouseY;
        compassRadius = static_cast<int>(std::floor(std::sqrt(dx * dx + dy * dy)));
    } else if (selPoints.count == 2) {
        compassX = compassMouseX;
        compassY = compassMouseY;
    } else {
        return 0;
    }
    const int r = compassRadius;
    dc.SetPen(axisPen);
    dc.SetBrush(*wxTRANSPARENT_BRUSH);
    dc.DrawEllipse(compassX - r, compassY - r, 2 * r, 2 * r);
    return 0;
}
