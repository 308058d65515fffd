#pragma once

// Arithmetic on 8-bit channels of 32-bit pixels (0xAARRGGBB, premultiplied),
// named once: a product of two 8-bit values divided by 255 with each of the
// two roundings the rasteriser reproduces, a lerp and OVER. Each has its
// scalar form, two channels at a time in one 32-bit word, and its SSE2 form
// beside it, eight channels in 16-bit lanes; a test holds them equal on
// every 8-bit input. raster/Rounding.md says where each rounding comes from.

#include <cstdint>

#ifdef __SSE2__
#include <emmintrin.h>
#endif

namespace pixelmath {

// The bias added to a product x * a before dividing by 255 as
// (t + (t >> 8)) >> 8, t the biased product:
// kNearest gives x * a / 255 to the nearest (pixman's UN8 multiply, used by
// its OVER); kLerpBias gives the same but for a remainder of exactly 128,
// which rounds down (cairo's image compositor, blending an opaque colour's
// spans).
constexpr uint32_t kNearest = 0x80;
constexpr uint32_t kLerpBias = 0x7f;

// Channels 0 and 2 of p (bits 0-7 and 16-23) times a (0..255) / 255.
template <uint32_t kBias>
inline uint32_t MulUn8x2(uint32_t p, uint32_t a) {
    const uint32_t t = (p & 0x00ff00ffu) * a + kBias * 0x00010001u;
    return ((t + ((t >> 8) & 0x00ff00ffu)) >> 8) & 0x00ff00ffu;
}

// Two channels' sums (each at most 511), each saturated at 255.
inline uint32_t AddUn8x2(uint32_t p, uint32_t q) {
    uint32_t t = p + q;
    t |= 0x01000100u - ((t >> 8) & 0x00ff00ffu);
    return t & 0x00ff00ffu;
}

// An opaque colour s over d at coverage a (0..255): s * a + d * (255 - a),
// each / 255 with kLerpBias, summed.
inline uint32_t LerpPixel(uint32_t s, uint32_t a, uint32_t d) {
    const uint32_t ia = 255 - a;
    return AddUn8x2(MulUn8x2<kLerpBias>(s, a), MulUn8x2<kLerpBias>(d, ia)) |
           AddUn8x2(MulUn8x2<kLerpBias>(s >> 8, a), MulUn8x2<kLerpBias>(d >> 8, ia)) << 8;
}

// Premultiplied s OVER d: d * (255 - alpha of s) / 255 to the nearest, plus
// s, saturated.
inline uint32_t OverPixel(uint32_t s, uint32_t d) {
    const uint32_t ia = 255 - (s >> 24);
    return AddUn8x2(MulUn8x2<kNearest>(d, ia), s & 0x00ff00ffu) |
           AddUn8x2(MulUn8x2<kNearest>(d >> 8, ia), (s >> 8) & 0x00ff00ffu) << 8;
}

#ifdef __SSE2__
// Eight 16-bit lanes of p (0..255 each) times a (0..255) / 255: the biased
// product's (t + (t >> 8)) >> 8 is the high half of t * 257, which one
// multiply gives.
template <uint32_t kBias>
inline __m128i MulUn8x8(__m128i p, __m128i a) {
    const __m128i t = _mm_add_epi16(_mm_mullo_epi16(p, a), _mm_set1_epi16(int16_t(kBias)));
    return _mm_mulhi_epu16(t, _mm_set1_epi16(257));
}

// Four pixels' channels as 16-bit lanes: the first two pixels', and the
// last two's in high.
inline __m128i Unpack16(__m128i pixels, __m128i* high) {
    *high = _mm_unpackhi_epi8(pixels, _mm_setzero_si128());
    return _mm_unpacklo_epi8(pixels, _mm_setzero_si128());
}

// LerpPixel of four pixels d at once, their coverages in 32-bit lanes, the
// colour's channels given as 16-bit lanes (twice: ColourLanes).
inline __m128i LerpFour(__m128i colour16, __m128i levels, __m128i d) {
    const __m128i full = _mm_set1_epi16(255);
    const __m128i pairs = _mm_packs_epi32(levels, levels);
    const __m128i doubled = _mm_unpacklo_epi16(pairs, pairs);
    auto half = [&](__m128i a, __m128i d16) {
        return _mm_add_epi16(MulUn8x8<kLerpBias>(colour16, a), MulUn8x8<kLerpBias>(d16, _mm_sub_epi16(full, a)));
    };
    __m128i dHigh;
    const __m128i dLow = Unpack16(d, &dHigh);
    const __m128i lo = half(_mm_unpacklo_epi32(doubled, doubled), dLow);
    const __m128i hi = half(_mm_unpackhi_epi32(doubled, doubled), dHigh);
    return _mm_packus_epi16(lo, hi);
}

// A colour (0xAARRGGBB) as the 16-bit lanes LerpFour takes.
inline __m128i ColourLanes(uint32_t colour) {
    return _mm_unpacklo_epi8(_mm_set1_epi32(int32_t(colour)), _mm_setzero_si128());
}

// OverPixel of four pixels at once.
inline __m128i OverFour(__m128i s, __m128i d) {
    const __m128i ff = _mm_set1_epi16(0xff);
    auto part = [&](__m128i s16, __m128i d16) {
        __m128i ia = _mm_shufflelo_epi16(s16, _MM_SHUFFLE(3, 3, 3, 3));
        ia = _mm_shufflehi_epi16(ia, _MM_SHUFFLE(3, 3, 3, 3));
        return MulUn8x8<kNearest>(d16, _mm_xor_si128(ia, ff));
    };
    __m128i sHigh, dHigh;
    const __m128i sLow = Unpack16(s, &sHigh), dLow = Unpack16(d, &dHigh);
    return _mm_adds_epu8(_mm_packus_epi16(part(sLow, dLow), part(sHigh, dHigh)), s);
}
#endif

}  // namespace pixelmath
