/*
 * Intersects lines and circles, projects points onto circles, mirrors them in lines and tests
 * incidence within a tolerance. The circle-circle Meet only refines the position passed in, by
 * repeated calls to the real Proj2Circle.
 */
#include "model/Meet.h"

#include <cmath>

#include "model/MyCanvas.h"

// Lines (1, 0, -1) and (0, 1, -2), x = 1 and y = 2, give (1, 2, 1).
GPoint Meet(GLine* l1, GLine* l2) {
    return GPoint(l1->b * l2->c - l1->c * l2->b, l1->c * l2->a - l1->a * l2->c, l1->a * l2->b - l1->b * l2->a);
}

void Meet_CL(CComplex a, CComplex b, CComplex c, CComplex cx, CComplex cy, CComplex r2, CComplex* s1,
             CComplex* s2) {
    LineCircleRoots(a, b, c, cx, cy, r2, s1, s2);
}

void Proj2Circle(GCircle* c, double* x, double* y) {
    double cx, cy, r2;
    if (!c->realp(&cx, &cy, &r2)) {
        *x = c->cx.re + std::sqrt(c->r2.re);
        *y = c->cy.re;
        return;
    }
    // A circle with an imaginary radius can pass as real; it has no point to
    // move to, and a square root of it would leave the position undefined.
    if (r2 < 0.0) return;
    double dx = *x - cx, dy = *y - cy;
    double d = std::sqrt(dx * dx + dy * dy);
    if (d == 0.0) {
        *x = cx + std::sqrt(r2);
        *y = cy;
        return;
    }
    double k = std::sqrt(r2) / d;
    *x = cx + dx * k;
    *y = cy + dy * k;
}

void Meet(GCircle* c1, GCircle* c2, double* x, double* y) {
    // The starting position decides which common point is approached.
    for (int pass = 0; pass < 3; pass++) {
        Proj2Circle(c1, x, y);
        Proj2Circle(c2, x, y);
    }
}

void Proj2Circle(GCircle* c, CComplex* x, CComplex* y) {
    CComplex dx = *x - c->cx, dy = *y - c->cy;
    CComplex d = sqrtC(dx * dx + dy * dy);
    // Complex offsets can cancel without being zero: dx = 1, dy = i gives d = 0, which must not
    // divide.
    if (d.re == 0.0 && d.im == 0.0) {
        *x = c->cx + sqrtC(c->r2);
        *y = c->cy;
        return;
    }
    CComplex k = sqrtC(c->r2) / d;
    *x = c->cx + dx * k;
    *y = c->cy + dy * k;
}

void Proj2Line(GLine* l, CComplex* x, CComplex* y) {
    const CComplex two(2, 0);
    CComplex aa = l->a * l->a, bb = l->b * l->b, ab = l->a * l->b;
    CComplex n = aa + bb;
    // Both results need the old coordinates, so they are copied before *x changes.
    CComplex ox = *x, oy = *y;
    *x = ((bb - aa) * ox - two * ab * oy - two * l->a * l->c) / n;
    *y = ((aa - bb) * oy - two * ab * ox - two * l->b * l->c) / n;
}

bool MyCanvas::incident(GLine* l, GPoint* p) {
    CComplex v = l->a * p->x + l->b * p->y + l->c * p->z;
    // Dividing by the squared normal makes the test independent of the coefficients' scale.
    return norm2(v) / (l->a.re * l->a.re + l->b.re * l->b.re) < 0.04;
}

bool MyCanvas::incident(GCircle* c, GPoint* p) {
    CComplex dx = c->cx - p->x, dy = c->cy - p->y;
    // Compares squared lengths, so the accepted band narrows as the radius grows.
    return norm2(dx * dx + dy * dy - c->r2) < 0.09;
}
