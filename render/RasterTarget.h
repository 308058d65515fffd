#pragma once

// The pixels behind a cairo context, for the painters' own rasterisers: an
// image surface of 32-bit words, drawn with no transform but a translation
// and clipped to one rectangle. Anything else (a printer's page, a scaled or
// rotated context, a group) is left to cairo.
//
// Pixels are blended as cairo blends an opaque colour through a coverage
// byte, so that a shape drawn here or by cairo from the same coverage looks
// the same.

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

    // Sets pixel (x, y), inside the clip, to colour (0xRRGGBB) at coverage
    // 0 to 255.
    void Blend(int x, int y, uint32_t colour, unsigned coverage) {
        uint32_t& d = pixels[y * stride + x];
        d = Lerp(colour, d, coverage);
    }
    // Fills [xa, xb) of row y with colour; the range is clipped.
    void Span(int y, int xa, int xb, uint32_t colour) {
        if (y < y0 || y >= y1) return;
        if (xa < x0) xa = x0;
        if (xb > x1) xb = x1;
        uint32_t* p = pixels + y * stride;
        for (int x = xa; x < xb; x++) p[x] = 0xff000000u | colour;
    }

    // c at coverage a over d, with cairo's rounding.
    static uint32_t Lerp(uint32_t c, uint32_t d, unsigned a) {
        if (a >= 255) return 0xff000000u | c;
        return 0xff000000u | (mul(c, a) + mul(d, 255 - a));
    }

private:
    // Two channels at once: each times a / 255, rounded.
    static uint32_t mul2(uint32_t x, unsigned a) {
        uint32_t t = (x & 0x00ff00ffu) * a + 0x00800080u;
        t = ((t >> 8) & 0x00ff00ffu) + t;
        return (t >> 8) & 0x00ff00ffu;
    }
    static uint32_t mul(uint32_t x, unsigned a) { return mul2(x, a) | (mul2(x >> 8, a) << 8); }

    cairo_surface_t* surface_ = nullptr;
};
