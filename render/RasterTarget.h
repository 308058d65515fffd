#pragma once

// The pixels behind a cairo context, for the painters' own rasterisers: an
// image surface of 32-bit words, drawn with no transform but a translation
// and clipped to one rectangle. Anything else (a printer's page, a scaled or
// rotated context, a group) is left to cairo.

#include <cairo.h>

#include <cstdint>

struct RasterTarget {
    uint32_t* pixels = nullptr;  // row y starts at pixels + y * stride
    int stride = 0;              // in words
    // User space to device pixels.
    double dx = 0, dy = 0;
    // Device pixels that may be written: [x0, x1) x [y0, y1).
    int x0 = 0, y0 = 0, x1 = 0, y1 = 0;

    // Takes the target of cr, flushed for writing; false (and nothing
    // taken) when it is not one this can write.
    bool Take(cairo_t* cr);
    // Gives the pixels back to cairo.
    void Release();

    // Fills [xa, xb) of row y with colour; the range is clipped.
    void Span(int y, int xa, int xb, uint32_t colour) {
        if (y < y0 || y >= y1) return;
        if (xa < x0) xa = x0;
        if (xb > x1) xb = x1;
        uint32_t* p = pixels + y * stride;
        for (int x = xa; x < xb; x++) p[x] = 0xff000000u | colour;
    }

private:
    cairo_surface_t* surface_ = nullptr;
};
