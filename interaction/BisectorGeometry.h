#pragma once

// Which of the two bisectors of two crossing lines the bisector tool makes:
// the one running through the angle its two clicks lie in.

// The direction from the crossing (mx, my) into the angle of the clicks c1
// and c2: the sum of the unit vectors toward them. A click on the crossing
// itself points nowhere and adds nothing.
void BisectorDirection(double mx, double my, double c1x, double c1y, double c2x, double c2y, double* dx, double* dy);

// Whether the line of normal (a, b) runs across the direction (dx, dy)
// rather than nearly along it: then the other bisector is the one wanted.
// False for a direction of zero length.
bool RunsAcross(double a, double b, double dx, double dy);
