#pragma once

// Where a line or segment lies on the screen, as plain numbers: its crossings
// with the view's border, the piece of a segment inside the view, the push of
// its ends past the border, and the tiles of its pattern. The line painter
// (render/Lines.cpp) joins these to the canvas.

#include "model/ViewTransform.h"

struct Pt {
    double x = 0.0, y = 0.0;
};

// Crossings of a*x + b*y + c = 0 with the border of the view bounds, tested
// left, right, top, bottom, each kept only strictly inside its border's span
// (so a line through a corner alone crosses nothing). Up to two, in the
// order found; of more (rounding at a corner) the two farthest apart.
int LineCrossings(double a, double b, double c, const ViewBounds& v, Pt out[2]);

// Where X lies along P -> Q (0 at P, 1 at Q), measured in x, or in y when P
// and Q share their x exactly. P and Q must differ.
double AlongSegment(const Pt& X, const Pt& P, const Pt& Q);

// The part of segment PQ inside the view, given the line's two crossings c0
// and c1: the ends (crossing or extreme point) into e0, e1. False when
// nothing of it is inside, or when P and Q coincide (no direction to measure
// along); the ends are then untouched.
bool SegmentPiece(const Pt& c0, const Pt& c1, const Pt& P, const Pt& Q, Pt* e0, Pt* e1);

// The view rectangle in pixels.
struct PixelRect {
    int left = 0, top = 0, width = 0, height = 0;
    int right() const { return left + width - 1; }
    int bottom() const { return top + height - 1; }
};

// Pushes each end lying within half a pixel of a border column or row outward
// along the line, so the style's band (half-width margin) starts outside the
// view. left is the end with the smaller x. An end on the top or bottom row
// of a horizontal piece stays (the push would divide by sin 0), and no push
// goes further than the view itself is long, whatever the slope.
void PushEndsOut(Pt& left, Pt& right, double margin, const PixelRect& view);

// Tiles along a drawn piece: count tiles of the period, the last cut to
// lastLength whole pixels. No tiles for a period that is not positive.
struct LineTiles {
    int count = 0;
    double lastLength = 0.0;
};
LineTiles TilesAlong(double length, double period);

// A screen value as the toolkit's int: floored, and held within a range no
// drawing reaches (far beyond any screen) so nothing overflows. Inline, and
// floored by truncation put right, without a call: tiles take it for every
// vertex.
inline int ScreenInt(double v) {
    constexpr int kLimit = 1 << 22;
    if (!(v > -kLimit)) return -kLimit;
    if (v >= kLimit) return kLimit;
    const int i = static_cast<int>(v);
    return i > v ? i - 1 : i;
}

// Width of a plain-line layer's pen: 2, thickened by the slide show's
// emphasis pulse.
int PlainLineWidth(double emphasis);

struct GIncident;
// Moves lo and hi (null at first) to the records of the list with the
// smallest and the largest real parameter; a record whose parameter is not
// real stays once chosen, and ties keep the earlier record.
void FindLineends(GIncident* list, GIncident*& lo, GIncident*& hi);
