/*
 * Turns graph, parametric curve, locus and text statements into steps of the sheet. The handlers
 * check the argument count and named points before taking an object from the canvas, so a
 * statement that fails there has nothing to give back. Formulas are parsed before linkCurve takes
 * a step, so a formula error has only the curve to release. The curve handlers end in endCurve,
 * which logs the step and then reads the options.
 */
#include <cstdio>

#include "base/Prompt.h"
#include "model/MyCanvas.h"
#include "model/TextValues.h"
#include "script/ScriptStatements.h"

// The curve statements (graphs, parametric curves and the two loci) and the
// text element.

namespace {

int formulaFails(const ScriptStatement& st, GParaCurve* k, int code) {
    // The curve has no step yet when this runs, so releasing it undoes the whole statement. The
    // message carries two numbers, the statement's and the parser's, where ShowScriptError has
    // room for one.
    st.canvas->ReleaseCurve(k);
    char buf[96];
    std::snprintf(buf, sizeof buf, "line %d : Graph syntax error %d", st.number, code);
    Prompts().Message(buf, "syntax error");
    return STATEMENT_FAILED;
}

// Makes k the output of a new step of type, named and linked; the pool's
// error when no step is free, the curve then given back.
GConst* linkCurve(ScriptStatement& st, int type, GParaCurve* k) {
    MyCanvas* c = st.canvas;
    GConst* s = c->NewConst(type);
    if (!s) {
        c->ReleaseCurve(k);
        StatementPoolFull(st);
        return nullptr;
    }
    s->CurveOutput = k;
    k->name = st.name;
    k->invisible = false;
    k->style = 0;
    // No samples count until an evaluation makes them; a locus stays at 0 when its handler
    // returns.
    k->count = 0;
    c->AssignCurve(k);
    c->curConst = s;
    return s;
}

// Only the formula curves ask for evaluation here, and their range must be set by then. Options
// come last, so they override the defaults linkCurve gave.
int endCurve(ScriptStatement& st, GConst* s, GParaCurve* k, size_t optionsFrom, bool evaluate) {
    if (evaluate) st.canvas->EvaluateConst(st.canvas->cnHead);
    st.canvas->WriteConst(s);
    ReadCurveOptions(st, optionsFrom, k);
    return STATEMENT_DONE;
}

int locus(ScriptStatement& st, int type) {
    if (st.args.size() < 2) return StatementFails(st);
    GPoint* driver = ArgPoint(st, 0);
    GPoint* traced = ArgPoint(st, 1);
    if (!driver || !traced) return StatementFails(st);
    GParaCurve* k = st.canvas->NewCurve();
    if (!k) return StatementPoolFull(st);
    // A locus has no formula, so nothing the curve held before may remain in its texts or parsed
    // expressions.
    k->text1.clear();
    k->text2.clear();
    k->calc1 = k->calc2 = nullptr;
    GConst* s = linkCurve(st, type, k);
    if (!s) return STATEMENT_FAILED;
    s->PInput1 = driver;
    s->PInput2 = traced;
    // Sampled at the next evaluation of the list.
    return endCurve(st, s, k, 2, false);
}

}  // namespace

int Statement_Graph(ScriptStatement& st) {
    if (st.args.size() < 3) return StatementFails(st);
    double from = ScriptReal(st.args[1]), to = ScriptReal(st.args[2]);
    GParaCurve* k = st.canvas->NewGraphCurve(st.args[0]);
    if (!k) return StatementPoolFull(st);
    // Parsed while the curve's own step is not yet in the list.
    int code = ParseCurveText(st.canvas->cnHead, k->text1, &k->calc1);
    if (code) return formulaFails(st, k, code);
    GConst* s = linkCurve(st, CONST_GRAPH, k);
    if (!s) return STATEMENT_FAILED;
    k->dmin = from;
    k->dmax = to;
    return endCurve(st, s, k, 3, true);
}

int Statement_ParaCurve(ScriptStatement& st) {
    if (st.args.size() < 4) return StatementFails(st);
    double from = ScriptReal(st.args[2]), to = ScriptReal(st.args[3]);
    // x(t) is the second expression of the curve, y(t) the first.
    GParaCurve* k = st.canvas->NewParaCurve(st.args[0], st.args[1]);
    if (!k) return StatementPoolFull(st);
    int code = ParseCurveText(st.canvas->cnHead, k->text2, &k->calc2);
    // Both expressions are parsed even if the first fails, and the codes are merged bit by bit: 1
    // and 2 would be reported as 3.
    code |= ParseCurveText(st.canvas->cnHead, k->text1, &k->calc1);
    if (code) return formulaFails(st, k, code);
    GConst* s = linkCurve(st, CONST_PARA_CURVE, k);
    if (!s) return STATEMENT_FAILED;
    k->dmin = from;
    k->dmax = to;
    return endCurve(st, s, k, 4, true);
}

int Statement_OrbitOnCircle(ScriptStatement& st) { return locus(st, CONST_ORBIT1); }
int Statement_OrbitOnLine(ScriptStatement& st) { return locus(st, CONST_ORBIT2); }

int Statement_Text(ScriptStatement& st) {
    // A copy of the figure alone leaves its texts behind.
    if (!st.withTexts) return STATEMENT_DROPPED;
    if (st.args.size() < 4) return StatementFails(st);
    MyCanvas* c = st.canvas;
    // Looked for ahead of the other options because it decides how the body in argument 0 is
    // decoded.
    bool escaped = false;
    for (size_t i = 4; i < st.args.size(); i++)
        if (st.args[i] == TextEscapesOption) escaped = true;
    std::string body = escaped ? UnescapeTextFromScript(st.args[0]) : c->ConvertTextFromScript(st.args[0]);
    GText* t = c->NewText(body);
    GConst* s = t ? c->NewConst(CONST_TEXT) : nullptr;
    if (!s) {
        // The text was taken but no step was free, so it goes back to its pool.
        if (t) t->inuse = false;
        return StatementPoolFull(st);
    }
    s->TextOutput = t;
    t->x = ScriptReal(st.args[1]);
    t->y = ScriptReal(st.args[2]);
    t->fontSize = ScriptReal(st.args[3]);
    t->name = st.name;
    t->invisible = false;
    t->centred = false;
    c->AssignText(t);
    c->curConst = s;
    c->WriteConst(s);
    ReadTextOptions(st, 4, t);
    return STATEMENT_DONE;
}
