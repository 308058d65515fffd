/*
 * Builds the steps whose place follows from other figures. Each handler first resolves its named
 * inputs, so a bad name fails before anything is taken from a pool. It then makes a placeholder
 * line, point or circle, fills the step's inputs and parameters, and evaluates to move the
 * placeholder to its real place. Points on a bisector, a tangent or a line at an angle are also
 * recorded on that line when a step for it is in the list. Logging, options and checks come last,
 * since they need the finished object.
 */
#include "model/MyCanvas.h"
#include "script/ScriptStatements.h"

// Tangents, the compass circle and the points derived from other figures:
// points on curves, circumcentres and points on bisectors, tangents and lines
// at an angle. Inputs named by a statement must be of the kind its step reads:
// a step with a missing input would be written back as a statement that no
// longer reads.

namespace {

const CComplex kOne(1, 0);

// A line or point whose place the evaluation gives; until then the x axis
// or the origin.
GLine* placeholderLine(ScriptStatement& st, int type, GConst** s) {
    return MakeLine(st, type, CComplex(), kOne, CComplex(), s);
}
GPoint* placeholderPoint(ScriptStatement& st, int type, GConst** s) {
    return MakePoint(st, type, CComplex(), CComplex(), kOne, s);
}

// Runs the list from its head, the new step included, so that step's inputs and parameters must be
// set before the call.
void evaluateSheet(ScriptStatement& st) { st.canvas->EvaluateConst(st.canvas->cnHead); }

// Records the point on the line of the matching step. A statement written
// by hand may have no such step; its point then stands without the record.
void onMatchingLine(ScriptStatement& st, GConst* line, GPoint* p, double t, bool reset) {
    if (!line->LOutput) return;
    // Callers either pass 0.0 and ask for the reset, or pass the statement's own t and keep it as
    // the parameter.
    st.canvas->AssignIncident(line->LOutput, p, t);
    if (reset) st.canvas->ResetLineIcPara(line->LOutput);
}

}  // namespace

// Takes the circle first and the point second. The point is not recorded on the line here, unlike
// in Statement_CurveTangent.
int Statement_Tangent(ScriptStatement& st) {
    if (st.args.size() < 2) return StatementFails(st);
    GCircle* c = ArgCircle(st, 0);
    GPoint* p = ArgPoint(st, 1);
    if (!c || !p) return StatementFails(st);
    GConst* s = nullptr;
    GLine* l = placeholderLine(st, CONST_TANGENT, &s);
    if (!l) return STATEMENT_FAILED;
    s->CInput1 = c;
    s->PInput1 = p;
    evaluateSheet(st);
    return EndLine(st, s, l, 2);
}

int Statement_CurveTangent(ScriptStatement& st) {
    if (st.args.size() < 2) return StatementFails(st);
    GParaCurve* k = ArgCurve(st, 0);
    GPoint* p = ArgPoint(st, 1);
    if (!k || !p) return StatementFails(st);
    // The tangent reads the point's curve parameter from the point's step.
    GConst* pointStep = ArgStep(st, 1);
    GConst* s = nullptr;
    GLine* l = placeholderLine(st, CONST_CURVE_TANGENT, &s);
    if (!l) return STATEMENT_FAILED;
    s->CurveInput1 = k;
    s->PInput1 = p;
    s->CnInput1 = pointStep;
    evaluateSheet(st);
    // Recorded after the evaluation, when l has left the x axis, so the reset works on the
    // tangent's real place and replaces the provisional 0.0.
    st.canvas->AssignIncident(l, p, 0.0);
    st.canvas->ResetLineIcPara(l);
    // The closing steps are spelled out here in place of EndLine: the log, the options from
    // argument 2, then the coincidence check on the placed line.
    st.canvas->WriteConst(s);
    ReadLineOptions(st, 2, l);
    st.canvas->CheckCoincidency(l);
    return STATEMENT_DONE;
}

int Statement_Compass(ScriptStatement& st) {
    if (st.args.size() < 3) return StatementFails(st);
    GPoint* p1 = ArgPoint(st, 0);
    GPoint* p2 = ArgPoint(st, 1);
    GPoint* centre = ArgPoint(st, 2);
    if (!p1 || !p2 || !centre) return StatementFails(st);
    GConst* s = nullptr;
    // The last number is the squared radius, as in Statement_Circle; this unit circle at the
    // origin only stands in until the evaluation.
    GCircle* c = MakeCircle(st, CONST_COMPASS, 0.0, 0.0, 1.0, &s);
    if (!c) return STATEMENT_FAILED;
    s->PInput1 = p1;
    s->PInput2 = p2;
    s->PInput3 = centre;
    // The relation checks look at the computed circle.
    evaluateSheet(st);
    return EndCircle(st, s, c, 3);
}

