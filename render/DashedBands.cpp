#include "render/DashedBands.h"

#include <cmath>
#include <cstdint>

#include "render/MonoFill.h"
#include "render/RasterTarget.h"

namespace {

// cairo's 24.8 fixed point, rounded to the nearest, ties to even.
int32_t toFixed(double v) { return static_cast<int32_t>(std::nearbyint(v * 256.0)); }
double toDouble(int32_t f) { return f / 256.0; }

struct Fixed {
    int32_t x, y;
};

// The corners go to the filler on the grid, as they are.
void quad(MonoFill& fill, Fixed p1, Fixed p2, Fixed ccw) {
    const int32_t xy[8] = {p1.x - ccw.x, p1.y - ccw.y, p1.x + ccw.x, p1.y + ccw.y,
                           p2.x + ccw.x, p2.y + ccw.y, p2.x - ccw.x, p2.y - ccw.y};
    fill.FixedPolygon(xy, 4);
}

}  // namespace

void AddDashedBand(MonoFill& fill, const RasterTarget& to, double ax, double ay, double bx, double by, double width,
                   double on, double off) {
    const Fixed a{toFixed(ax + to.dx), toFixed(ay + to.dy)}, b{toFixed(bx + to.dx), toFixed(by + to.dy)};
    // The direction, from the points on the grid.
    double dx = toDouble(b.x - a.x), dy = toDouble(b.y - a.y), length;
    if (dx == 0 && dy == 0) return;
    if (dx == 0) {
        length = std::fabs(dy);
        dy = dy > 0 ? 1 : -1;
    } else if (dy == 0) {
        length = std::fabs(dx);
        dx = dx > 0 ? 1 : -1;
    } else {
        length = std::hypot(dx, dy);
        dx /= length;
        dy /= length;
    }
    const double half = width / 2;
    const Fixed ccw{toFixed(-dy * half), toFixed(dx * half)};
    if (off <= 0) {
        quad(fill, a, b, ccw);
        return;
    }
    // Dash by dash, as the stroker steps: how much of the dash is left, and
    // whether it is on.
    const double dashes[2] = {on, off};
    int index = 0;
    bool dashOn = true;
    double dashLeft = on;
    double remain = length;
    Fixed p1 = a;
    while (remain > 0) {
        const double step = std::fmin(dashLeft, remain);
        remain -= step;
        const Fixed p2{toFixed(dx * (length - remain)) + a.x, toFixed(dy * (length - remain)) + a.y};
        if (dashOn) quad(fill, p1, p2, ccw);
        dashLeft -= step;
        if (dashLeft < 1.0 / 512) {
            index = 1 - index;
            dashOn = !dashOn;
            dashLeft += dashes[index];
        }
        p1 = p2;
    }
}
