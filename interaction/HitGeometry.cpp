/*
 * Pure arithmetic behind the hit tests: no state is kept, so the calls may come in any order. A
 * test returns its verdict and writes a foot, offset or apex through its pointers only on a hit.
 * CurveFoot runs SegmentFoot over neighbouring samples and keeps the first foot in reach.
 */
#include "interaction/HitGeometry.h"

#include <cmath>

#include "render/PictureGeometry.h"

bool LineFoot(double a, double b, double c, double x, double y, double* fx, double* fy) {
    const double n = a * a + b * b;
    if (n == 0) return false;
    // Dividing by n spares callers a unit normal: for x - 2 = 0 and (5, 3), k is 3 and the foot
    // (2, 3).
    const double k = (a * x + b * y + c) / n;
    *fx = x - k * a;
    *fy = y - k * b;
    return true;
}

bool InCircleBand(double cx, double cy, double r2, double x, double y, double snap) {
    const double d = std::hypot(x - cx, y - cy);
    const double r = std::sqrt(r2);
    // When snap exceeds r the lower bound is negative, so even the centre counts.
    return r - snap < d && d < r + snap;
}

bool SegmentFoot(double ax, double ay, double bx, double by, double x, double y, double* fx, double* fy) {
    const double ex = bx - ax, ey = by - ay;
    const double len2 = ex * ex + ey * ey;
    if (len2 == 0) return false;
    const double t = (ex * (x - ax) + ey * (y - ay)) / len2;
    // The far end is left to the next segment; written as a negation, the test also refuses a NaN
    // t.
    if (!(0 <= t && t < 1)) return false;
    *fx = ax + t * ex;
    *fy = ay + t * ey;
    return true;
}

bool CurveFoot(const double* xs, const double* ys, const bool* runStart, int n, double x, double y, double r2,
               double* fx, double* fy, double* param) {
    for (int i = 1; i < n; i++) {
        if (runStart[i]) continue;
        double ex, ey;
        if (!SegmentFoot(xs[i - 1], ys[i - 1], xs[i], ys[i], x, y, &ex, &ey)) continue;
        const double dx = ex - x, dy = ey - y;
        if (dx * dx + dy * dy >= r2) continue;
        *fx = ex;
        *fy = ey;
        // The divisor is not zero, as SegmentFoot refused such segments. With i = 3, samples (0,
        // 0) and (4, 0) and a foot at x = 1, param is 2 + 4/16 = 2.25.
        const double sx = xs[i] - xs[i - 1], sy = ys[i] - ys[i - 1];
        *param = (i - 1) + ((ex - xs[i - 1]) * sx + (ey - ys[i - 1]) * sy) / (sx * sx + sy * sy);
        return true;
    }
    return false;
}

int PicturePart(int x, int y, int w, int h, int px, int py, int* offX, int* offY) {
    auto in = [](int v, int lo, int hi) { return lo <= v && v <= hi; };
    // Each part with the corner its pick offset is taken from; the body first,
    // so a corner pixel of the picture itself is the body.
    const int m = kPictureMargin;
    // Row order fixes the part number returned.
    const struct {
        bool hit;
        int cornerX, cornerY;
    } parts[5] = {
        {in(px, x, x + w) && in(py, y, y + h), x, y},
        {in(px, x - m, x) && in(py, y - m, y), x, y},
        {in(px, x - m, x) && in(py, y + h, y + h + m), x, y + h},
        {in(px, x + w, x + w + m) && in(py, y - m, y), x + w, y},
        {in(px, x + w, x + w + m) && in(py, y + h, y + h + m), x + w, y + h},
    };
    for (int i = 0; i < 5; i++) {
        if (!parts[i].hit) continue;
        *offX = px - parts[i].cornerX;
        *offY = py - parts[i].cornerY;
        return i + 1;
    }
    return 0;
}

bool BracketApex(double x1, double y1, double x2, double y2, double height, double* ax, double* ay) {
    const double L = std::hypot(x1 - x2, y1 - y2);
    if (L == 0) return false;
    const double H = std::fabs(L * height);
    // From (0, 0) to (4, 0), height 0.5 puts the apex at (2, -2), height -0.5 at (2, 2).
    const double s = height > 0 ? 1.0 : -1.0;
    *ax = (x1 + x2) / 2 - H * s * (y1 - y2) / L;
    *ay = (y1 + y2) / 2 + H * s * (x1 - x2) / L;
    return true;
}

bool OnAngleArc(double vx, double vy, double u1x, double u1y, double u2x, double u2y, double x, double y,
                double scale, int size) {
    const double dx = x - vx, dy = y - vy;
    const double along1 = dx * u1x + dy * u1y, along2 = dx * u2x + dy * u2y;
    const double cross1 = dx * u1y - dy * u1x, cross2 = dx * u2y - dy * u2x;
    // Opposite cross signs put the position between the sides; past a right angle, only places
    // ahead of both sides count.
    if (!(along1 > 0.01 && along2 > 0.01 && cross1 * cross2 < -0.01)) return false;
    if (size == 0 || scale == 0) return false;
    // World distance over scale gives pixels: 10 / 0.5 / 20 is 1, on the arc.
    const double r = std::hypot(dx, dy) / scale / size;
    return 0.8 < r && r < 1.2;
}
