#include "raster/SpritePixels.h"

#include <algorithm>
#include <cstring>

#include "raster/PixelMath.h"

namespace {

void blendSpan(uint32_t* d, const uint32_t* s, int n) {
    int i = 0;
#ifdef __SSE2__
    for (; i + 4 <= n; i += 4) {
        const __m128i v = _mm_loadu_si128(reinterpret_cast<const __m128i*>(s + i));
        __m128i* out = reinterpret_cast<__m128i*>(d + i);
        _mm_storeu_si128(out, pixelmath::OverFour(v, _mm_loadu_si128(out)));
    }
#endif
    for (; i < n; i++) d[i] = pixelmath::OverPixel(s[i], d[i]);
}

// Spans shorter than this are not worth one of their own: clear pixels
// inside a blended span are blended (they leave the target as it is), and
// so are a few opaque ones (they come out as themselves).
constexpr int kShortest = 4;

}  // namespace

SpritePixels::SpritePixels(const uint32_t* pixels, int w, int h, int stride) {
    if (!pixels || w <= 0 || h <= 0 || w > INT16_MAX - 4) return;
    width_ = w;
    height_ = h;
    rowSpans_.push_back(0);
    for (int y = 0; y < h; y++) {
        addRow(pixels + std::ptrdiff_t(y) * stride, w);
        rowSpans_.push_back(static_cast<uint32_t>(spans_.size()));
    }
}

void SpritePixels::addRow(const uint32_t* row, int w) {
    auto push = [&](int from, int to, bool opaque) {
        Span span;
        span.x = static_cast<int16_t>(from);
        span.opaque = opaque;
        span.first = static_cast<uint32_t>(pixels_.size());
        pixels_.insert(pixels_.end(), row + from, row + to);
        // A blended span is made whole fours for the four-pixel blend: what
        // follows it is clear (to the right of the picture too) or opaque,
        // the start of a copied span, and either comes out the same blended.
        if (!opaque)
            for (; (to - from) % 4; to++) pixels_.push_back(to < w ? row[to] : 0);
        span.length = static_cast<int16_t>(to - from);
        spans_.push_back(span);
    };
    int blendFrom = -1;  // the start of the blended span open, if any
    // 0 clear, 1 opaque, 2 anything between.
    auto kind = [](uint32_t p) { return p == 0 ? 0 : p >> 24 == 255 ? 1 : 2; };
    for (int x = 0; x < w;) {
        const int k = kind(row[x]);
        const bool clear = k == 0, opaque = k == 1;
        int end = x + 1;
        while (end < w && kind(row[end]) == k) end++;
        if (clear && blendFrom >= 0 && (end - x >= kShortest || end == w)) {
            push(blendFrom, x, false);
            blendFrom = -1;
        } else if (opaque && end - x >= kShortest) {
            if (blendFrom >= 0) push(blendFrom, x, false);
            blendFrom = -1;
            push(x, end, true);
        } else if (!clear && blendFrom < 0) {
            blendFrom = x;
        }
        x = end;
    }
    if (blendFrom >= 0) push(blendFrom, w, false);
}

void SpritePixels::Blend(const RasterTarget& target, int x, int y) const {
    if (Empty() || static_cast<long long>(x) >= target.x1 || static_cast<long long>(x) + width_ <= target.x0) return;
    const int top = std::max(y, target.y0);
    const int bottom = static_cast<int>(std::min<long long>(static_cast<long long>(y) + height_, target.y1));
    for (int row = top; row < bottom; row++) {
        uint32_t* line = target.pixels + static_cast<std::ptrdiff_t>(row) * target.stride;
        const int sy = row - y;
        for (uint32_t r = rowSpans_[sy]; r < rowSpans_[sy + 1]; r++) {
            const Span& span = spans_[r];
            int a = x + span.x, b = a + span.length;
            const uint32_t* s = pixels_.data() + span.first;
            if (a < target.x0) {
                s += target.x0 - a;
                a = target.x0;
            }
            b = std::min(b, target.x1);
            if (a >= b) continue;
            if (span.opaque)
                std::memcpy(line + a, s, sizeof(uint32_t) * (b - a));
            else
                blendSpan(line + a, s, b - a);
        }
    }
}
