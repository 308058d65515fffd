#include <cmath>

#include "model/Meet.h"
#include "model/MyCanvas.h"
#include "model/StepGeometry.h"
#include "script/ScriptStatements.h"

// The intersection statements of a circle and a line and of two circles.
// Each keeps the recorded position it was saved at and takes the candidate
// nearer to it, so a document reopens on the same branch.

namespace {

double angleOn(GCircle* c, GPoint* p) {
    return std::atan2(c->cy.re - p->yz().re, p->xz().re - c->cx.re);
}

// The candidate common points of the line a*x + b*y + c = 0 and the circle,
// the first being the one Meet_CL gives first.
void candidates(CComplex a, CComplex b, CComplex c, GCircle* circle, CComplex* x1, CComplex* y1, CComplex* x2,
                CComplex* y2) {
    if (b.zerop()) {
        Meet_CL(b, a, c, circle->cy, circle->cx, circle->r2, y1, y2);
        *x1 = *x2 = CComplex() - c / a;
    } else {
        Meet_CL(a, b, c, circle->cx, circle->cy, circle->r2, x1, x2);
        *y1 = CComplex() - (a * *x1 + c) / b;
        *y2 = CComplex() - (a * *x2 + c) / b;
    }
}

// The history arguments 3 to 6 as the recorded x and y.
void readHistory(const ScriptStatement& st, GConst* s) {
    s->Param1 = CComplex(ScriptReal(st.args[2]), ScriptReal(st.args[3]));
    s->Param2 = CComplex(ScriptReal(st.args[4]), ScriptReal(st.args[5]));
    s->Param3 = s->Param4 = kNoOtherRoot;
}

}  // namespace

bool TakeFirstCandidate(CComplex x1, CComplex y1, CComplex x2, CComplex y2, CComplex p, CComplex q) {
    double d1 = norm1(x1 - p) + norm1(y1 - q);
    double d2 = norm1(x2 - p) + norm1(y2 - q);
    return d2 > d1 + 0.01;
}

int Statement_MeetCircleAndLine(ScriptStatement& st) {
    if (st.args.size() < 6) return StatementFails(st);
    GCircle* c = ArgCircle(st, 0);
    GLine* l = ArgLine(st, 1);
    if (!c || !l) return StatementFails(st);
    CComplex x1, y1, x2, y2;
    candidates(l->a, l->b, l->c, c, &x1, &y1, &x2, &y2);
    CComplex p(ScriptReal(st.args[2]), ScriptReal(st.args[3]));
    CComplex q(ScriptReal(st.args[4]), ScriptReal(st.args[5]));
    bool first = TakeFirstCandidate(x1, y1, x2, y2, p, q);
    GConst* s = nullptr;
    GPoint* pt = MakePoint(st, CONST_MEET_CL, first ? x1 : x2, first ? y1 : y2, CComplex(1, 0), &s);
    if (!pt) return STATEMENT_FAILED;
    s->CInput1 = c;
    s->LInput1 = l;
    readHistory(st, s);
    st.canvas->AssignIncident(l, pt, 0.0);
    st.canvas->ResetLineIcPara(l);
    st.canvas->AssignIncident(c, pt, angleOn(c, pt));
    st.canvas->WriteConst(s);
    ReadMeetOptions(st, 6, s, pt, true);
    CheckPoint(st.canvas, pt);
    return STATEMENT_DONE;
}

int Statement_Meet2Circles(ScriptStatement& st) {
    if (st.args.size() < 6) return StatementFails(st);
    GCircle* c1 = ArgCircle(st, 0);
    GCircle* c2 = ArgCircle(st, 1);
    if (!c1 || !c2) return StatementFails(st);
    // The common points lie on the radical axis A*x + B*y + D = 0.
    CComplex two(2, 0);
    CComplex A = two * (c1->cx - c2->cx), B = two * (c1->cy - c2->cy);
    CComplex D = (c1->r2 - c2->r2) - c1->cx * c1->cx - c1->cy * c1->cy + c2->cx * c2->cx + c2->cy * c2->cy;
    CComplex x(1, 0), y(1, 0), z(0, 0);
    if (!A.zerop() || !B.zerop()) {
        CComplex x1, y1, x2, y2;
        candidates(A, B, D, c1, &x1, &y1, &x2, &y2);
        CComplex p(ScriptReal(st.args[2]), ScriptReal(st.args[3]));
        CComplex q(ScriptReal(st.args[4]), ScriptReal(st.args[5]));
        bool first = TakeFirstCandidate(x1, y1, x2, y2, p, q);
        x = first ? x1 : x2;
        y = first ? y1 : y2;
        z = CComplex(1, 0);
    }
    GConst* s = nullptr;
    GPoint* pt = MakePoint(st, CONST_MEET_CC, x, y, z, &s);
    if (!pt) return STATEMENT_FAILED;
    s->CInput1 = c1;
    s->CInput2 = c2;
    readHistory(st, s);
    st.canvas->AssignIncident(c1, pt, angleOn(c1, pt));
    st.canvas->AssignIncident(c2, pt, angleOn(c2, pt));
    st.canvas->WriteConst(s);
    ReadMeetOptions(st, 6, s, pt, false);
    CheckPoint(st.canvas, pt);
    return STATEMENT_DONE;
}
