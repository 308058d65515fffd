#include "render/BandGeometry.h"

#include <algorithm>
#include <cmath>

#include "model/StepGeometry.h"

namespace {

// Half a pixel of growth on every side of a tile.
constexpr double kGrowth = 0.5;
// How far a chord may stray from its arc, and the longest chord in radians
// (a small circle still gets a round band).
constexpr double kSagitta = 0.5;
constexpr double kMaxStep = 0.5;
// A drawn arc covers at most this many turns; more only repaints.
constexpr double kMaxTurns = 1.01;

// One dash from angle a to angle b between the two radii.
// The inner side runs back through the outer side's angles, which mostly
// agree to the bit: their sine and cosine, a large part of a frame, are
// taken once then.
void arcPiece(double xc, double yc, double inner, double outer, double a, double b, double step,
              std::vector<double>& xy, std::vector<int>& counts) {
    const int n = std::max(1, static_cast<int>(std::ceil((b - a) / step)));
    const double d = (b - a) / n;
    const std::size_t first = xy.size();
    xy.resize(first + 4 * (n + 1));
    double* out = xy.data() + first;
    double* back = out + 2 * (n + 1);
    for (int i = 0; i <= n; i++) {
        const double c = std::cos(a + i * d), s = std::sin(a + i * d);
        out[2 * i] = xc + outer * c;
        out[2 * i + 1] = yc + outer * s;
        // The inner side's vertex at that angle, when it is the same.
        const int j = n - i;
        if (b - j * d == a + i * d) {
            back[2 * j] = xc + inner * c;
            back[2 * j + 1] = yc + inner * s;
        } else {
            back[2 * j] = xc + inner * std::cos(b - j * d);
            back[2 * j + 1] = yc + inner * std::sin(b - j * d);
        }
    }
    counts.push_back(2 * (n + 1));
}

}  // namespace

BandStroke BandOf(const GRgn& layer, double emphasis) {
    BandStroke b;
    if (layer.count != 4 || !(layer.period > 0) || !std::isfinite(emphasis)) return b;
    int x0 = layer.vertices[0].x, x1 = x0, y0 = layer.vertices[0].y, y1 = y0;
    for (int j = 0; j < 4; j++) {
        const GRgn::Vertex &a = layer.vertices[j], &c = layer.vertices[(j + 1) % 4];
        // Each edge runs either along or across, never both or neither.
        if ((a.x == c.x) == (a.y == c.y)) return b;
        x0 = std::min(x0, a.x);
        x1 = std::max(x1, a.x);
        y0 = std::min(y0, a.y);
        y1 = std::max(y1, a.y);
    }
    // Four such edges close only round a rectangle when both sides have length
    // and the edges alternate; a zigzag on two rows or columns does not.
    for (int j = 0; j < 4; j++) {
        const GRgn::Vertex &a = layer.vertices[j], &c = layer.vertices[(j + 1) % 4], &d = layer.vertices[(j + 2) % 4];
        if ((a.x == c.x) == (c.x == d.x)) return b;
    }
    if (x0 == x1 || y0 == y1) return b;
    b.ok = true;
    b.across = 0.5 * (y0 + y1) * emphasis;
    b.width = (y1 - y0) * std::fabs(emphasis) + 2 * kGrowth;
    b.lead = x0 - kGrowth;
    b.on = (x1 - x0) + 2 * kGrowth;
    b.period = layer.period;
    b.trail = kGrowth;
    return b;
}

double BandEndInLastTile(const BandStroke& band, double cut, bool previous) {
    // The dash's ends in its tile, before the growth.
    const double x0 = band.lead + band.trail, x1 = band.lead + band.on - band.trail;
    double end = NAN;
    if (cut > x0) end = std::min(x1, cut);
    if (previous) end = std::isnan(end) ? x1 - band.period : std::max(end, x1 - band.period);
    return end + band.trail;
}

BandStroke ArcBandOf(const BandStroke& band, double r) {
    BandStroke b = band;
    const double middle = r + band.across;
    if (!band.ok || !(r > 0) || !(middle > band.width / 2)) {
        b.ok = false;
        return b;
    }
    const double k = middle / r;
    b.lead = (band.lead + kGrowth) * k - kGrowth;
    b.on = (band.on - 2 * kGrowth) * k + 2 * kGrowth;
    b.period = band.period * k;
    return b;
}

void ArcBandOutlines(double xc, double yc, double middle, double from, double to, const BandStroke& band,
                     std::vector<double>& xy, std::vector<int>& counts) {
    if (!band.ok || !(middle > 0) || !(to > from) || !(band.period > 0)) return;
    to = std::min(to, from + kMaxTurns * 2 * kPi);
    const double outer = middle + band.width / 2, inner = std::max(0.0, middle - band.width / 2);
    const double step = std::min(kMaxStep, 2 * std::acos(std::max(-1.0, 1 - kSagitta / outer)));
    if (band.Solid()) {
        arcPiece(xc, yc, inner, outer, from, to, step, xy, counts);
        return;
    }
    const double period = band.period / middle, on = band.on / middle;
    for (long long k = 0;; k++) {
        const double a = from + k * period;
        if (!(a < to)) break;
        arcPiece(xc, yc, inner, outer, a, std::min(a + on, to), step, xy, counts);
    }
}
