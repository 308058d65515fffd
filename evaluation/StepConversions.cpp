#include <cmath>
#include <type_traits>

#include "model/MyCanvas.h"
#include "model/StepGeometry.h"
#include "model/StepTypes.h"

// A point placed with the mouse is born free; at the release its step is
// rewritten in place into the constrained kind, with parameters that put it
// back exactly where it was let go.

namespace {
const CComplex kZero(0, 0);
}  // namespace

int MyCanvas::ConstFree(double x, double y, bool hilight) {
    GPoint* p = NewPoint(CComplex(x, 0), CComplex(y, 0));
    if (!p) return 1;
    GConst* s = NewConst(CONST_FREE);
    if (!s) {
        // Not yet in any list: giving the slot back is all there is to undo.
        p->inuse = false;
        return 1;
    }
    curPoint = p;
    p->next = nullptr;
    if (hilight) Sethilighted(p);
    s->POutput = s->PInput1 = p;
    curConst = s;
    return 0;
}

GConst* MyCanvas::CurrentPointStep(int type) {
    GConst* s = nullptr;
    if (!curPoint || !FindPtFromCn(cnHead, curPoint, &s)) return nullptr;
    s->Type = static_cast<short>(type);
    s->POutput = curPoint;
    return s;
}

int MyCanvas::ConstOnLine(GLine* line) {
    GConst* t = nullptr;
    if (!line || !curPoint || !FindLnFromCn(cnHead, line, &t)) return 0;
    GConst* probe = nullptr;
    if (!FindPtFromCn(cnHead, curPoint, &probe)) return 0;
    // The point takes the line's inputs, and its first parameter (the side of
    // a bisector, the degrees of a line at an angle), as its row says.
    const StepType* kind = PointKindOn(t->Type);
    const StepType* lineKind = FindStepType(t->Type);
    if (!kind) return 0;
    for (int slot = 1; slot <= SLOT_LAST; slot <<= 1)
        if ((lineKind->inputs & slot) && !t->Input(slot)) return 0;
    GConst* s = CurrentPointStep(kind->type);
    for (int slot = 1; slot <= SLOT_LAST; slot <<= 1)
        if (lineKind->inputs & slot) s->CopyInput(slot, *t);
    if (lineKind->params & 1) s->Param1 = t->Param1;
    // The parameter that the drag would give the point where it was let go;
    // a line without direction gives 0.
    CComplex tt;
    const bool placed = ParamOnLine(*s, line, curPoint->xz(), curPoint->yz(), &tt);
    if (!placed) tt = kZero;
    double incidence = tt.re;
    if (kind->lineParam == 0) {
        // Weights of the two ends: the lengths from the point to them along
        // the line, 1 and 3 a quarter of the way along a segment of 4.
        // Coincident ends give equal weights, the middle.
        const CComplex one(1, 0);
        const CComplex dx = s->PInput2->xz() - s->PInput1->xz(), dy = s->PInput2->yz() - s->PInput1->yz();
        const CComplex length = sqrtC(dx * dx + dy * dy);
        s->Param1 = placed ? tt * length : one;
        s->Param2 = placed ? (one - tt) * length : one;
        if (!placed) incidence = 0.5;
    } else {
        LineParamSlot(*s) = tt;
    }
    AssignIncident(line, curPoint, incidence);
    return 1;
}

int MyCanvas::ConstOnCircle(GCircle* circle) {
    GConst* s = circle ? CurrentPointStep(CONST_PT_ON_CIRCLE) : nullptr;
    if (!s) return 1;
    s->CInput1 = circle;
    double angle = std::atan2(-(curPoint->yz().re - circle->cy.re), curPoint->xz().re - circle->cx.re);
    s->Param1 = CComplex(angle, 0);
    AssignIncident(circle, curPoint, angle);
    Deletehilighted(circle);
    return 1;
}

