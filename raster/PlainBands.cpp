#include "raster/PlainBands.h"

#include <algorithm>
#include <cmath>

#include "raster/Target.h"

namespace {

// The least whole number not below v, and the greatest not above; v within
// the range of int (the callers clip first).
int ceilInt(double v) {
    const int i = int(v);
    return i < v ? i + 1 : i;
}
int floorInt(double v) {
    const int i = int(v);
    return i > v ? i - 1 : i;
}

// Fills the centres in [left, right] of row y.
void fillCentres(RasterTarget& to, int y, double left, double right, uint32_t colour) {
    left = std::max(left, to.x0 - 1.0);
    right = std::min(right, to.x1 + 1.0);
    if (!(left <= right)) return;
    to.Span(y, ceilInt(left - 0.5), floorInt(right - 0.5) + 1, colour);
}

// The rows whose centres may lie within [top, bottom], clipped to the target.
void rows(const RasterTarget& to, double top, double bottom, int* first, int* end) {
    *first = std::max(to.y0, ceilInt(std::max(top, to.y0 - 1.0) - 0.5));
    *end = std::min(to.y1, floorInt(std::min(bottom, to.y1 + 1.0) - 0.5) + 1);
}

// The points within h of a segment, row by row: the slab along it, the
// points whose part along lies in [0, len] and across in [-h, h], and a
// disc at each end. On a row each of the slab's four sides bounds x
// linearly in the row's height, worked out once.
class Capsule {
public:
    Capsule() = default;
    Capsule(double x1, double y1, double x2, double y2, double h) : x1_(x1), y1_(y1), x2_(x2), y2_(y2), h_(h) {
        const double len = std::hypot(x2 - x1, y2 - y1);
        if (!(len > 0)) return;
        const double ux = (x2 - x1) / len, uy = (y2 - y1) / len;
        // Along: (x - x1) ux + (cy - y1) uy in [0, len]; across:
        // (cy - y1) ux - (x - x1) uy in [-h, h]. Each is a + b x.
        slab_ = bound(uy, -x1 * ux - y1 * uy, ux, 0, len, &along_) && bound(ux, x1 * uy - y1 * ux, -uy, -h, h, &across_);
    }
    // Inlined: the batch asks it of every row of every segment.
    [[gnu::always_inline]] bool Row(double cy, BandRow* out) const {
        double left = INFINITY, right = -INFINITY;
        disc(x1_, y1_, cy, &left, &right);
        disc(x2_, y2_, cy, &left, &right);
        if (slab_) {
            const double lo = std::max(along_.Lo(cy), across_.Lo(cy)), hi = std::min(along_.Hi(cy), across_.Hi(cy));
            if (lo <= hi) left = std::min(left, lo), right = std::max(right, hi);
        }
        if (!(left <= right)) return false;
        *out = {left, right};
        return true;
    }

private:
    // Where a + b x lies in [from, to] on the row of height cy, a being
    // c * cy + a0: x from lo0 + slope * cy to hi0 + slope * cy; a bound
    // with no x is all or nothing.
    struct Bound {
        double lo0 = -INFINITY, hi0 = INFINITY, slope = 0;
        double c = 0, a0 = 0, from = 0, to = 0;
        bool flat = false;
        double Lo(double cy) const { return flat ? (inside(cy) ? -INFINITY : INFINITY) : lo0 + slope * cy; }
        double Hi(double cy) const { return flat ? (inside(cy) ? INFINITY : -INFINITY) : hi0 + slope * cy; }
        bool inside(double cy) const {
            const double a = c * cy + a0;
            return a >= from && a <= to;
        }
    };
    static bool bound(double c, double a0, double b, double from, double to, Bound* out) {
        out->c = c, out->a0 = a0, out->from = from, out->to = to;
        if (b == 0) {
            out->flat = true;
            return true;
        }
        const double inverse = 1 / b;
        double p = (from - a0) * inverse, q = (to - a0) * inverse;
        if (p > q) std::swap(p, q);
        out->lo0 = p, out->hi0 = q, out->slope = -c * inverse;
        return true;
    }
    void disc(double ex, double ey, double cy, double* left, double* right) const {
        const double dy = cy - ey;
        if (std::fabs(dy) > h_) return;
        const double s = std::sqrt(h_ * h_ - dy * dy);
        *left = std::min(*left, ex - s);
        *right = std::max(*right, ex + s);
    }

    double x1_ = 0, y1_ = 0, x2_ = 0, y2_ = 0, h_ = 0;
    bool slab_ = false;
    Bound along_, across_;
};

}  // namespace

bool CapsuleRow(double x1, double y1, double x2, double y2, double h, double cy, BandRow* out) {
    return Capsule(x1, y1, x2, y2, h).Row(cy, out);
}

int RingRow(double xc, double yc, double r, double h, double cy, BandRow out[2]) {
    const double dy = cy - yc, outer = r + h, inner = r - h;
    if (std::fabs(dy) > outer) return 0;
    const double so = std::sqrt(outer * outer - dy * dy);
    if (inner <= 0 || std::fabs(dy) >= inner) {
        out[0] = {xc - so, xc + so};
        return 1;
    }
    const double si = std::sqrt(inner * inner - dy * dy);
    out[0] = {xc - so, xc - si};
    out[1] = {xc + si, xc + so};
    return 2;
}

