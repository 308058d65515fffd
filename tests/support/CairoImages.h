#pragma once

// Images in memory that cairo draws on, for the tests that hold our own
// rasterisers to cairo's pixels.

#include <cairo.h>

#include <cstdint>

namespace cairoimages {

// A white w x h image of 32-bit words, as the toolkit's bitmaps are.
inline cairo_surface_t* White(int w, int h) {
    cairo_surface_t* s = cairo_image_surface_create(CAIRO_FORMAT_RGB24, w, h);
    cairo_t* cr = cairo_create(s);
    cairo_set_source_rgb(cr, 1, 1, 1);
    cairo_paint(cr);
    cairo_destroy(cr);
    return s;
}

// The colour (0xRRGGBB) of pixel (x, y).
inline uint32_t At(cairo_surface_t* s, int x, int y) {
    cairo_surface_flush(s);
    const unsigned char* row = cairo_image_surface_get_data(s) + y * cairo_image_surface_get_stride(s);
    return reinterpret_cast<const uint32_t*>(row)[x] & 0xffffff;
}

}  // namespace cairoimages
