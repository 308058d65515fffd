#pragma once

// Which neighbouring samples of a sampled curve (graph, parametric curve,
// locus) are joined on the screen, as plain numbers. One pattern tile is
// stretched over each joined gap; the painter is render/Curves.cpp.

#include <vector>

struct CurveSamples {
    const double* sx = nullptr;  // screen positions, not rounded
    const double* sy = nullptr;
    const bool* inside = nullptr;    // strictly inside the view bounds
    const bool* runStart = nullptr;  // not joined to the sample before
    int count = 0;
};

// Whether the last sample is joined back to the first: never for a graph;
// for a parametric curve or a locus when that gap, unbroken, is no wider
// than a neighbouring gap (cos and sin over 0 ... 6.28, a locus over a full
// turn). Fewer than three samples make no closed curve.
bool CurveClosed(const CurveSamples& c, bool graph);

// A joined gap: from sample prev to sample cur.
struct CurveJoin {
    int prev = 0, cur = 0;
};

// The gaps the pattern is drawn over, in drawing order (the closing gap
// first, as the curve is walked from its last sample round to its first):
// neighbours not split by a run break, at least one of the two inside the
// view, and less than three periods apart on the screen (a longer gap is a
// jump, such as the break of a graph).
std::vector<CurveJoin> CurveJoins(const CurveSamples& c, bool closed, double period);

// While the left button is held the curve shows a small square at each
// sample instead: at every sample that is inside the view or follows one
// that is (the first following the last).
std::vector<int> CurveMarks(const CurveSamples& c);
