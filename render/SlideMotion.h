#pragma once

// How a slide-show effect moves its target, as plain numbers: the target's
// box on the screen, the distance that carries the box past an edge, and one
// tick of an effect over the object's fade, offsets and emphasis. The canvas
// (render/SlideShow.cpp) finds the target and its box and calls these.

#include "model/ViewTransform.h"

class GObject;

// Where an effect enters or leaves: fading in place, or sliding past an edge.
enum { SLIDE_FADE = 0, SLIDE_RIGHT = 1, SLIDE_LEFT = 2, SLIDE_TOP = 3, SLIDE_BOTTOM = 4 };

// A box in canvas pixels, edges included.
struct ScreenBox {
    int left = 0, top = 0, right = 0, bottom = 0;
};

// The view rectangle in pixels.
struct PixelRect {
    int left = 0, top = 0, width = 0, height = 0;
};

// Boxes of the target kinds. Each is false when the box lies so far off that
// pixel arithmetic would overflow (or is no number): such a target cannot play.
bool PointBox(const ViewWindow& v, double x, double y, ScreenBox* box);
// r2 is the squared radius in world units.
bool CircleBox(const ViewWindow& v, double cx, double cy, double r2, ScreenBox* box);
// From the ends of a line as drawn, in pixels.
bool LineBox(double x1, double y1, double x2, double y2, ScreenBox* box);
// A text at (x, y) whose lines measure w x h pixels.
bool TextBox(double x, double y, int w, int h, ScreenBox* box);
// An angle mark with its vertex at (vx, vy) and radius r pixels.
bool AngleBox(const ViewWindow& v, double vx, double vy, int r, ScreenBox* box);

// Signed pixels that put the whole box 30 pixels beyond the direction's edge
// of the view; 0 for fading.
int SlideDistance(const ScreenBox& box, int direction, const PixelRect& view);
// Pixels a tick: a tenth of the distance, truncated, but at least one toward
// the direction's edge, so every slide comes to its end.
int SlideSpeed(int distance, int direction);

// One effect's settings as the show reads them.
struct EffectMove {
    int direction = SLIDE_FADE;
    bool emphasis = false;
    bool disappear = false;
};

// Whether the show can play an effect of this direction at all.
bool PlayableDirection(int direction);
// The target's state before its effect: an appearing object unseen or beyond
// its edge, a disappearing one in place; full size in every case.
void PrepareTarget(GObject& o, const EffectMove& e, int distance);
// One tick of the effect; distance is the direction's distance taken anew.
// True when the effect has completed.
bool EffectTick(GObject& o, const EffectMove& e, int distance);
// One tick of the emphasis pulse; true when it has ended (scale back at 1.0).
bool PulseTick(GObject& o);
// Shown plainly: in place, unfaded, at its size.
void RestoreTarget(GObject& o);