int MyCanvas::ConstOnCurve(GParaCurve* curve) {
    GConst* s = curve ? CurrentPointStep(CONST_PT_ON_CURVE) : nullptr;
    if (!s) return 1;
    s->CurveInput1 = curve;
    double px = curPoint->xz().re, py = curPoint->yz().re;
    double pos = 0;
    int n = curve->count < GParaCurve::MaxSamples ? curve->count : GParaCurve::MaxSamples;
    for (int i = 1; i < n && !curve->invisible; i++) {
        double x0 = curve->xs[i - 1], y0 = curve->ys[i - 1], ex = curve->xs[i] - x0, ey = curve->ys[i] - y0;
        if ((ex == 0 && ey == 0) || curve->runStart[i]) continue;
        double f = (ex * (px - x0) + ey * (py - y0)) / (ex * ex + ey * ey);
        double fx = x0 + f * ex - px, fy = y0 + f * ey - py;
        if (0 <= f && f < 1 && fx * fx + fy * fy < snapRadius2) {
            pos = (i - 1) + f;
            break;
        }
    }
    s->Param1 = CComplex(pos, 0);
    Deletehilighted(curve);
    return 1;
}

namespace {
// The point of a retyped intersection step goes where the step puts it
// before it is compared with the others: it was released only near there.
// Its branch history stays as the conversion set it.
void placeOutput(MyCanvas* c, GConst* s) {
    const CComplex kept[4] = {s->Param1, s->Param2, s->Param3, s->Param4};
    s->Evaluate(c);
    s->Param1 = kept[0];
    s->Param2 = kept[1];
    s->Param3 = kept[2];
    s->Param4 = kept[3];
}
}  // namespace

int MyCanvas::ConstMeet(GLine* l1, GLine* l2) {
    GConst* s = (l1 && l2) ? CurrentPointStep(CONST_MEET) : nullptr;
    if (!s) return 0;
    s->LInput1 = l1;
    s->LInput2 = l2;
    placeOutput(this, s);
    GPoint* p = curPoint;
    if (CheckCoincidency(p)) return 0;
    AssignIncident(l1, p, 0);
    ResetLineIcPara(l1);
    AssignIncident(l2, p, 0);
    ResetLineIcPara(l2);
    CheckIncidency(p, true);
    return 0;
}

namespace {
void startHistory(GConst* s, double x, double y) {
    // Follow the root nearest the release; no other root is known yet.
    s->Param1 = CComplex(x, 0);
    s->Param2 = CComplex(y, 0);
    s->Param3 = kNoOtherRoot;
    s->Param4 = kNoOtherRoot;
}

double angleAbout(GCircle* c, double x, double y) { return std::atan2(c->cy.re - y, x - c->cx.re); }
}  // namespace

// Both kinds of two-root intersection: c is a circle, o the line or second
// circle. Their history starts at the release and knows an earlier
// intersection of the same two objects as the partner.
template <class Other>
void MyCanvas::ConstMeetWithCircle(int type, GCircle* c, Other* o, double x, double y) {
    GConst* s = (c && o) ? CurrentPointStep(type) : nullptr;
    if (!s) return;
    s->CInput1 = c;
    if constexpr (std::is_same_v<Other, GLine>) s->LInput1 = o;
    else s->CInput2 = o;
    startHistory(s, x, y);
    s->PInput1 = nullptr;
    GPoint* other = nullptr;
    if (FindAnotherMeet(c, o, &other) && other != curPoint) s->PInput1 = other;
    placeOutput(this, s);
    GPoint* p = curPoint;
    if (CheckCoincidency(p)) return;
    if constexpr (std::is_same_v<Other, GLine>) {
        AssignIncident(o, p, 0);
        ResetLineIcPara(o);
        AssignIncident(c, p, angleAbout(c, x, y));
    } else {
        AssignIncident(c, p, angleAbout(c, x, y));
        AssignIncident(o, p, angleAbout(o, x, y));
    }
    CheckIncidency(p, true);
}

int MyCanvas::ConstMeet(GCircle* c, GLine* l, double x, double y) {
    ConstMeetWithCircle(CONST_MEET_CL, c, l, x, y);
    return 0;
}

int MyCanvas::ConstMeet(GCircle* c1, GCircle* c2, double x, double y) {
    ConstMeetWithCircle(CONST_MEET_CC, c1, c2, x, y);
    return 0;
}
