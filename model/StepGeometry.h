#pragma once

// Geometry that more than one layer computes for the same step: the
// evaluation, the release that converts a new point, the drag that moves a
// point along its path and the incidence lists must agree on it to the bit,
// or a point jumps when it is let go or grabbed. Written here once.

#include "model/Complex.h"

// Pi for radians: what atan2 and acos give and what sin, cos and the arcs
// on the screen take.
constexpr double kPi = 3.14159265358979323846;

// Pi cut after ten decimals: a step's angle in degrees turns
// into radians with it, and "pi" in an expression is worth it. Documents
// were drawn with it, so a line saved at 90 degrees stays where it was,
// short of square by the difference.
constexpr double kPiToTenPlaces = static_cast<long long>(kPi * 1e10) / 1e10;

// The other root of an intersection with a circle before one is known: far
// from any figure, so the first evaluation follows the root nearest the
// release.
inline constexpr CComplex kNoOtherRoot(999, 999);
