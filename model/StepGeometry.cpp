/*
 * Works out the directions of angles and bisectors, and from a step's inputs the path on which the
 * points of its line lie. LinePathOf looks up the step's row and calls the path function named
 * there, which fills in an origin, a direction and sometimes a rule; ParamOnPath then turns a
 * place into a parameter by that rule. ParamOnLine runs the two in turn. A false result means
 * there is no usable parameter.
 */
#include "model/StepGeometry.h"

#include <cmath>

#include "model/GAngle.h"
#include "model/GCircle.h"
#include "model/GConst.h"
#include "model/GLine.h"
#include "model/GPoint.h"
#include "model/StepTypes.h"

// A at (3, 4) with B at the origin is 5 away and gives the ray end (0.6, 0.8).
AngleRays UnitRays(double ax, double ay, double bx, double by, double cx, double cy) {
    double d1 = std::hypot(ax - bx, ay - by), d3 = std::hypot(cx - bx, cy - by);
    // The two replacement rays differ, so three points in one place still make a right angle with
    // a bisector. The distance becomes 1 to match the replacement in the division below.
    if (d1 < 0.0001) {
        ax = bx + 1;
        ay = by;
        d1 = 1;
    }
    if (d3 < 0.0001) {
        cx = bx;
        cy = by + 1;
        d3 = 1;
    }
    return {bx, by, bx + (ax - bx) / d1, by + (ay - by) / d1, bx + (cx - bx) / d3, by + (cy - by) / d3};
}

bool AngleBisectorDirection(const AngleRays& r, double* ux, double* uy) {
    double ex = (r.ax + r.cx) * 0.5 - r.bx, ey = (r.ay + r.cy) * 0.5 - r.by;
    // Rays to (1, 0) and (-1, 0) from the origin have their middle on the vertex; the branch gives
    // (0, -2), which becomes (0, -1).
    if (ex == 0.0 && ey == 0.0) {
        // A straight angle: the bisector is the perpendicular at the vertex.
        ex = r.ay - r.cy;
        ey = r.cx - r.ax;
    }
    const double len = std::hypot(ex, ey);
    *ux = ex / len;
    *uy = ey / len;
    return len > 0.0 && std::isfinite(len);
}

// Each line is weighted by the length of the other's normal, so both count equally however their
// coefficients are scaled. For y = 0 and x = 0 with unit normals, side 1 gives x + y = 0 and side
// -1 the line square to it. c may be null when only the direction is wanted.
void LinesBisector(const GLine& l1, const GLine& l2, const CComplex& side, CComplex* a, CComplex* b,
                   CComplex* c) {
    CComplex n1 = sqrtC(l1.a * l1.a + l1.b * l1.b);
    CComplex n2 = sqrtC(l2.a * l2.a + l2.b * l2.b);
    CComplex sn1 = side * n1;
    *a = n2 * l1.a + sn1 * l2.a;
    *b = n2 * l1.b + sn1 * l2.b;
    if (c) *c = n2 * l1.c + sn1 * l2.c;
}

// An angle of 0 gives (b, -a) itself, a quarter turn gives about (a, b), the normal.
void TurnedDirection(const GLine& l, double theta, CComplex* dx, CComplex* dy) {
    const CComplex cs(std::cos(theta), 0), sn(std::sin(theta), 0);
    *dx = l.b * cs + l.a * sn;
    *dy = l.b * sn - l.a * cs;
}

namespace {

// A path through the point p.
void through(const GPoint& p, CComplex dx, CComplex dy, LinePath* path) {
    // The rule is left as it is; LinePathOf has set it to Along beforehand.
    path->ox = p.xz();
    path->oy = p.yz();
    path->dx = dx;
    path->dy = dy;
}

// A line at an angle to L1 through P1, the angle in radians.
bool atAngle(const GConst& s, double theta, LinePath* path) {
    CComplex dx, dy;
    TurnedDirection(*s.LInput1, theta, &dx, &dy);
    through(*s.PInput1, dx, dy, path);
    return true;
}

}  // namespace

// The direction is not brought to unit length, so the parameter is 0 at the first point and 1 at
// the second.
bool PathThroughTwoPoints(const GConst& s, const GLine*, LinePath* path) {
    const GPoint *p = s.PInput1, *q = s.PInput2;
    if (!p || !q) return false;
    through(*p, q->xz() - p->xz(), q->yz() - p->yz(), path);
    return true;
}

// The direction is (-b, a), opposite to the one TurnedDirection starts from; turning it round
// would change the sign of every parameter on the line.
bool PathParallel(const GConst& s, const GLine*, LinePath* path) {
    if (!s.PInput1 || !s.LInput1) return false;
    through(*s.PInput1, CComplex() - s.LInput1->b, s.LInput1->a, path);
    return true;
}

bool PathPerpendicular(const GConst& s, const GLine*, LinePath* path) {
    if (!s.PInput1 || !s.LInput1) return false;
    through(*s.PInput1, s.LInput1->a, s.LInput1->b, path);
    return true;
}

