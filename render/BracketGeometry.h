#pragma once

// The strokes of a bracket as plain numbers. A bracket bends by its height, a
// signed fraction of the chord: the middle of its arc stands |height| chords
// away from the chord, on the side the sign picks. Its mark sits at that
// middle and has a fixed size in pixels, whatever the zoom.

#include <wx/gdicmn.h>

// Marks; -1 shows the caption instead.
enum BracketDesign { kBracketCaption = -1, kBracketPlain, kBracketOneTick, kBracketTwoTicks, kBracketRing, kBracketCheck };

// Heights within this of 0 are drawn straight.
constexpr double kStraightHeight = 0.02;

struct BracketStroke {
    wxPoint a, b;
};

struct BracketShape {
    // The arc about centre, counterclockwise from `from` to `to`; a straight
    // bracket is the stroke from `from` (end 2) to `to` (end 1).
    bool straight = false;
    wxPoint centre, from, to;
    // The middle of the arc (of the chord, when straight), unrounded.
    double markX = 0, markY = 0;
    int strokeCount = 0;
    BracketStroke strokes[2];
    bool hasRing = false;
    wxRect ring;
};

// The bracket from end 1 at pixel e1 to end 2 at e2 (slide offsets added)
// with the given height and design. False when nothing is drawn: a curved
// bracket whose ends share a pixel, or a shape no int holds. A straight
// bracket whose ends share a pixel has no direction across it and draws no
// tick or check; the height is only read.
bool Bracket(const wxPoint& e1, const wxPoint& e2, double height, int design, BracketShape* shape);

// Top-left corner of a caption block w x h centred on the mark point:
// (floor(markX) - w / 2, floor(markY) - h / 2), halves truncated.
wxPoint CaptionCorner(const BracketShape& shape, int w, int h);
