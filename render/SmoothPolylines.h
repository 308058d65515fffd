#pragma once

// Plain lines smoothed on a plain image target without cairo: each pixel
// takes the area of it that the stroke covers (render/PenCoverage.h) and is
// blended toward the colour as cairo blends an opaque colour at that
// coverage. A polyline blends each pixel once: a smoothly turning one's
// pixels are parted between its pieces, any other's take the union of what
// its pieces cover. Polylines blend one over another, as separate strokes
// do.

#include <wx/gdicmn.h>

#include <cstdint>

#include "render/RasterTarget.h"

// Strokes each polyline of counts (points taken in turn from points, offset
// by (ox, oy) to the target's pixels) with a round pen of width pixels in
// colour (0xRRGGBB); false, with nothing drawn, for a pen this does not
// draw (under two pixels wide), which cairo must stroke.
bool SmoothPolylines(const RasterTarget& target, uint32_t colour, int width, double ox, double oy,
                     const wxPoint* points, const int* counts, int polylines);
