// One segment's piece of a round pen's stroke, covered pixel by pixel along
// rows: the rows about the segment (rowBounds), each row's range of pixel
// centres the piece reaches (rowRange), its middle, where the band alone
// covers a pixel and pixels go four at a time (middleRange, fours), and the
// edges about the ends and joints, a pixel at a time (edgePixel). A steep
// segment is walked the same way, mirrored in the diagonal.

#include <type_traits>

#include "raster/CoverageSinks.h"
#include "raster/PenCoverage.h"

namespace {

// The rows about an end: the band's reach across (|ny| of it), and where a
// smooth joint's parting line leans from the band's normal, by at most half
// the sharpest smooth turn (raster/SmoothPolylines.cpp, 0.43 rad): |nx| times
// the lean's tangent, 0.218, rounded up. The band's own share is taken 3 %
// wider, and a hundredth of a pixel more, to spare: a row too many costs a
// range found empty, a row too few loses pixels.
constexpr double kRowsAcross = 1.03;
constexpr double kRowsLean = 0.22;
constexpr double kRowsMargin = 0.01;
// How far inside the middle's bounds a pixel's centre must lie to go four
// at a time, so that one on a bound, where rounding could put it either
// side, is taken alone.
constexpr double kSure = 1e-6;
// A segment shorter than this is a dot: the pen's disc.
constexpr double kDotLength = 1e-9;

// The centres x of a row at which a linear form (x - x0) * a + (y - y0) * b
// lies in [from, to]: each end moves by a constant from row to row.
struct Bound {
    bool flat = true;                            // a is nought: all of a row or none
    double y0 = 0, b = 0, from = 0, to = 0;      // for a flat form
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
};

// A row's range of centres [from, to] held as (-from, to), so that
// narrowing either end is a min, both at once; empty while from > to. The
// same sums as a Bound's ends, each negated, which is exact.
struct Span {
#ifdef __SSE2__
    __m128d v;
    static Span Of(double from, double to) { return {_mm_setr_pd(-from, to)}; }
    double From() const { return -_mm_cvtsd_f64(v); }
    double To() const { return _mm_cvtsd_f64(_mm_unpackhi_pd(v, v)); }
    Span Min(Span o) const { return {_mm_min_pd(v, o.v)}; }
    Span Max(Span o) const { return {_mm_max_pd(v, o.v)}; }
    // Narrowed by a bound's ends at row y (both lanes y): at0 + y perRow.
    Span Narrow(Span at0, Span perRow, Span y) const {
        return {_mm_min_pd(v, _mm_add_pd(at0.v, _mm_mul_pd(y.v, perRow.v)))};
    }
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

// What a segment's ends are, from its PenSegment.
struct Ends {
    bool startCap, endCap;    // the polyline's own ends
    bool startDisc, endDisc;  // a joint or wedge whose disc may take pixels beyond the end
    bool startCuts, endCuts;  // a joint, whose parting line cuts the pixels off
    bool startSmooth, endSmooth;
    double startReach, endReach;  // how far a disc reaches about the end; 0 for none
    Ends(const PenSegment& g, double reach)
        : startCap(g.start == PenSegment::kCap),
          endCap(g.end == PenSegment::kCap),
          startDisc(g.start != PenSegment::kCap && (g.startSideX != 0 || g.startSideY != 0)),
          endDisc(g.end != PenSegment::kCap && (g.endSideX != 0 || g.endSideY != 0)),
          startCuts(g.start == PenSegment::kJoint),
          endCuts(g.end == PenSegment::kJoint),
          startSmooth(startCuts && g.startSmooth),
          endSmooth(endCuts && g.endSmooth),
          // A smooth joint's band runs on to the parting line: no disc there.
          startReach(startCap || (startDisc && !startSmooth) ? reach : 0),
          endReach(endCap || (endDisc && !endSmooth) ? reach : 0) {}
};

// The walk of a segment of positive length along rows, its constants
// worked out once.
template <typename Visit>
class RowWalk {
public:
    RowWalk(const PenSegment& g, const PixelBox& box, Visit& visit, double length)
        : g_(g),
          box_(box),
          visit_(visit),
          length_(length),
          h_(g.h),
          ux_((g.x1 - g.x0) / length),
          uy_((g.y1 - g.y0) / length),
          nx_(-uy_),
          ny_(ux_),
          cut_(ux_, uy_),
          ends_(g, h_ + kHalfDiagonal),
          across_(g.x0, g.y0, nx_, ny_, -(h_ + cut_.w), h_ + cut_.w),
          along_(g.x0, g.y0, ux_, uy_,
                 ends_.startCap      ? -cut_.w
                 : ends_.startSmooth ? -INFINITY
                                     : 0,
                 ends_.endCap      ? length + cut_.w
                 : ends_.endSmooth ? INFINITY
                                   : length),
          // The band's middle, where a pixel takes the band alone: away from
          // a cap by the pixel's half width along the band, up to a smooth
          // joint's parting line; taken in a little for rounding.
          middleAlong_(g.x0, g.y0, ux_, uy_,
                       (ends_.startCap      ? cut_.w
                        : ends_.startSmooth ? -INFINITY
                                            : 0) +
                           kSure,
                       (ends_.endCap      ? length - cut_.w
                        : ends_.endSmooth ? INFINITY
                                          : length) -
                           kSure),
          middleStart_(g.x0, g.y0, g.startSideX, g.startSideY, kSure, INFINITY),
          middleEnd_(g.x1, g.y1, g.endSideX, g.endSideY, -INFINITY, -kSure),
          // A joint's pixels beyond its parting line are the neighbour's.
          ownStart_(g.x0, g.y0, g.startSideX, g.startSideY, -kSure, INFINITY),
          ownEnd_(g.x1, g.y1, g.endSideX, g.endSideY, -INFINITY, kSure),
#ifdef __SSE2__
          four_(h_, nx_, cut_),
#endif
          within_(Span::Of(box.x0 + 0.5, box.x1 - 0.5)),
          bandAcross_(across_),
          bandAlong_(along_),
          middle_(middleAlong_),
          cutStart_(ends_.startCuts ? RowBound(ownStart_) : RowBound()),
          cutEnd_(ends_.endCuts ? RowBound(ownEnd_) : RowBound()),
          middleCutStart_(ends_.startCuts ? RowBound(middleStart_) : RowBound()),
          middleCutEnd_(ends_.endCuts ? RowBound(middleEnd_) : RowBound()) {
    }

