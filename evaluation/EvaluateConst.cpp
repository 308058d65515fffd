#include "evaluation/Evaluate.h"
#include "model/MyCanvas.h"

double moved_point_a11 = 0.0;
double moved_point_a12 = 0.0;
double moved_point_a21 = 0.0;
double moved_point_a22 = 0.0;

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

// Runs on every mouse move of a drag for every step: a plain switch, inlined
// into the loop below, and the point types are known here, so no table lookup
// of the output kind.
inline int evaluateStep(GConst* s) {
    int r;
    switch (s->Type) {
        case CONST_FREE: r = s->Evaluate_FreePoint(); break;
        case CONST_ON_LINE: r = s->Evaluate_PtOnLine(); break;
        case CONST_MEET: r = s->Evaluate_Meet(); break;
        case CONST_MID: r = s->Evaluate_Mid(); break;
        case CONST_PT_ON_PARA: r = s->Evaluate_PtOnPara(); break;
        case CONST_PT_ON_PER: r = s->Evaluate_PtOnPerp(); break;
        case CONST_PT_ON_CIRCLE: r = s->Evaluate_PtOnCircle(); break;
        case CONST_MEET_CL: r = s->Evaluate_MeetCL(); break;
        case CONST_PT_ON_CURVE: r = s->Evaluate_PtOnCurve(); break;
        case CONST_MEET_CC: r = s->Evaluate_MeetCC(); break;
        case CONST_ORTHOCENTER: r = s->Evaluate_Orthcenter(); break;
        case CONST_PT_ON_3P_BISECTOR: r = s->Evaluate_PtOn3PBisector(); break;
        case CONST_PT_ON_BISECTOR: r = s->Evaluate_PtOnBisector(); break;
        case CONST_PT_ON_TANGENT: r = s->Evaluate_PtOnTangent(); break;
        case CONST_PT_ON_CURVE_TANGENT: r = s->Evaluate_PtOnCurveTangent(); break;
        case CONST_PT_ON_LINE_WITH_ANGLE: r = s->Evaluate_PtOnLineWithAngle(); break;
        case CONST_PT_ON_LINE_WITH_ANGLE_DEGREE: r = s->Evaluate_PtOnLineWithAngleDegree(); break;

        // Steps that make no point.
        case CONST_JOIN: return s->Evaluate_Join();
        case CONST_PARALLEL: return s->Evaluate_Parallel();
        case CONST_PERP: return s->Evaluate_Perp();
        case CONST_MULTI_CIRCLE: return s->Evaluate_MCircle();
        case CONST_BISECTOR: return s->Evaluate_Bisector();
        case CONST_3P_BISECTOR: return s->Evaluate_3pBisector();
        case CONST_GRAPH: return s->Evaluate_Graph();
        case CONST_TANGENT: return s->Evaluate_Tangent();
        case CONST_COMPASS: return s->Evaluate_Compass();
        case CONST_ORBIT1: return s->Evaluate_Orbit1();
        case CONST_ORBIT2: return s->Evaluate_Orbit2();
        case CONST_CURVE_TANGENT: return s->Evaluate_CurveTangent();
        case CONST_PARA_CURVE: return s->Evaluate_ParaCurve();
        case CONST_3P_ANGLE: return s->Evaluate_3PAngle();
        case CONST_LINE_WITH_ANGLE: return s->Evaluate_LineWithAngle();
        case CONST_LINE_WITH_ANGLE_DEGREE: return s->Evaluate_LineWithAngleDegree();
        case CONST_BRACKET: return s->Evaluate_Bracket();

        // Texts, pictures, zoom, hiding, clipping and effects change nothing.
        default: return 0;
    }
    if (r) return 1;
    advanceMotion(s->POutput);
    return 0;
}

}  // namespace

bool MyCanvas::EvaluateConst(GConst* step) {
    figureGeneration++;
    for (GConst* s = step; s; s = s->next) {
        evaluateStep(s);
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

int GConst::Evaluate(MyCanvas*) { return evaluateStep(this); }

void MyCanvas::ForgetDragMotion() {
    moved_point_a11 = moved_point_a12 = moved_point_a21 = moved_point_a22 = 0.0;
}
