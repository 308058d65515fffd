/*
 * Tests graphs and parametric curves whose formulas name a point's coordinates, such as {Ax}. A
 * point and its step are put on the canvas first, then the curve with its domain and step;
 * EvaluateConst samples the curve into xs and ys with the values the point has at that moment. A
 * formula finds its point by name through the step list, so the second test changes the head of
 * that list.
 */
#include <gtest/gtest.h>

#include <cmath>

#include "support/CanvasFixture.h"

using SampledCurvesOnCanvas = CanvasFixture;

namespace {

// The domain has to be set before the first evaluation, which samples between dmin and dmax.
GConst* curveStep(MyCanvas* c, GParaCurve* k, int type, double dmin, double dmax) {
    k->dmin = dmin;
    k->dmax = dmax;
    c->AssignCurve(k);
    GConst* s = c->NewConst(type);
    s->CurveOutput = k;
    return s;
}

}  // namespace

TEST_F(SampledCurvesOnCanvas, CurvesFollowThePointsTheirTextsName) {
    GPoint* a = canvas->NewPoint(CComplex(1, 0), CComplex(0.5, 0));
    a->name = "A";
    canvas->AssignPoint(a);
    GConst* free = canvas->NewConst(CONST_FREE);
    free->PInput1 = free->POutput = a;

    GParaCurve* g = canvas->NewGraphCurve("{Ax}x+{Ay}");
    ASSERT_NE(g, nullptr);
    curveStep(canvas, g, CONST_GRAPH, -2, 2);
    GParaCurve* p = canvas->NewParaCurve("cos(x)+{Ax}", "sin(x)");
    ASSERT_NE(p, nullptr);
    curveStep(canvas, p, CONST_PARA_CURVE, 0, 3);

    canvas->EvaluateConst(canvas->cnHead);
    ASSERT_GT(g->count, 10);
    ASSERT_GT(p->count, 10);
    for (int i = 0; i < g->count; i++) EXPECT_NEAR(g->ys[i], g->xs[i] + 0.5, 1e-9);
    // At parameter 0 the curve starts at cos(0) + 1 = 2.
    EXPECT_NEAR(p->xs[0], 2, 1e-9);

    // Dragging A reshapes both at the next evaluation.
    a->x = CComplex(-2, 0);
    canvas->EvaluateConst(canvas->cnHead);
    for (int i = 0; i < g->count; i++) EXPECT_NEAR(g->ys[i], -2 * g->xs[i] + 0.5, 1e-9);
    EXPECT_NEAR(p->xs[0], -1, 1e-9);
    // The last sample is taken at dmax itself, 3.
    EXPECT_NEAR(p->xs[p->count - 1], std::cos(3.0) - 2, 1e-9);
}

TEST_F(SampledCurvesOnCanvas, CurvesStillFindTheirPointsAfterTheFirstStepGoes) {
    auto freePoint = [this](double x, const char* name) {
        GPoint* p = canvas->NewPoint(CComplex(x, 0), CComplex(0, 0));
        p->name = name;
        canvas->AssignPoint(p);
        GConst* s = canvas->NewConst(CONST_FREE);
        s->PInput1 = s->POutput = p;
        return s;
    };
    GConst* first = freePoint(5, "Z");
    GPoint* a = freePoint(1, "A")->POutput;
    GParaCurve* g = canvas->NewGraphCurve("{Ax}");
    GConst* graph = curveStep(canvas, g, CONST_GRAPH, -2, 2);

    // The first step goes and its slot is taken by a step at the end.
    canvas->DeleteConst(first);
    ASSERT_EQ(freePoint(7, "W"), first);
    // Steps hold the head of their list. One still holding the deleted head would now start at W,
    // the last step, and miss A.
    for (GConst* s = canvas->cnHead; s; s = s->next) EXPECT_EQ(s->ListHead, canvas->cnHead);

    a->x = CComplex(3, 0);
    canvas->EvaluateConst(canvas->cnHead);
    // The curve must survive the evaluation; a name that could not be resolved would not give the
    // constant 3 below.
    ASSERT_EQ(graph->CurveOutput, g);
    ASSERT_GT(g->count, 10);
    for (int i = 0; i < g->count; i++) EXPECT_NEAR(g->ys[i], 3, 1e-9);
}