    // The rows, the flat bounds' tests left out where there are none.
    void Walk() {
        const bool anyFlat = across_.flat || along_.flat || middleAlong_.flat ||
                             (ends_.startCuts && (ownStart_.flat || middleStart_.flat)) ||
                             (ends_.endCuts && (ownEnd_.flat || middleEnd_.flat));
        int first, last;
        rowBounds(&first, &last);
        if (anyFlat)
            for (int y = first; y <= last; y++) row<true>(y);
        else
            for (int y = first; y <= last; y++) row<false>(y);
    }

private:
    // The rows about each end: the band's, a little more where a smooth
    // joint's parting line leans, or the disc's.
    void rowBounds(int* first, int* last) const {
        const double bandRows =
            (kRowsAcross * std::fabs(ny_) + kRowsLean * std::fabs(nx_)) * (h_ + cut_.w) + kRowsMargin;
        const double startRows = std::max(bandRows, ends_.startReach), endRows = std::max(bandRows, ends_.endReach);
        *first = std::max(box_.y0, int(std::ceil(std::min(g_.y0 - startRows, g_.y1 - endRows) - 0.5)));
        *last = std::min(box_.y1 - 1, int(std::floor(std::max(g_.y0 + startRows, g_.y1 + endRows) - 0.5)));
    }

    // range narrowed by b in the row of centre py.
    template <bool kAnyFlat>
    Span narrow(Span range, const RowBound& b, double py, Span at) const {
        if constexpr (kAnyFlat) {
            if (b.flat) {
                const double c = (py - b.flat->y0) * b.flat->b;
                return c < b.flat->from || c > b.flat->to ? Span::Of(INFINITY, -INFINITY) : range;
            }
        }
        return range.Narrow(b.at0, b.perRow, at);
    }

    // The centres of the row at py that the piece reaches: the band's, the
    // discs' rows widening it, cut by the joints' parting lines.
    template <bool kAnyFlat>
    Span rowRange(double py, Span at) const {
        Span range = narrow<kAnyFlat>(narrow<kAnyFlat>(within_, bandAcross_, py, at), bandAlong_, py, at);
        auto disc = [&](double cx, double cy, double r) {
            const double e = py - cy;
            if (r <= 0 || std::fabs(e) >= r) return;
            const double half = std::sqrt(r * r - e * e);
            const Span d = Span::Of(cx - half, cx + half);
            range = range.Empty() ? d : range.Max(d);
        };
        disc(g_.x0, g_.y0, ends_.startReach);
        disc(g_.x1, g_.y1, ends_.endReach);
        return narrow<kAnyFlat>(narrow<kAnyFlat>(range.Min(within_), cutStart_, py, at), cutEnd_, py, at);
    }