// Needs just the curve and a parameter. It evaluates its own step alone, where most handlers here
// run the whole list, so the other objects stay as they are.
int Statement_PtOnCurve(ScriptStatement& st) {
    if (st.args.size() < 2) return StatementFails(st);
    GParaCurve* k = ArgCurve(st, 0);
    if (!k) return StatementFails(st);
    double t = ScriptReal(st.args[1]);
    GConst* s = nullptr;
    GPoint* p = placeholderPoint(st, CONST_PT_ON_CURVE, &s);
    if (!p) return STATEMENT_FAILED;
    s->CurveInput1 = k;
    s->Param1 = ScriptR(t);
    // Placed from the curve's present samples; a curve without samples
    // leaves it at the origin until the list is evaluated.
    s->Evaluate_PtOnCurve();
    return EndPoint(st, s, p, 2, false);
}

// Despite its name, the point placed is the circumcentre. Statement_Circle reads the three inputs
// back from this step to record them on a circle drawn about it, so they must stay in PInput1 to
// PInput3. This is the one point handler here that asks EndPoint for the relation checks.
int Statement_Orthocenter(ScriptStatement& st) {
    if (st.args.size() < 3) return StatementFails(st);
    GPoint* p1 = ArgPoint(st, 0);
    GPoint* p2 = ArgPoint(st, 1);
    GPoint* p3 = ArgPoint(st, 2);
    if (!p1 || !p2 || !p3) return StatementFails(st);
    GConst* s = nullptr;
    GPoint* p = placeholderPoint(st, CONST_ORTHOCENTER, &s);
    if (!p) return STATEMENT_FAILED;
    s->PInput1 = p1;
    s->PInput2 = p2;
    s->PInput3 = p3;
    // At the circumcentre of the three points as they stand.
    s->Evaluate_Orthcenter();
    return EndPoint(st, s, p, 3, true);
}

int Statement_PtOn3PBisector(ScriptStatement& st) {
    if (st.args.size() < 4) return StatementFails(st);
    GPoint* p1 = ArgPoint(st, 0);
    GPoint* vertex = ArgPoint(st, 1);
    GPoint* p3 = ArgPoint(st, 2);
    if (!p1 || !vertex || !p3) return StatementFails(st);
    double t = ScriptReal(st.args[3]);
    GConst* s = nullptr;
    GPoint* p = placeholderPoint(st, CONST_PT_ON_3P_BISECTOR, &s);
    if (!p) return STATEMENT_FAILED;
    // The vertex goes in the middle, and the search below passes the three points in the same
    // order to look for the bisector's own step.
    s->PInput1 = p1;
    s->PInput2 = vertex;
    s->PInput3 = p3;
    s->Param1 = ScriptR(t);
    evaluateSheet(st);
    GConst* line = nullptr;
    if (st.canvas->Find3PBisectorFromCns(st.canvas->cnHead, p1, vertex, p3, &line))
        onMatchingLine(st, line, p, 0.0, true);
    return EndPoint(st, s, p, 4, false);
}

int Statement_PtOnBisector(ScriptStatement& st) {
    if (st.args.size() < 4) return StatementFails(st);
    GLine* l1 = ArgLine(st, 0);
    GLine* l2 = ArgLine(st, 1);
    if (!l1 || !l2) return StatementFails(st);
    double side = ScriptReal(st.args[2]), t = ScriptReal(st.args[3]);
    GConst* s = nullptr;
    GPoint* p = placeholderPoint(st, CONST_PT_ON_BISECTOR, &s);
    if (!p) return STATEMENT_FAILED;
    s->LInput1 = l1;
    s->LInput2 = l2;
    // The side takes Param1 and pushes t to Param2, whereas the three-point bisector keeps t in
    // Param1. With the arguments l1, l2, 1, 0.5 the step holds 1 and 0.5, and the search uses the
    // same side, 1.
    s->Param1 = ScriptR(side);
    s->Param2 = ScriptR(t);
    evaluateSheet(st);
    GConst* line = nullptr;
    if (st.canvas->FindBisectorFromCns(st.canvas->cnHead, l1, l2, side, &line)) onMatchingLine(st, line, p, 0.0, true);
    return EndPoint(st, s, p, 4, false);
}

