#include "model/ViewTransform.h"

#include <cmath>

// The integer forms floor in doubles before converting, so that positions
// left of or above the origin round down, not toward zero.

double ToPixelX(const ViewWindow& v, double x) { return v.ox + (x - v.cx) / v.scale; }
double ToPixelY(const ViewWindow& v, double y) { return v.oy - (y - v.cy) / v.scale; }
double ToWorldX(const ViewWindow& v, double px) { return (px - v.ox) * v.scale + v.cx; }
double ToWorldY(const ViewWindow& v, double py) { return v.cy - (py - v.oy) * v.scale; }

int PointPixelX(const ViewWindow& v, double x) { return v.ox + static_cast<int>(std::floor((x - v.cx) / v.scale)); }
int PointPixelY(const ViewWindow& v, double y) { return v.oy - static_cast<int>(std::floor((y - v.cy) / v.scale)); }
int FloorPixelX(const ViewWindow& v, double x) { return static_cast<int>(std::floor(ToPixelX(v, x))); }
int FloorPixelY(const ViewWindow& v, double y) { return static_cast<int>(std::floor(ToPixelY(v, y))); }

ViewBounds ComputeViewBounds(const ViewWindow& v, int left, int top, int width, int height) {
    ViewBounds b;
    b.xmin = ToWorldX(v, left);
    b.xmax = ToWorldX(v, left + width - 1);
    b.ytop = ToWorldY(v, top);
    b.ybottom = ToWorldY(v, top + height - 1);
    return b;
}

TickRange AxisTicks(double lo, double hi) {
    TickRange t;
    t.first = static_cast<int>(std::floor(lo)) + 1;
    t.last = static_cast<int>(std::floor(hi));
    return t;
}

SizeRatios WindowSizeRatios(int w, int h, int pw, int ph) {
    SizeRatios r;
    if (w == pw && h == ph) return r;
    // A minimised or collapsed window gives no ratio: scaling by zero or a
    // negative height would wreck texts and zoom. Nor is it a size the
    // figure is laid out at, or the next size would be taken as the change.
    if (w <= 0 || h <= 50) {
        r.action = SizeRatios::NoCanvas;
        return r;
    }
    if (pw <= 0 || ph <= 50) {
        r.action = SizeRatios::RecordOnly;
        return r;
    }
    r.action = SizeRatios::Scale;
    r.rx = static_cast<double>(w) / pw;
    r.ry = static_cast<double>(h - 50) / (ph - 50);
    return r;
}

bool WindowZoomAllowed(double scale, double f) {
    if (f == 1.0) return true;
    if (!(scale > kZoomMinScale)) return false;
    double zoomed = scale / f;
    return zoomed >= kZoomMinScale / kZoomStep && zoomed <= kZoomMaxScale * kZoomStep;
}

int ToolbarRowsFor(int canvasWidth) { return canvasWidth <= 639 ? 3 : 2; }