bool PathTwoLineBisector(const GConst& s, const GLine*, LinePath* path) {
    if (!s.LInput1 || !s.LInput2) return false;
    const GLine& l = *s.LInput1;
    const GLine& m = *s.LInput2;
    CComplex a, b;
    LinesBisector(l, m, s.Param1, &a, &b, nullptr);
    // Zero for parallel lines, which have no vertex to measure from.
    const CComplex den = l.a * m.b - l.b * m.a;
    if (den.re == 0.0 && den.im == 0.0) {
        path->rule = LinePath::AtZero;
        return true;
    }
    // The unit direction and the vertex, as the evaluation places the point.
    const CComplex q = sqrtC(a * a + b * b);
    // The lines y = 0 and x - 2 = 0, as (0, 1, 0) and (1, 0, -2), give den = -1 and the vertex (2,
    // 0).
    path->ox = (l.b * m.c - l.c * m.b) / den;
    path->oy = (l.c * m.a - l.a * m.c) / den;
    path->dx = b / q;
    path->dy = CComplex() - a / q;
    return true;
}

bool PathThreePointBisector(const GConst& s, const GLine*, LinePath* path) {
    if (!s.PInput1 || !s.PInput2 || !s.PInput3) return false;
    const GPoint &A = *s.PInput1, &B = *s.PInput2, &C = *s.PInput3;
    const AngleRays r = UnitRays(A.xz().re, A.yz().re, B.xz().re, B.yz().re, C.xz().re, C.yz().re);
    double ux, uy;
    // The result is not needed here: a direction that is not a number makes ParamOnPath return
    // false.
    AngleBisectorDirection(r, &ux, &uy);
    path->rule = LinePath::Height;
    path->ox = CComplex(r.bx, 0);
    path->oy = CComplex(r.by, 0);
    path->dx = CComplex(ux, 0);
    path->dy = CComplex(uy, 0);
    return true;
}

bool PathCircleTangent(const GConst& s, const GLine*, LinePath* path) {
    // The radius to the point turned a quarter.
    const GPoint* p = s.PInput1;
    if (!p || !s.CInput1) return false;
    through(*p, s.CInput1->cy - p->yz(), p->xz() - s.CInput1->cx, path);
    return true;
}

bool PathCurveTangent(const GConst& s, const GLine* line, LinePath* path) {
    if (!s.PInput1 || !line) return false;
    through(*s.PInput1, line->b, CComplex() - line->a, path);
    return true;
}

bool PathAtAngle(const GConst& s, const GLine*, LinePath* path) {
    if (!s.PInput1 || !s.LInput1 || !s.AngleInput1) return false;
    return atAngle(s, s.AngleInput1->value.re, path);
}

bool PathAtDegrees(const GConst& s, const GLine*, LinePath* path) {
    if (!s.PInput1 || !s.LInput1) return false;
    return atAngle(s, StepRadians(s.Param1.re), path);
}

bool LinePathOf(const GConst& s, const GLine* line, LinePath* path) {
    *path = LinePath();
    // An unknown type gives null, as may the second lookup, so kind is tested after both.
    const StepType* kind = FindStepType(s.Type);
    // A point's step holds the inputs of its line's.
    if (kind && kind->moves == Moves::OnLine) kind = FindStepType(kind->line);
    return kind && kind->path && kind->path(s, line, path);
}

bool ParamOnPath(const LinePath& path, const CComplex& x, const CComplex& y, CComplex* t) {
    switch (path.rule) {
        case LinePath::AtZero:
            *t = CComplex();
            return true;
        case LinePath::Height: {
            // From the origin along (0.6, 0.8), the place (9, 4) gives 4 / 0.8 = 5 whatever its x.
            const double v = path.dy.re != 0.0 ? (y.re - path.oy.re) / path.dy.re : (x.re - path.ox.re) / path.dx.re;
            *t = CComplex(v, 0);
            return std::isfinite(v);
        }
        case LinePath::Along:
            break;
    }
    // The foot of the perpendicular: from the origin along (2, 0), the place (3, 7) gives 6 / 4 =
    // 1.5. The squares are complex, without conjugates, so a direction such as (1, i) also sums to
    // zero and is refused.
    const CComplex n = path.dx * path.dx + path.dy * path.dy;
    if (n.re == 0.0 && n.im == 0.0) return false;
    *t = ((x - path.ox) * path.dx + (y - path.oy) * path.dy) / n;
    return std::isfinite(t->re) && std::isfinite(t->im);
}

bool ParamOnLine(const GConst& s, const GLine* line, const CComplex& x, const CComplex& y, CComplex* t) {
    LinePath path;
    return LinePathOf(s, line, &path) && ParamOnPath(path, x, y, t);
}

// Returns a reference into the step, so assigning to it changes the step. An unknown type falls
// back to the first parameter.
CComplex& LineParamSlot(GConst& s) {
    const StepType* kind = FindStepType(s.Type);
    return kind && kind->lineParam == 2 ? s.Param2 : s.Param1;
}
