#pragma once

// A straight band with butt ends, solid or dashed, as cairo's stroker makes
// it: a quad for each dash, its corners on cairo's 1/256 grid, found by the
// same steps in the same order. Filled by MonoFill they set the pixels
// cairo's own stroke sets without smoothing, at a fraction of the cost.

class MonoFill;
struct RasterTarget;

// Adds to fill, begun for target, the quads of the band from (ax, ay) to
// (bx, by) in the target's user space, width wide, dashes on long and off
// apart (off 0: solid), the first dash starting at a.
void AddDashedBand(MonoFill& fill, const RasterTarget& target, double ax, double ay, double bx, double by, double width,
                   double on, double off);
