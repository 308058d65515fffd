#pragma once

// Polylines stroked with anti-aliasing by a round pen, without cairo: each
// pixel takes the area of it that the stroke covers (raster/PenCoverage.h)
// and is blended toward the colour as cairo blends an opaque colour at that
// coverage. A polyline blends each pixel once: a smoothly turning one's
// pixels are parted between its segments, any other's take the union of
// what its segments cover. Polylines blend one over another, as separate
// strokes do.

#include <cstddef>
#include <cstdint>
#include <vector>

#include "raster/CoverageSinks.h"
#include "raster/Target.h"

// What stroking keeps from polyline to polyline and frame to frame, held by
// its owner (RasterScratch).
struct PolylineScratch {
    CoverageUnion cover;
    std::vector<double> xy;     // a polyline's vertices in pixels
    std::vector<double> turns;  // its turn at each vertex
    // Gives back what holds more than a target of pixels needs.
    void Trim(size_t pixels);
    size_t Bytes() const;
};

// Strokes each polyline of counts (points taken in turn from points, offset
// by (ox, oy) to the target's pixels) with a round pen of width pixels in
// colour (0xRRGGBB); false, with nothing drawn, for a pen this does not
// draw (under two pixels wide), which cairo must stroke.
bool SmoothPolylines(const RasterTarget& target, uint32_t colour, int width, double ox, double oy,
                     const PixelPoint* points, const int* counts, int polylines, PolylineScratch& scratch);
