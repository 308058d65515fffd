/*
 * Picks between bisectors by unit directions, so a click's distance from the crossing carries no
 * weight.
 */
#include "interaction/BisectorGeometry.h"

#include <cmath>

namespace {

void addUnit(double fromX, double fromY, double toX, double toY, double* dx, double* dy) {
    const double ux = toX - fromX, uy = toY - fromY, len = std::hypot(ux, uy);
    // Written this way, NaN adds nothing either.
    if (!(len > 0)) return;
    *dx += ux / len;
    *dy += uy / len;
}

}  // namespace

void BisectorDirection(double mx, double my, double c1x, double c1y, double c2x, double c2y, double* dx, double* dy) {
    *dx = *dy = 0;
    addUnit(mx, my, c1x, c1y, dx, dy);
    addUnit(mx, my, c2x, c2y, dx, dy);
}

bool RunsAcross(double a, double b, double dx, double dy) {
    // True once line and direction differ by more than about 5.7 degrees, whose sine is 0.1.
    return std::fabs(a * dx + b * dy) > 0.1 * std::hypot(a, b) * std::hypot(dx, dy);
}
