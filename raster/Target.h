#pragma once

// What the rasteriser draws on: premultiplied 32-bit pixels (0xAARRGGBB) in
// rows a stride apart, a translation from user space to device pixels and
// one clip rectangle. Whoever owns the pixels (render/CairoTarget.h takes
// them from a cairo image surface) hands them in; nothing here knows where
// they come from.

#include <cstdint>

#ifdef __SSE2__
#include <emmintrin.h>
#endif

// Sets pixels [a, e) of row to pixel (none where e <= a), four to a store
// where the span is as long, the last four ending at e over the ones
// before: the painters' spans are mostly short, and a frame sets millions.
[[gnu::always_inline]] inline void FillSpan(uint32_t* row, int a, int e, uint32_t pixel) {
    uint32_t* d = row + a;
    const int n = e - a;
    if (n < 4) {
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
    int stride = 0;              // in pixels
    // User space to device pixels.
    double dx = 0, dy = 0;
    // Device pixels that may be written: [x0, x1) x [y0, y1).
    int x0 = 0, y0 = 0, x1 = 0, y1 = 0;

    // Fills [xa, xb) of row y with colour (0xRRGGBB, opaque); clipped.
    void Span(int y, int xa, int xb, uint32_t colour) {
        if (y < y0 || y >= y1) return;
        if (xa < x0) xa = x0;
        if (xb > x1) xb = x1;
        FillSpan(pixels + y * stride, xa, xb, 0xff000000u | colour);
    }
};

// A point on the pixel grid: a tile's vertex, a polyline's.
struct PixelPoint {
    int32_t x = 0, y = 0;
};
inline bool operator==(PixelPoint a, PixelPoint b) { return a.x == b.x && a.y == b.y; }
inline bool operator!=(PixelPoint a, PixelPoint b) { return !(a == b); }
