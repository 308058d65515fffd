// The coordinate axes through the world origin, with a tick at every whole
// unit. Ticks are 0.1 world units long, so they grow and shrink with the zoom;
// there are no labels.

#include <wx/dc.h>

#include "model/MyCanvas.h"
#include "model/ViewTransform.h"

namespace {
constexpr double kTickHalf = 0.05;
}

void MyCanvas::DrawAxis(wxDC& dc) {
    const ViewWindow v = View();
    // An axis shows only while its zero line lies strictly inside the view.
    if (xmin < 0 && 0 < xmax) {
        const int x = FloorPixelX(v, 0);
        dc.SetPen(axisPen);
        dc.DrawLine(x, FloorPixelY(v, ytop), x, FloorPixelY(v, ybottom));
        dc.SetPen(tickPen);
        const TickRange t = AxisTicks(ybottom, ytop);
        for (int k = t.first; k <= t.last; k++) {
            const int y = FloorPixelY(v, k);
            dc.DrawLine(FloorPixelX(v, -kTickHalf), y, FloorPixelX(v, kTickHalf), y);
        }
    }
    if (ybottom < 0 && 0 < ytop) {
        const int y = FloorPixelY(v, 0);
        dc.SetPen(axisPen);
        dc.DrawLine(FloorPixelX(v, xmin), y, FloorPixelX(v, xmax), y);
        dc.SetPen(tickPen);
        const TickRange t = AxisTicks(xmin, xmax);
        for (int k = t.first; k <= t.last; k++) {
            const int x = FloorPixelX(v, k);
            dc.DrawLine(x, FloorPixelY(v, -kTickHalf), x, FloorPixelY(v, kTickHalf));
        }
    }
}
