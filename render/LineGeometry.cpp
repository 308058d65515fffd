#include "render/LineGeometry.h"

#include <algorithm>
#include <cmath>

namespace {

constexpr double kOnBorder = 0.5;

double dist2(const Pt& p, const Pt& q) { return (p.x - q.x) * (p.x - q.x) + (p.y - q.y) * (p.y - q.y); }

}  // namespace

int LineCrossings(double a, double b, double c, const ViewBounds& v, Pt out[2]) {
    Pt found[4];
    int n = 0;
    auto onVertical = [&](double x) {
        double y = -(a * x + c) / b;
        if (v.ybottom < y && y < v.ytop) found[n++] = Pt{x, y};
    };
    auto onHorizontal = [&](double y) {
        double x = -(b * y + c) / a;
        if (v.xmin < x && x < v.xmax) found[n++] = Pt{x, y};
    };
    if (b != 0) {
        onVertical(v.xmin);
        onVertical(v.xmax);
    }
    if (a != 0) {
        onHorizontal(v.ytop);
        onHorizontal(v.ybottom);
    }
    if (n <= 2) {
        for (int i = 0; i < n; i++) out[i] = found[i];
        return n;
    }
    int bi = 0, bj = 1;
    for (int i = 0; i < n; i++)
        for (int j = i + 1; j < n; j++)
            if (dist2(found[i], found[j]) > dist2(found[bi], found[bj])) bi = i, bj = j;
    out[0] = found[bi];
    out[1] = found[bj];
    return 2;
}

double AlongSegment(const Pt& X, const Pt& P, const Pt& Q) {
    if (P.x == Q.x) return (X.y - P.y) / (Q.y - P.y);
    return (X.x - P.x) / (Q.x - P.x);
}

bool SegmentPiece(const Pt& c0, const Pt& c1, const Pt& P, const Pt& Q, Pt* e0, Pt* e1) {
    if (P.x == Q.x && P.y == Q.y) return false;
    auto zone = [&](const Pt& X) {
        double t = AlongSegment(X, P, Q);
        return t < 0 ? 0 : t < 1 ? 1 : 2;  // before P, on PQ, past Q
    };
    const int z0 = zone(c0), z1 = zone(c1);
    if (z0 == z1 && z0 != 1) return false;  // both crossings on one side: PQ misses the view
    // The piece is PQ within the view: each end a crossing that lies on PQ,
    // or else the extreme point on that side.
    static const int kEnds[3][3][2] = {
        // z1:  before P      on PQ          past Q
        {{-1, -1}, {'P', 1}, {'P', 'Q'}},  // z0 before P
        {{0, 'P'}, {0, 1}, {0, 'Q'}},      // z0 on PQ
        {{'P', 'Q'}, {1, 'Q'}, {-1, -1}},  // z0 past Q
    };
    auto pick = [&](int which) {
        switch (which) {
            case 0: return c0;
            case 1: return c1;
            case 'P': return P;
            default: return Q;
        }
    };
    *e0 = pick(kEnds[z0][z1][0]);
    *e1 = pick(kEnds[z0][z1][1]);
    return true;
}

void PushEndsOut(Pt& left, Pt& right, double margin, const PixelRect& view) {
    const double theta = std::atan2(right.y - left.y, right.x - left.x);
    const double c = std::cos(theta), s = std::sin(theta);
    // Past the view's own length nothing of a pushed end can show.
    const double cap = view.width + view.height + 2 * std::fabs(margin);
    auto capped = [cap](double k) { return std::clamp(k, -cap, cap); };
    // Moves end by k along the line (toward the right end for k > 0).
    auto along = [&](Pt& end, double k) {
        end.x += c * k;
        end.y += s * k;
    };
    auto onColumn = [](const Pt& p, int x) { return std::fabs(p.x - x) < kOnBorder; };
    auto onRow = [](const Pt& p, int y) { return std::fabs(p.y - y) < kOnBorder; };
    const double sideways = capped(margin * std::fabs(std::tan(theta)));
    // Across a row, the push is margin * cos / sin along the line; a
    // horizontal piece has no such push.
    const double acrossRow = s != 0 ? capped(margin * c / s) : 0.0;

    if (onColumn(left, view.left)) along(left, -sideways);
    else if (onRow(left, view.top)) along(left, -acrossRow);
    else if (onRow(left, view.bottom())) along(left, acrossRow);

    if (onColumn(right, view.right())) along(right, sideways);
    else if (onRow(right, view.top)) along(right, -acrossRow);
    else if (onRow(right, view.bottom())) along(right, acrossRow);
}

LineTiles TilesAlong(double length, double period) {
    LineTiles t;
    if (!(period > 0) || !(length >= 0) || !std::isfinite(length)) return t;
    const double whole = std::floor(length / period);
    t.count = static_cast<int>(std::min(whole, 1e7)) + 1;
    t.lastLength = std::floor(length - (t.count - 1) * period);
    return t;
}

int PlainLineWidth(double emphasis) {
    if (!(emphasis > 1.0)) return 2;
    return static_cast<int>(std::floor(std::min((emphasis - 1) / 0.2 + 2, 64.0)));
}
