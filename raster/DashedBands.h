#pragma once

// A straight band with butt ends, solid or dashed, as cairo's stroker makes
// it: a quad for each dash, its corners on cairo's 1/256 grid, found by the
// same steps in the same order. Filled by ScanConverter they set the pixels
// cairo's own stroke sets without anti-aliasing.

class ScanConverter;
struct RasterTarget;

// Adds to fill, begun for target, the quads of the band from (ax, ay) to
// (bx, by) in the target's user space, width wide, dashes on long and off
// apart (off 0: solid), the first dash starting at a.
// A band whose ends lie beyond half the fixed-point range (its steps along
// would not fit) makes fill decline the set.
void AddDashedBand(ScanConverter& fill, const RasterTarget& target, double ax, double ay, double bx, double by,
                   double width, double on, double off);
