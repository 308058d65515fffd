/*
 * Works out a point's look for one frame without touching a device context. Selection takes
 * precedence over fade and emphasis, both for discs and for picture strips. The sprite counter
 * comes in as an argument and its successor goes back to the caller, so nothing is remembered here
 * between frames.
 */
#include "render/PointGeometry.h"

#include <algorithm>
#include <cmath>

#include "render/MarkPixels.h"

namespace {

bool toPixel(double v, int* out) {
    if (!PixelFits(v)) return false;
    *out = static_cast<int>(v);
    return true;
}

// A radius scaled by the emphasis; the pulse never grows a disc past this.
int scaledRadius(int r, double emphasis) {
    double v = std::floor(r * emphasis);
    // Clamped while still a double, since converting an out-of-range double to int is undefined.
    return static_cast<int>(std::clamp(v, 0.0, 10000.0));
}

}  // namespace

DiscSet PlainDiscs(const PlainLook& look, bool selected, int fade, double emphasis, Rgb fadeTo) {
    DiscSet d;
    if (selected) {
        d.count = 3;
        d.discs[0] = {look.c1, look.r0};
        d.discs[1] = {look.c2, look.r1};
        d.discs[2] = {look.c3, look.r2};
        return d;
    }
    if (fade >= kFadeHidden) return d;
    d.count = 2;
    d.discs[0] = {FadeColour(look.c2, fadeTo, fade), scaledRadius(look.r1, emphasis)};
    d.discs[1] = {FadeColour(look.c3, fadeTo, fade), scaledRadius(look.r2, emphasis)};
    return d;
}

int EmphasisFrame(double emphasis, int selFrames) {
    // Emphasis 1.5 gives floor(2.5), frame 2; a strip of two frames holds it at 1. The inner max
    // keeps the upper bound at 0 for an empty strip, as std::clamp needs ordered bounds.
    double k = std::floor((emphasis - 1.0) / 0.2);
    return static_cast<int>(std::clamp(k, 0.0, std::max(selFrames - 1, 0) * 1.0));
}

SpriteChoice ChooseSprite(bool selected, int spriteFrame, int selFrames, int fadeFrames, int fade, double emphasis) {
    SpriteChoice c;
    if (selected) {
        // A selected point with a frame outside the strip stays at None; it does not fall back to
        // the fade strip.
        if (spriteFrame >= 0 && spriteFrame < selFrames) c = {SpriteChoice::Selection, spriteFrame};
    } else if (emphasis > 1.0) {
        if (selFrames > 0) c = {SpriteChoice::Selection, EmphasisFrame(emphasis, selFrames)};
    } else if (fade >= 0 && fade < kFadeHidden && fade < fadeFrames) {
        c = {SpriteChoice::Fade, fade};
    }
    return c;
}

int NextSpriteFrame(int spriteFrame, int selFrames) {
    int next = spriteFrame + 1;
    return next >= selFrames || next < 0 ? 0 : next;
}

bool LabelPlace(int px, int py, int labelSize, double theta, int* x, int* y) {
    const double reach = static_cast<double>(labelSize) + 10;
    // With px 100, size 20 and theta 0, x is 100 + 30 - 10 = 120. x may already be written when y
    // fails, so use neither on false.
    return toPixel(px + std::floor(std::cos(theta) * reach) - labelSize / 2, x) &&
           toPixel(py - std::floor(std::sin(theta) * reach) - labelSize, y);
}