    // The middle's pixels in the row at py, where a pen of a pixel or wider
    // (so that one edge at most crosses a pixel) goes four at a time; none
    // (first past last) otherwise.
    template <bool kAnyFlat>
    void middleRange(double py, Span at, int last, int* first, int* end) const {
        *first = last + 1;
        *end = last;
#ifdef __SSE2__
        if (h_ < 1) return;
        const Span m =
            narrow<kAnyFlat>(narrow<kAnyFlat>(narrow<kAnyFlat>(within_, middle_, py, at), middleCutStart_, py, at),
                             middleCutEnd_, py, at);
        if (!m.Empty()) Pixels(m.From(), m.To(), first, end);
#else
        (void)py, (void)at;
#endif
    }

    template <bool kAnyFlat>
    void row(int y) {
        const double py = y + 0.5;
        const Span at = Span::Both(py);
        const Span range = rowRange<kAnyFlat>(py, at);
        if (range.Empty()) return;
        int first, last, middleFirst, middleLast;
        Pixels(range.From(), range.To(), &first, &last);
        middleRange<kAnyFlat>(py, at, last, &middleFirst, &middleLast);
        // Across and along the band from the row's first pixel; along is
        // needed by the pixels taken one at a time only.
        const double s0 = (first + 0.5 - g_.x0) * nx_ + (py - g_.y0) * ny_;
        const double t0 = (first + 0.5 - g_.x0) * ux_ + (py - g_.y0) * uy_;
        auto alone = [&](int x) { edgePixel(x, y, x + 0.5, py, s0 + (x - first) * nx_, t0 + (x - first) * ux_); };
        int x = first;
        for (; x <= last && x < middleFirst; x++) alone(x);
        x = fours(y, x, std::min({last, middleLast, box_.x1 - 4}), middleLast, s0 + (x - first) * nx_);
        for (; x <= last; x++) alone(x);
    }

    // Four at a time through the middle from x, its first centre s across
    // the band, while four start at lastFour or before: pixels past the
    // band's reach take nothing from it, so the last four may run past the
    // row's last pixel, but not past the middle (those take nothing either).
    // Where the pixels taken one at a time go on.
    int fours(int y, int x, int lastFour, int middleLast, double s) {
#ifdef __SSE2__
        __m128 across = four_.Across(float(s));
        auto row = visit_.Row(y);
        for (; x <= lastFour; x += 4, across = four_.Next(across)) {
            __m128i levels = four_.Levels(across);
            if (x + 3 > middleLast)
                levels = _mm_and_si128(levels,
                                       _mm_cmpgt_epi32(_mm_set1_epi32(middleLast - x + 1), _mm_setr_epi32(0, 1, 2, 3)));
            row.Four(x, levels);
        }
        return std::min(x, middleLast + 1);  // the lanes past the middle were left
#else
        (void)y, (void)lastFour, (void)middleLast, (void)s;
        return x;
#endif
    }

    // Near a cap: the band to the cap's line, and the disc beyond it; t is
    // how far inside the band the pixel's centre lies.
    double capPiece(double s, double t, double ex, double ey) const {
        return BandCoverage(s, h_, cut_) * cut_.Below(t) + DiscCoverage(ex, ey, h_) * cut_.Below(-t);
    }

