/*
 * Turns a vertex, a radius and two leg directions into pixel coordinates for one angle mark,
 * without drawing anything. AngleMark rejects unusable input, orders the legs and finds their
 * bisector, then lets the design choose which parts to add. MarkFrame maps each point from radii
 * along a y-up direction to a screen pixel.
 */
#include "render/AngleMarkGeometry.h"

#include <cmath>
#include <utility>

#include "render/MarkPixels.h"

namespace {

// Below this sine of the turn between the legs no mark is drawn.
constexpr double kLeastTurn = 0.05;

struct Dir {
    double x, y;
};

class MarkFrame {
public:
    MarkFrame(double sx, double sy, double R) : sx_(sx), sy_(sy), R_(R) {}
    // The pixel at k radii along d, shifted sideways by `side` radii along
    // (d.y, -d.x); world directions are flipped in y.
    wxPoint At(Dir d, double k, double side = 0) const {
        return wxPoint(ScreenInt(sx_ + (d.x * k + d.y * side) * R_), ScreenInt(sy_ - (d.y * k - d.x * side) * R_));
    }

private:
    double sx_, sy_, R_;
};

}  // namespace

bool AngleMark(double sx, double sy, double R, double x1, double y1, double x2, double y2, int design,
               AngleMarkShape* shape) {
    // The farthest stroke reaches 1.2 radii from the vertex.
    if (!PixelFits(sx) || !PixelFits(sy) || !PixelFits(2 * R)) return false;
    if (!std::isfinite(x1) || !std::isfinite(y1) || !std::isfinite(x2) || !std::isfinite(y2)) return false;
    const double cross = x1 * y2 - x2 * y1;
    // Negated so that a NaN from overflowing products is rejected too. The value is the sine only
    // for legs of unit length.
    if (!(std::fabs(cross) > kLeastTurn)) return false;
    Dir from{x1, y1}, to{x2, y2};
    // Legs (0, 1) and (1, 0) give cross -1 and are swapped, so the arc runs counterclockwise from
    // (1, 0) to (0, 1).
    if (cross < 0) std::swap(from, to);
    // The sum halves the angle only when both legs are equally long.
    Dir bis{x1 + x2, y1 + y2};
    const double len = std::hypot(bis.x, bis.y);
    if (len != 0) bis = Dir{bis.x / len, bis.y / len};

    AngleMarkShape s;
    s.vertex = wxPoint(ScreenInt(sx), ScreenInt(sy));
    const MarkFrame f(sx, sy, R);
    auto arc = [&](double k) {
        MarkArc a{f.At(from, k), f.At(to, k)};
        if (a.from != a.to) s.arcs[s.arcCount++] = a;
    };
    // Before rounding, R = 50 puts a stroke 40 to 60 pixels out along the bisector, and side 0.15
    // shifts it 7.5 pixels.
    auto stroke = [&](double side) { s.strokes[s.strokeCount++] = MarkStroke{f.At(bis, 0.8, side), f.At(bis, 1.2, side)}; };
    switch (design) {
        case kMarkSimple:
            arc(1);
            break;
        case kMarkDouble:
            arc(1.08);
            arc(0.92);
            break;
        case kMarkOneTick:
            arc(1);
            stroke(0);
            break;
        case kMarkTwoTicks:
            arc(1);
            stroke(0.15);
            stroke(-0.15);
            break;
        case kMarkCircle: {
            arc(1);
            const wxPoint c = f.At(bis, 1);
            const int r = R > 0 ? ScreenInt(0.2 * R) : 0;
            s.hasCircle = true;
            s.circle = wxRect(c.x - r, c.y - r, 2 * r, 2 * r);
            break;
        }
        default:
            break;
    }
    *shape = s;
    return true;
}
