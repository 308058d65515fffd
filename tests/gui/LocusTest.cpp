#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <vector>

#include "evaluation/Evaluate.h"
#include "support/CanvasFixture.h"
#include "support/Figures.h"

using namespace figures;
using LocusSampling = CanvasFixture;

namespace {

// A view of 0.01 world units per pixel round the origin, as at start.
constexpr double kScale = 0.01, kHalfWidth = 4.75, kHalfHeight = 3.0;

GConst* LocusOf(MyCanvas* c, int type, GPoint* driver, GPoint* traced) {
    return LocusStep(c, type, driver, traced, kScale, kHalfWidth, kHalfHeight);
}

// The midpoint of the centre and a point driven round a circle of radius r.
struct MidpointOnCircle {
    GPoint* driver;
    GPoint* traced;
    GConst* locus;
    MidpointOnCircle(MyCanvas* c, double r) {
        GPoint* o = FreePoint(c, 0, 0, "O");
        GPoint* a = FreePoint(c, r, 0, "A");
        driver = PointOnCircle(c, CircleThrough(c, o, a, "c"), 0.0, "P");
        traced = Mid(c, driver, o, "M");
        locus = LocusOf(c, CONST_ORBIT1, driver, traced);
    }
};

// Where the midpoint is when the driver stands at angle t on radius r.
void expectMidpointAt(const GParaCurve* k, int i, double r, double t) {
    EXPECT_NEAR(k->xs[i], 0.5 * r * std::cos(t), 1e-9) << "sample " << i;
    EXPECT_NEAR(k->ys[i], -0.5 * r * std::sin(t), 1e-9) << "sample " << i;
}

}  // namespace

TEST_F(LocusSampling, OnTheUnitCircleEveryStepOfTwoTenthsIsStored) {
    MidpointOnCircle f(canvas, 1.0);
    canvas->EvaluateConst(canvas->cnHead);
    const GParaCurve* k = f.locus->CurveOutput;
    // Each step moves the midpoint about 9.98 pixels: no change of step.
    ASSERT_EQ(k->count, 32);
    for (int i = 0; i < 32; i++) expectMidpointAt(k, i, 1.0, 0.2 * (i + 1));
    EXPECT_EQ(StepOf(canvas, f.driver)->Param1, CComplex(0, 0));
    EXPECT_NEAR(f.driver->xz().re, 1.0, 1e-12);
    EXPECT_NEAR(f.driver->yz().re, 0.0, 1e-12);
}

TEST_F(LocusSampling, TheStepShrinksWhereTheTracedPointMovesFast) {
    MidpointOnCircle f(canvas, 2.0);
    canvas->EvaluateConst(canvas->cnHead);
    const GParaCurve* k = f.locus->CurveOutput;
    // 20 pixels at 0.2, then 14 at 0.14: the step settles at 0.098.
    ASSERT_EQ(k->count, 65);
    for (int i = 0; i < 65; i++) expectMidpointAt(k, i, 2.0, 0.098 * (i + 1));
    EXPECT_NEAR(f.traced->xz().re, 1.0, 1e-12);
}

TEST_F(LocusSampling, ATracedPointThatIsNotRealAtTheStartHasNoLocus) {
    GPoint* o = FreePoint(canvas, 0, 0, "O");
    GCircle* c = CircleThrough(canvas, o, FreePoint(canvas, 1, 0, "A"), "c");
    GPoint* p = PointOnCircle(canvas, c, 0.0, "P");
    // The line y = 5 misses the circle.
    GLine* far = Join(canvas, FreePoint(canvas, 0, 5, "B"), FreePoint(canvas, 1, 5, "C"), "l");
    GPoint* x = MeetCircleLine(canvas, c, far, 0, 5, "X");
    GConst* s = LocusOf(canvas, CONST_ORBIT1, p, x);
    canvas->EvaluateConst(canvas->cnHead);
    EXPECT_FALSE(x->xz().realp());
    s->CurveOutput->count = 7;
    EXPECT_EQ(s->Evaluate(canvas), 0);
    EXPECT_EQ(s->CurveOutput->count, 0);

    // Inputs that are missing, or made by no step of the list.
    GPoint stray;
    s->PInput2 = &stray;
    EXPECT_EQ(s->Evaluate(canvas), 1);
    s->PInput2 = nullptr;
    EXPECT_EQ(s->Evaluate(canvas), 1);
    s->CurveOutput = nullptr;
    EXPECT_EQ(s->Evaluate(canvas), 1);
}

