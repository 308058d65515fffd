#include "raster/PenCoverage.h"

#include <utility>

namespace {

// The area of the disc of radius h about the origin where x <= X and
// y <= Y: along x, what lies below Y of the disc's height there.
double discBelow(double X, double Y, double h) {
    if (Y <= -h || X <= -h) return 0;
    X = std::min(X, h);
    // The integral of the half height sqrt(h^2 - x^2) from 0 to x.
    auto half = [h](double x) {
        x = std::clamp(x, -h, h);
        return 0.5 * (x * std::sqrt(h * h - x * x) + h * h * std::asin(x / h));
    };
    if (Y >= h) return 2 * (half(X) - half(-h));
    // Where the line y = Y crosses the disc; inside, the height below it is
    // Y plus the half height; outside, all of the disc's height or none.
    const double xc = std::sqrt(h * h - Y * Y);
    double area = 0;
    if (X > -xc) area += Y * (std::min(X, xc) + xc) + half(std::min(X, xc)) - half(-xc);
    if (Y > 0) {
        area += 2 * (half(std::min(X, -xc)) - half(-h));
        if (X > xc) area += 2 * (half(X) - half(xc));
    }
    return area;
}

}  // namespace

double DiscCoverage(double ox, double oy, double h) {
    const double r = Length(ox, oy);
    if (r >= h + kHalfDiagonal) return 0;
    if (r <= h - kHalfDiagonal) return 1;
    // The pixel square about the disc's centre.
    const double x0 = -ox - 0.5, x1 = -ox + 0.5, y0 = -oy - 0.5, y1 = -oy + 0.5;
    const double area = discBelow(x1, y1, h) - discBelow(x0, y1, h) - discBelow(x1, y0, h) + discBelow(x0, y0, h);
    return std::clamp(area, 0.0, 1.0);
}

namespace {

// Widens [*from, *to] (empty while from > to) by [a, b].
void widen(double a, double b, double* from, double* to) {
    if (a > b) return;
    *from = std::min(*from, a);
    *to = std::max(*to, b);
}

// The x that a capsule covers along the line of height y, as an interval:
// its band and its two discs, which join, the capsule being convex.
void capsuleRow(const double* e, double h, double y, double* from, double* to) {
    *from = INFINITY;
    *to = -INFINITY;
    for (int end = 0; end < 2; end++) {
        const double cx = e[2 * end], cy = e[2 * end + 1], dy = y - cy;
        if (std::fabs(dy) < h) {
            const double half = std::sqrt(h * h - dy * dy);
            widen(cx - half, cx + half, from, to);
        }
    }
    const double dx = e[2] - e[0], dy = e[3] - e[1], length = Length(dx, dy);
    if (!(length > 0)) return;
    // Inside the band square to the segment's ends, |across| <= h.
    const double ux = dx / length, uy = dy / length;
    double lo = -INFINITY, hi = INFINITY;
    auto narrow = [&](double k, double c, double a, double b) {  // a <= k x + c <= b
        if (std::fabs(k) < 1e-12) {
            if (c < a || c > b) hi = -INFINITY;
            return;
        }
        double p = (a - c) / k, q = (b - c) / k;
        if (p > q) std::swap(p, q);
        lo = std::max(lo, p);
        hi = std::min(hi, q);
    };
    narrow(-uy, e[0] * uy + (y - e[1]) * ux, -h, h);
    narrow(ux, (y - e[1]) * uy - e[0] * ux, 0, length);
    widen(lo, hi, from, to);
}

}  // namespace

double CapsulesCoverage(double x, double y, const double* ends, int n, double h) {
    constexpr int kRows = 32;
    double area = 0;
    for (int r = 0; r < kRows; r++) {
        const double row = y + (r + 0.5) / kRows;
        // The pieces' intervals within the pixel, merged.
        std::pair<double, double> spans[16];
        int m = 0;
        for (int k = 0; k < n && m < 16; k++) {
            double a, b;
            capsuleRow(ends + 4 * k, h, row, &a, &b);
            a = std::max(a, x);
            b = std::min(b, x + 1);
            if (a < b) {
                spans[m++] = {a, b};
            }
        }
        std::sort(spans, spans + m);
        double covered = 0, reached = x;
        for (int k = 0; k < m; k++) {
            const double a = std::max(spans[k].first, reached);
            if (spans[k].second > a) {
                covered += spans[k].second - a;
                reached = spans[k].second;
            }
        }
        area += covered;
    }
    return area / kRows;
}
