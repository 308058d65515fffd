#pragma once

// A tile polygon grown by half a pixel on every side, as a 1-pixel pen round
// it would reach: what a tile layer fills in place of filling and outlining
// (render/StrokePaint.cpp). A frame grows thousands of tiles.

#include "raster/Target.h"

// The most vertices a tile has (a line style's layer polygon).
constexpr int kMaxTileVertices = 20;

// The half width of the 1-pixel pen that outlines a tile: a tile's vertices
// stand on pixel corners and are grown from pixel centres, half a pixel
// right of and below them, where the pen centres its outline.
constexpr double kHalfPen = 0.5;

// Writes the n vertices (pixel corners) of v, grown, to xy (x, y pairs)
// and returns their count (0: nothing to fill). Repeated vertices are
// dropped first.
int GrowTile(const PixelPoint* v, int n, double* xy);

// The n vertices of v with repeats dropped, as GrowTile drops them first,
// written to p (room for kMaxTileVertices); returns their count.
int DistinctVertices(const PixelPoint* v, int n, PixelPoint* p);
// GrowTile of m vertices that are distinct already.
int GrowDistinct(const PixelPoint* p, int m, double* xy);
