/*
 * Turns a circle and a view rectangle into runs of pattern tile numbers, in plain doubles and
 * without drawing. CircleArc picks the angles to draw, and VisibleAngles crosses the angles that
 * fit the view's width with those that fit its height. TileCircle takes both results and measures
 * the visible angles from the arc's start, so a tile's number does not depend on the view. No
 * state is kept between calls.
 */
#include "render/CircleGeometry.h"

#include <algorithm>
#include <cmath>

namespace {

using Intervals = std::vector<AngleInterval>;

// Beyond this many pixels a tile's angle is no longer exact to a pixel.
constexpr double kMaxTiledRadius = 1e12;

double clampUnit(double v) { return std::clamp(v, -1.0, 1.0); }

// [lo, hi] (hi - lo at most 2 pi) folded into [0, 2 pi), split at the seam.
void addWrapped(Intervals& out, double lo, double hi) {
    // The negated test drops NaN bounds along with empty ranges.
    if (!(lo < hi)) return;
    if (hi - lo >= kTwoPi) {
        out.push_back({0.0, kTwoPi});
        return;
    }
    // For [-0.5, 0.5] the shift is -2 pi, giving [5.78, 6.78]; the part past the seam comes back
    // as [0, 0.5].
    double shift = std::floor(lo / kTwoPi) * kTwoPi;
    lo -= shift;
    hi -= shift;
    if (hi <= kTwoPi) {
        out.push_back({lo, hi});
    } else {
        out.push_back({lo, kTwoPi});
        out.push_back({0.0, hi - kTwoPi});
    }
}

Intervals sorted(Intervals v) {
    std::sort(v.begin(), v.end(), [](const AngleInterval& a, const AngleInterval& b) { return a.lo < b.lo; });
    return v;
}

Intervals intersect(const Intervals& a, const Intervals& b) {
    Intervals out;
    for (const AngleInterval& p : a)
        for (const AngleInterval& q : b) {
            double lo = std::max(p.lo, q.lo), hi = std::min(p.hi, q.hi);
            // Ranges that only touch leave a zero-width interval, so a circle just grazing an edge
            // still counts as visible there.
            if (lo <= hi) out.push_back({lo, hi});
        }
    return sorted(out);
}

// Angles with lo <= cos a <= hi.
Intervals cosineBetween(double lo, double hi) {
    Intervals out;
    if (lo > 1 || hi < -1 || lo > hi) return out;
    // Cosine falls over the first half turn, so the bounds swap: 0 to 0.5 gives [1.05, 1.57],
    // mirrored below as [4.71, 5.24]. Clamping keeps acos from returning NaN when a side of the
    // view lies beyond the circle.
    const double a1 = std::acos(clampUnit(lo)), a2 = std::acos(clampUnit(hi));  // a2 <= a1
    out.push_back({a2, a1});
    out.push_back({kTwoPi - a1, kTwoPi - a2});
    return sorted(out);
}

// Angles with lo <= sin a <= hi.
Intervals sineBetween(double lo, double hi) {
    Intervals out;
    if (lo > 1 || hi < -1 || lo > hi) return out;
    const double b1 = std::asin(clampUnit(lo)), b2 = std::asin(clampUnit(hi));  // b1 <= b2
    // asin reaches only the right half of the circle; the second range mirrors it about pi / 2. b1
    // may be negative, hence the folding.
    addWrapped(out, b1, b2);
    addWrapped(out, kPi - b2, kPi - b1);
    return sorted(out);
}

void addSpan(std::vector<TileSpan>& spans, long long first, long long last) {
    if (first <= last) spans.push_back({first, last});
}

}  // namespace

ArcRange CircleArc(bool clipped, int incidentCount, double A, double B, double C) {
    ArcRange r;
    if (!clipped || incidentCount < 3) return r;
    const double lo = std::min(A, C), hi = std::max(A, C);
    // With A = 1, B = 5, C = 2, B is outside [1, 2], so the arc runs the other way round, from 2
    // to 7.28.
    if (lo <= B && B <= hi) {
        r.start = lo;
        r.end = hi;
    } else {
        r.start = hi;
        r.end = lo + kTwoPi;
    }
    return r;
}

std::vector<AngleInterval> VisibleAngles(double xc, double yc, double r, double left, double top, double right,
                                         double bottom) {
    if (!(r > 0)) return {};
    const Intervals pieces =
        intersect(cosineBetween((left - xc) / r, (right - xc) / r), sineBetween((top - yc) / r, (bottom - yc) / r));
    Intervals merged;
    for (const AngleInterval& p : pieces) {
        // Relies on the pieces being sorted by lo. Pieces meeting at 0 and 2 pi stay apart here;
        // TileCircle joins their tiles.
        if (!merged.empty() && p.lo <= merged.back().hi)
            merged.back().hi = std::max(merged.back().hi, p.hi);
        else
            merged.push_back(p);
    }
    return merged;
}

long long CircleTiles::Count() const {
    long long n = 0;
    for (const TileSpan& s : spans) n += s.last - s.first + 1;
    return n;
}

CircleTiles TileCircle(const ArcRange& arc, double r, double period, double extent,
                       const std::vector<AngleInterval>& visible) {
    CircleTiles t;
    if (!(r > 0) || !(period > 0) || arc.empty() || !(r <= kMaxTiledRadius)) return t;
    t.delta = period / r;
    const double span = arc.end - arc.start;
    t.full = static_cast<long long>(std::floor(span / t.delta));
    t.rem = span - t.full * t.delta;
    // A span of 6.28 with delta 1 has six whole tiles and a cut tile 6; with no remainder the last
    // is full - 1.
    const long long last = t.rem > 0 ? t.full : t.full - 1;
    extent = std::max(extent, t.delta);
    // The arc lies within [start, start + 2 pi + a little]; each visible
    // interval is met in the turns before, at and after it.
    const double firstTurn = std::floor(arc.start / kTwoPi) - 1;
    std::vector<TileSpan> spans;
    for (const AngleInterval& v : visible)
        for (int turn = 0; turn < 4; turn++) {
            const double shift = (firstTurn + turn) * kTwoPi;
            const double lo = v.lo + shift - arc.start, hi = v.hi + shift - arc.start;
            if (hi < -extent || lo > span) continue;
            // Tile k spans [k delta, k delta + extent] from the start.
            const long long first = std::max(0LL, static_cast<long long>(std::ceil((lo - extent) / t.delta)));
            // With delta and extent 1, visible [2.5, 3.2] takes tiles 2 to 3. A negative upto
            // falls below first, and addSpan drops it.
            const long long upto = std::min(last, static_cast<long long>(std::floor(hi / t.delta)));
            addSpan(spans, first, upto);
        }
    std::sort(spans.begin(), spans.end(), [](const TileSpan& a, const TileSpan& b) { return a.first < b.first; });
    for (const TileSpan& s : spans) {
        // Adjacent runs join too, and no tile is listed twice, so Count is exact.
        if (!t.spans.empty() && s.first <= t.spans.back().last + 1)
            t.spans.back().last = std::max(t.spans.back().last, s.last);
        else
            t.spans.push_back(s);
    }
    return t;
}
