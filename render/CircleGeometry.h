#pragma once

// A circle on the screen as plain numbers: the angles of the arc drawn, the
// angles at which the circle is inside the view, and which pattern tiles
// those take. Angles are screen angles: the point at angle a is
// (xc + r cos a, yc + r sin a) with y growing downward, so they run clockwise.
//
// Tiles are counted from the arc's start and stay where the whole arc puts
// them; only the visible ones are drawn, so a circle zoomed far beyond the
// window costs what its visible part costs, and its pattern does not crawl.

#include <vector>

#include "model/StepGeometry.h"

constexpr double kTwoPi = 2 * kPi;

// An angle range [start, end]; empty when start >= end.
struct ArcRange {
    double start = 0.0, end = kTwoPi;
    bool empty() const { return !(start < end); }
};

// The angles drawn: the whole turn, unless the circle is clipped and has
// three or more recorded points with angles A, B, C (in the order recorded):
// then the arc from A to C through B, [lo, hi] or else [hi, lo + 2 pi].
ArcRange CircleArc(bool clipped, int incidentCount, double A, double B, double C);

// Angle intervals within [0, 2 pi), sorted, at which the circle of centre
// (xc, yc) and radius r lies inside the rectangle [left, right] x [top, bottom].
struct AngleInterval {
    double lo = 0.0, hi = 0.0;
};
std::vector<AngleInterval> VisibleAngles(double xc, double yc, double r, double left, double top, double right,
                                         double bottom);

// The tiles of an arc of a circle of radius r (pixels) for a pattern of the
// given period: tile k starts at start + k * delta; tiles 0 to full - 1 are
// whole, and when rem > 0 tile full is cut to rem radians.
struct TileSpan {
    long long first = 0, last = -1;  // inclusive
};
struct CircleTiles {
    double delta = 0.0;
    long long full = 0;
    double rem = 0.0;
    std::vector<TileSpan> spans;  // the tiles to draw, sorted, apart
    long long Count() const;
};
// Tiles meeting the visible intervals; a tile reaches extent radians past
// its start (at least delta: a layer may run past the period). Nothing for a
// radius or period that is not positive, an empty arc, or a radius so large
// (beyond 1e12 pixels) that doubles no longer place its tiles to a pixel.
CircleTiles TileCircle(const ArcRange& arc, double r, double period, double extent,
                       const std::vector<AngleInterval>& visible);