TEST_F(LocusSampling, TheConstructionIsPutBackExactlyAndTheHistoriesReset) {
    // P runs round the unit circle; the line from P through Q, inside it,
    // meets the circle of radius 2 twice: once before the traced step and
    // once after it.
    GPoint* o = FreePoint(canvas, 0, 0, "O");
    GCircle* unit = CircleThrough(canvas, o, FreePoint(canvas, 1, 0, "A"), "c");
    GPoint* p = PointOnCircle(canvas, unit, 0.5, "P");
    GLine* l = Join(canvas, p, FreePoint(canvas, 0.3, 0.2, "Q"), "l");
    GCircle* big = CircleThrough(canvas, o, FreePoint(canvas, 2, 0, "B"), "d");
    GPoint* x = MeetCircleLine(canvas, big, l, 2, 0, "X");
    GPoint* m = Mid(canvas, x, o, "M");
    MeetCircleLine(canvas, big, l, -2, 0, "Y");
    GConst* s = LocusOf(canvas, CONST_ORBIT1, p, m);
    canvas->EvaluateConst(canvas->cnHead);

    struct Saved {
        CComplex x, y, z;
        double motion[8];
    };
    Saved before[16];
    int n = 0;
    for (GPoint* q = canvas->ptHead; q; q = q->next, n++)
        before[n] = {q->x, q->y, q->z, {q->a11, q->a12, q->a21, q->a22, q->x0, q->y0, q->dx, q->dy}};
    moved_point_a11 = 0.25;
    moved_point_a12 = -0.5;
    moved_point_a21 = 0.5;
    moved_point_a22 = 0.25;

    EXPECT_EQ(s->Evaluate(canvas), 0);
    const GParaCurve* k = s->CurveOutput;
    ASSERT_GT(k->count, 20);
    // The samples went all round: the traced point really moved.
    EXPECT_LT(*std::min_element(k->ys, k->ys + k->count), -0.5);
    EXPECT_GT(*std::max_element(k->ys, k->ys + k->count), 0.5);

    int i = 0;
    for (GPoint* q = canvas->ptHead; q; q = q->next, i++) {
        SCOPED_TRACE(q->name);
        EXPECT_EQ(q->x, before[i].x);
        EXPECT_EQ(q->y, before[i].y);
        EXPECT_EQ(q->z, before[i].z);
        const double motion[8] = {q->a11, q->a12, q->a21, q->a22, q->x0, q->y0, q->dx, q->dy};
        for (int j = 0; j < 8; j++) EXPECT_EQ(motion[j], before[i].motion[j]);
    }
    EXPECT_EQ(i, n);
    EXPECT_EQ(moved_point_a11, 0.25);
    EXPECT_EQ(moved_point_a12, -0.5);
    EXPECT_EQ(moved_point_a21, 0.5);
    EXPECT_EQ(moved_point_a22, 0.25);
    EXPECT_EQ(StepOf(canvas, p)->Param1, CComplex(0.5, 0));
    for (GConst* t = canvas->cnHead; t; t = t->next) {
        if (t->Type != CONST_MEET_CL) continue;
        SCOPED_TRACE(t->POutput->name);
        EXPECT_EQ(t->Param1, t->POutput->xz());
        EXPECT_EQ(t->Param2, t->POutput->yz());
        EXPECT_EQ(t->Param3, CComplex(999, 999));
        EXPECT_EQ(t->Param4, CComplex(999, 999));
    }
    moved_point_a11 = moved_point_a12 = moved_point_a21 = moved_point_a22 = 0;
}

