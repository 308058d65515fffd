#pragma once

// The strokes of an angle mark as plain numbers. A mark always covers the
// inner angle: its arcs run counterclockwise (on the screen) from one leg to
// the other, the legs taken in the order that makes the turn positive. Legs
// within about 2.9 degrees of each other or of opposite directions give no
// mark at all.

#include <wx/gdicmn.h>

// The five designs of the style list; any other value draws no strokes.
enum AngleMarkDesign { kMarkSimple, kMarkDouble, kMarkOneTick, kMarkTwoTicks, kMarkCircle };

// An arc about the vertex, drawn counterclockwise from `from` to `to`.
struct MarkArc {
    wxPoint from, to;
};
struct MarkStroke {
    wxPoint a, b;
};

struct AngleMarkShape {
    wxPoint vertex;
    int arcCount = 0;
    MarkArc arcs[2];
    int strokeCount = 0;
    MarkStroke strokes[2];
    // Design 4's circle: its bounding square, when hasCircle.
    bool hasCircle = false;
    wxRect circle;
};

// The mark with its vertex at pixel (sx, sy), radius R pixels and leg
// directions (x1, y1), (x2, y2) in world orientation (y up). False when
// nothing is drawn: legs too close to one line, or a shape no int holds.
// An arc whose ends fall on one pixel is left out: the toolkit would draw a
// whole circle for it.
bool AngleMark(double sx, double sy, double R, double x1, double y1, double x2, double y2, int design,
               AngleMarkShape* shape);
