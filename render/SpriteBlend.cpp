#include "render/SpriteBlend.h"

#include <cairo.h>
#include <wx/dc.h>

#include <algorithm>
#include <cmath>
#include <cstring>

#ifdef __SSE2__
#include <emmintrin.h>
#endif

#include "render/CairoOf.h"
#include "render/KeptPictures.h"

namespace {

// Premultiplied s over d, each channel d * (255 - alpha of s) / 255 rounded
// as pixman rounds, plus s, saturated: pixman's OVER of a premultiplied
// 32-bit source onto a 32-bit target, two channels at a time.
uint32_t over(uint32_t s, uint32_t d) {
    const uint32_t ia = 255 - (s >> 24);
    auto channels = [ia](uint32_t dd, uint32_t ss) {
        uint32_t t = (dd & 0x00ff00ffu) * ia + 0x00800080u;
        t = ((t + ((t >> 8) & 0x00ff00ffu)) >> 8) & 0x00ff00ffu;
        t += ss & 0x00ff00ffu;
        t |= 0x01000100u - ((t >> 8) & 0x00ff00ffu);
        return t & 0x00ff00ffu;
    };
    return channels(d, s) | channels(d >> 8, s >> 8) << 8;
}

#ifdef __SSE2__
// The same for four pixels at once, as pixman's SSE2 code does it: (t *
// 257) >> 16 is the rounding above.
__m128i over4(__m128i s, __m128i d) {
    const __m128i zero = _mm_setzero_si128(), ff = _mm_set1_epi16(0xff);
    const __m128i half = _mm_set1_epi16(0x80), scale = _mm_set1_epi16(0x101);
    auto part = [&](__m128i s16, __m128i d16) {
        __m128i ia = _mm_shufflelo_epi16(s16, _MM_SHUFFLE(3, 3, 3, 3));
        ia = _mm_shufflehi_epi16(ia, _MM_SHUFFLE(3, 3, 3, 3));
        ia = _mm_xor_si128(ia, ff);
        const __m128i t = _mm_adds_epu16(_mm_mullo_epi16(d16, ia), half);
        return _mm_mulhi_epu16(t, scale);
    };
    const __m128i lo = part(_mm_unpacklo_epi8(s, zero), _mm_unpacklo_epi8(d, zero));
    const __m128i hi = part(_mm_unpackhi_epi8(s, zero), _mm_unpackhi_epi8(d, zero));
    return _mm_adds_epu8(_mm_packus_epi16(lo, hi), s);
}
#endif

void blendRun(uint32_t* d, const uint32_t* s, int n) {
    int i = 0;
#ifdef __SSE2__
    for (; i + 4 <= n; i += 4) {
        const __m128i v = _mm_loadu_si128(reinterpret_cast<const __m128i*>(s + i));
        __m128i* out = reinterpret_cast<__m128i*>(d + i);
        _mm_storeu_si128(out, over4(v, _mm_loadu_si128(out)));
    }
#endif
    for (; i < n; i++) d[i] = over(s[i], d[i]);
}

// Runs shorter than this are not worth a run of their own: clear pixels
// inside a blended run are blended (they leave the target as it is), and so
// are a few opaque ones (they come out as themselves).
constexpr int kShortest = 4;

}  // namespace

