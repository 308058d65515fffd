#include "interaction/DragConstraints.h"

// Every case projects the target onto the point's path and divides by a
// length that degenerate figures make zero (coincident points, a circle of
// radius 0, a direction of length 0); such a drag leaves the point where it
// is rather than store a parameter that is not a number.

#include <algorithm>
#include <cmath>

#include "interaction/HitGeometry.h"
#include "model/GAngle.h"
#include "model/GCircle.h"
#include "model/GConst.h"
#include "model/GLine.h"
#include "model/GParaCurve.h"
#include "model/GPoint.h"
#include "model/MyCanvas.h"
#include "model/PictureFiles.h"
#include "model/StepGeometry.h"

namespace {

struct V {
    double x, y;
};
V operator-(V a, V b) { return {a.x - b.x, a.y - b.y}; }
double dot(V a, V b) { return a.x * b.x + a.y * b.y; }

V at(const GPoint* p) {
    V v{0, 0};
    p->RealXY(&v.x, &v.y);
    return v;
}

DragOutcome moved() { return {DragEffect::Moved, 0.0}; }
DragOutcome fixed() { return {DragEffect::Fixed, 0.0}; }

// Stores v in a parameter only when it is a number.
DragOutcome setParam(CComplex& slot, double v) {
    if (!std::isfinite(v)) return fixed();
    slot = CComplex(v, 0.0);
    return moved();
}

// The parameter s of the point P + s d nearest T.
double along(V T, V P, V d) { return dot(T - P, d) / dot(d, d); }

// Where the angle bisector at B of the rays to A and C runs: its unit
// direction, built as the evaluation builds it.
bool bisectorDirection(V A, V B, V C, V* u) {
    double dA = std::hypot(A.x - B.x, A.y - B.y), dC = std::hypot(C.x - B.x, C.y - B.y);
    V a = dA < 0.0001 ? V{B.x + 1, B.y} : V{B.x + (A.x - B.x) / dA, B.y + (A.y - B.y) / dA};
    V c = dC < 0.0001 ? V{B.x, B.y + 1} : V{B.x + (C.x - B.x) / dC, B.y + (C.y - B.y) / dC};
    V m{(a.x + c.x) / 2 - B.x, (a.y + c.y) / 2 - B.y};
    if (m.x == 0.0 && m.y == 0.0) m = V{a.y - c.y, c.x - a.x};
    const double len = std::hypot(m.x, m.y);
    if (!(len > 0.0)) return false;
    *u = V{m.x / len, m.y / len};
    return true;
}

DragOutcome onLineBisector(GConst& s, V T) {
    const GLine& l = *s.LInput1;
    const GLine& m = *s.LInput2;
    const double a1 = l.a.re, b1 = l.b.re, c1 = l.c.re, a2 = m.a.re, b2 = m.b.re, c2 = m.c.re;
    const double n1 = std::hypot(a1, b1), n2 = std::hypot(a2, b2), sigma = s.Param1.re;
    const V N{n2 * a1 + sigma * n1 * a2, n2 * b1 + sigma * n1 * b2};
    const double len = std::hypot(N.x, N.y);
    const V dir{N.y / len, -N.x / len};
    const double den = a1 * b2 - b1 * a2;
    // Parallel lines have no vertex; the evaluation then stands at the origin.
    if (den == 0.0) return setParam(s.Param2, 0.0);
    const V M{(b1 * c2 - c1 * b2) / den, (c1 * a2 - a1 * c2) / den};
    return setParam(s.Param2, dot(T - M, dir));
}

// The point on a line turned by theta from the line of the step, through its point.
double onLineAtAngle(const GConst& s, V T, double theta) {
    const double a = s.LInput1->a.re, b = s.LInput1->b.re;
    const V v{b * std::cos(theta) + a * std::sin(theta), b * std::sin(theta) - a * std::cos(theta)};
    return along(T, at(s.PInput1), v);
}

DragOutcome onCurve(GConst& s, V T, const DragContext& ctx) {
    const GParaCurve& k = *s.CurveInput1;
    const int n = k.count < GParaCurve::MaxSamples ? k.count : GParaCurve::MaxSamples;
    double fx, fy, param;
    if (k.invisible || !CurveFoot(k.xs, k.ys, k.runStart, n, T.x, T.y, ctx.curveReach2, &fx, &fy, &param))
        return fixed();
    return setParam(s.Param1, param);
}

}  // namespace