TEST_F(LocusSampling, ATracedPointTurningComplexIsFollowedBackBothWays) {
    // The vertical line through P meets the circle of radius 0.5 only while
    // P is within 0.5 of the vertical axis; P starts on it, at (0, -1).
    GPoint* o = FreePoint(canvas, 0, 0, "O");
    GCircle* unit = CircleThrough(canvas, o, FreePoint(canvas, 1, 0, "A"), "c");
    GPoint* p = PointOnCircle(canvas, unit, M_PI / 2, "P");
    GLine* axis = Join(canvas, o, FreePoint(canvas, 0, 1, "B"), "v");
    GLine* vertical = LineBy(canvas, CONST_PARALLEL, 1, 0, 0);
    StepOf(canvas, vertical)->LInput1 = axis;
    StepOf(canvas, vertical)->PInput1 = p;
    GCircle* small = CircleThrough(canvas, o, FreePoint(canvas, 0.5, 0, "D"), "s");
    GPoint* x = MeetCircleLine(canvas, small, vertical, 0, 0.5, "X");
    GConst* s = LocusOf(canvas, CONST_ORBIT1, p, x);
    canvas->EvaluateConst(canvas->cnHead);

    const GParaCurve* k = s->CurveOutput;
    ASSERT_GT(k->count, 10);
    // Out to one end of the arc, back past the start to the other end.
    EXPECT_GT(*std::max_element(k->xs, k->xs + k->count), 0.45);
    EXPECT_LT(*std::min_element(k->xs, k->xs + k->count), -0.45);
    // The turning samples are stored at their real parts, next to the ends.
    for (int i = 0; i < k->count; i++) EXPECT_LE(std::hypot(k->xs[i], k->ys[i]), 0.52);
    EXPECT_NEAR(x->xz().re, 0.0, 1e-12);
    EXPECT_EQ(StepOf(canvas, p)->Param1, CComplex(M_PI / 2, 0));
}

TEST_F(LocusSampling, ADriverOnALineRunsTheWholeRangeOnce) {
    // P = A + t (B - A) on the x axis from t0 = 0.25; the midpoint of P and
    // (0, 2) runs along y = 1 with x = t - 0.5.
    GPoint* a = FreePoint(canvas, -1, 0, "A");
    GPoint* b = FreePoint(canvas, 1, 0, "B");
    Join(canvas, a, b, "l");
    GPoint* p = PointOnLine(canvas, a, b, 0.25, 0.75, "P");
    GPoint* m = Mid(canvas, p, FreePoint(canvas, 0, 2, "T"), "M");
    GConst* s = LocusOf(canvas, CONST_ORBIT2, p, m);
    canvas->EvaluateConst(canvas->cnHead);

    const GParaCurve* k = s->CurveOutput;
    ASSERT_GT(k->count, 20);
    for (int i = 0; i < k->count; i++) EXPECT_NEAR(k->ys[i], 1.0, 1e-9);
    double lo = *std::min_element(k->xs, k->xs + k->count), hi = *std::max_element(k->xs, k->xs + k->count);
    EXPECT_LT(lo, -kHalfWidth);
    EXPECT_GT(hi, kHalfWidth);
    // Once across: no sample stands less than a pixel from another.
    std::vector<double> xs(k->xs, k->xs + k->count);
    std::sort(xs.begin(), xs.end());
    for (size_t i = 1; i < xs.size(); i++) EXPECT_GT(xs[i] - xs[i - 1], kScale) << i;
    GConst* driver = StepOf(canvas, p);
    EXPECT_EQ(driver->Param1, CComplex(0.25, 0));
    EXPECT_EQ(driver->Param2, CComplex(0.75, 0));
    EXPECT_NEAR(m->xz().re, -0.25, 1e-12);
}

TEST_F(LocusSampling, ADriverOnALineWhoseStartIsNeverComeBackToStillEnds) {
    GPoint* a = FreePoint(canvas, -1, 0, "A");
    GPoint* b = FreePoint(canvas, 1, 0, "B");
    Join(canvas, a, b, "l");
    GPoint* p = PointOnLine(canvas, a, b, 30, -29, "P");
    GPoint* m = Mid(canvas, p, FreePoint(canvas, 0, 2, "T"), "M");
    GConst* s = LocusOf(canvas, CONST_ORBIT2, p, m);
    canvas->EvaluateConst(canvas->cnHead);
    EXPECT_GT(s->CurveOutput->count, 20);
    EXPECT_LE(s->CurveOutput->count, int{GParaCurve::MaxSamples});
    EXPECT_EQ(StepOf(canvas, p)->Param1, CComplex(30, 0));
    EXPECT_EQ(StepOf(canvas, p)->Param2, CComplex(-29, 0));

    // Weights that add up to 0 put the driver at infinity: no locus.
    StepOf(canvas, p)->Param1 = CComplex(1, 0);
    StepOf(canvas, p)->Param2 = CComplex(-1, 0);
    canvas->EvaluateConst(canvas->cnHead);
    EXPECT_EQ(s->CurveOutput->count, 0);
}
