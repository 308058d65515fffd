#include "model/MyCanvas.h"
#include "script/ScriptStatements.h"

// The line and circle statements: lines through two points, parallels,
// perpendiculars, the two bisectors and circles by centre and point.

int Statement_Join(ScriptStatement& st) {
    if (st.args.size() < 2) return StatementFails(st);
    GPoint* p1 = ArgPoint(st, 0);
    GPoint* p2 = ArgPoint(st, 1);
    if (!p1 || !p2 || p1 == p2) return StatementFails(st);
    GLine through;
    through.SetLine(p1->xz().re, p1->yz().re, p2->xz().re, p2->yz().re);
    GConst* s = nullptr;
    GLine* l = MakeLine(st, CONST_JOIN, through.a, through.b, through.c, &s);
    if (!l) return STATEMENT_FAILED;
    s->PInput1 = p1;
    s->PInput2 = p2;
    st.canvas->AssignIncident(l, p1, 0.0);
    st.canvas->AssignIncident(l, p2, 1.0);
    return EndLine(st, s, l, 2);
}

namespace {
// The parallel (perpendicular) to a line through a point.
int derivedLine(ScriptStatement& st, int type) {
    if (st.args.size() < 2) return StatementFails(st);
    GLine* base = ArgLine(st, 0);
    GPoint* q = ArgPoint(st, 1);
    if (!base || !q) return StatementFails(st);
    CComplex x = q->xz(), y = q->yz(), a = base->a, b = base->b;
    GConst* s = nullptr;
    GLine* l = type == CONST_PARALLEL ? MakeLine(st, type, a, b, CComplex() - (a * x + b * y), &s)
                                      : MakeLine(st, type, b, CComplex() - a, a * y - b * x, &s);
    if (!l) return STATEMENT_FAILED;
    s->LInput1 = base;
    s->PInput1 = q;
    st.canvas->AssignIncident(l, q, 0.0);
    return EndLine(st, s, l, 2);
}

// A bisector starts as the x axis; evaluating the list gives it its place.
int bisector(ScriptStatement& st, GConst* s, GLine* l, size_t optionsFrom) {
    st.canvas->EvaluateConst(st.canvas->cnHead);
    return EndLine(st, s, l, optionsFrom);
}
}  // namespace

int Statement_Parallel(ScriptStatement& st) { return derivedLine(st, CONST_PARALLEL); }
int Statement_Perp(ScriptStatement& st) { return derivedLine(st, CONST_PERP); }

int Statement_Bisector(ScriptStatement& st) {
    if (st.args.size() < 3) return StatementFails(st);
    GLine* l1 = ArgLine(st, 0);
    GLine* l2 = ArgLine(st, 1);
    if (!l1 || !l2) return StatementFails(st);
    double side = ScriptReal(st.args[2]) > 0 ? 1.0 : -1.0;
    GConst* s = nullptr;
    GLine* l = MakeLine(st, CONST_BISECTOR, CComplex(), CComplex(1, 0), CComplex(), &s);
    if (!l) return STATEMENT_FAILED;
    s->LInput1 = l1;
    s->LInput2 = l2;
    s->Param1 = ScriptR(side);
    return bisector(st, s, l, 3);
}

int Statement_3PBisector(ScriptStatement& st) {
    if (st.args.size() < 3) return StatementFails(st);
    GPoint* p1 = ArgPoint(st, 0);
    GPoint* p2 = ArgPoint(st, 1);
    GPoint* p3 = ArgPoint(st, 2);
    if (!p1 || !p2 || !p3) return StatementFails(st);
    GConst* s = nullptr;
    GLine* l = MakeLine(st, CONST_3P_BISECTOR, CComplex(), CComplex(1, 0), CComplex(), &s);
    if (!l) return STATEMENT_FAILED;
    s->PInput1 = p1;
    s->PInput2 = p2;
    s->PInput3 = p3;
    return bisector(st, s, l, 3);
}

int Statement_Circle(ScriptStatement& st) {
    if (st.args.size() < 2) return StatementFails(st);
    GPoint* centre = ArgPoint(st, 0);
    GPoint* on = ArgPoint(st, 1);
    if (!centre || !on) return StatementFails(st);
    CComplex dx = on->xz() - centre->xz(), dy = on->yz() - centre->yz();
    GConst* s = nullptr;
    GCircle* c = MakeCircle(st, CONST_MULTI_CIRCLE, centre->xz().re, centre->yz().re, (dx * dx + dy * dy).re, &s);
    if (!c) return STATEMENT_FAILED;
    s->PInput1 = centre;
    s->PInput2 = on;
    // Recorded here, as the builders record them, for the check that
    // follows passes over hidden points. About the circumcentre of three
    // points the circle passes through all three, in their order.
    GConst* about = ArgStep(st, 0);
    if (about && about->Type == CONST_ORTHOCENTER &&
        (on == about->PInput1 || on == about->PInput2 || on == about->PInput3)) {
        for (GPoint* p : {about->PInput1, about->PInput2, about->PInput3}) st.canvas->AssignIncident(c, p, 0.0);
    } else {
        st.canvas->AssignIncident(c, on, 0.0);
    }
    // Each at its angle about the centre.
    st.canvas->ResetCircleIcPara(c);
    return EndCircle(st, s, c, 2);
}
