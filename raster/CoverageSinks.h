#pragma once

// Where a stroke's coverage goes (raster/PenCoverage.h): straight into the
// target's pixels, each blended toward the colour as cairo blends an opaque
// colour at that coverage, or into a union of a polyline's segments, each
// pixel blended once at the end.
//
// A sink takes Pixel(x, y, level) for one pixel, and Row(y).Four(x, levels)
// for four in a row from (x, y) (Column(x).Four(y, levels) for four in a
// column), levels (0..255, as 32-bit lanes) with 0 for a pixel not covered.

#include <cstddef>
#include <cstdint>
#include <vector>

#include "raster/PixelMath.h"

// Blends each covered pixel at once: for segments that share no pixel.
struct DirectBlend {
    uint32_t* pixels;
    int stride;
    uint32_t colour;  // opaque, 0xffRRGGBB
#ifdef __SSE2__
    __m128i colour16 = pixelmath::ColourLanes(colour);
#endif
    void Pixel(int x, int y, int c) {
        uint32_t& d = pixels[y * stride + x];
        d = c == 255 ? colour : pixelmath::LerpPixel(colour, uint32_t(c), d);
    }
#ifdef __SSE2__
    // A lane of 0 blends to the same pixel.
    struct RowOf {
        uint32_t* p;
        __m128i colour16;
        void Four(int x, __m128i levels) {
            __m128i* d = reinterpret_cast<__m128i*>(p + x);
            _mm_storeu_si128(d, pixelmath::LerpFour(colour16, levels, _mm_loadu_si128(d)));
        }
    };
    struct ColumnOf {
        uint32_t* p;
        int stride;
        __m128i colour16;
        void Four(int y, __m128i levels);
    };
    RowOf Row(int y) const { return {pixels + y * stride, colour16}; }
    ColumnOf Column(int x) const { return {pixels + x, stride, colour16}; }
#endif
};

#ifdef __SSE2__
// Four pixels apart from one another (down a column, or anywhere), blended
// in one go.
inline void LerpFourAt(uint32_t* a, uint32_t* b, uint32_t* c, uint32_t* d, __m128i colour16, __m128i levels) {
    const __m128i was = _mm_setr_epi32(int32_t(*a), int32_t(*b), int32_t(*c), int32_t(*d));
    const __m128i now = pixelmath::LerpFour(colour16, levels, was);
    *a = uint32_t(_mm_cvtsi128_si32(now));
    *b = uint32_t(_mm_cvtsi128_si32(_mm_shuffle_epi32(now, 0x55)));
    *c = uint32_t(_mm_cvtsi128_si32(_mm_shuffle_epi32(now, 0xaa)));
    *d = uint32_t(_mm_cvtsi128_si32(_mm_shuffle_epi32(now, 0xff)));
}

inline void DirectBlend::ColumnOf::Four(int y, __m128i levels) {
    uint32_t* d = p + y * stride;
    LerpFourAt(d, d + stride, d + 2 * stride, d + 3 * stride, colour16, levels);
}
#endif

// A polyline's coverage, one cell a pixel of the target: the polyline's
// number above its most coverage yet, so that a pixel of an earlier
// polyline reads as untouched without clearing. Kept from polyline to
// polyline and frame to frame, by its owner. The most coverage of any
// segment is the union's where one segment covers the pixel or one covers
// it all; a pixel that two segments cover in part (a sharp turn's inside, a
// crossing) is measured again against those segments together.
class CoverageUnion {
public:
    // Starts a polyline on a target of size pixels, rows stride apart.
    void Begin(size_t size, int stride);
    // The segment being covered: segment k runs from vertex k to k + 1.
    void Segment(int k) { segment_ = k; }
    void Pixel(int x, int y, int c) {
        const uint32_t i = uint32_t(y * stride_ + x);
        const uint32_t was = cells_[i], now = base_ | uint32_t(c);
        if (was < base_) {
            cells_[i] = now;
            owner_[i] = uint32_t(segment_);
            touched_.push_back(i);
            return;
        }
        if (c < 255 && (was & 255) < 255) markShared(i);
        if (now > was) cells_[i] = now;
    }
#ifdef __SSE2__
    // Four pixels along a row (or down a column), one at a time: the
    // union's bookkeeping is per pixel.
    template <bool kDown>
    struct LineOf {
        CoverageUnion* u;
        int at;  // the row's y, or the column's x
        void Four(int from, __m128i levels) {
            alignas(16) int32_t c[4];
            _mm_store_si128(reinterpret_cast<__m128i*>(c), levels);
            for (int i = 0; i < 4; i++)
                if (c[i]) kDown ? u->Pixel(at, from + i, c[i]) : u->Pixel(from + i, at, c[i]);
        }
    };
    LineOf<false> Row(int y) { return {this, y}; }
    LineOf<true> Column(int x) { return {this, x}; }
#endif
    // Measures the shared pixels against their segments (segment k from
    // vertex k to k + 1 of xy, a pen of half width h) and blends every
    // pixel once in colour (0xffRRGGBB).
    void Blend(uint32_t* pixels, uint32_t colour, const double* xy, double h);
    // Gives back its cells where they hold more than size pixels need (none
    // for 0).
    void Trim(size_t size);
    size_t Bytes() const;

private:
    void markShared(uint32_t i);

    static constexpr uint32_t kShared = 0x80000000u;
    struct Shared {
        uint32_t index;
        int count;
        int segments[4];
    };
    std::vector<uint32_t> cells_;
    std::vector<uint32_t> owner_;    // the segment that first covered a pixel in part, or kShared | its entry
    std::vector<uint32_t> touched_;  // the pixels' indices, in the order first touched
    std::vector<Shared> shared_;
    uint32_t number_ = 0;
    uint32_t base_ = 0;  // this polyline's number, shifted above the coverage
    int stride_ = 0;
    int segment_ = 0;
};
