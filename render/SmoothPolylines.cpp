#include "render/SmoothPolylines.h"

#include <cmath>
#include <vector>

#ifdef __SSE2__
#include <emmintrin.h>
#endif

#include "render/PenCoverage.h"
#include "render/XyBounds.h"

namespace {

// Each channel's two 8-bit values of p times a / 255, rounded as cairo's
// span renderer rounds them.
inline uint32_t scalePair(uint32_t p, uint32_t a) {
    const uint32_t t = (p & 0x00ff00ffu) * a + 0x007f007fu;
    return ((t + ((t >> 8) & 0x00ff00ffu)) >> 8) & 0x00ff00ffu;
}

inline uint32_t addPair(uint32_t p, uint32_t q) {
    uint32_t t = p + q;
    t |= 0x01000100u - ((t >> 8) & 0x00ff00ffu);
    return t & 0x00ff00ffu;
}

// An opaque colour s over d at coverage a (1..255): s * a + d * (255 - a),
// each / 255, as cairo's image target blends an opaque colour's spans.
inline uint32_t blend(uint32_t s, uint32_t a, uint32_t d) {
    if (a == 255) return s;
    const uint32_t ia = 255 - a;
    return addPair(scalePair(s, a), scalePair(d, ia)) | addPair(scalePair(s >> 8, a), scalePair(d >> 8, ia)) << 8;
}

#ifdef __SSE2__
// The same for four pixels at once, their coverages in 32-bit lanes, the
// colour's channels given as 16-bit lanes of two pixels. The rounded
// division (p + 127 + ((p + 127) >> 8)) >> 8 is the high half of
// (p + 127) * 257, which one multiply gives.
inline __m128i blendFour(__m128i s16, __m128i levels, __m128i d) {
    const __m128i zero = _mm_setzero_si128(), round = _mm_set1_epi16(0x7f), full = _mm_set1_epi16(255);
    const __m128i by257 = _mm_set1_epi16(257);
    const __m128i pairs = _mm_packs_epi32(levels, levels);
    const __m128i doubled = _mm_unpacklo_epi16(pairs, pairs);
    auto half = [&](__m128i a, __m128i d16) {
        const __m128i p = _mm_mulhi_epu16(_mm_add_epi16(_mm_mullo_epi16(s16, a), round), by257);
        const __m128i q = _mm_mulhi_epu16(_mm_add_epi16(_mm_mullo_epi16(d16, _mm_sub_epi16(full, a)), round), by257);
        return _mm_add_epi16(p, q);
    };
    const __m128i lo = half(_mm_unpacklo_epi32(doubled, doubled), _mm_unpacklo_epi8(d, zero));
    const __m128i hi = half(_mm_unpackhi_epi32(doubled, doubled), _mm_unpackhi_epi8(d, zero));
    return _mm_packus_epi16(lo, hi);
}

// Four pixels apart from one another (down a column, or anywhere), blended
// in one go.
inline void blendFourAt(uint32_t* a, uint32_t* b, uint32_t* c, uint32_t* d, __m128i s16, __m128i levels) {
    const __m128i was = _mm_setr_epi32(int32_t(*a), int32_t(*b), int32_t(*c), int32_t(*d));
    const __m128i now = blendFour(s16, levels, was);
    *a = uint32_t(_mm_cvtsi128_si32(now));
    *b = uint32_t(_mm_cvtsi128_si32(_mm_shuffle_epi32(now, 0x55)));
    *c = uint32_t(_mm_cvtsi128_si32(_mm_shuffle_epi32(now, 0xaa)));
    *d = uint32_t(_mm_cvtsi128_si32(_mm_shuffle_epi32(now, 0xff)));
}
#endif

// Blends each covered pixel at once: for pieces that share no pixel.
struct Direct {
    uint32_t* pixels;
    int stride;
    uint32_t colour;
#ifdef __SSE2__
    __m128i colour16 = _mm_unpacklo_epi8(_mm_set1_epi32(int32_t(colour)), _mm_setzero_si128());
#endif
    void Pixel(int x, int y, int c) {
        uint32_t& d = pixels[y * stride + x];
        d = blend(colour, uint32_t(c), d);
    }
#ifdef __SSE2__
    // A lane of nought blends to the same pixel: no test for it pays.
    struct RowOf {
        uint32_t* p;
        __m128i colour16;
        void Four(int x, __m128i levels) {
            __m128i* d = reinterpret_cast<__m128i*>(p + x);
            _mm_storeu_si128(d, blendFour(colour16, levels, _mm_loadu_si128(d)));
        }
    };
    struct ColumnOf {
        uint32_t* p;
        int stride;
        __m128i colour16;
        void Four(int y, __m128i levels) {
            uint32_t* d = p + y * stride;
            blendFourAt(d, d + stride, d + 2 * stride, d + 3 * stride, colour16, levels);
        }
    };
    RowOf Row(int y) const { return {pixels + y * stride, colour16}; }
    ColumnOf Column(int x) const { return {pixels + x, stride, colour16}; }
#endif
};

// A polyline's coverage, one word a pixel of the target: the polyline's
// number above its most coverage yet, so that a pixel of an earlier
// polyline reads as untouched without clearing. Kept from polyline to
// polyline and frame to frame. The most coverage of any piece is the
// union's where one piece covers the pixel or one covers it all; a pixel
// that two pieces cover in part (a sharp turn's inside, a crossing) is
// measured again against those pieces together.
struct Union {
    std::vector<uint32_t> cells;
    std::vector<uint32_t> owner;    // the piece that first covered a pixel in part, or kMixed | its entry
    std::vector<uint32_t> touched;  // the pixels' indices, in the order first touched
    struct Mixed {
        uint32_t index;
        int count;
        int pieces[4];
    };
    std::vector<Mixed> mixed;
    static constexpr uint32_t kMixed = 0x80000000u;
    uint32_t number = 0;
    uint32_t floor = 0;  // this polyline's number, shifted above the coverage
    int stride = 0;
    int piece = 0;  // the piece being covered
    // Starts a polyline on a target of size words.
    void Begin(size_t size, int rowWords) {
        if (cells.size() < size) {
            cells.resize(size, 0);
            owner.resize(size, 0);
        }
        if (++number >= (1u << 24)) {
            std::fill(cells.begin(), cells.end(), 0);
            number = 1;
        }
        floor = number << 8;
        stride = rowWords;
        touched.clear();
        mixed.clear();
    }
    void Pixel(int x, int y, int c) {
        const uint32_t i = uint32_t(y * stride + x);
        const uint32_t was = cells[i], now = floor | uint32_t(c);
        if (was < floor) {
            cells[i] = now;
            owner[i] = uint32_t(piece);
            touched.push_back(i);
            return;
        }
        if (c < 255 && (was & 255) < 255) share(i);
        if (now > was) cells[i] = now;
    }
    void share(uint32_t i) {
        if (owner[i] & kMixed) {
            Mixed& m = mixed[owner[i] & ~kMixed];
            for (int k = 0; k < m.count; k++)
                if (m.pieces[k] == piece) return;
            if (m.count < 4) m.pieces[m.count++] = piece;
        } else if (owner[i] != uint32_t(piece)) {
            mixed.push_back({i, 2, {int(owner[i]), piece, 0, 0}});
            owner[i] = kMixed | uint32_t(mixed.size() - 1);
        }
    }
#ifdef __SSE2__
    // Four pixels along a row (or down a column), one at a time: the
    // union's bookkeeping is per pixel.
    template <bool kDown>
    struct LineOf {
        Union* u;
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
    // Measures the shared pixels against their pieces (piece k from
    // vertex k to k + 1 of xy) and blends every pixel once.
    void Blend(uint32_t* pixels, uint32_t colour, const double* xy, double h) {
        for (const Mixed& m : mixed) {
            if ((cells[m.index] & 255) == 255) continue;
            double ends[16];
            for (int k = 0; k < m.count; k++)
                for (int j = 0; j < 4; j++) ends[4 * k + j] = xy[2 * m.pieces[k] + j];
            const int x = int(m.index % uint32_t(stride)), y = int(m.index / uint32_t(stride));
            cells[m.index] = floor | uint32_t(CoverageLevel(CapsulesCoverage(x, y, ends, m.count, h)));
        }
        size_t k = 0;
#ifdef __SSE2__
        // Four at a time: the pixels are apart, each touched once.
        const __m128i colour16 = _mm_unpacklo_epi8(_mm_set1_epi32(int32_t(colour)), _mm_setzero_si128());
        for (; k + 4 <= touched.size(); k += 4) {
            const uint32_t* i = &touched[k];
            const __m128i levels = _mm_and_si128(_mm_setr_epi32(int32_t(cells[i[0]]), int32_t(cells[i[1]]), int32_t(cells[i[2]]), int32_t(cells[i[3]])),
                                                 _mm_set1_epi32(255));
            blendFourAt(pixels + i[0], pixels + i[1], pixels + i[2], pixels + i[3], colour16, levels);
        }
#endif
        for (; k < touched.size(); k++) pixels[touched[k]] = blend(colour, cells[touched[k]] & 255, pixels[touched[k]]);
    }
};

// The sharpest turn that a band's edge may run through to the line halving
// it, within a few levels of the join's disc: about 25 degrees. A sharper
// turn's inside holds pixels that both pieces cover in part, which only
// the union's own measure gets right.
constexpr double kSmooth = 0.43;

// Whether the pixels of a polyline's pieces may be parted between them by
// the lines that halve its turns, each pixel taking its nearest piece: the
// chords of a circle or an arc. It must turn one way, smoothly, by no more
// than a full turn, and its ends (unless it closes) lie far apart, so that
// no piece comes near another but its neighbours. Vertices rounded to
// whole pixels turn a long arc's chords back a little now and then; a
// little of that is let be. A circle's last chord may stop a pixel short of
// its first vertex: the pen's two caps there cover what one more short
// chord would, so it is closed by one.
bool parts(std::vector<double>& xy, double h) {
    int m = int(xy.size() / 2);
    const double gap = Length(xy[2 * m - 2] - xy[0], xy[2 * m - 1] - xy[1]);
    if (gap > 0 && gap < 1.5 && m > 4) {
        xy.push_back(xy[0]);
        xy.push_back(xy[1]);
        m++;
    }
    const double reach = h + 1;
    const bool closed = xy[0] == xy[2 * m - 2] && xy[1] == xy[2 * m - 1];
    // The turn at vertex j, between the pieces that meet there.
    auto turn = [&](int j) {
        const int a = j > 0 ? j - 1 : m - 2, c = j > 0 ? j + 1 : 1;
        const double ax = xy[2 * j] - xy[2 * a], ay = xy[2 * j + 1] - xy[2 * a + 1];
        const double bx = xy[2 * c] - xy[2 * j], by = xy[2 * c + 1] - xy[2 * j + 1];
        return std::atan2(ax * by - ay * bx, ax * bx + ay * by);
    };
    static thread_local std::vector<double> turns;  // at each vertex, the closing one first
    turns.assign(size_t(m), 0.0);
    double turning = 0, all = 0;  // the turns, with their signs and without
    for (int j = 1; j + 1 < m; j++) {
        turns[j] = turn(j);
        turning += turns[j];
        all += std::fabs(turns[j]);
    }
    if (closed) turns[0] = turns[m - 1] = turn(0);
    for (int i = 0; i + 1 < m; i++) {
        const double before = turns[i], after = turns[i + 1];
        if (std::fabs(before) >= kSmooth || std::fabs(after) >= kSmooth) return false;
        if (Length(xy[2 * i + 2] - xy[2 * i], xy[2 * i + 3] - xy[2 * i + 1]) < 0.9) return false;
    }
    // The turns against the polyline's own way.
    if ((all - std::fabs(turning)) / 2 > 0.3) return false;
    if (std::fabs(turning) > 2 * M_PI + (closed ? 0.5 : -0.5)) return false;
    if (!closed && Length(xy[2 * m - 2] - xy[0], xy[2 * m - 1] - xy[1]) <= 4 * reach) return false;
    // A small ring's far sides would come within the pen of each other.
    if (closed || std::fabs(turning) > M_PI) {
        const XyBounds b = BoundsOf(xy.data(), m);
        if (std::min(b.right - b.left, b.bottom - b.top) < 4 * reach + 2) return false;
    }
    return true;
}

// The unit vector halving the turn from piece (a -> b) to piece (b -> c);
// whether the turn is smooth.
bool halving(const double* a, const double* b, const double* c, double* x, double* y) {
    const double l0 = Length(b[0] - a[0], b[1] - a[1]), l1 = Length(c[0] - b[0], c[1] - b[1]);
    const double ax = (b[0] - a[0]) / l0, ay = (b[1] - a[1]) / l0, bx = (c[0] - b[0]) / l1, by = (c[1] - b[1]) / l1;
    const double hx = ax + bx, hy = ay + by;
    const double l = Length(hx, hy);
    *x = hx / l;
    *y = hy / l;
    return ax * bx + ay * by > std::cos(kSmooth);
}

}  // namespace

bool SmoothPolylines(const RasterTarget& target, uint32_t colour, int width, double ox, double oy,
                     const wxPoint* points, const int* counts, int polylines) {
    if (width < 2) return false;
    static thread_local Union cover;
    const uint32_t pixel = 0xff000000u | colour;
    const PixelBox box{target.x0, target.y0, target.x1, target.y1};
    if (box.x0 >= box.x1 || box.y0 >= box.y1) return true;
    Direct direct{target.pixels, target.stride, pixel};
    PenSegment g;
    g.h = width / 2.0;
    // A polyline's vertices in pixels, a vertex that repeats the one before
    // left out: cairo's stroker passes over such a piece.
    static thread_local std::vector<double> xy;
    for (int k = 0; k < polylines; k++) {
        const int n = counts[k];
        const wxPoint* p = points;
        points += n;
        if (n < 2) continue;
        xy.clear();
        for (int i = 0; i < n; i++)
            if (i == 0 || p[i] != p[i - 1]) {
                xy.push_back(p[i].x + ox);
                xy.push_back(p[i].y + oy);
            }
        const int m = int(xy.size() / 2);
        auto piece = [&](int i) {
            g.x0 = xy[2 * i];
            g.y0 = xy[2 * i + 1];
            g.x1 = xy[2 * i + 2];
            g.y1 = xy[2 * i + 3];
        };
        if (m <= 2) {
            // One piece (or a dot).
            piece(0);
            if (m == 1) {
                g.x1 = g.x0;
                g.y1 = g.y0;
            }
            g.start = g.end = PenSegment::kCap;
            CoverSegment(g, box, direct);
            continue;
        }
        if (parts(xy, g.h)) {
            const int m = int(xy.size() / 2);
            const bool closed = xy[0] == xy[2 * m - 2] && xy[1] == xy[2 * m - 1];
            // The first piece's start halves the closing turn.
            double sx = 0, sy = 0;
            bool smooth = false;
            if (closed) smooth = halving(&xy[2 * m - 4], &xy[0], &xy[2], &sx, &sy);
            const double firstX = sx, firstY = sy;
            const bool firstSmooth = smooth;
            for (int i = 0; i + 1 < m; i++) {
                piece(i);
                g.start = i == 0 && !closed ? PenSegment::kCap : PenSegment::kJoint;
                g.startSideX = sx;
                g.startSideY = sy;
                g.startSmooth = smooth;
                if (i + 2 < m) {
                    smooth = halving(&xy[2 * i], &xy[2 * i + 2], &xy[2 * i + 4], &sx, &sy);
                    g.end = PenSegment::kJoint;
                } else if (closed) {
                    sx = firstX;
                    sy = firstY;
                    smooth = firstSmooth;
                    g.end = PenSegment::kJoint;
                } else {
                    g.end = PenSegment::kCap;
                }
                g.endSideX = sx;
                g.endSideY = sy;
                g.endSmooth = smooth;
                CoverSegment(g, box, direct);
            }
            continue;
        }
        // Anything else: each pixel's most coverage from any piece, and then
        // each blended once.
        cover.Begin(size_t(box.y1) * target.stride, target.stride);
        g.startSmooth = g.endSmooth = false;
        for (int i = 0; i + 1 < m; i++) {
            piece(i);
            const double l = Length(g.x1 - g.x0, g.y1 - g.y0);
            g.start = i == 0 ? PenSegment::kCap : PenSegment::kJoint;
            g.startSideX = (g.x1 - g.x0) / l;
            g.startSideY = (g.y1 - g.y0) / l;
            if (i + 2 < m) {
                const double nx = xy[2 * i + 4] - g.x1, ny = xy[2 * i + 5] - g.y1, nl = Length(nx, ny);
                g.end = PenSegment::kWedge;
                g.endSideX = nx / nl;
                g.endSideY = ny / nl;
            } else {
                g.end = PenSegment::kCap;
            }
            cover.piece = i;
            CoverSegment(g, box, cover);
        }
        cover.Blend(target.pixels, pixel, xy.data(), g.h);
    }
    return true;
}