void FillCapsule(RasterTarget& to, double x1, double y1, double x2, double y2, double h, uint32_t colour) {
    x1 += to.dx, x2 += to.dx, y1 += to.dy, y2 += to.dy;
    const Capsule band(x1, y1, x2, y2, h);
    int y, end;
    rows(to, std::min(y1, y2) - h, std::max(y1, y2) + h, &y, &end);
    for (BandRow span; y < end; y++)
        if (band.Row(y + 0.5, &span)) fillCentres(to, y, span.left, span.right, colour);
}

void FillRing(RasterTarget& to, double xc, double yc, double r, double h, uint32_t colour) {
    xc += to.dx, yc += to.dy;
    int y, end;
    rows(to, yc - r - h, yc + r + h, &y, &end);
    BandRow spans[2];
    for (; y < end; y++) {
        const int n = RingRow(xc, yc, r, h, y + 0.5, spans);
        for (int i = 0; i < n; i++) fillCentres(to, y, spans[i].left, spans[i].right, colour);
    }
}

// A band as given, in user coordinates; a ring's centre is (x1, y1), its
// radius x2.
struct BandBatch::Given {
    double x1, y1, x2, y2, h;
    uint32_t colour;
    bool ring;
};

// A band as the batch writes it, in device coordinates: a ring's circle of
// centre (x, y) and the bounds of its distance from it, or a segment's
// capsule.
struct BandBatch::Band {
    bool ring;
    double x, y, outer, inner, outer2, inner2;
    ::Capsule capsule;
    uint32_t pixel;
    int first, end;  // the rows it may cross
};

BandBatch::BandBatch() = default;
BandBatch::~BandBatch() = default;

void BandBatch::Capsule(double x1, double y1, double x2, double y2, double h, uint32_t colour) {
    given_.push_back({x1, y1, x2, y2, h, colour, false});
}

void BandBatch::Ring(double xc, double yc, double r, double h, uint32_t colour) {
    given_.push_back({xc, yc, r, 0, h, colour, true});
}

void BandBatch::Write(RasterTarget& to) {
    // What each band is in device space, and the rows any of them cross.
    bands_.clear();
    int top = to.y1, bottom = to.y0;
    for (const Given& g : given_) {
        Band b{g.ring, g.x1 + to.dx, g.y1 + to.dy, 0, 0, 0, 0, {}, 0xff000000u | g.colour, 0, 0};
        double left, right;
        if (g.ring) {
            b.outer = g.x2 + g.h, b.inner = g.x2 - g.h;
            b.outer2 = b.outer * b.outer, b.inner2 = b.inner * b.inner;
            rows(to, b.y - g.x2 - g.h, b.y + g.x2 + g.h, &b.first, &b.end);  // as FillRing's
            left = b.x - b.outer, right = b.x + b.outer;
        } else {
            const double x2 = g.x2 + to.dx, y2 = g.y2 + to.dy;
            b.capsule = ::Capsule(b.x, b.y, x2, y2, g.h);
            rows(to, std::min(b.y, y2) - g.h, std::max(b.y, y2) + g.h, &b.first, &b.end);
            left = std::min(b.x, x2) - g.h, right = std::max(b.x, x2) + g.h;
        }
        // Wholly beside the clip: no pixel of it to write.
        if (b.first >= b.end || !(right >= to.x0 - 1.0 && left <= to.x1 + 1.0)) continue;
        top = std::min(top, b.first), bottom = std::max(bottom, b.end);
        bands_.push_back(b);
    }
    given_.clear();
    const double leftmost = to.x0 - 1.0, rightmost = to.x1 + 1.0;
    for (int y = top; y < bottom; y++) {
        const double cy = y + 0.5;
        uint32_t* const row = to.pixels + y * to.stride;
        // Fills the centres in [left, right], as fillSpan.
        auto add = [&](double left, double right, uint32_t pixel) {
            left = std::max(left, leftmost);
            right = std::min(right, rightmost);
            if (!(left <= right)) return;
            FillSpan(row, std::max(to.x0, ceilInt(left - 0.5)), std::min(to.x1, floorInt(right - 0.5) + 1), pixel);
        };
        for (const Band& b : bands_) {
            if (y < b.first || y >= b.end) continue;
            if (b.ring) {
                // As RingRow, its squares worked out once.
                const double dy = cy - b.y, across = std::fabs(dy), dy2 = dy * dy;
                if (across > b.outer) continue;
                const double so = std::sqrt(b.outer2 - dy2);
                if (b.inner <= 0 || across >= b.inner) {
                    add(b.x - so, b.x + so, b.pixel);
                } else {
                    const double si = std::sqrt(b.inner2 - dy2);
                    add(b.x - so, b.x - si, b.pixel);
                    add(b.x + si, b.x + so, b.pixel);
                }
            } else {
                BandRow span;
                if (b.capsule.Row(cy, &span)) add(span.left, span.right, b.pixel);
            }
        }
    }
}
