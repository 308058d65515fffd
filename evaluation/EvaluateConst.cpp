#include "evaluation/Evaluate.h"
#include "model/MyCanvas.h"

namespace {

// Advances the point's motion record by the move since its last evaluation.
void advanceMotion(GPoint* p) {
    double X, Y;
    p->RealXY(&X, &Y);
    p->GetAij(X, Y);
    p->dx = X - p->x0;
    p->dy = Y - p->y0;
    p->x0 = X;
    p->y0 = Y;
}

// Whether the switch below runs a step's evaluation or only says whether
// the step's type has a case, for the test that every row of the step-type
// table has one.
enum class Pass { Run, Probe };
constexpr int kNoCase = -1;

// A step that makes a point, whose motion record follows it.
template <Pass pass, int (GConst::*evaluate)()>
inline int point(GConst* s) {
    if constexpr (pass == Pass::Probe) {
        return 0;
    } else {
        if ((s->*evaluate)()) return 1;
        advanceMotion(s->POutput);
        return 0;
    }
}

template <Pass pass, int (GConst::*evaluate)()>
inline int other(GConst* s) {
    if constexpr (pass == Pass::Probe) return 0;
    else return (s->*evaluate)();
}

// Runs on every mouse move of a drag for every step: a plain switch, inlined
// into the loop below, and the point types are known here, so no table lookup
// of the output kind. The one switch on the step type outside the step-type
// table, kept for speed; the step-type test holds it to a case for every row.
template <Pass pass>
inline int evaluateStep(GConst* s) {
    switch (s->Type) {
        case CONST_FREE: return point<pass, &GConst::Evaluate_FreePoint>(s);
        case CONST_ON_LINE: return point<pass, &GConst::Evaluate_PtOnLine>(s);
        case CONST_MEET: return point<pass, &GConst::Evaluate_Meet>(s);
        case CONST_MID: return point<pass, &GConst::Evaluate_Mid>(s);
        case CONST_PT_ON_PARA: return point<pass, &GConst::Evaluate_PtOnPara>(s);
        case CONST_PT_ON_PER: return point<pass, &GConst::Evaluate_PtOnPerp>(s);
        case CONST_PT_ON_CIRCLE: return point<pass, &GConst::Evaluate_PtOnCircle>(s);
        case CONST_MEET_CL: return point<pass, &GConst::Evaluate_MeetCL>(s);
        case CONST_PT_ON_CURVE: return point<pass, &GConst::Evaluate_PtOnCurve>(s);
        case CONST_MEET_CC: return point<pass, &GConst::Evaluate_MeetCC>(s);
        case CONST_ORTHOCENTER: return point<pass, &GConst::Evaluate_Orthcenter>(s);
        case CONST_PT_ON_3P_BISECTOR: return point<pass, &GConst::Evaluate_PtOn3PBisector>(s);
        case CONST_PT_ON_BISECTOR: return point<pass, &GConst::Evaluate_PtOnBisector>(s);
        case CONST_PT_ON_TANGENT: return point<pass, &GConst::Evaluate_PtOnTangent>(s);
        case CONST_PT_ON_CURVE_TANGENT: return point<pass, &GConst::Evaluate_PtOnCurveTangent>(s);
        case CONST_PT_ON_LINE_WITH_ANGLE: return point<pass, &GConst::Evaluate_PtOnLineWithAngle>(s);
        case CONST_PT_ON_LINE_WITH_ANGLE_DEGREE: return point<pass, &GConst::Evaluate_PtOnLineWithAngleDegree>(s);

        case CONST_JOIN: return other<pass, &GConst::Evaluate_Join>(s);
        case CONST_PARALLEL: return other<pass, &GConst::Evaluate_Parallel>(s);
        case CONST_PERP: return other<pass, &GConst::Evaluate_Perp>(s);
        case CONST_MULTI_CIRCLE: return other<pass, &GConst::Evaluate_MCircle>(s);
        case CONST_BISECTOR: return other<pass, &GConst::Evaluate_Bisector>(s);
        case CONST_3P_BISECTOR: return other<pass, &GConst::Evaluate_3pBisector>(s);
        case CONST_GRAPH: return other<pass, &GConst::Evaluate_Graph>(s);
        case CONST_TANGENT: return other<pass, &GConst::Evaluate_Tangent>(s);
        case CONST_COMPASS: return other<pass, &GConst::Evaluate_Compass>(s);
        case CONST_ORBIT1: return other<pass, &GConst::Evaluate_Orbit1>(s);
        case CONST_ORBIT2: return other<pass, &GConst::Evaluate_Orbit2>(s);
        case CONST_CURVE_TANGENT: return other<pass, &GConst::Evaluate_CurveTangent>(s);
        case CONST_PARA_CURVE: return other<pass, &GConst::Evaluate_ParaCurve>(s);
        case CONST_3P_ANGLE: return other<pass, &GConst::Evaluate_3PAngle>(s);
        case CONST_LINE_WITH_ANGLE: return other<pass, &GConst::Evaluate_LineWithAngle>(s);
        case CONST_LINE_WITH_ANGLE_DEGREE: return other<pass, &GConst::Evaluate_LineWithAngleDegree>(s);
        case CONST_BRACKET: return other<pass, &GConst::Evaluate_Bracket>(s);

        // Texts, pictures, zoom, hiding, clipping and effects change nothing.
        case CONST_TEXT:
        case CONST_IMAGE:
        case CONST_ZOOMIN:
        case CONST_ZOOMOUT:
        case CONST_INVISIBLE:
        case CONST_CLIPPING:
        case CONST_EFFECT_POINT:
        case CONST_EFFECT_LINE:
        case CONST_EFFECT_CIRCLE:
        case CONST_EFFECT_CURVE:
        case CONST_EFFECT_TEXT:
        case CONST_EFFECT_ANGLE: return 0;

        default: return pass == Pass::Probe ? kNoCase : 0;
    }
}

}  // namespace

bool MyCanvas::EvaluateConst(GConst* step) {
    figureGeneration++;
    for (GConst* s = step; s; s = s->next) {
        evaluateStep<Pass::Run>(s);
        // Copied whatever the evaluation said: a failed step leaves the
        // matrix its point already had.
        GPoint* p = s->POutput;
        if (p && p == grab.movedPoint) {
            moved_point_a11 = p->a11;
            moved_point_a12 = p->a12;
            moved_point_a21 = p->a21;
            moved_point_a22 = p->a22;
        }
    }
    return false;
}

int GConst::Evaluate(MyCanvas*) { return evaluateStep<Pass::Run>(this); }

bool StepHasEvaluation(int type) {
    GConst probe(static_cast<short>(type));
    return evaluateStep<Pass::Probe>(&probe) != kNoCase;
}
