// The two intersections of a circle with a line or with another circle. Each
// step makes one of the two points and must pick, at every evaluation, the
// candidate that continues the branch it followed so far.

#include <cfloat>
#include <cmath>
#include <cstdio>

#include "evaluation/Evaluate.h"
#include "model/GCircle.h"
#include "model/GConst.h"
#include "model/GLine.h"
#include "model/GPoint.h"
#include "model/Meet.h"
#include "model/StepGeometry.h"

namespace {

template <class N>
struct RootsOf {
    N x1, y1, x2, y2;
};
using Roots = RootsOf<CComplex>;

double dist(const CComplex& xa, const CComplex& ya, const CComplex& xb, const CComplex& yb) {
    return norm1(xa - xb) + norm1(ya - yb);
}

// The candidates on the line a*x + b*y + c = 0 and the circle (cx, cy, r2).
template <class N>
void lineCircleRoots(const N& a, const N& b, const N& c, const N& cx, const N& cy, const N& r2, RootsOf<N>* r) {
    const N minusOne(-1.0, 0.0);
    if (b.zerop()) {
        // A vertical line: solve for y, with x the same for both.
        LineCircleRoots(b, a, c, cy, cx, r2, &r->y1, &r->y2);
        r->x1 = r->x2 = (minusOne * c) / a;
    } else {
        LineCircleRoots(a, b, c, cx, cy, r2, &r->x1, &r->x2);
        r->y1 = (minusOne * (a * r->x1 + c)) / b;
        r->y2 = (minusOne * (a * r->x2 + c)) / b;
    }
}

// A real number that the operations above take as the complex numbers take
// a number whose imaginary part is zero: the same operations on the real
// parts, a quotient u / v as u * v / (v * v), the root of a positive number
// as sqrtC takes it. The real parts come out the same to the bit while every
// step stays in range and every root is of a positive number; ok says
// whether they did.
struct RealPart {
    double v = 0.0;
    bool ok = true;
    RealPart() = default;
    // As a complex number is made: the imaginary part is zero here.
    RealPart(double re, double) : v(re) {}
    RealPart(double re, bool inRange) : v(re), ok(inRange) {}
    bool zerop() const { return -CCPXepsilon < v && v < CCPXepsilon; }
};

RealPart operator+(const RealPart& a, const RealPart& b) { return {a.v + b.v, a.ok && b.ok}; }
RealPart operator-(const RealPart& a, const RealPart& b) { return {a.v - b.v, a.ok && b.ok}; }
RealPart operator*(const RealPart& a, const RealPart& b) { return {a.v * b.v, a.ok && b.ok}; }
RealPart operator/(const RealPart& u, const RealPart& v) {
    if (v.v == 0.0) return {0.0, u.ok && v.ok};
    double n = u.v * v.v, d = v.v * v.v;
    return {n / d, u.ok && v.ok && std::fabs(n) <= DBL_MAX && d >= DBL_MIN && d <= DBL_MAX};
}
RealPart sqrtC(const RealPart& z) {
    return {std::sqrt(std::sqrt(z.v * z.v)), z.ok && z.v > 0.0 && z.v <= DBL_MAX};
}

// The candidates in real arithmetic when the line and the circle lie in the
// real plane and meet in two points, which is most of a drag and much
// faster. The imaginary parts are +0 here, where the complex form may leave
// some -0. False, with nothing written, for anything else (an imaginary
// part, no two common points, a step out of range, a zero coordinate),
// which the complex form handles.
bool realLineCircleRoots(const CComplex& a, const CComplex& b, const CComplex& c, const CComplex& cx,
                         const CComplex& cy, const CComplex& r2, Roots* r) {
    if (a.im != 0.0 || b.im != 0.0 || c.im != 0.0 || cx.im != 0.0 || cy.im != 0.0 || r2.im != 0.0) return false;
    auto real = [](const CComplex& z) { return RealPart(z.re, 0.0); };
    RootsOf<RealPart> q;
    lineCircleRoots(real(a), real(b), real(c), real(cx), real(cy), real(r2), &q);
    if (!(q.x1.ok && q.x2.ok && q.y1.ok && q.y2.ok)) return false;
    // A zero could come out with the other sign, and a zero is the one value
    // whose sign the rest of the evaluation may read.
    if (q.x1.v == 0.0 || q.x2.v == 0.0 || q.y1.v == 0.0 || q.y2.v == 0.0) return false;
    r->x1 = CComplex(q.x1.v, 0.0);
    r->y1 = CComplex(q.y1.v, 0.0);
    r->x2 = CComplex(q.x2.v, 0.0);
    r->y2 = CComplex(q.y2.v, 0.0);
    return true;
}

void pushApart(Roots* r) {
    const CComplex d(0.001, 0);
    r->x1 += d;
    r->y1 += d;
    r->x2 -= d;
    r->y2 -= d;
}

// True when the step takes root 1. The prediction from the dragged point's
// motion takes part for two circles only.
bool chooseRoot1(const GConst& s, const Roots& r, bool predict) {
    // Partner: the candidate farther from the other point of the pair.
    if (s.PInput1) {
        CComplex px = s.PInput1->xz(), py = s.PInput1->yz();
        double d1 = dist(r.x1, r.y1, px, py);
        double d2 = dist(r.x2, r.y2, px, py);
        return !(d2 > d1);
    }

    bool rootReal = r.x1.realp();
    bool historyReal = s.Param1.realp();
    if (rootReal && !historyReal) {
        // The objects meet again.
        return (r.x1.re - r.x2.re) * s.Param1.im < 0;
    }
    if (!rootReal && historyReal) {
        // The objects have just stopped meeting.
        return r.x1.im * (s.Param1.re - s.Param3.re) > 0;
    }

    if (predict && (moved_point_a11 != 0.0 || moved_point_a12 != 0.0)) {
        // Where the motion of the dragged point carries this point next.
        const GPoint& p = *s.POutput;
        CComplex px(p.dx * moved_point_a11 + p.dy * moved_point_a12 + p.x0, 0);
        CComplex py(p.dx * moved_point_a21 + p.dy * moved_point_a22 + p.y0, 0);
        double p1 = dist(r.x1, r.y1, px, py);
        double p2 = dist(r.x2, r.y2, px, py);
        if (0.5 * p2 > p1) return true;
        if (0.5 * p1 > p2) return false;
    }

    // Voting on the last choice H and the other candidate O.
    bool noOther = s.Param3 == kNoOtherRoot;
    double d1 = dist(r.x1, r.y1, s.Param1, s.Param2);
    double d2 = dist(r.x2, r.y2, s.Param1, s.Param2);
    double e1 = noOther ? 0.0 : dist(r.x1, r.y1, s.Param3, s.Param4);
    double e2 = s.Param4 == kNoOtherRoot ? 0.0 : dist(r.x2, r.y2, s.Param3, s.Param4);
    int vote1 = d1 > d2 ? 2 : 1;
    int vote2 = e1 > e2 ? 2 : 1;
    if (vote1 != vote2 || noOther) return d1 + e2 < d2 + e1;
    return false;
}

void store(GConst* s, const Roots& r, bool root1) {
    const CComplex& xc = root1 ? r.x1 : r.x2;
    const CComplex& yc = root1 ? r.y1 : r.y2;
    const CComplex& xo = root1 ? r.x2 : r.x1;
    const CComplex& yo = root1 ? r.y2 : r.y1;
    s->POutput->x = xc;
    s->POutput->y = yc;
    // Also after the partner rule: a point sent to infinity by concentric
    // circles must come back once they part.
    s->POutput->z = CComplex(1, 0);
    s->Param1 = xc;
    s->Param2 = yc;
    s->Param3 = xo;
    s->Param4 = yo;
}

}  // namespace

