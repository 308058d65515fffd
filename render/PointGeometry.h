#pragma once

// How a point looks in one frame, as plain numbers: which discs a plain
// style draws, which frame of which strip a picture style shows,
// and where its name goes. The point painter (render/Points.cpp) only turns
// these answers into drawing calls.

#include "render/Fade.h"

// A plain style: outer, middle and inner disc colours and radii.
struct PlainLook {
    Rgb c1, c2, c3;
    int r0 = 0, r1 = 0, r2 = 0;
};

struct Disc {
    Rgb colour;
    int radius = 0;
};
// The discs to draw, outermost first: three at full colour for a selected
// point, else two, faded toward fadeTo and scaled by the emphasis; none for
// an unselected point at fade level 4 or more.
struct DiscSet {
    int count = 0;
    Disc discs[3];
};
DiscSet PlainDiscs(const PlainLook& look, bool selected, int fade, double emphasis, Rgb fadeTo);

// Which frame of which strip a picture point shows this frame.
struct SpriteChoice {
    enum Strip { None, Fade, Selection };
    Strip strip = None;
    int frame = 0;
};
// selFrames and fadeFrames are the frame counts of the two strips. A frame
// past the end of its strip shows nothing.
SpriteChoice ChooseSprite(bool selected, int spriteFrame, int selFrames, int fadeFrames, int fade, double emphasis);
// The pulse frame of an emphasis above 1.0: one frame for every 0.2, held
// at the strip's last frame.
int EmphasisFrame(double emphasis, int selFrames);
// The sprite frame a selected picture point shows next; it wraps to 0 at the
// frame count, also when a smaller strip was loaded since it was set.
int NextSpriteFrame(int spriteFrame, int selFrames);

// Top-left corner of a point's name for label size L at angle theta
// (radians): (px + floor(cos theta * (L + 10)) - L / 2,
//             py - floor(sin theta * (L + 10)) - L). False when out of int range.
bool LabelPlace(int px, int py, int labelSize, double theta, int* x, int* y);
