#include "raster/SmoothPolylines.h"

#include <cmath>

#include "raster/PenCoverage.h"
#include "raster/XyBounds.h"

namespace {

// The sharpest turn that a band's edge may run through to the line halving
// it, within a few levels of the join's disc: about 25 degrees. A sharper
// turn's inside holds pixels that both segments cover in part, which only
// the union's own measure gets right.
constexpr double kSmooth = 0.43;
// A circle's last chord may stop short of its first vertex by up to a
// pixel's diagonal (1.41) where its vertices round to whole pixels: such a
// gap, on a polyline of more than four vertices, is closed by one more
// chord.
constexpr double kClosingGap = 1.5;
constexpr int kClosingVertices = 4;
// Distinct whole-pixel vertices lie at least a pixel apart: a shorter
// segment is a closing chord's, too short to part pixels by.
constexpr double kShortestSegment = 0.9;
// The turns against a polyline's own way that are let be (rounded vertices
// turn a long arc's chords back a little now and then), in radians.
constexpr double kBackTurns = 0.3;
// A polyline parted may turn by a full turn at most: a closed one by a
// little more (its rounding), an open one by a little less, so that its
// ends stay apart. Radians.
constexpr double kFullTurnSlack = 0.5;
// How far apart, in pen reaches (half width and a pixel), an open
// polyline's ends, and a ring's sides, must lie for no segment to come near
// another but its neighbours; a ring a pixel more each side.
constexpr double kApartReaches = 4;
constexpr double kRingMargin = 2;

// The turns of a polyline of m vertices at each vertex (the closing one at
// 0 and m - 1 for a closed one), and their sum with signs and without.
void turnsOf(const std::vector<double>& xy, int m, bool closed, std::vector<double>& turns, double* turning,
             double* all) {
    auto turn = [&](int j) {
        const int a = j > 0 ? j - 1 : m - 2, c = j > 0 ? j + 1 : 1;
        const double ax = xy[2 * j] - xy[2 * a], ay = xy[2 * j + 1] - xy[2 * a + 1];
        const double bx = xy[2 * c] - xy[2 * j], by = xy[2 * c + 1] - xy[2 * j + 1];
        return std::atan2(ax * by - ay * bx, ax * bx + ay * by);
    };
    turns.assign(size_t(m), 0.0);
    *turning = *all = 0;
    for (int j = 1; j + 1 < m; j++) {
        turns[j] = turn(j);
        *turning += turns[j];
        *all += std::fabs(turns[j]);
    }
    if (closed) turns[0] = turns[m - 1] = turn(0);
}

// Whether the pixels of a polyline's segments may be parted between them by
// the lines that halve its turns, each pixel taking its nearest segment: the
// chords of a circle or an arc. It must turn one way, smoothly, by no more
// than a full turn, and its ends (unless it closes) lie far apart, so that
// no segment comes near another but its neighbours. A circle's last chord
// that stops short of its first vertex is closed by one more: the pen's two
// caps there cover what it would.
bool parts(std::vector<double>& xy, std::vector<double>& turns, double h) {
    int m = int(xy.size() / 2);
    const double gap = Length(xy[2 * m - 2] - xy[0], xy[2 * m - 1] - xy[1]);
    if (gap > 0 && gap < kClosingGap && m > kClosingVertices) {
        xy.push_back(xy[0]);
        xy.push_back(xy[1]);
        m++;
    }
    const double apart = kApartReaches * (h + 1);
    const bool closed = xy[0] == xy[2 * m - 2] && xy[1] == xy[2 * m - 1];
    double turning, all;
    turnsOf(xy, m, closed, turns, &turning, &all);
    for (int i = 0; i + 1 < m; i++) {
        const double before = turns[i], after = turns[i + 1];
        if (std::fabs(before) >= kSmooth || std::fabs(after) >= kSmooth) return false;
        if (Length(xy[2 * i + 2] - xy[2 * i], xy[2 * i + 3] - xy[2 * i + 1]) < kShortestSegment) return false;
    }
    if ((all - std::fabs(turning)) / 2 > kBackTurns) return false;
    if (std::fabs(turning) > 2 * M_PI + (closed ? kFullTurnSlack : -kFullTurnSlack)) return false;
    if (!closed && Length(xy[2 * m - 2] - xy[0], xy[2 * m - 1] - xy[1]) <= apart) return false;
    // A small ring's far sides would come within the pen of each other.
    if (closed || std::fabs(turning) > M_PI) {
        const XyBounds b = BoundsOf(xy.data(), m);
        if (std::min(b.right - b.left, b.bottom - b.top) < apart + kRingMargin) return false;
    }
    return true;
}

// The unit vector halving the turn from segment (a -> b) to segment
// (b -> c); whether the turn is smooth.
bool halving(const double* a, const double* b, const double* c, double* x, double* y) {
    const double l0 = Length(b[0] - a[0], b[1] - a[1]), l1 = Length(c[0] - b[0], c[1] - b[1]);
    const double ax = (b[0] - a[0]) / l0, ay = (b[1] - a[1]) / l0, bx = (c[0] - b[0]) / l1, by = (c[1] - b[1]) / l1;
    const double hx = ax + bx, hy = ay + by;
    const double l = Length(hx, hy);
    *x = hx / l;
    *y = hy / l;
    return ax * bx + ay * by > std::cos(kSmooth);
}

// Segment i of the m vertices of xy, into g.
void segment(PenSegment& g, const std::vector<double>& xy, int i) {
    g.x0 = xy[2 * i];
    g.y0 = xy[2 * i + 1];
    g.x1 = xy[2 * i + 2];
    g.y1 = xy[2 * i + 3];
}

// A polyline parted between its segments: each blends its own pixels, up to
// the lines halving its turns.
void strokeParted(const std::vector<double>& xy, PenSegment& g, const PixelBox& box, DirectBlend& direct) {
    const int m = int(xy.size() / 2);
    const bool closed = xy[0] == xy[2 * m - 2] && xy[1] == xy[2 * m - 1];
    // The first segment's start halves the closing turn.
    double sx = 0, sy = 0;
    bool smooth = false;
    if (closed) smooth = halving(&xy[2 * m - 4], &xy[0], &xy[2], &sx, &sy);
    const double firstX = sx, firstY = sy;
    const bool firstSmooth = smooth;
    for (int i = 0; i + 1 < m; i++) {
        segment(g, xy, i);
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
}

// Any other polyline: each pixel's most coverage from any segment, and then
// each blended once.
void strokeUnion(const std::vector<double>& xy, PenSegment& g, const PixelBox& box, const RasterTarget& target,
                 uint32_t pixel, CoverageUnion& cover) {
    const int m = int(xy.size() / 2);
    cover.Begin(size_t(box.y1) * target.stride, target.stride);
    g.startSmooth = g.endSmooth = false;
    for (int i = 0; i + 1 < m; i++) {
        segment(g, xy, i);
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
        cover.Segment(i);
        CoverSegment(g, box, cover);
    }
    cover.Blend(target.pixels, pixel, xy.data(), g.h);
}

}  // namespace

bool SmoothPolylines(const RasterTarget& target, uint32_t colour, int width, double ox, double oy,
                     const PixelPoint* points, const int* counts, int polylines, PolylineScratch& scratch) {
    if (width < 2) return false;
    const uint32_t pixel = 0xff000000u | colour;
    const PixelBox box{target.x0, target.y0, target.x1, target.y1};
    if (box.x0 >= box.x1 || box.y0 >= box.y1) return true;
    DirectBlend direct{target.pixels, target.stride, pixel};
    PenSegment g;
    g.h = width / 2.0;
    std::vector<double>& xy = scratch.xy;
    for (int k = 0; k < polylines; k++) {
        const int n = counts[k];
        const PixelPoint* p = points;
        points += n;
        if (n < 2) continue;
        // The vertices in pixels, a vertex that repeats the one before left
        // out: cairo's stroker passes over such a segment.
        xy.clear();
        for (int i = 0; i < n; i++)
            if (i == 0 || p[i] != p[i - 1]) {
                xy.push_back(p[i].x + ox);
                xy.push_back(p[i].y + oy);
            }
        if (xy.size() <= 4) {
            // One segment (or a dot).
            g.x0 = g.x1 = xy[0];
            g.y0 = g.y1 = xy[1];
            if (xy.size() == 4) segment(g, xy, 0);
            g.start = g.end = PenSegment::kCap;
            CoverSegment(g, box, direct);
        } else if (parts(xy, scratch.turns, g.h)) {
            strokeParted(xy, g, box, direct);
        } else {
            strokeUnion(xy, g, box, target, pixel, scratch.cover);
        }
    }
    return true;
}

void PolylineScratch::Trim(size_t pixels) {
    cover.Trim(pixels);
    std::vector<double>().swap(xy);
    std::vector<double>().swap(turns);
}

size_t PolylineScratch::Bytes() const { return cover.Bytes() + (xy.capacity() + turns.capacity()) * sizeof(double); }
