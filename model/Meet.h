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

// Meet_CL in any number type N with +, -, *, / and a sqrtC of its own: the
// evaluation also takes it in a real type that computes what the complex
// numbers compute when every imaginary part is zero.
template <class N>
void LineCircleRoots(const N& a, const N& b, const N& c, const N& cx, const N& cy, const N& r2, N* s1, N* s2) {
    // y = -(a*x + c)/b put into the circle gives h*x^2 - 2g*x + o = 0.
    N bb = b * b;
    N h = a * a + bb;
    N g = bb * cx - a * c - a * b * cy;
    N cb = c + b * cy;
    N o = bb * (cx * cx) + cb * cb - bb * r2;
    N w = sqrtC(g * g - h * o);
    *s1 = (g + w) / h;
    *s2 = (g - w) / h;
}

// Moves (x, y) towards a common point of two circles by alternate projections;
// it ends on c2, near (not on) a common point when started near one.
void Meet(GCircle* c1, GCircle* c2, double* x, double* y);

// Moves (x, y) radially onto the circle; the centre goes to the rightmost point.
void Proj2Circle(GCircle* c, double* x, double* y);
void Proj2Circle(GCircle* c, CComplex* x, CComplex* y);

// Despite its name, the mirror image of (x, y) in the line.
void Proj2Line(GLine* l, CComplex* x, CComplex* y);
