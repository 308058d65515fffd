#include "model/MyCanvas.h"
#include "script/ScriptStatements.h"

// The angle mark of three points and the lines through a point at an angle
// to a line, by a mark or by degrees.

namespace {

int lineAtAngle(ScriptStatement& st, int type, GLine* base, GPoint* through, GAngle* mark, double degrees) {
    GConst* s = nullptr;
    GLine* l = MakeLine(st, type, CComplex(), CComplex(1, 0), CComplex(), &s);
    if (!l) return STATEMENT_FAILED;
    s->LInput1 = base;
    s->PInput1 = through;
    s->AngleInput1 = mark;
    if (!mark) s->Param1 = ScriptR(degrees);
    st.canvas->EvaluateConst(st.canvas->cnHead);
    return EndLine(st, s, l, 3);
}

}  // namespace

int Statement_AngleBy3P(ScriptStatement& st) {
    if (st.args.size() < 3) return StatementFails(st);
    GPoint* p1 = ArgPoint(st, 0);
    GPoint* vertex = ArgPoint(st, 1);
    GPoint* p3 = ArgPoint(st, 2);
    if (!p1 || !vertex || !p3) return StatementFails(st);
    MyCanvas* c = st.canvas;
    GAngle* a = c->NewAngle(0.0);
    GConst* s = a ? c->NewConst(CONST_3P_ANGLE) : nullptr;
    if (!s) {
        if (a) a->inuse = false;
        return StatementPoolFull(st);
    }
    s->PInput1 = p1;
    s->PInput2 = vertex;
    s->PInput3 = p3;
    s->AngleOutput = a;
    a->name = st.name;
    // A new mark waits hidden for its first evaluation; this one is evaluated at once.
    a->invisible = false;
    a->style = 0;
    a->size = 40;
    c->curConst = s;
    c->EvaluateConst(c->cnHead);
    c->AssignAngle(a);
    c->WriteConst(s);
    ReadAngleOptions(st, 3, a);
    return STATEMENT_DONE;
}

int Statement_LineWithAngle(ScriptStatement& st) {
    if (st.args.size() < 3) return StatementFails(st);
    GLine* base = ArgLine(st, 0);
    GPoint* through = ArgPoint(st, 1);
    GAngle* mark = ArgAngle(st, 2);
    if (!base || !through || !mark) return StatementFails(st);
    return lineAtAngle(st, CONST_LINE_WITH_ANGLE, base, through, mark, 0.0);
}

int Statement_LineWithAngleDegree(ScriptStatement& st) {
    if (st.args.size() < 3) return StatementFails(st);
    GLine* base = ArgLine(st, 0);
    GPoint* through = ArgPoint(st, 1);
    if (!base || !through) return StatementFails(st);
    return lineAtAngle(st, CONST_LINE_WITH_ANGLE_DEGREE, base, through, nullptr, ScriptReal(st.args[2]));
}
