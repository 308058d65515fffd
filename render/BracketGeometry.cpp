/*
 * Computes a bracket's arc or straight stroke from two end pixels, and places its mark. Bracket
 * first derives unit vectors across and along the chord, then the mark point, and last the
 * design's strokes or ring around that point. CaptionCorner uses the same mark point, so it needs
 * a shape that Bracket has filled.
 */
#include "render/BracketGeometry.h"

#include <cmath>

#include "render/MarkPixels.h"

namespace {

// Half the length of a tick across the chord, and half the spacing along it.
constexpr double kAcross = 10;
constexpr double kAlong = 5;
constexpr int kRingRadius = 10;

}  // namespace

bool Bracket(const wxPoint& e1, const wxPoint& e2, double height, int design, BracketShape* shape) {
    BracketShape s;
    const double dx = static_cast<double>(e1.x) - e2.x, dy = static_cast<double>(e1.y) - e2.y;
    const double d = std::sqrt(dx * dx + dy * dy);
    const double mx = (static_cast<double>(e1.x) + e2.x) * 0.5, my = (static_cast<double>(e1.y) + e2.y) * 0.5;
    // Across (n) and along (t) the chord; n points left of the way from end 2 to end 1.
    double nx = 0, ny = 0, tx = 0, ty = 0;
    if (d > 0) {
        nx = dy / d;
        ny = -dx / d;
        tx = dx / d;
        ty = dy / d;
    }
    // Negated so that a NaN height counts as straight and never reaches the division by h.
    s.straight = !(height > kStraightHeight || height < -kStraightHeight);
    if (s.straight) {
        s.from = e2;
        s.to = e1;
        s.markX = mx;
        s.markY = my;
    } else {
        // The ends are whole pixels, so this catches exactly the case where they coincide.
        if (d < 0.1) return false;
        const double sign = height > 0 ? 1 : -1;
        const double h = std::fabs(d * height);
        // Radius from chord and bulge: d = 100 and height 0.2 give h = 20 and r = (2500 + 400) /
        // 40 = 72.5, with the centre 52.5 behind the chord. Past height 0.5, r - h turns negative
        // and the centre moves to the bulging side.
        const double r = (d * d * 0.25 + h * h) / (2 * h);
        const double cx = mx - sign * (r - h) * nx, cy = my - sign * (r - h) * ny;
        s.markX = mx + sign * h * nx;
        s.markY = my + sign * h * ny;
        if (!PixelFits(cx) || !PixelFits(cy) || !PixelFits(s.markX) || !PixelFits(s.markY)) return false;
        s.centre = wxPoint(ScreenInt(cx), ScreenInt(cy));
        // The ends swap with the sign so that the counterclockwise arc passes through the mark
        // point.
        s.from = sign > 0 ? e1 : e2;
        s.to = sign > 0 ? e2 : e1;
    }
    // A mark line from across + along to -across + along' (in units of n and t).
    auto stroke = [&](double along1, double along2) {
        auto at = [&](double across, double along) {
            return wxPoint(ScreenInt(s.markX + across * nx + along * tx), ScreenInt(s.markY + across * ny + along * ty));
        };
        s.strokes[s.strokeCount++] = BracketStroke{at(kAcross, along1), at(-kAcross, along2)};
    };
    const bool across = d > 0;
    switch (design) {
        case kBracketOneTick:
            if (across) stroke(0, 0);
            break;
        case kBracketTwoTicks:
            if (across) {
                stroke(kAlong, kAlong);
                stroke(-kAlong, -kAlong);
            }
            break;
        case kBracketRing:
            // A ring needs no direction, so it is drawn even when both ends share a pixel.
            s.hasRing = true;
            s.ring = wxRect(ScreenInt(s.markX) - kRingRadius, ScreenInt(s.markY) - kRingRadius, 2 * kRingRadius,
                            2 * kRingRadius);
            break;
        case kBracketCheck:
            // Opposite offsets at the two ends make the strokes cross at the mark point.
            if (across) {
                stroke(kAlong, -kAlong);
                stroke(-kAlong, kAlong);
            }
            break;
        default:
            break;
    }
    *shape = s;
    return true;
}

// An even width cannot centre exactly: 40 leaves 20 columns before the mark's pixel and 19 after
// it.
wxPoint CaptionCorner(const BracketShape& shape, int w, int h) {
    return wxPoint(ScreenInt(shape.markX) - w / 2, ScreenInt(shape.markY) - h / 2);
}
