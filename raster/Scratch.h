#pragma once

// All the memory the rasteriser keeps between calls, in one object its
// owner passes in (the painters' caches hold one per canvas): the scan
// converter's buffers, the tile shape cache and its layer's buffers, and a
// polyline's coverage union. Its caps are in raster/Limits.h; Forget and
// Fit give back what a new look or a smaller window no longer needs.

#include <cstddef>

#include "raster/ScanConverter.h"
#include "raster/SmoothPolylines.h"
#include "raster/TileShapes.h"

class RasterScratch {
public:
    ScanConverter fill;
    TileScratch tiles;
    PolylineScratch polylines;

    // Forgets every cached tile shape and gives back every buffer beyond
    // its cap: a new look's tiles have other shapes, and its lines may need
    // no coverage union at all.
    void Forget();
    // Gives back what holds more than a target of width x height pixels
    // needs.
    void Fit(int width, int height);
    // The bytes it holds.
    size_t Bytes() const;
};
