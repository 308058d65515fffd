#pragma once

// How much of each pixel square a round pen's stroke along a segment covers,
// as the area of the square inside it: the band of the pen's width along the
// segment, and the pen's disc at its ends, each exact (a pixel near an end
// takes the band up to the end's line and the disc beyond it, nearly
// exact). Where a polyline turns, the pixels beyond both segments
// take the disc at the vertex: the stroke's union is taken piece by piece,
// each pixel from its nearest piece.

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <type_traits>

#ifdef __SSE2__
#include <emmintrin.h>
#endif

// A direction's slope, for the area of a unit square cut by a line across
// it: a and b are the larger and the smaller of the direction's components'
// magnitudes.
struct SquareCut {
    double a = 1, b = 0;
    double w = 0.5, m = 0.5;  // (a + b) / 2, (a - b) / 2: where the area is 0 or 1, where it stops being linear
    double inverseA = 1, inverseTwoAB = 0;
    SquareCut() = default;
    SquareCut(double ux, double uy) {
        a = std::max(std::fabs(ux), std::fabs(uy));
        b = std::min(std::fabs(ux), std::fabs(uy));
        w = (a + b) / 2;
        m = (a - b) / 2;
        inverseA = 1 / a;
        inverseTwoAB = b > 0 ? 1 / (2 * a * b) : 0;
    }
    // The area of the unit square centred on the origin on the side n.q <= t
    // of the line, for a unit normal n of this slope.
    double Below(double t) const {
        if (t <= -w) return 0;
        if (t >= w) return 1;
        if (t < -m) return (t + w) * (t + w) * inverseTwoAB;
        if (t > m) return 1 - (w - t) * (w - t) * inverseTwoAB;
        return 0.5 + t * inverseA;
    }
    // The length of the line n.q = t inside the square.
    double Chord(double t) const {
        const double e = std::fabs(t);
        if (e >= w) return 0;
        return e <= m ? inverseA : (w - e) * 2 * inverseTwoAB;
    }
};

// The area of a pixel square covered by a band of half width h whose middle
// line passes at distance d from the pixel's centre.
inline double BandCoverage(double d, double h, const SquareCut& cut) {
    d = std::fabs(d);
    return cut.Below(h - d) - cut.Below(-h - d);
}

// The area of a pixel square covered by a disc of radius h centred at
// (ox, oy) from the pixel's centre (h >= 0.71: no smaller pen gets here).
double DiscCoverage(double ox, double oy, double h);

// The area of the pixel square with top-left corner (x, y) covered by the
// union of n capsules of radius h (the pen's pieces, from (x0, y0) to
// (x1, y1), as four values each in ends): exact across each of 32 rows
// through the pixel, for the few pixels that pieces share in part.
double CapsulesCoverage(double x, double y, const double* ends, int n, double h);

// The length of (x, y): a plain root, for distances in pixels, far from
// where the squares would overflow (std::hypot's care costs more than the
// whole of a short chord's row).
inline double Length(double x, double y) { return std::sqrt(x * x + y * y); }

// A pixel area in 0..1 as a coverage of 0..255.
inline int CoverageLevel(double area) { return area <= 0 ? 0 : area >= 1 ? 255 : int(area * 255 + 0.5); }

// The pixels [x0, x1) x [y0, y1) that may be drawn.
struct PixelBox {
    int x0 = 0, y0 = 0, x1 = 0, y1 = 0;
};

// One segment of a polyline stroked by a round pen of half width h, from
// (x0, y0) to (x1, y1) in pixels, and which pixels about its ends are its.
struct PenSegment {
    enum End {
        kCap,    // the polyline's own end: the pen's round cap
        kJoint,  // shared with a neighbour, the pixels parted between them by a line through the vertex
        kWedge,  // an end shared with the next segment: all of the band, and the disc where beyond both
    };
    double x0 = 0, y0 = 0, x1 = 0, y1 = 0;
    double h = 1;
    End start = kCap, end = kCap;
    // kJoint at the start: the pixels with (p - start) . startSide >= 0 are
    // this segment's. kJoint at the end: those with (p - end) . endSide < 0;
    // kWedge: the pixels beyond the end with (p - end) . endSide < 0 take the
    // disc (endSide the next segment's direction).
    double startSideX = 0, startSideY = 0, endSideX = 0, endSideY = 0;
    // A kJoint that turns so little that the band's edge runs on to the
    // parting line, within a few levels of the join's disc there.
    bool startSmooth = false, endSmooth = false;
};