    // Any one pixel, its centre at (px, py), s across and t along the band:
    // about the ends, the cap, or the disc of a joint beyond both pieces'
    // parting lines; between them, the band, up to the parting lines.
    void edgePixel(int x, int y, double px, double py, double s, double t) {
        const PenSegment& g = g_;
        const double q0 = (px - g.x0) * g.startSideX + (py - g.y0) * g.startSideY;
        const double q1 = (px - g.x1) * g.endSideX + (py - g.y1) * g.endSideY;
        double area;
        if (t < 0) {
            if (ends_.startCap)
                area = capPiece(s, t, g.x0 - px, g.y0 - py);
            else if (ends_.startDisc && q0 >= 0 && (!ends_.endCuts || q1 < 0))
                area = ends_.startSmooth ? BandCoverage(s, h_, cut_) : DiscCoverage(g.x0 - px, g.y0 - py, h_);
            else
                return;
        } else if (t > length_) {
            if (ends_.endCap)
                area = capPiece(s, length_ - t, g.x1 - px, g.y1 - py);
            else if (ends_.endDisc && q1 < 0 && (!ends_.startCuts || q0 >= 0))
                area = ends_.endSmooth ? BandCoverage(s, h_, cut_) : DiscCoverage(g.x1 - px, g.y1 - py, h_);
            else
                return;
        } else {
            if ((ends_.startCuts && q0 < 0) || (ends_.endCuts && q1 >= 0)) return;
            if (ends_.startCap && t < cut_.w)
                area = capPiece(s, t, g.x0 - px, g.y0 - py);
            else if (ends_.endCap && length_ - t < cut_.w)
                area = capPiece(s, length_ - t, g.x1 - px, g.y1 - py);
            else
                area = BandCoverage(s, h_, cut_);
        }
        if (const int c = CoverageLevel(area)) visit_.Pixel(x, y, c);
    }

    const PenSegment& g_;
    const PixelBox& box_;
    Visit& visit_;
    const double length_, h_;
    const double ux_, uy_;  // along
    const double nx_, ny_;  // across
    const SquareCut cut_;
    const Ends ends_;
    // The band's reach across, its piece along, its middle, and the joints'
    // parting lines, with and without the margin for rounding.
    const Bound across_, along_, middleAlong_, middleStart_, middleEnd_, ownStart_, ownEnd_;
#ifdef __SSE2__
    const BandFour four_;
#endif
    const Span within_;
    const RowBound bandAcross_, bandAlong_, middle_, cutStart_, cutEnd_, middleCutStart_, middleCutEnd_;
};

// A segment of no length: the pen's disc, for a cap.
template <typename Visit>
void dot(const PenSegment& g, const PixelBox& box, Visit& visit) {
    if (g.start != PenSegment::kCap) return;
    const double reach = g.h + kHalfDiagonal;
    const int top = std::max(box.y0, int(std::ceil(g.y0 - reach - 0.5)));
    const int bottom = std::min(box.y1 - 1, int(std::floor(g.y0 + reach - 0.5)));
    const int left = std::max(box.x0, int(std::ceil(g.x0 - reach - 0.5)));
    const int right = std::min(box.x1 - 1, int(std::floor(g.x0 + reach - 0.5)));
    for (int y = top; y <= bottom; y++)
        for (int x = left; x <= right; x++)
            if (const int c = CoverageLevel(DiscCoverage(g.x0 - (x + 0.5), g.y0 - (y + 0.5), g.h)))
                visit.Pixel(x, y, c);
}

template <typename Visit>
void walk(const PenSegment& g, const PixelBox& box, Visit& visit) {
    const double length = Length(g.x1 - g.x0, g.y1 - g.y0);
    if (!(length > kDotLength)) {
        dot(g, box, visit);
        return;
    }
    RowWalk<Visit>(g, box, visit, length).Walk();
}

// A sink seen mirrored in the diagonal: rows are its columns.
template <typename Visit>
struct Transposed {
    Visit& visit;
    void Pixel(int x, int y, int c) { visit.Pixel(y, x, c); }
#ifdef __SSE2__
    auto Row(int y) { return visit.Column(y); }
#endif
};

}  // namespace

template <typename Visit>
void CoverSegment(const PenSegment& g, const PixelBox& box, Visit& visit) {
    if (std::fabs(g.y1 - g.y0) <= std::fabs(g.x1 - g.x0)) {
        walk(g, box, visit);
        return;
    }
    // Mirrored in the diagonal, which keeps every distance and area.
    PenSegment m = g;
    std::swap(m.x0, m.y0);
    std::swap(m.x1, m.y1);
    std::swap(m.startSideX, m.startSideY);
    std::swap(m.endSideX, m.endSideY);
    const PixelBox mb{box.y0, box.x0, box.y1, box.x1};
    Transposed<Visit> down{visit};
    walk(m, mb, down);
}

template void CoverSegment<DirectBlend>(const PenSegment&, const PixelBox&, DirectBlend&);
template void CoverSegment<CoverageUnion>(const PenSegment&, const PixelBox&, CoverageUnion&);