DragOutcome ConstrainDrag(GConst& s, double tx, double ty, const DragContext& ctx) {
    const V T{tx, ty};
    switch (s.Type) {
        case CONST_FREE:
            if (!s.POutput || !std::isfinite(tx) || !std::isfinite(ty)) return fixed();
            s.POutput->x = CComplex(tx, 0.0);
            s.POutput->y = CComplex(ty, 0.0);
            s.POutput->z = CComplex(1.0, 0.0);
            return moved();
        case CONST_ON_LINE: {
            if (!s.PInput1 || !s.PInput2) return fixed();
            const V A = at(s.PInput1);
            const double t = along(T, A, at(s.PInput2) - A);
            if (!std::isfinite(t)) return fixed();
            s.Param1 = CComplex(t, 0.0);
            s.Param2 = CComplex(1.0 - t, 0.0);
            return moved();
        }
        case CONST_PT_ON_PARA:
            if (!s.PInput1 || !s.LInput1) return fixed();
            return setParam(s.Param1, along(T, at(s.PInput1), V{-s.LInput1->b.re, s.LInput1->a.re}));
        case CONST_PT_ON_PER:
            if (!s.PInput1 || !s.LInput1) return fixed();
            return setParam(s.Param1, along(T, at(s.PInput1), V{s.LInput1->a.re, s.LInput1->b.re}));
        case CONST_PT_ON_CIRCLE: {
            if (!s.CInput1) return fixed();
            const double a = std::atan2(-(ty - s.CInput1->cy.re), tx - s.CInput1->cx.re);
            if (!std::isfinite(a)) return fixed();
            return {DragEffect::Walk, a};
        }
        case CONST_PT_ON_CURVE:
            if (!s.CurveInput1) return fixed();
            return onCurve(s, T, ctx);
        case CONST_PT_ON_3P_BISECTOR: {
            if (!s.PInput1 || !s.PInput2 || !s.PInput3) return fixed();
            const V B = at(s.PInput2);
            V u;
            if (!bisectorDirection(at(s.PInput1), B, at(s.PInput3), &u)) return fixed();
            return setParam(s.Param1, u.y != 0.0 ? (ty - B.y) / u.y : (tx - B.x) / u.x);
        }
        case CONST_PT_ON_BISECTOR:
            if (!s.LInput1 || !s.LInput2) return fixed();
            return onLineBisector(s, T);
        case CONST_PT_ON_TANGENT: {
            if (!s.PInput1 || !s.CInput1) return fixed();
            const V P = at(s.PInput1);
            const V d{P.x - s.CInput1->cx.re, P.y - s.CInput1->cy.re};
            return setParam(s.Param1, along(T, P, V{-d.y, d.x}));
        }
        case CONST_PT_ON_CURVE_TANGENT: {
            if (!s.PInput1 || !s.CurveInput1) return fixed();
            GConst* tangent = nullptr;
            FindCurveTangentFromCns(ctx.head, s.CurveInput1, s.PInput1, &tangent);
            if (!tangent || !tangent->LOutput) return fixed();
            const GLine& l = *tangent->LOutput;
            return setParam(s.Param1, along(T, at(s.PInput1), V{l.b.re, -l.a.re}));
        }
        case CONST_PT_ON_LINE_WITH_ANGLE:
            if (!s.PInput1 || !s.LInput1 || !s.AngleInput1) return fixed();
            return setParam(s.Param1, onLineAtAngle(s, T, s.AngleInput1->value.re));
        case CONST_PT_ON_LINE_WITH_ANGLE_DEGREE:
            if (!s.PInput1 || !s.LInput1) return fixed();
            return setParam(s.Param2, onLineAtAngle(s, T, s.Param1.re * kPiToTenPlaces / 180));
        default:
            // Intersections, midpoints and every other constructed point.
            return fixed();
    }
}

AngleWalk PlanAngleWalk(double p, double a) {
    // A document may hold any angle, and the walk must stay short.
    p = std::isfinite(p) ? std::remainder(p, 2 * kPi) : a;
    if (p <= -kPi) p += 2 * kPi;
    // The jump of atan2 across the left of the circle is no jump of the point.
    if (p + 5.28 < a && a < p + 7.28)
        p += 6.28;
    else if (p - 7.28 < a && a < p - 5.28)
        p -= 6.28;
    AngleWalk w;
    if (a < p) {
        w.step = -kAngleWalkStep;
        for (double q = p - kAngleWalkStep; q >= a + kAngleWalkStep; q -= kAngleWalkStep) w.count++;
    } else {
        w.step = kAngleWalkStep;
        for (double q = p + kAngleWalkStep; q <= a - kAngleWalkStep; q += kAngleWalkStep) w.count++;
    }
    w.first = p + w.step;
    return w;
}

bool BracketHeightAt(double x1, double y1, double x2, double y2, double x, double y, double* height) {
    const V c{x1 - x2, y1 - y2}, d{x - (x1 + x2) / 2, y - (y1 + y2) / 2};
    const double h = (c.x * d.y - c.y * d.x) / dot(c, c);
    if (!(-0.5 < h && h < 0.5)) return false;
    *height = h;
    return true;
}

namespace {
// One side of a picture: its low edge (lo) or its high edge goes to pos,
// the other stays where it is.
void dragEdge(int* start, int* size, int pos, bool lo) {
    const int end = *start + *size;
    if (lo) {
        *size = std::clamp(end - pos, 1, kMaxPictureSide);
        *start = end - *size;
    } else {
        *size = std::clamp(pos - *start, 1, kMaxPictureSide);
    }
}
}  // namespace

PictureRect ResizePicture(PictureRect r, int part, int px, int py, int offX, int offY) {
    if (part < 2 || part > 5) return r;
    // The handle is picked offX, offY from the corner it moves.
    const bool left = part == 2 || part == 3, top = part == 2 || part == 4;
    dragEdge(&r.x, &r.w, px - offX, left);
    dragEdge(&r.y, &r.h, py - offY, top);
    return r;
}
