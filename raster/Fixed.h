#pragma once

// cairo's 24.8 fixed point: device coordinates in 1/256 pixel. Every vertex
// the scan converter takes goes onto this grid once, here.

#include <cstdint>
#include <cstring>

// Beyond this many pixels from the origin cairo's own fixed point is near its
// end; sets reaching there are left to cairo.
constexpr double kFixedRange = 1 << 22;

// Whether v pixels lies within the range the scan converter follows cairo in.
inline bool InFixedRange(double v) { return v < kFixedRange && v > -kFixedRange; }  // false for NaN

// v pixels on the 1/256 grid: the nearest step, ties to even, as cairo's
// _cairo_fixed_from_double (cairo-fixed-private.h) rounds. Adding 1.5 * 2^52
// leaves the rounded integer in the low bits of the sum, the default
// rounding mode's nearest-even, without a call. |v| < kFixedRange.
inline int32_t ToFixed(double v) {
    const double shifted = v * 256 + 6755399441055744.0;
    int64_t bits;
    std::memcpy(&bits, &shifted, sizeof bits);
    return int32_t(uint32_t(uint64_t(bits)));
}

// A fixed-point value back in pixels.
inline double FromFixed(int32_t f) { return f / 256.0; }

// The pixel whose centre is the first at or right of x (1/256): a sample at
// a centre belongs to the span that starts at or before it.
inline int32_t PixelFrom(int64_t x) { return int32_t((x + 127) >> 8); }
