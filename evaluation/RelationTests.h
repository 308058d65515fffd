#pragma once

// The relations between two objects at their present coordinates. A global
// test asks its entry at every move; the checks after each new object ask it
// first of every object of the sheet, where nearly all fail, so these are
// inline for them.

#include <cmath>

#include "model/GCircle.h"
#include "model/GLine.h"
#include "model/GPoint.h"

namespace relation {

const double kCoincide = 0.99999;
const double kCircleCoincide = 1e-05;
const double kOnLine = 1e-05;
const double kBandLow = 0.99999, kBandHigh = 1.00001;
const double kTouchLow = 0.9999, kTouchHigh = 1.0001;

// Norms this far from 1 could overflow or underflow the quick test below.
const double kNormLow = 1e-100, kNormHigh = 1e100;
// Far enough below kCoincide that rounding cannot carry a pair across it.
const double kSurelyApart = 0.9999;

// The squared cosine test on the Hermitian product h of two vectors and
// their squared norms (evaluation/Relations.cpp).
bool ParallelByCosine(CComplex h, double nu2, double nv2);

// Squared cosine of the angle between two complex 3-vectors, near 1.
inline bool ParallelVectors(const CComplex& u0, const CComplex& u1, const CComplex& u2, const CComplex& v0,
                            const CComplex& v1, const CComplex& v2) {
    CComplex h = u0 * conjugate(v0) + u1 * conjugate(v1) + u2 * conjugate(v2);
    double nu2 = norm2(u0) + norm2(u1) + norm2(u2);
    double nv2 = norm2(v0) + norm2(v1) + norm2(v2);
    // Nearly every pair a check meets is far from parallel: told without the
    // roots and the division.
    if (kNormLow < nu2 && nu2 < kNormHigh && kNormLow < nv2 && nv2 < kNormHigh && norm2(h) < kSurelyApart * nu2 * nv2)
        return false;
    return ParallelByCosine(h, nu2, nv2);
}

inline bool InBand(double v, double low, double high) { return low <= v && v <= high; }

inline bool PointsCoincide(const GPoint* p, const GPoint* q) {
    if (p == q) return false;
    return ParallelVectors(p->x, p->y, p->z, q->x, q->y, q->z);
}

inline bool LinesCoincide(const GLine* l, const GLine* m) {
    if (l == m) return false;
    return ParallelVectors(l->a, l->b, l->c, m->a, m->b, m->c);
}

inline bool CirclesCoincide(const GCircle* c, const GCircle* d) {
    if (c == d) return false;
    return norm2(c->cx - d->cx) + norm2(c->cy - d->cy) + norm2(c->r2 - d->r2) < kCircleCoincide;
}

inline bool OnLine(const GLine* l, const GPoint* p) {
    CComplex v = l->a * p->x + l->b * p->y + l->c * p->z;
    double n = l->a.re * l->a.re + l->b.re * l->b.re;
    return (v.re * v.re + v.im * v.im) / n < kOnLine;
}

inline bool OnCircle(const GCircle* c, const GPoint* p) {
    double d2 = norm2(c->cx - p->xz()) + norm2(c->cy - p->yz());
    return InBand(d2, kBandLow * c->r2.re, kBandHigh * c->r2.re);
}

inline bool TouchesLine(const GCircle* c, const GLine* l) {
    double s = (l->a * c->cx + l->b * c->cy + l->c).re;
    double n = (l->a * l->a + l->b * l->b).re;
    return InBand(s * s / n, kBandLow * c->r2.re, kBandHigh * c->r2.re);
}

inline bool TouchesCircle(const GCircle* c, const GCircle* d) {
    double r1 = std::sqrt(c->r2.re), r2 = std::sqrt(d->r2.re);
    CComplex dx = c->cx - d->cx, dy = c->cy - d->cy;
    double dist = std::sqrt((dx * dx + dy * dy).re);
    return InBand(r1 + r2, kTouchLow * dist, kTouchHigh * dist) || InBand(r2 + dist, kTouchLow * r1, kTouchHigh * r1) ||
           InBand(r1 + dist, kTouchLow * r2, kTouchHigh * r2);
}

// What each global test demands at every move: incidences and tangencies
// count between shown objects only.
inline bool PointEntry(const GPoint* p, const GPoint* q) { return p != q && PointsCoincide(p, q); }
inline bool LineEntry(const GLine* l, const GLine* m) { return l != m && LinesCoincide(l, m); }
inline bool CircleEntry(const GCircle* c, const GCircle* d) { return c != d && CirclesCoincide(c, d); }
inline bool OnLineEntry(const GLine* l, const GPoint* p) { return !l->invisible && !p->invisible && OnLine(l, p); }
inline bool OnCircleEntry(const GCircle* c, const GPoint* p) {
    return !c->invisible && !p->invisible && OnCircle(c, p);
}
inline bool TouchesLineEntry(const GCircle* c, const GLine* l) {
    return !c->invisible && !l->invisible && TouchesLine(c, l);
}
inline bool TouchesCircleEntry(const GCircle* c, const GCircle* d) {
    return !c->invisible && !d->invisible && TouchesCircle(c, d);
}

// The entries above for one object n against each object of a list, with
// n's part worked out once: the same operations in the same order, so the
// same answers, as long as n is not changed meanwhile.
class VectorsParallelTo {
public:
    VectorsParallelTo(const void* n, const CComplex& v0, const CComplex& v1, const CComplex& v2)
        : n(n), c0(conjugate(v0)), c1(conjugate(v1)), c2(conjugate(v2)), nv2(norm2(v0) + norm2(v1) + norm2(v2)) {}
    // ParallelVectors(u, v of n) for an object e other than n.
    bool Holds(const void* e, const CComplex& u0, const CComplex& u1, const CComplex& u2) const {
        if (e == n) return false;
        CComplex h = u0 * c0 + u1 * c1 + u2 * c2;
        double nu2 = norm2(u0) + norm2(u1) + norm2(u2);
        if (kNormLow < nu2 && nu2 < kNormHigh && kNormLow < nv2 && nv2 < kNormHigh &&
            norm2(h) < kSurelyApart * nu2 * nv2)
            return false;
        return ParallelByCosine(h, nu2, nv2);
    }

private:
    const void* n;
    CComplex c0, c1, c2;
    double nv2;
};

// PointEntry(e, n) for every e.
struct PointEntryWith {
    explicit PointEntryWith(const GPoint* n) : parallel(n, n->x, n->y, n->z) {}
    bool operator()(const GPoint* e) const { return parallel.Holds(e, e->x, e->y, e->z); }
    VectorsParallelTo parallel;
};

// LineEntry(e, n) for every e.
struct LineEntryWith {
    explicit LineEntryWith(const GLine* n) : parallel(n, n->a, n->b, n->c) {}
    bool operator()(const GLine* e) const { return parallel.Holds(e, e->a, e->b, e->c); }
    VectorsParallelTo parallel;
};

// CircleEntry(e, n) for every e.
struct CircleEntryWith {
    explicit CircleEntryWith(const GCircle* n) : n(n) {}
    bool operator()(const GCircle* e) const { return CircleEntry(e, n); }
    const GCircle* n;
};

// OnLineEntry(l, p) for every p.
class OnLineEntryWith {
public:
    explicit OnLineEntryWith(const GLine* l)
        : shown(!l->invisible), a(l->a), b(l->b), c(l->c), n(l->a.re * l->a.re + l->b.re * l->b.re) {}
    bool operator()(const GPoint* p) const {
        if (!shown || p->invisible) return false;
        CComplex v = a * p->x + b * p->y + c * p->z;
        return (v.re * v.re + v.im * v.im) / n < kOnLine;
    }

private:
    bool shown;
    CComplex a, b, c;
    double n;
};

// OnLineEntry(l, p) for every l.
class OnLineEntryOf {
public:
    explicit OnLineEntryOf(const GPoint* p) : shown(!p->invisible), x(p->x), y(p->y), z(p->z) {}
    bool operator()(const GLine* l) const {
        if (l->invisible || !shown) return false;
        CComplex v = l->a * x + l->b * y + l->c * z;
        double n = l->a.re * l->a.re + l->b.re * l->b.re;
        return (v.re * v.re + v.im * v.im) / n < kOnLine;
    }

private:
    bool shown;
    CComplex x, y, z;
};

// OnCircleEntry(c, p) for every p.
class OnCircleEntryWith {
public:
    explicit OnCircleEntryWith(const GCircle* c)
        : shown(!c->invisible), cx(c->cx), cy(c->cy), low(kBandLow * c->r2.re), high(kBandHigh * c->r2.re) {}
    bool operator()(const GPoint* p) const {
        if (!shown || p->invisible) return false;
        double d2 = norm2(cx - p->xz()) + norm2(cy - p->yz());
        return InBand(d2, low, high);
    }

private:
    bool shown;
    CComplex cx, cy;
    double low, high;
};

// OnCircleEntry(c, p) for every c.
class OnCircleEntryOf {
public:
    explicit OnCircleEntryOf(const GPoint* p) : shown(!p->invisible), x(p->xz()), y(p->yz()) {}
    bool operator()(const GCircle* c) const {
        if (c->invisible || !shown) return false;
        double d2 = norm2(c->cx - x) + norm2(c->cy - y);
        return InBand(d2, kBandLow * c->r2.re, kBandHigh * c->r2.re);
    }

private:
    bool shown;
    CComplex x, y;
};

}  // namespace relation
