#pragma once

#include "model/Complex.h"
#include "model/GCircle.h"
#include "model/GLine.h"
#include "model/GPoint.h"

// Intersections of lines and circles and projections onto them. Stateless
// straight-line arithmetic; the only values they make are their results.

// The common point of two lines as the cross product of their coefficients,
// not normalised: parallel lines give z = 0, equal lines 0 : 0 : 0.
GPoint Meet(GLine* l1, GLine* l2);

// First coordinates of the two common points of the line a*x + b*y + c = 0 and
// the circle (cx, cy, r2); *s1 takes the + square root. For b = 0 pass the
// roles exchanged, (b, a, c, cy, cx, r2), to get second coordinates instead.
void Meet_CL(CComplex a, CComplex b, CComplex c, CComplex cx, CComplex cy, CComplex r2, CComplex* s1,
             CComplex* s2);

// Moves (x, y) towards a common point of two circles by alternate projections;
// it ends on c2, near (not on) a common point when started near one.
void Meet(GCircle* c1, GCircle* c2, double* x, double* y);

// Moves (x, y) radially onto the circle; the centre goes to the rightmost point.
void Proj2Circle(GCircle* c, double* x, double* y);
void Proj2Circle(GCircle* c, CComplex* x, CComplex* y);

// Despite its name, the mirror image of (x, y) in the line.
void Proj2Line(GLine* l, CComplex* x, CComplex* y);
