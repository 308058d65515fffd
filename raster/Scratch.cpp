/*
 * Trims and totals the kept buffers through their owners' own calls; Forget clears the tiles, Fit
 * leaves them alone.
 */
#include "raster/Scratch.h"

#include "raster/Limits.h"

void RasterScratch::Forget() {
    fill.Trim(rasterlimits::kKeptElements, rasterlimits::kKeptElements, rasterlimits::kKeptElements);
    tiles.Clear();
    polylines.Trim(0);
}

void RasterScratch::Fit(int width, int height) {
    // A negative height counts as no rows: cast unchecked, it would wrap to a huge size.
    const size_t rows = height > 0 ? size_t(height) : 0;
    fill.Trim(rasterlimits::kKeptElements, rows, rasterlimits::kKeptElements);
    polylines.Trim(width > 0 ? rows * size_t(width) : 0);
}

size_t RasterScratch::Bytes() const { return fill.Bytes() + tiles.Bytes() + polylines.Bytes(); }
