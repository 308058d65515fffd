#pragma once

// The geometry of the hit tests as plain functions of numbers: what lies
// within reach of a position, and where the position lands on it. Distances
// are compared strictly, squared against the squared snap radius except for
// circles, whose band is measured along the radius.

// The foot of the perpendicular from (x, y) onto a x + b y + c = 0; false for
// a line without direction (a = b = 0).
bool LineFoot(double a, double b, double c, double x, double y, double* fx, double* fy);

// (x, y) lies in the band r - snap < d < r + snap around the circle.
bool InCircleBand(double cx, double cy, double r2, double x, double y, double snap);

// The foot on the segment from (ax, ay) to (bx, by), counted only for
// 0 <= t < 1; false for a segment of zero length.
bool SegmentFoot(double ax, double ay, double bx, double by, double x, double y, double* fx, double* fy);

// The first sample segment, in sample order, whose foot lies within r2 of
// (x, y): the foot and the segment's parameter (index of its first sample
// plus the fraction along it). Segments across the start of a new run of
// samples are no segments. False when there is none.
bool CurveFoot(const double* xs, const double* ys, const bool* runStart, int n, double x, double y, double r2,
               double* fx, double* fy, double* param);

// Which part of a picture at (x, y), w x h pixels, the pixel (px, py) is on:
// 0 none, 1 the body (its edges included), 2 top-left, 3 bottom-left,
// 4 top-right, 5 bottom-right handle (5-pixel squares outside the corners);
// the pick offset is taken from the corner of the part.
int PicturePart(int x, int y, int w, int h, int px, int py, int* offX, int* offY);

// The apex of a bracket between (x1, y1) and (x2, y2) bulging by height times
// the chord; false for a chord of zero length.
bool BracketApex(double x1, double y1, double x2, double y2, double height, double* ax, double* ay);

// Whether (x, y) is on the arc of an angle mark of size pixels at the vertex
// (vx, vy), strictly between its unit sides u1 and u2, at 0.8 to 1.2 times the
// size from the vertex.
bool OnAngleArc(double vx, double vy, double u1x, double u1y, double u2x, double u2y, double x, double y,
                double scale, int size);

// Strictly inside the box from (left, top), w x h.
inline bool StrictlyInside(int left, int top, int w, int h, int px, int py) {
    return left < px && px < left + w && top < py && py < top + h;
}
