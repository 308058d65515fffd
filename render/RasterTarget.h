#pragma once

// The pixels behind a cairo context, for the painters' own rasterisers: an
// image surface of 32-bit words, drawn with no transform but a translation
// and clipped to one rectangle. Anything else (a printer's page, a scaled or
// rotated context, a group) is left to cairo.

#include <cairo.h>

#include <cstdint>

#ifdef __SSE2__
#include <emmintrin.h>
#endif

// Sets words [a, e) of row to pixel (none where e <= a), four to a store
// where the run is as long, the last four ending at e over the ones before:
// the painters' runs are mostly short, and a frame sets millions of them.
[[gnu::always_inline]] inline void FillWords(uint32_t* row, int a, int e, uint32_t pixel) {
    uint32_t* d = row + a;
    const int n = e - a;
    if (n < 4) {
        // Spelt out: a loop's branch would mispredict on these lengths.
        if (n > 0) d[0] = pixel;
        if (n > 1) d[1] = pixel;
        if (n > 2) d[2] = pixel;
        return;
    }
    uint32_t* const last = row + e - 4;
#ifdef __SSE2__
    const __m128i four = _mm_set1_epi32(int32_t(pixel));
    for (; d < last; d += 4) _mm_storeu_si128(reinterpret_cast<__m128i*>(d), four);
    _mm_storeu_si128(reinterpret_cast<__m128i*>(last), four);
#else
    for (; d < last + 4; d++) *d = pixel;
#endif
}

struct RasterTarget {
    uint32_t* pixels = nullptr;  // row y starts at pixels + y * stride
    int stride = 0;              // in words
    // User space to device pixels.
    double dx = 0, dy = 0;
    // Device pixels that may be written: [x0, x1) x [y0, y1).
    int x0 = 0, y0 = 0, x1 = 0, y1 = 0;

    // Takes the target of cr, flushed for writing; false (and nothing
    // taken) when it is not one this can write. Its translation is taken as
    // if cr were translated by shift across and down first, as a thin pen's
    // half pixel is: without changing cr, which costs as much as a small fill.
    bool Take(cairo_t* cr, double shift = 0);
    // Gives the pixels back to cairo.
    void Release();

    // Fills [xa, xb) of row y with colour; the range is clipped.
    void Span(int y, int xa, int xb, uint32_t colour) {
        if (y < y0 || y >= y1) return;
        if (xa < x0) xa = x0;
        if (xb > x1) xb = x1;
        FillWords(pixels + y * stride, xa, xb, 0xff000000u | colour);
    }

private:
    cairo_surface_t* surface_ = nullptr;
};
