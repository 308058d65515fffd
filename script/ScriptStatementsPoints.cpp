#include <cmath>

#include "model/MyCanvas.h"
#include "script/ScriptStatements.h"

// The point statements: free points, points on lines, parallels,
// perpendiculars and circles, intersections of two lines and midpoints.

namespace {
const CComplex kOne(1, 0);

double angleOn(GCircle* c, GPoint* p) {
    return std::atan2(c->cy.re - p->yz().re, p->xz().re - c->cx.re);
}
}  // namespace

int Statement_Pt(ScriptStatement& st) {
    if (st.args.size() < 2) return StatementFails(st);
    double x = ScriptReal(st.args[0]), y = ScriptReal(st.args[1]);
    GConst* s = nullptr;
    GPoint* p = MakePoint(st, CONST_FREE, ScriptR(x), ScriptR(y), kOne, &s);
    if (!p) return STATEMENT_FAILED;
    s->PInput1 = p;
    return EndPoint(st, s, p, 2, false);
}

int Statement_PtOnLine(ScriptStatement& st) {
    if (st.args.size() < 4) return StatementFails(st);
    GPoint* p1 = ArgPoint(st, 0);
    GPoint* p2 = ArgPoint(st, 1);
    double w1 = ScriptReal(st.args[2]), w2 = ScriptReal(st.args[3]);
    if (!p1 || !p2 || w1 + w2 == 0.0) return StatementFails(st);
    // The eraser keeps a point on an erased line, so a saved document may
    // hold one whose line is gone: it is read, recorded on no line.
    GConst* join = nullptr;
    bool onLine = st.canvas->FindJoinFromCns(st.canvas->cnHead, p1, p2, &join) && join->LOutput;
    CComplex W1 = ScriptR(w1), W2 = ScriptR(w2), sum = ScriptR(w1 + w2);
    CComplex x = (W2 * p1->xz() + W1 * p2->xz()) / sum;
    CComplex y = (W2 * p1->yz() + W1 * p2->yz()) / sum;
    GConst* s = nullptr;
    GPoint* p = MakePoint(st, CONST_ON_LINE, x, y, kOne, &s);
    if (!p) return STATEMENT_FAILED;
    s->PInput1 = p1;
    s->PInput2 = p2;
    s->Param1 = W1;
    s->Param2 = W2;
    if (onLine) st.canvas->AssignIncident(join->LOutput, p, w1 / (w1 + w2));
    return EndPoint(st, s, p, 4, false);
}

int Statement_Meet(ScriptStatement& st) {
    if (st.args.size() < 2) return StatementFails(st);
    GLine* l1 = ArgLine(st, 0);
    GLine* l2 = ArgLine(st, 1);
    if (!l1 || !l2 || l1 == l2) return StatementFails(st);
    GConst* s = nullptr;
    GPoint* p = MakePoint(st, CONST_MEET, l1->b * l2->c - l1->c * l2->b, l1->c * l2->a - l1->a * l2->c,
                          l1->a * l2->b - l1->b * l2->a, &s);
    if (!p) return STATEMENT_FAILED;
    s->LInput1 = l1;
    s->LInput2 = l2;
    st.canvas->AssignIncident(l1, p, 1.0);
    st.canvas->ResetLineIcPara(l1);
    st.canvas->AssignIncident(l2, p, 0.0);
    st.canvas->ResetLineIcPara(l2);
    return EndPoint(st, s, p, 2, true);
}

int Statement_Mid(ScriptStatement& st) {
    if (st.args.size() < 2) return StatementFails(st);
    GPoint* p1 = ArgPoint(st, 0);
    GPoint* p2 = ArgPoint(st, 1);
    if (!p1 || !p2) return StatementFails(st);
    GConst* s = nullptr;
    GPoint* p = MakePoint(st, CONST_MID, p1->x * p2->z + p2->x * p1->z, p1->y * p2->z + p2->y * p1->z,
                          CComplex(2, 0) * p1->z * p2->z, &s);
    if (!p) return STATEMENT_FAILED;
    s->PInput1 = p1;
    s->PInput2 = p2;
    return EndPoint(st, s, p, 2, true);
}

namespace {
// A point on the parallel (perpendicular) to a line through a point.
int pointOnDerivedLine(ScriptStatement& st, int type) {
    if (st.args.size() < 3) return StatementFails(st);
    MyCanvas* c = st.canvas;
    GLine* l = ArgLine(st, 0);
    GPoint* q = ArgPoint(st, 1);
    GConst* base = nullptr;
    if (!l || !q) return StatementFails(st);
    // As on an erased join, the line the point lies on may be gone.
    bool found = type == CONST_PT_ON_PARA ? c->FindParaFromCns(c->cnHead, l, q, &base)
                                          : c->FindPerpFromCns(c->cnHead, l, q, &base);
    bool onLine = found && base->LOutput;
    CComplex t = ScriptR(ScriptReal(st.args[2]));
    CComplex x = type == CONST_PT_ON_PARA ? q->xz() - l->b * t : q->xz() + l->a * t;
    CComplex y = type == CONST_PT_ON_PARA ? q->yz() + l->a * t : q->yz() + l->b * t;
    GConst* s = nullptr;
    GPoint* p = MakePoint(st, type, x, y, kOne, &s);
    if (!p) return STATEMENT_FAILED;
    s->LInput1 = l;
    s->PInput1 = q;
    s->Param1 = t;
    // At its own parameter, where the release of a point there records it.
    if (onLine) c->AssignIncident(base->LOutput, p, t.re);
    return EndPoint(st, s, p, 3, false);
}
}  // namespace

int Statement_PtOnParallel(ScriptStatement& st) { return pointOnDerivedLine(st, CONST_PT_ON_PARA); }
int Statement_PtOnPerp(ScriptStatement& st) { return pointOnDerivedLine(st, CONST_PT_ON_PER); }

int Statement_PtOnCircle(ScriptStatement& st) {
    if (st.args.size() < 2) return StatementFails(st);
    GCircle* c = ArgCircle(st, 0);
    if (!c) return StatementFails(st);
    double t = ScriptReal(st.args[1]);
    // Complex for a circle without a real radius, like every other value.
    CComplex r = sqrtC(ScriptR(c->r2.re));
    GConst* s = nullptr;
    GPoint* p = MakePoint(st, CONST_PT_ON_CIRCLE, c->cx + r * ScriptR(std::cos(t)), c->cy - r * ScriptR(std::sin(t)),
                          kOne, &s);
    if (!p) return STATEMENT_FAILED;
    s->CInput1 = c;
    s->Param1 = ScriptR(t);
    st.canvas->AssignIncident(c, p, angleOn(c, p));
    return EndPoint(st, s, p, 2, false);
}
