#pragma once

// The world window as plain numbers: world coordinates (y upward) to canvas
// pixels (y downward) and back, the visible bounds, and the arithmetic of the
// window-size rule. Nothing here knows the canvas, so tests call it with
// numbers and every painter shares one transform.

#include "model/ViewWindow.h"

// Real-valued pixel position of a world coordinate.
double ToPixelX(const ViewWindow& v, double x);
double ToPixelY(const ViewWindow& v, double y);
// World coordinate of a pixel position (mouse positions).
double ToWorldX(const ViewWindow& v, double px);
double ToWorldY(const ViewWindow& v, double py);
// The point painter's integer form: ox + floor((x - cx) / s).
int PointPixelX(const ViewWindow& v, double x);
int PointPixelY(const ViewWindow& v, double y);
// The axes' integer form: floor(ox + (x - cx) / s); it may lie one pixel
// away from the point form.
int FloorPixelX(const ViewWindow& v, double x);
int FloorPixelY(const ViewWindow& v, double y);

// Bounds of the view rectangle (left, top, width, height) in pixels.
ViewBounds ComputeViewBounds(const ViewWindow& v, int left, int top, int width, int height);

// The whole numbers k with lo < k <= hi rounded as the tick marks take them:
// floor(lo) + 1 up to floor(hi). Empty when first > last.
struct TickRange {
    int first = 0, last = -1;
};
TickRange AxisTicks(double lo, double hi);

// What the window-size rule does for a client size (w, h) against the layout
// size (pw, ph): texts x times rx, y and size times ry, zoom by ry.
struct SizeRatios {
    enum Action {
        Same,        // nothing to do
        NoCanvas,    // the client leaves nothing to lay out (50 pixels high or less, no width): change nothing
        RecordOnly,  // the layout size gives no ratio (a document's): remember the client size
        Scale,       // apply rx and ry, then remember the size
    };
    Action action = Same;
    double rx = 1.0, ry = 1.0;
};
SizeRatios WindowSizeRatios(int w, int h, int pw, int ph);

// The zoom commands keep the scale within these; the window-size rule must
// not carry it further.
constexpr double kZoomMinScale = 0.001;
constexpr double kZoomMaxScale = 0.1;
constexpr double kZoomStep = 1.2;
// Whether zooming in by f from scale is done and lands within the range the
// zoom commands can reach (a factor of 1 needs no zoom and is always done).
bool WindowZoomAllowed(double scale, double f);

// Toolbar rows for a canvas width: three while it is 639 pixels or narrower.
int ToolbarRowsFor(int canvasWidth);
