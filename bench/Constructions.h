#pragma once

// The benchmarks' constructions, chain-N (each point the midpoint of the two
// before it) and web-N (lines, circles, their intersections and midpoints
// over 20 free points on a circle), are those the tests drag and record:
// tests/support/DragFigures.h builds them, through the canvas's own pools and
// step list as the tools build them.

#include "tests/support/DragFigures.h"

namespace bench {

using dragfigures::Builder;
using dragfigures::kNone;
using dragfigures::R;

inline double px(const GPoint* p) { return dragfigures::PosX(p); }
inline double py(const GPoint* p) { return dragfigures::PosY(p); }

// Each gives the last point made, or null when the pools ran out.
inline GPoint* buildChain(Builder& b, int n) { return dragfigures::BuildChain(b, n); }
inline GPoint* buildWeb(Builder& b, int n) { return dragfigures::BuildWeb(b, n); }

}  // namespace bench
