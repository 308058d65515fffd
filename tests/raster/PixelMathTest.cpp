// The named pixel arithmetic: each rounding against its definition, and the
// SSE2 forms against the scalar ones on every 8-bit input.

#include <gtest/gtest.h>

#include <cstdint>

#include "raster/PixelMath.h"

using namespace pixelmath;

namespace {

// x / 255 to the nearest (ties cannot happen: 255 is odd).
uint32_t nearest(uint32_t x) { return (2 * x + 255) / 510; }

// The same, but a remainder of exactly 128 rounds down.
uint32_t lerpRounded(uint32_t x) { return x / 255 + (x % 255 > 128 ? 1 : 0); }

}  // namespace

// Both channels of a word, every value times every factor: the rounding each
// bias stands for, in either channel, and neither spilling into the other.
TEST(PixelMath, EachMultiplyRoundsAsItsNameSays) {
    for (uint32_t x = 0; x < 256; x++)
        for (uint32_t a = 0; a < 256; a++) {
            const uint32_t p = x | (255 - x) << 16;
            const uint32_t n = MulUn8x2<kNearest>(p, a), l = MulUn8x2<kLerpBias>(p, a);
            ASSERT_EQ(n & 0xff, nearest(x * a)) << x << " * " << a;
            ASSERT_EQ(n >> 16, nearest((255 - x) * a)) << 255 - x << " * " << a;
            ASSERT_EQ(l & 0xff, lerpRounded(x * a)) << x << " * " << a;
            ASSERT_EQ(l >> 16, lerpRounded((255 - x) * a)) << 255 - x << " * " << a;
        }
}

#ifdef __SSE2__
namespace {

uint32_t lane(__m128i v, int i) {
    alignas(16) uint32_t out[4];
    _mm_store_si128(reinterpret_cast<__m128i*>(out), v);
    return out[i];
}

}  // namespace

TEST(PixelMath, TheFourPixelFormsAgreeWithTheScalarOnEveryInput) {
    // The multiplies, lane by lane, every value times every factor.
    for (uint32_t x = 0; x < 256; x++)
        for (uint32_t a = 0; a < 256; a++) {
            const __m128i p = _mm_set1_epi16(int16_t(x)), f = _mm_set1_epi16(int16_t(a));
            ASSERT_EQ(uint32_t(_mm_extract_epi16(MulUn8x8<kNearest>(p, f), 3)), MulUn8x2<kNearest>(x, a));
            ASSERT_EQ(uint32_t(_mm_extract_epi16(MulUn8x8<kLerpBias>(p, f), 5)), MulUn8x2<kLerpBias>(x, a));
        }
    // The lerp: every colour channel, coverage and target channel, the four
    // pixels' channels all different so that no lane leaks into another.
    for (uint32_t s = 0; s < 256; s++) {
        const uint32_t colour = 0xff000000u | s << 16 | (255 - s) << 8 | (s ^ 0x5a);
        const __m128i colour16 = ColourLanes(colour);
        for (uint32_t a = 0; a < 256; a++)
            for (uint32_t d = 0; d < 256; d += 4) {
                uint32_t target[4];
                for (uint32_t i = 0; i < 4; i++) {
                    const uint32_t c = d + i;
                    target[i] = (c ^ 0x33) << 24 | c << 16 | (255 - c) << 8 | ((c * 7) & 255);
                }
                const __m128i levels =
                    _mm_setr_epi32(int32_t(a), int32_t((a + 1) & 255), int32_t((a + 2) & 255), int32_t((a + 3) & 255));
                const __m128i now =
                    LerpFour(colour16, levels, _mm_loadu_si128(reinterpret_cast<const __m128i*>(target)));
                for (int i = 0; i < 4; i++)
                    ASSERT_EQ(lane(now, i), LerpPixel(colour, (a + uint32_t(i)) & 255, target[i]))
                        << "colour " << std::hex << colour << " over " << target[i] << " at " << std::dec
                        << ((a + uint32_t(i)) & 255);
            }
    }
    // OVER: every premultiplied source (alpha and a channel at most it) over
    // every target channel.
    for (uint32_t alpha = 0; alpha < 256; alpha++)
        for (uint32_t c = 0; c <= alpha; c++) {
            const uint32_t source = alpha << 24 | c << 16 | (alpha - c) << 8 | c / 2;
            const __m128i s = _mm_set1_epi32(int32_t(source));
            for (uint32_t d = 0; d < 256; d += 4) {
                uint32_t target[4];
                for (uint32_t i = 0; i < 4; i++) {
                    const uint32_t t = d + i;
                    target[i] = (255 - t) << 24 | t << 16 | (t ^ 0xa5) << 8 | (255 - t);
                }
                const __m128i now = OverFour(s, _mm_loadu_si128(reinterpret_cast<const __m128i*>(target)));
                for (int i = 0; i < 4; i++)
                    ASSERT_EQ(lane(now, i), OverPixel(source, target[i]))
                        << std::hex << source << " over " << target[i];
            }
        }
}
#endif

// The lerp at full coverage is the colour, at none the target; OVER of an
// opaque source is the source, of a clear one the target; and a sum past 255
// saturates.
TEST(PixelMath, LerpAndOverKeepTheirEnds) {
    for (uint32_t d : {0x00000000u, 0xff808080u, 0x12345678u, 0xffffffffu}) {
        EXPECT_EQ(LerpPixel(0xff204060u, 255, d), 0xff204060u);
        EXPECT_EQ(LerpPixel(0xff204060u, 0, d), d);
        EXPECT_EQ(OverPixel(0xff204060u, d), 0xff204060u);
        EXPECT_EQ(OverPixel(0, d), d);
    }
    EXPECT_EQ(AddUn8x2(0x00f000f0u, 0x00200010u), 0x00ff00ffu);
}
