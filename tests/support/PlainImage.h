#pragma once

// A plain image in memory for the rasteriser's own tests: pixels with a
// stride, a clip and a translation, as a RasterTarget takes them, with no
// toolkit and no cairo.

#include <cstdint>
#include <vector>

#include "raster/Target.h"

struct PlainImage {
    int width = 0, height = 0;
    std::vector<uint32_t> pixels;
    // Painted with paper; the target's clip is the whole image until set.
    PlainImage(int w, int h, uint32_t paper) : width(w), height(h), pixels(size_t(w) * size_t(h), paper) {}
    // A target on the image, translated by (tx, ty), clipped to the device
    // rectangle [x0, x1) x [y0, y1) (the whole image where x1 is 0).
    RasterTarget Target(double tx = 0, double ty = 0, int x0 = 0, int y0 = 0, int x1 = 0, int y1 = 0) {
        RasterTarget t;
        t.pixels = pixels.data();
        t.stride = width;
        t.dx = tx;
        t.dy = ty;
        t.x0 = x1 > 0 ? x0 : 0;
        t.y0 = x1 > 0 ? y0 : 0;
        t.x1 = x1 > 0 ? x1 : width;
        t.y1 = x1 > 0 ? y1 : height;
        return t;
    }
};
