#pragma once

// Tile layers scan-converted as ScanConverter converts them, each tile shape
// worked out once. A frame draws tens of thousands of tiles but a few
// thousand shapes (vertices on whole pixels, moved by whole pixels), so a
// shape's edge intercepts are cached and serve every tile of that shape, in
// this frame and the next. A tile whose intercepts lie apart from every
// other tile's, row by row, is stamped straight from its spans: the scan
// converter would fill it as alone, but for a pixel where two tiles come
// exactly one apart, across which it carries the span. The rest go to the
// scan converter as cached intercepts, and the tiles a cached shape cannot
// stand for (clipped, too large, vertical edges only) as polygons.

#include <cstddef>
#include <cstdint>
#include <memory>

#include "raster/Target.h"

class ScanConverter;

// The shape cache and the buffers of a layer's tiles, kept from layer to
// layer and frame to frame by their owner (RasterScratch).
class TileScratch {
public:
    TileScratch();
    ~TileScratch();
    TileScratch(const TileScratch&) = delete;
    TileScratch& operator=(const TileScratch&) = delete;
    // Forgets every cached shape and gives back all memory.
    void Clear();
    // The bytes it holds.
    size_t Bytes() const;

    struct Parts;
    Parts& parts();

private:
    std::unique_ptr<Parts> parts_;
};

// Adds n tiles, counts[i] vertices each one after another in v, each grown
// by half a pixel (GrowTile), to fill, begun on target; stamps those that
// stand apart on target in pixel (0xffRRGGBB) at once, and extends fill's
// bounds by theirs. Filling fill sets the rest.
void AddTiles(ScanConverter& fill, RasterTarget& target, const PixelPoint* v, const int* counts, int n, uint32_t pixel,
              TileScratch& scratch);