// The circle and the point identify the tangent, so the search for its step needs only these two;
// t says where on it the new point lies.
int Statement_PtOnTangent(ScriptStatement& st) {
    if (st.args.size() < 3) return StatementFails(st);
    GCircle* c = ArgCircle(st, 0);
    GPoint* q = ArgPoint(st, 1);
    if (!c || !q) return StatementFails(st);
    double t = ScriptReal(st.args[2]);
    GConst* s = nullptr;
    GPoint* p = placeholderPoint(st, CONST_PT_ON_TANGENT, &s);
    if (!p) return STATEMENT_FAILED;
    s->CInput1 = c;
    s->PInput1 = q;
    s->Param1 = ScriptR(t);
    evaluateSheet(st);
    // Stays null unless the search finds a step; without one, the point is still logged and kept.
    GConst* line = nullptr;
    if (st.canvas->FindTangentFromCns(st.canvas->cnHead, c, q, &line)) onMatchingLine(st, line, p, 0.0, true);
    return EndPoint(st, s, p, 3, false);
}

int Statement_PtOnCurveTangent(ScriptStatement& st) {
    if (st.args.size() < 3) return StatementFails(st);
    GParaCurve* k = ArgCurve(st, 0);
    GPoint* q = ArgPoint(st, 1);
    if (!k || !q) return StatementFails(st);
    double t = ScriptReal(st.args[2]);
    GConst* s = nullptr;
    GPoint* p = placeholderPoint(st, CONST_PT_ON_CURVE_TANGENT, &s);
    if (!p) return STATEMENT_FAILED;
    s->CurveInput1 = k;
    s->PInput1 = q;
    s->Param1 = ScriptR(t);
    evaluateSheet(st);
    // The search comes after the evaluation, so a point recorded on the tangent already has its
    // computed place when the line's parameters are reset.
    GConst* line = nullptr;
    if (FindCurveTangentFromCns(st.canvas->cnHead, k, q, &line)) onMatchingLine(st, line, p, 0.0, true);
    return EndPoint(st, s, p, 3, false);
}

int Statement_PtOnLineWithAngle(ScriptStatement& st) {
    if (st.args.size() < 4) return StatementFails(st);
    GLine* l = ArgLine(st, 0);
    GPoint* q = ArgPoint(st, 1);
    GAngle* a = ArgAngle(st, 2);
    if (!l || !q || !a) return StatementFails(st);
    double t = ScriptReal(st.args[3]);
    GConst* s = nullptr;
    GPoint* p = placeholderPoint(st, CONST_PT_ON_LINE_WITH_ANGLE, &s);
    if (!p) return STATEMENT_FAILED;
    s->LInput1 = l;
    s->PInput1 = q;
    s->AngleInput1 = a;
    s->Param1 = ScriptR(t);
    evaluateSheet(st);
    GConst* line = nullptr;
    // The statement's t is itself the parameter on the line, so it is recorded as read and not
    // reset: 2.5 stays 2.5, where the bisector and tangent points pass 0.0 and reset.
    if (st.canvas->FindLineWithAngleFromCns(st.canvas->cnHead, l, q, a, &line)) onMatchingLine(st, line, p, t, false);
    return EndPoint(st, s, p, 4, false);
}

int Statement_PtOnLineWithAngleDegree(ScriptStatement& st) {
    if (st.args.size() < 4) return StatementFails(st);
    GLine* l = ArgLine(st, 0);
    GPoint* q = ArgPoint(st, 1);
    if (!l || !q) return StatementFails(st);
    double degrees = ScriptReal(st.args[2]), t = ScriptReal(st.args[3]);
    GConst* s = nullptr;
    GPoint* p = placeholderPoint(st, CONST_PT_ON_LINE_WITH_ANGLE_DEGREE, &s);
    if (!p) return STATEMENT_FAILED;
    s->LInput1 = l;
    s->PInput1 = q;
    // No angle mark is involved, so the degrees fill Param1 and t moves to Param2. For the
    // arguments l, q, 30, 2 the step holds 30 and 2, the search looks for the line at 30 degrees,
    // and the point is recorded on it at 2.
    s->Param1 = ScriptR(degrees);
    s->Param2 = ScriptR(t);
    evaluateSheet(st);
    GConst* line = nullptr;
    if (st.canvas->FindLineWithAngleDegreeFromCns(st.canvas->cnHead, l, q, degrees, &line))
        onMatchingLine(st, line, p, t, false);
    return EndPoint(st, s, p, 4, false);
}