SpritePixels::SpritePixels(const wxBitmap& picture) {
    // A mask, a one-bit picture (drawn in the DC's text colours) or a scaled
    // one takes another of the toolkit's routes.
    if (!picture.IsOk() || picture.GetMask() || picture.GetDepth() == 1 || picture.GetScaleFactor() != 1) return;
    const int w = picture.GetWidth(), h = picture.GetHeight();
    if (w <= 0 || h <= 0 || w > INT16_MAX - 4) return;
    // Drawn by the toolkit over clear pixels, which leaves exactly the
    // premultiplied pixels cairo composites.
    cairo_surface_t* surface = cairo_image_surface_create(CAIRO_FORMAT_ARGB32, w, h);
    cairo_t* cr = cairo_create(surface);
    cairo_set_operator(cr, CAIRO_OPERATOR_CLEAR);
    cairo_paint(cr);
    cairo_set_operator(cr, CAIRO_OPERATOR_OVER);
    picture.Draw(cr, 0, 0, true);
    const bool ok = cairo_status(cr) == CAIRO_STATUS_SUCCESS;
    cairo_destroy(cr);
    cairo_surface_flush(surface);
    const uint32_t* data = reinterpret_cast<const uint32_t*>(cairo_image_surface_get_data(surface));
    if (ok && data) {
        const int stride = cairo_image_surface_get_stride(surface) / 4;
        width_ = w;
        height_ = h;
        rowRuns_.push_back(0);
        for (int y = 0; y < h; y++) {
            const uint32_t* row = data + y * stride;
            auto push = [&](int from, int to, bool opaque) {
                Run run;
                run.x = static_cast<int16_t>(from);
                run.opaque = opaque;
                run.first = static_cast<uint32_t>(pixels_.size());
                pixels_.insert(pixels_.end(), row + from, row + to);
                // A blended run is made whole fours for the four-pixel
                // blend: what follows it is clear (to the right of the
                // picture too) or opaque, the start of a copied run, and
                // either comes out the same blended.
                if (!opaque)
                    for (; (to - from) % 4; to++) pixels_.push_back(to < w ? row[to] : 0);
                run.length = static_cast<int16_t>(to - from);
                runs_.push_back(run);
            };
            int blendFrom = -1;  // the start of the blended run open, if any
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
            rowRuns_.push_back(static_cast<uint32_t>(runs_.size()));
        }
    }
    cairo_surface_destroy(surface);
}

void SpritePixels::Blend(const RasterTarget& target, int x, int y) const {
    if (Empty() || static_cast<long long>(x) >= target.x1 || static_cast<long long>(x) + width_ <= target.x0) return;
    const int top = std::max(y, target.y0);
    const int bottom = static_cast<int>(std::min<long long>(static_cast<long long>(y) + height_, target.y1));
    for (int row = top; row < bottom; row++) {
        uint32_t* line = target.pixels + static_cast<std::ptrdiff_t>(row) * target.stride;
        const int sy = row - y;
        for (uint32_t r = rowRuns_[sy]; r < rowRuns_[sy + 1]; r++) {
            const Run& run = runs_[r];
            int a = x + run.x, b = a + run.length;
            const uint32_t* s = pixels_.data() + run.first;
            if (a < target.x0) {
                s += target.x0 - a;
                a = target.x0;
            }
            b = std::min(b, target.x1);
            if (a >= b) continue;
            if (run.opaque)
                std::memcpy(line + a, s, sizeof(uint32_t) * (b - a));
            else
                blendRun(line + a, s, b - a);
        }
    }
}

SpriteTarget::SpriteTarget(wxDC& dc) : dc_(dc) {
    // Only a memory DC of one pixel per pixel draws a picture with cairo as
    // blended here; a mirrored layout flips it.
    if (!TakesKeptPictures(dc) || dc.GetLayoutDirection() == wxLayout_RightToLeft) return;
    cairo_t* cr = CairoOf(dc);
    if (!cr || !target_.Take(cr)) return;
    // A translation in whole pixels keeps cairo's copy exact; any other
    // would have cairo resample the picture.
    if (target_.dx != std::floor(target_.dx) || target_.dy != std::floor(target_.dy) ||
        std::fabs(target_.dx) > 1e9 || std::fabs(target_.dy) > 1e9) {
        target_.Release();
        return;
    }
    dx_ = static_cast<int>(target_.dx);
    dy_ = static_cast<int>(target_.dy);
    direct_ = true;
}

SpriteTarget::~SpriteTarget() {
    if (direct_) target_.Release();
}

void SpriteTarget::Draw(const KeptSprite& sprite, int x, int y) {
    if (direct_ && !sprite.pixels.Empty())
        sprite.pixels.Blend(target_, x + dx_, y + dy_);
    else
        dc_.DrawBitmap(sprite.picture, x, y, true);
}
