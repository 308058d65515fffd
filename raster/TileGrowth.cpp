#include "raster/TileGrowth.h"

#include <cmath>
#include <cstdint>
#include <cstdlib>

namespace {

// How far a corner's growth may reach: its miter is cut at twice the half
// pen, which only corners sharper than 60 degrees reach.
constexpr double kMaxCornerReach = 1.0;

// b / |(a, b)| for the short steps tile edges take: the same quotient as
// worked out afresh, without a root and a division per edge.
constexpr int kTabled = 32;
struct Slopes {
    double of[kTabled][kTabled];
    Slopes() {
        for (int a = 0; a < kTabled; a++)
            for (int b = 0; b < kTabled; b++) of[a][b] = b / std::sqrt(double(a * a + b * b));
    }
};
const Slopes kSlopes;

// dy / |(dx, dy)| of an edge with length.
inline double slope(int dx, int dy) {
    const int a = std::abs(dx), b = std::abs(dy);
    if (a < kTabled && b < kTabled) return dy < 0 ? -kSlopes.of[a][b] : kSlopes.of[a][b];
    // Whole pixels: the plain root is exact enough, without hypot's care.
    const double x = dx, y = dy;
    return y / std::sqrt(x * x + y * y);
}

}  // namespace

int DistinctVertices(const PixelPoint* v, int n, PixelPoint* p) {
    // Repeated vertices (flooring makes them) have no edge to grow from.
    int m = 0;
    for (int i = 0; i < n && i < kMaxTileVertices; i++)
        if (m == 0 || v[i] != p[m - 1]) p[m++] = v[i];
    while (m > 1 && p[m - 1] == p[0]) m--;
    return m;
}

int GrowTile(const PixelPoint* v, int n, double* xy) {
    PixelPoint p[kMaxTileVertices];
    return GrowDistinct(p, DistinctVertices(v, n, p), xy);
}

int GrowDistinct(const PixelPoint* p, int m, double* xy) {
    if (m < 3) return 0;
    int64_t area2 = 0;
    for (int i = 0, j = m - 1; i < m; j = i++) area2 += int64_t(p[j].x) * p[i].y - int64_t(p[i].x) * p[j].y;
    if (area2 == 0) return 0;
    const double side = area2 > 0 ? 1 : -1;
    // Unit normal of each edge p[i] -> p[i + 1], pointing away from the
    // filled side.
    double nx[kMaxTileVertices], ny[kMaxTileVertices];
    for (int i = 0; i < m; i++) {
        const PixelPoint &a = p[i], &b = p[i + 1 < m ? i + 1 : 0];
        const int dx = b.x - a.x, dy = b.y - a.y;
        nx[i] = side * slope(dx, dy);
        ny[i] = -side * slope(dy, dx);
    }
    for (int i = 0, before = m - 1; i < m; before = i++) {
        const double n1x = nx[before], n1y = ny[before], n2x = nx[i], n2y = ny[i];
        // The corner where both edges, moved out by the half width, meet.
        const double cosine = n1x * n2x + n1y * n2y;
        double ox = n1x + n2x, oy = n1y + n2y;
        const double k = cosine > -0.99 ? kHalfPen / (1 + cosine) : 0;
        ox *= k;
        oy *= k;
        // Compared squared: the root is wanted only where the reach is cut.
        const double reach2 = ox * ox + oy * oy;
        if (reach2 > kMaxCornerReach * kMaxCornerReach) {
            const double reach = std::sqrt(reach2);
            ox *= kMaxCornerReach / reach;
            oy *= kMaxCornerReach / reach;
        }
        xy[2 * i] = p[i].x + kHalfPen + ox;
        xy[2 * i + 1] = p[i].y + kHalfPen + oy;
    }
    return m;
}