int GConst::Evaluate_MeetCL() {
    if (!LInput1 || !CInput1 || !POutput) return 1;
    Roots r;
    const GLine& l = *LInput1;
    const GCircle& k = *CInput1;
    if (!realLineCircleRoots(l.a, l.b, l.c, k.cx, k.cy, k.r2, &r))
        lineCircleRoots(l.a, l.b, l.c, k.cx, k.cy, k.r2, &r);
    if (norm2(r.x1 - r.x2) + norm2(r.y1 - r.y2) < 1e-07) pushApart(&r);
    store(this, r, chooseRoot1(*this, r, false));
    return 0;
}

int GConst::Evaluate_MeetCC() {
    if (!CInput1 || !CInput2 || !POutput) return 1;
    const GCircle& c1 = *CInput1;
    const GCircle& c2 = *CInput2;
    // The radical axis of the two circles.
    CComplex two(2, 0);
    CComplex a = two * (c1.cx - c2.cx);
    CComplex b = two * (c1.cy - c2.cy);
    CComplex c = c1.r2 - c2.r2 - c1.cx * c1.cx - c1.cy * c1.cy + c2.cx * c2.cx + c2.cy * c2.cy;
    if (a.zerop() && b.zerop()) {
        // Concentric: the point goes to infinity, the history waits.
        POutput->x = CComplex(1, 0);
        POutput->y = CComplex(1, 0);
        POutput->z = CComplex(0, 0);
        return 1;
    }
    Roots r;
    lineCircleRoots(a, b, c, c1.cx, c1.cy, c1.r2, &r);
    if (norm1(r.x1 - r.x2) + norm1(r.y1 - r.y2) < 1e-05) {
        std::puts("juukon");
        pushApart(&r);
    }
    store(this, r, chooseRoot1(*this, r, true));
    return 0;
}
