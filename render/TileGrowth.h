#pragma once

// A tile polygon grown by half a pixel on every side, as a 1-pixel pen round
// it would reach: what a tile layer fills in place of filling and outlining
// (render/StrokePaint.cpp). A frame grows thousands of tiles.

#include <wx/gdicmn.h>

// Writes the n vertices (pixel corners) of v, grown, to xy (x, y pairs)
// and returns their count (0: nothing to fill). Repeated vertices are
// dropped first. A pixel's centre lies half a pixel right of and below its
// corner, where the pen would centre its outline.
int GrowTile(const wxPoint* v, int n, double* xy);

// The n vertices of v with repeats dropped, as GrowTile drops them first,
// written to p (room for GRgn::kMaxVertices); returns their count.
int DistinctVertices(const wxPoint* v, int n, wxPoint* p);
// GrowTile of m vertices that are distinct already.
int GrowDistinct(const wxPoint* p, int m, double* xy);
