#pragma once

// The world window: which world point stands at which pixel and how many
// world units a pixel spans, and the world rectangle the view shows. The
// mouse and the painters both read it; the pixel arithmetic is beside it
// (model/ViewTransform.h).

// The world point (cx, cy) is shown at pixel (ox, oy); scale is world units
// per pixel.
struct ViewWindow {
    double cx = 0.0, cy = 0.0;
    double scale = 0.01;
    int ox = 0, oy = 0;
};

// World coordinates of the first and last pixel column and row.
struct ViewBounds {
    double xmin = 0.0, xmax = 0.0, ytop = 0.0, ybottom = 0.0;
};