// Calls visit.Pixel(x, y, level) for each pixel of box that the segment's
// piece of the stroke covers, level in 1..255, and visit.Row(y).Four(x,
// levels) for four pixels in a row from (x, y) (visit.Column(x).Four(y,
// levels) for four in a column from there), levels (0..255 each, as 32-bit
// lanes; 0 for a pixel that is not the piece's) covering them; each pixel
// once. A steep segment is walked column by column, so that the runs are
// long either way. A row or column is taken once for all its fours, so
// that what it holds stays at hand while the fours are stored.
template <typename Visit>
void CoverSegment(const PenSegment& g, const PixelBox& box, Visit& visit);

// ---- implementation ----

namespace pencoverage {

// The centres x of a row at which a linear form (x - x0) * a + (y - y0) * b
// lies in [from, to]: each end moves by a constant from row to row.
struct Bound {
    bool flat = true;  // a is nought: all of a row or none
    double y0 = 0, b = 0, from = 0, to = 0;  // for a flat form
    double lowAt0 = 0, highAt0 = 0, perRow = 0;  // the ends at y = 0, and their change with y
    Bound() = default;
    Bound(double px, double py, double ka, double kb, double lo, double hi)
        : flat(std::fabs(ka) < 1e-12), y0(py), b(kb), from(lo), to(hi) {
        if (flat) return;
        const double inverse = 1 / ka;
        double p = px + (lo + py * kb) * inverse, q = px + (hi + py * kb) * inverse;
        if (p > q) std::swap(p, q);
        lowAt0 = p;
        highAt0 = q;
        perRow = -kb * inverse;
    }
    // Narrows [*lo, *hi] to the bound's centres in the row of centre y.
    void Narrow(double y, double* lo, double* hi) const {
        if (flat) {
            const double c = (y - y0) * b;
            if (c < from || c > to) *hi = *lo - 1;
            return;
        }
        const double step = y * perRow;
        *lo = std::max(*lo, lowAt0 + step);
        *hi = std::min(*hi, highAt0 + step);
    }
};

// A row's range of centres [from, to] held as (-from, to), so that
// narrowing either end is a min, both at once; empty while from > to. The
// same sums as Bound::Narrow's, each negated, which is exact.
struct Span {
#ifdef __SSE2__
    __m128d v;
    static Span Of(double from, double to) { return {_mm_setr_pd(-from, to)}; }
    double From() const { return -_mm_cvtsd_f64(v); }
    double To() const { return _mm_cvtsd_f64(_mm_unpackhi_pd(v, v)); }
    Span Min(Span o) const { return {_mm_min_pd(v, o.v)}; }
    Span Max(Span o) const { return {_mm_max_pd(v, o.v)}; }
    // Narrowed by a bound's ends at row y (both lanes y): at0 + y perRow.
    Span Narrow(Span at0, Span perRow, Span y) const { return {_mm_min_pd(v, _mm_add_pd(at0.v, _mm_mul_pd(y.v, perRow.v)))}; }
    static Span Both(double y) { return {_mm_set1_pd(y)}; }
#else
    double negativeFrom, to;
    static Span Of(double from, double to) { return {-from, to}; }
    double From() const { return -negativeFrom; }
    double To() const { return to; }
    Span Min(Span o) const { return {std::min(negativeFrom, o.negativeFrom), std::min(to, o.to)}; }
    Span Max(Span o) const { return {std::max(negativeFrom, o.negativeFrom), std::max(to, o.to)}; }
    Span Narrow(Span at0, Span perRow, Span y) const {
        return Min({at0.negativeFrom + y.negativeFrom * perRow.negativeFrom, at0.to + y.to * perRow.to});
    }
    static Span Both(double y) { return {y, y}; }
#endif
    bool Empty() const { return From() > To(); }
};

// A Bound for the walk: its ends' sums as two Spans (no narrowing where it
// is not used); a flat one's rows are tested apart.
struct RowBound {
    Span at0 = Span::Of(-INFINITY, INFINITY), perRow = Span::Both(0);
    const Bound* flat = nullptr;
    RowBound() = default;
    explicit RowBound(const Bound& b) {
        if (b.flat)
            flat = &b;
        else {
            at0 = Span::Of(b.lowAt0, b.highAt0);
            perRow = Span::Of(b.perRow, b.perRow);
        }
    }
};

// The first and the last pixel whose centres lie in [lo, hi], lo >= 0.5.
inline void Pixels(double lo, double hi, int* first, int* last) {
    const double a = lo - 0.5;
    *first = int(a) + (double(int(a)) < a);
    *last = int(hi - 0.5);
}

// How far from a disc's centre a pixel's centre may lie and still be touched.
constexpr double kHalfDiagonal = 0.70710679;

#ifdef __SSE2__
// The levels of four pixels in a row whose centres lie s, s + step, s + 2
// step and s + 3 step across a band of half width h >= 1 (so that one edge
// at most crosses a pixel), the band's constants taken once. The square's
// area below the edge is its linear part, bent by a parabola k (t -+ m)^2
// beyond +-m: the same pieces as SquareCut::Below, without choosing.
struct BandFour {
    __m128 h, w, negativeW, negativeM, m, k, slope, ramp, four;
    BandFour(double half, double step, const SquareCut& cut)
        : h(_mm_set1_ps(float(half))),
          w(_mm_set1_ps(float(cut.w))),
          negativeW(_mm_set1_ps(float(-cut.w))),
          negativeM(_mm_set1_ps(float(-cut.m))),
          m(_mm_set1_ps(float(cut.m))),
          k(_mm_set1_ps(float(255 * cut.inverseTwoAB))),
          slope(_mm_set1_ps(float(255 * cut.inverseA))),
          ramp(_mm_mul_ps(_mm_set1_ps(float(step)), _mm_setr_ps(0, 1, 2, 3))),
          four(_mm_set1_ps(float(4 * step))) {}
    // The four centres' distances across from s, and the next four's.
    __m128 Across(float s) const { return _mm_add_ps(_mm_set1_ps(s), ramp); }
    __m128 Next(__m128 across) const { return _mm_add_ps(across, four); }
    __m128i Levels(__m128 across) const {
        const __m128 d = _mm_andnot_ps(_mm_set1_ps(-0.0f), across);
        const __m128 t = _mm_min_ps(_mm_max_ps(_mm_sub_ps(h, d), negativeW), w);
        const __m128 zero = _mm_setzero_ps();
        const __m128 below = _mm_max_ps(_mm_sub_ps(negativeM, t), zero), above = _mm_max_ps(_mm_sub_ps(t, m), zero);
        const __m128 bend = _mm_mul_ps(_mm_sub_ps(_mm_mul_ps(below, below), _mm_mul_ps(above, above)), k);
        // 255 / 2 for the middle, and a half for rounding.
        const __m128 level = _mm_add_ps(_mm_add_ps(_mm_set1_ps(128), _mm_mul_ps(t, slope)), bend);
        return _mm_cvttps_epi32(level);
    }
};
#endif

}  // namespace pencoverage

