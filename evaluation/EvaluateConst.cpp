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

}  // namespace

bool MyCanvas::EvaluateConst(GConst* step) {
    for (GConst* s = step; s; s = s->next) {
        s->Evaluate(this);
        // Copied whatever the evaluation said: a failed step leaves the
        // matrix its point already had.
        GPoint* p = s->POutput;
        if (p && p == movedPoint) {
            moved_point_a11 = p->a11;
            moved_point_a12 = p->a12;
            moved_point_a21 = p->a21;
            moved_point_a22 = p->a22;
        }
    }
    return false;
}

int GConst::Evaluate(MyCanvas*) {
    // Runs on every mouse move of a drag for every step: a plain switch, and
    // the point types are known here, so no table lookup of the output kind.
    int r;
    switch (Type) {
        case CONST_FREE: r = Evaluate_FreePoint(); break;
        case CONST_ON_LINE: r = Evaluate_PtOnLine(); break;
        case CONST_MEET: r = Evaluate_Meet(); break;
        case CONST_MID: r = Evaluate_Mid(); break;
        case CONST_PT_ON_PARA: r = Evaluate_PtOnPara(); break;
        case CONST_PT_ON_PER: r = Evaluate_PtOnPerp(); break;
        case CONST_PT_ON_CIRCLE: r = Evaluate_PtOnCircle(); break;
        case CONST_MEET_CL: r = Evaluate_MeetCL(); break;
        case CONST_PT_ON_CURVE: r = Evaluate_PtOnCurve(); break;
        case CONST_MEET_CC: r = Evaluate_MeetCC(); break;
        case CONST_ORTHOCENTER: r = Evaluate_Orthcenter(); break;
        case CONST_PT_ON_3P_BISECTOR: r = Evaluate_PtOn3PBisector(); break;
        case CONST_PT_ON_BISECTOR: r = Evaluate_PtOnBisector(); break;
        case CONST_PT_ON_TANGENT: r = Evaluate_PtOnTangent(); break;
        case CONST_PT_ON_CURVE_TANGENT: r = Evaluate_PtOnCurveTangent(); break;
        case CONST_PT_ON_LINE_WITH_ANGLE: r = Evaluate_PtOnLineWithAngle(); break;
        case CONST_PT_ON_LINE_WITH_ANGLE_DEGREE: r = Evaluate_PtOnLineWithAngleDegree(); break;

        // Steps that make no point.
        case CONST_JOIN: return Evaluate_Join();
        case CONST_PARALLEL: return Evaluate_Parallel();
        case CONST_PERP: return Evaluate_Perp();
        case CONST_MULTI_CIRCLE: return Evaluate_MCircle();
        case CONST_BISECTOR: return Evaluate_Bisector();
        case CONST_3P_BISECTOR: return Evaluate_3pBisector();
        case CONST_GRAPH: return Evaluate_Graph();
        case CONST_TANGENT: return Evaluate_Tangent();
        case CONST_COMPASS: return Evaluate_Compass();
        case CONST_ORBIT1: return Evaluate_Orbit1();
        case CONST_ORBIT2: return Evaluate_Orbit2();
        case CONST_CURVE_TANGENT: return Evaluate_CurveTangent();
        case CONST_PARA_CURVE: return Evaluate_ParaCurve();
        case CONST_3P_ANGLE: return Evaluate_3PAngle();
        case CONST_LINE_WITH_ANGLE: return Evaluate_LineWithAngle();
        case CONST_LINE_WITH_ANGLE_DEGREE: return Evaluate_LineWithAngleDegree();
        case CONST_BRACKET: return Evaluate_Bracket();

        // Texts, pictures, zoom, hiding, clipping and effects change nothing.
        default: return 0;
    }
    if (r) return 1;
    advanceMotion(POutput);
    return 0;
}
