#include "raster/DashedBands.h"

#include <cmath>
#include <cstdint>

#include "raster/Fixed.h"
#include "raster/ScanConverter.h"

namespace {

struct Fixed {
    int32_t x, y;
};

// The corners go to the scan converter on the grid, as they are.
void quad(ScanConverter& fill, Fixed p1, Fixed p2, Fixed ccw) {
    const int32_t xy[8] = {p1.x - ccw.x, p1.y - ccw.y, p1.x + ccw.x, p1.y + ccw.y,
                           p2.x + ccw.x, p2.y + ccw.y, p2.x - ccw.x, p2.y - ccw.y};
    fill.FixedPolygon(xy, 4);
}

}  // namespace

void AddDashedBand(ScanConverter& fill, const RasterTarget& to, double ax, double ay, double bx, double by,
                   double width, double on, double off) {
    ax += to.dx, ay += to.dy, bx += to.dx, by += to.dy;
    if (!(InFixedRange(2 * ax) && InFixedRange(2 * ay) && InFixedRange(2 * bx) && InFixedRange(2 * by))) {
        fill.Decline();
        return;
    }
    const Fixed a{ToFixed(ax), ToFixed(ay)}, b{ToFixed(bx), ToFixed(by)};
    // The direction, from the points on the grid.
    double dx = FromFixed(b.x - a.x), dy = FromFixed(b.y - a.y), length;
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
    const Fixed ccw{ToFixed(-dy * half), ToFixed(dx * half)};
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
        const Fixed p2{ToFixed(dx * (length - remain)) + a.x, ToFixed(dy * (length - remain)) + a.y};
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