namespace pencoverage {

// The walk of CoverSegment along rows.
template <typename Visit>
void walk(const PenSegment& g, const PixelBox& box, Visit& visit) {
    const double dx = g.x1 - g.x0, dy = g.y1 - g.y0;
    const double length = Length(dx, dy);
    const double h = g.h;
    const double reach = h + kHalfDiagonal;  // of a disc
    if (!(length > 1e-9)) {
        // A dot: the pen's disc.
        if (g.start != PenSegment::kCap) return;
        const int top = std::max(box.y0, int(std::ceil(g.y0 - reach - 0.5)));
        const int bottom = std::min(box.y1 - 1, int(std::floor(g.y0 + reach - 0.5)));
        const int left = std::max(box.x0, int(std::ceil(g.x0 - reach - 0.5)));
        const int right = std::min(box.x1 - 1, int(std::floor(g.x0 + reach - 0.5)));
        for (int y = top; y <= bottom; y++)
            for (int x = left; x <= right; x++)
                if (const int c = CoverageLevel(DiscCoverage(g.x0 - (x + 0.5), g.y0 - (y + 0.5), h)))
                    visit.Pixel(x, y, c);
        return;
    }
    const double ux = dx / length, uy = dy / length;  // along
    const double nx = -uy, ny = ux;                   // across
    const SquareCut cut(ux, uy);
    const double bandReach = h + cut.w;
    const bool startCap = g.start == PenSegment::kCap, endCap = g.end == PenSegment::kCap;
    const bool startDisc = g.start != PenSegment::kCap && (g.startSideX != 0 || g.startSideY != 0);
    const bool endDisc = g.end != PenSegment::kCap && (g.endSideX != 0 || g.endSideY != 0);
    const bool startCuts = g.start == PenSegment::kJoint, endCuts = g.end == PenSegment::kJoint;
    const bool startSmooth = startCuts && g.startSmooth, endSmooth = endCuts && g.endSmooth;
    // A smooth joint's band runs on to the parting line: no disc there.
    const double startReach = startCap || (startDisc && !startSmooth) ? reach : 0;
    const double endReach = endCap || (endDisc && !endSmooth) ? reach : 0;
    // The band's middle, where a pixel takes the band alone: away from a
    // cap by the pixel's half width along the band, up to a smooth joint's
    // parting line.
    const double middleFrom = startCap ? cut.w : startSmooth ? -INFINITY : 0;
    const double middleTo = endCap ? length - cut.w : endSmooth ? INFINITY : length;
    const bool fourAtOnce = h >= 1;

    // The rows about each end: the band's, a little more where a smooth
    // joint's parting line leans (by under 13 degrees), or the disc's.
    const double bandRows = (1.03 * std::fabs(ny) + 0.22 * std::fabs(nx)) * bandReach + 0.01;
    const double startRows = std::max(bandRows, startReach), endRows = std::max(bandRows, endReach);
    const int firstRow = std::max(box.y0, int(std::ceil(std::min(g.y0 - startRows, g.y1 - endRows) - 0.5)));
    const int lastRow = std::min(box.y1 - 1, int(std::floor(std::max(g.y0 + startRows, g.y1 + endRows) - 0.5)));

    // Near a cap: the band to the cap's line, and the disc beyond it; t is
    // how far inside the band the pixel's centre lies.
    auto capPiece = [&](double s, double t, double ex, double ey) {
        return BandCoverage(s, h, cut) * cut.Below(t) + DiscCoverage(ex, ey, h) * cut.Below(-t);
    };
    // Any one pixel, its centre at (px, py), s across and t along the band.
    auto one = [&](int x, int y, double px, double py, double s, double t) {
        const double q0 = (px - g.x0) * g.startSideX + (py - g.y0) * g.startSideY;
        const double q1 = (px - g.x1) * g.endSideX + (py - g.y1) * g.endSideY;
        double area;
        if (t < 0) {
            if (startCap)
                area = capPiece(s, t, g.x0 - px, g.y0 - py);
            else if (startDisc && q0 >= 0 && (!endCuts || q1 < 0))
                area = startSmooth ? BandCoverage(s, h, cut) : DiscCoverage(g.x0 - px, g.y0 - py, h);
            else
                return;
        } else if (t > length) {
            if (endCap)
                area = capPiece(s, length - t, g.x1 - px, g.y1 - py);
            else if (endDisc && q1 < 0 && (!startCuts || q0 >= 0))
                area = endSmooth ? BandCoverage(s, h, cut) : DiscCoverage(g.x1 - px, g.y1 - py, h);
            else
                return;
        } else {
            if ((startCuts && q0 < 0) || (endCuts && q1 >= 0)) return;
            if (startCap && t < cut.w)
                area = capPiece(s, t, g.x0 - px, g.y0 - py);
            else if (endCap && length - t < cut.w)
                area = capPiece(s, length - t, g.x1 - px, g.y1 - py);
            else
                area = BandCoverage(s, h, cut);
        }
        if (const int c = CoverageLevel(area)) visit.Pixel(x, y, c);
    };

    // The band's reach across, its piece along, and its middle, where the
    // band alone is the coverage, taken in a little for rounding: the
    // pixels there go four at a time.
    const Bound across(g.x0, g.y0, nx, ny, -bandReach, bandReach);
    const Bound along(g.x0, g.y0, ux, uy, startCap ? -cut.w : startSmooth ? -INFINITY : 0,
                      endCap ? length + cut.w : endSmooth ? INFINITY : length);
    constexpr double kSure = 1e-6;
    const Bound middleAlong(g.x0, g.y0, ux, uy, middleFrom + kSure, middleTo - kSure);
    const Bound middleStart(g.x0, g.y0, g.startSideX, g.startSideY, kSure, INFINITY);
    const Bound middleEnd(g.x1, g.y1, g.endSideX, g.endSideY, -INFINITY, -kSure);
    // A joint's pixels beyond its parting line are the neighbour's.
    const Bound ownStart(g.x0, g.y0, g.startSideX, g.startSideY, -kSure, INFINITY);
    const Bound ownEnd(g.x1, g.y1, g.endSideX, g.endSideY, -INFINITY, kSure);
    const double lo = box.x0 + 0.5, hi = box.x1 - 0.5;
#ifdef __SSE2__
    const BandFour four(h, nx, cut);
#endif
    const Span within = Span::Of(lo, hi), none = Span::Of(INFINITY, -INFINITY);
    const RowBound bandAcross(across), bandAlong(along), middle(middleAlong);
    const RowBound cutStart = startCuts ? RowBound(ownStart) : RowBound(),
                   cutEnd = endCuts ? RowBound(ownEnd) : RowBound();
    const RowBound middleCutStart = startCuts ? RowBound(middleStart) : RowBound(),
                   middleCutEnd = endCuts ? RowBound(middleEnd) : RowBound();
    // The rows, the flat bounds' tests left out where there are none.
    auto rows = [&](auto anyFlat) {
        for (int y = firstRow; y <= lastRow; y++) {
            const double py = y + 0.5;
            const Span at = Span::Both(py);
            auto narrow = [&](Span range, const RowBound& b) {
                if constexpr (decltype(anyFlat)::value) {
                    if (b.flat) {
                        const double c = (py - b.flat->y0) * b.flat->b;
                        return c < b.flat->from || c > b.flat->to ? none : range;
                    }
                }
                return range.Narrow(b.at0, b.perRow, at);
            };
            Span range = narrow(narrow(within, bandAcross), bandAlong);
            // The discs' rows widen it.
            auto disc = [&](double cx, double cy, double r) {
                const double e = py - cy;
                if (r <= 0 || std::fabs(e) >= r) return;
                const double half = std::sqrt(r * r - e * e);
                const Span d = Span::Of(cx - half, cx + half);
                range = range.Empty() ? d : range.Max(d);
            };
            disc(g.x0, g.y0, startReach);
            disc(g.x1, g.y1, endReach);
            range = narrow(narrow(range.Min(within), cutStart), cutEnd);
            if (range.Empty()) continue;
            int first, last;
            Pixels(range.From(), range.To(), &first, &last);
            int middleFirst = last + 1, middleLast = last;  // none
#ifdef __SSE2__
            if (fourAtOnce) {
                const Span m = narrow(narrow(narrow(within, middle), middleCutStart), middleCutEnd);
                if (!m.Empty()) Pixels(m.From(), m.To(), &middleFirst, &middleLast);
            }
#endif
            const double s0 = (first + 0.5 - g.x0) * nx + (py - g.y0) * ny;
            // Along the band: only the pixels taken one at a time need it.
            auto alongAt = [&](int x) {
                const double t0 = (first + 0.5 - g.x0) * ux + (py - g.y0) * uy;
                return t0 + (x - first) * ux;
            };
            // Four at a time through the middle: pixels past the band's reach
            // take nothing from it, so the last four may run past the row's
            // last pixel, but not past the middle (those take nothing either).
            int x = first;
            for (; x <= last && x < middleFirst; x++) one(x, y, x + 0.5, py, s0 + (x - first) * nx, alongAt(x));
#ifdef __SSE2__
            __m128 across = four.Across(float(s0 + (x - first) * nx));
            auto row = visit.Row(y);
            for (const int lastFour = std::min({last, middleLast, box.x1 - 4}); x <= lastFour; x += 4, across = four.Next(across)) {
                __m128i levels = four.Levels(across);
                if (x + 3 > middleLast)
                    levels = _mm_and_si128(levels, _mm_cmpgt_epi32(_mm_set1_epi32(middleLast - x + 1), _mm_setr_epi32(0, 1, 2, 3)));
                row.Four(x, levels);
            }
            x = std::min(x, middleLast + 1);  // the lanes past the middle were left
#endif
            for (; x <= last; x++) one(x, y, x + 0.5, py, s0 + (x - first) * nx, alongAt(x));
        }
    };
    const bool anyFlat = across.flat || along.flat || middleAlong.flat || (startCuts && (ownStart.flat || middleStart.flat)) ||
                         (endCuts && (ownEnd.flat || middleEnd.flat));
    if (anyFlat)
        rows(std::true_type());
    else
        rows(std::false_type());
}

template <typename Visit>
struct Transposed {
    Visit& visit;
    void Pixel(int x, int y, int c) { visit.Pixel(y, x, c); }
#ifdef __SSE2__
    auto Row(int y) { return visit.Column(y); }
#endif
};

}  // namespace pencoverage

template <typename Visit>
void CoverSegment(const PenSegment& g, const PixelBox& box, Visit& visit) {
    if (std::fabs(g.y1 - g.y0) <= std::fabs(g.x1 - g.x0)) {
        pencoverage::walk(g, box, visit);
        return;
    }
    // Mirrored in the diagonal, which keeps every distance and area.
    PenSegment m = g;
    std::swap(m.x0, m.y0);
    std::swap(m.x1, m.y1);
    std::swap(m.startSideX, m.startSideY);
    std::swap(m.endSideX, m.endSideY);
    const PixelBox mb{box.y0, box.x0, box.y1, box.x1};
    pencoverage::Transposed<Visit> down{visit};
    pencoverage::walk(m, mb, down);
}
