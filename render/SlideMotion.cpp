#include "render/SlideMotion.h"

#include <cmath>

#include "model/GObject.h"

namespace {

// Boxes beyond this many pixels from the origin cannot play: their distances
// and the painters' shifted positions must stay within 32-bit pixels.
constexpr double kFarPixels = 1e8;

bool near(double p) { return std::isfinite(p) && std::fabs(p) < kFarPixels; }

// The point painter's floor((x - cx) / s), checked before it becomes an int.
bool pixelOffset(double world, double centre, double scale, int* out) {
    const double d = std::floor((world - centre) / scale);
    if (!near(d)) return false;
    *out = static_cast<int>(d);
    return true;
}

bool centreBox(const ViewWindow& v, double x, double y, double r, ScreenBox* box) {
    int dx = 0, dy = 0;
    if (!pixelOffset(x, v.cx, v.scale, &dx) || !pixelOffset(y, v.cy, v.scale, &dy) || !near(r)) return false;
    const int sx = v.ox + dx, sy = v.oy - dy, ri = static_cast<int>(r);
    *box = ScreenBox{sx - ri, sy - ri, sx + ri, sy + ri};
    return true;
}

// The offset on the direction's axis: x for right and left, y for top and bottom.
int& axisOffset(GObject& o, int direction) {
    return direction == SLIDE_RIGHT || direction == SLIDE_LEFT ? o.slideX : o.slideY;
}

// Right and bottom slide toward growing pixels.
bool towardGrowing(int direction) { return direction == SLIDE_RIGHT || direction == SLIDE_BOTTOM; }

// Whether an offset has passed target on its way in the direction of travel
// (sign +1 toward growing pixels, -1 toward shrinking ones).
bool passed(int offset, int target, int sign) { return sign > 0 ? offset > target : offset < target; }

bool appearTick(GObject& o, const EffectMove& e) {
    if (e.direction == SLIDE_FADE) {
        if (e.emphasis && o.fade <= 0) {
            o.fade = 0;
            return PulseTick(o);
        }
        o.fade -= 1;
        if (o.fade > 0) return false;
        o.fade = 0;
        return !e.emphasis;
    }
    int& off = axisOffset(o, e.direction);
    // The offset runs toward 0 from the edge's side.
    const int sign = towardGrowing(e.direction) ? -1 : 1;
    if (e.emphasis && !passed(off, 0, -sign)) {
        off = 0;
        return PulseTick(o);
    }
    off -= o.slideSpeed;
    if (!passed(off, 0, sign)) return false;
    off = 0;
    return !e.emphasis;
}

bool disappearTick(GObject& o, const EffectMove& e, int distance) {
    if (e.direction == SLIDE_FADE) {
        if (e.emphasis && o.fade <= 0) {
            if (PulseTick(o)) o.fade = 1;
            return false;
        }
        o.fade += 1;
        if (o.fade <= 4) return false;
        o.fade = 5;
        return true;
    }
    int& off = axisOffset(o, e.direction);
    const int sign = towardGrowing(e.direction) ? 1 : -1;
    if (e.emphasis && !passed(off, 0, sign)) {
        if (PulseTick(o)) off = o.slideSpeed;
        return false;
    }
    off += o.slideSpeed;
    if (!passed(off, distance, sign)) return false;
    off = distance;
    return true;
}

}  // namespace

bool PointBox(const ViewWindow& v, double x, double y, ScreenBox* box) { return centreBox(v, x, y, 0, box); }

bool CircleBox(const ViewWindow& v, double cx, double cy, double r2, ScreenBox* box) {
    if (!(r2 >= 0)) return false;
    return centreBox(v, cx, cy, std::floor(std::sqrt(r2) / v.scale), box);
}

bool LineBox(double x1, double y1, double x2, double y2, ScreenBox* box) {
    if (!near(x1) || !near(y1) || !near(x2) || !near(y2)) return false;
    *box = ScreenBox{static_cast<int>(std::floor(std::fmin(x1, x2))), static_cast<int>(std::floor(std::fmin(y1, y2))),
                     static_cast<int>(std::floor(std::fmax(x1, x2))), static_cast<int>(std::floor(std::fmax(y1, y2)))};
    return true;
}

bool TextBox(double x, double y, int w, int h, ScreenBox* box) {
    if (!near(x) || !near(y) || !near(w) || !near(h)) return false;
    const int left = static_cast<int>(std::floor(x)), top = static_cast<int>(std::floor(y));
    *box = ScreenBox{left, top, left + w, top + h};
    return true;
}

bool AngleBox(const ViewWindow& v, double vx, double vy, int r, ScreenBox* box) { return centreBox(v, vx, vy, r, box); }

int SlideDistance(const ScreenBox& b, int direction, const PixelRect& v) {
    switch (direction) {
        case SLIDE_RIGHT: return (v.left + v.width - 1) - b.left + 30;
        case SLIDE_LEFT: return v.left - b.right - 30;
        case SLIDE_TOP: return v.top - b.bottom - 30;
        case SLIDE_BOTTOM: return (v.top + v.height - 1) - b.top + 30;
        default: return 0;
    }
}

int SlideSpeed(int distance, int direction) {
    const int speed = distance / 10;
    // A tenth that is 0, or points away from the edge (a box already well
    // beyond it), would never bring the slide to its end.
    if (towardGrowing(direction)) return speed > 0 ? speed : 1;
    return speed < 0 ? speed : -1;
}

bool PlayableDirection(int direction) { return direction >= SLIDE_FADE && direction <= SLIDE_BOTTOM; }

void PrepareTarget(GObject& o, const EffectMove& e, int distance) {
    o.emphScale = 1.0;
    o.emphStep = 0.2;
    o.fade = 0;
    o.slideX = o.slideY = 0;
    if (e.direction == SLIDE_FADE) {
        if (!e.disappear) o.fade = 4;
        return;
    }
    o.slideSpeed = SlideSpeed(distance, e.direction);
    if (!e.disappear) axisOffset(o, e.direction) = distance;
}

bool EffectTick(GObject& o, const EffectMove& e, int distance) {
    if (!PlayableDirection(e.direction)) return true;
    return e.disappear ? disappearTick(o, e, distance) : appearTick(o, e);
}

bool PulseTick(GObject& o) {
    o.emphScale += o.emphStep;
    if (o.emphScale >= 2.0) o.emphStep = -o.emphStep;
    if (o.emphScale <= 1.0 && o.emphStep < 0) {
        o.emphScale = 1.0;
        return true;
    }
    return false;
}

void RestoreTarget(GObject& o) {
    o.slideX = o.slideY = 0;
    o.fade = 0;
    o.emphScale = 1.0;
    o.emphStep = 0.2;
}
