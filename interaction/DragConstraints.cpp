#include "interaction/DragConstraints.h"

// Every case puts the point where its path passes nearest the target (on
// the bisector of three points, at the target's height), at the parameter a
// release there would record. Degenerate figures (coincident points, a
// circle of radius 0, a direction of length 0) give no such place; the drag
// then leaves the point where it is rather than store a parameter that is
// not a number.

#include <algorithm>
#include <cmath>

#include "interaction/HitGeometry.h"
#include "model/GCircle.h"
#include "model/GConst.h"
#include "model/GLine.h"
#include "model/GParaCurve.h"
#include "model/GPoint.h"
#include "model/MyCanvas.h"
#include "model/PictureFiles.h"
#include "model/StepGeometry.h"
#include "model/StepTypes.h"

namespace {

struct V {
    double x, y;
};
double dot(V a, V b) { return a.x * b.x + a.y * b.y; }

DragOutcome moved() { return {DragEffect::Moved, 0.0}; }
DragOutcome fixed() { return {DragEffect::Fixed, 0.0}; }

// Stores v in a parameter only when it is a number.
DragOutcome setParam(CComplex& slot, double v) {
    if (!std::isfinite(v)) return fixed();
    slot = CComplex(v, 0.0);
    return moved();
}

DragOutcome anywhere(GConst& s, V T) {
    if (!s.POutput || !std::isfinite(T.x) || !std::isfinite(T.y)) return fixed();
    s.POutput->x = CComplex(T.x, 0.0);
    s.POutput->y = CComplex(T.y, 0.0);
    s.POutput->z = CComplex(1.0, 0.0);
    return moved();
}

// Onto the point's line, at the parameter the release would record there.
// A path read off the line itself needs the line's step.
DragOutcome onLine(GConst& s, V T, const StepType& kind, const DragContext& ctx) {
    const GLine* line = nullptr;
    const StepType* lineKind = FindStepType(kind.line);
    if (lineKind && lineKind->pathOffLine) {
        GConst* step = nullptr;
        if (!FindLineOfPoint(ctx.head, s, &step) || !step->LOutput) return fixed();
        line = step->LOutput;
    }
    CComplex t;
    if (!ParamOnLine(s, line, CComplex(T.x, 0), CComplex(T.y, 0), &t)) return fixed();
    if (kind.lineParam != 0) return setParam(LineParamSlot(s), t.re);
    s.Param1 = CComplex(t.re, 0.0);
    s.Param2 = CComplex(1.0 - t.re, 0.0);
    return moved();
}

DragOutcome onCircle(GConst& s, V T) {
    if (!s.CInput1) return fixed();
    const double a = std::atan2(-(T.y - s.CInput1->cy.re), T.x - s.CInput1->cx.re);
    if (!std::isfinite(a)) return fixed();
    return {DragEffect::Walk, a};
}

DragOutcome onCurve(GConst& s, V T, const DragContext& ctx) {
    if (!s.CurveInput1) return fixed();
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
    const StepType* kind = FindStepType(s.Type);
    // Intersections, midpoints and every other constructed point stay.
    switch (kind ? kind->moves : Moves::Not) {
        case Moves::Free: return anywhere(s, T);
        case Moves::OnLine: return onLine(s, T, *kind, ctx);
        case Moves::OnCircle: return onCircle(s, T);
        case Moves::OnCurve: return onCurve(s, T, ctx);
        case Moves::Not: break;
    }
    return fixed();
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
