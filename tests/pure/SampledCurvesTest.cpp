#include <gtest/gtest.h>

#include <cmath>
#include <string>

#include "model/GCalculation.h"
#include "model/GConst.h"
#include "model/GParaCurve.h"
#include "model/GPoint.h"

namespace {

// A graph or parametric step on its own, seen through a 950 x 600 pixel view
// at scale 0.01 around the origin: the band of heights kept is (-3.6, 3.6).
class Sampler : public ::testing::Test {
protected:
    void SetUp() override {
        ClearGcals();
        step.CurveOutput = &curve;
        step.ViewScale = 0.01;
        step.ViewXmin = -4.75;
        step.ViewXmax = 4.74;
        step.ViewYtop = 3.0;
        step.ViewYbottom = -2.99;
    }
    void TearDown() override { ClearGcals(); }

    int graph(const std::string& f, double dmin, double dmax) {
        step.Type = CONST_GRAPH;
        curve.text1 = curve.text2 = f;
        curve.dmin = dmin;
        curve.dmax = dmax;
        return step.Evaluate_Graph();
    }
    int para(const std::string& fx, const std::string& fy, double dmin, double dmax) {
        step.Type = CONST_PARA_CURVE;
        curve.text2 = fx;
        curve.text1 = fy;
        curve.dmin = dmin;
        curve.dmax = dmax;
        return step.Evaluate_ParaCurve();
    }

    GParaCurve curve;
    GConst step;
};

double value(const std::string& f, double x, bool* ok) {
    std::string text = f;
    GCalculation* t = nullptr;
    EXPECT_EQ(MakeCalcPolynomial(text, &t), 0);
    double v = 0;
    *ok = t && t->Evaluate(x, &v);
    DeleteGCalc(t);
    return v;
}

TEST_F(Sampler, StraightLineSettlesAtSevenPixelsAndEndsOnTheDomain) {
    ASSERT_EQ(graph("x", -2, 2), 0);
    ASSERT_GT(curve.count, 50);
    // One shrink from 10 pixels gives 7, at a jump of 9.9 pixels.
    EXPECT_DOUBLE_EQ(curve.xs[0], -2);
    EXPECT_DOUBLE_EQ(curve.xs[curve.count - 1], 2);
    for (int i = 1; i < curve.count - 1; i++) EXPECT_NEAR(curve.xs[i] - curve.xs[i - 1], 0.07, 1e-9) << i;
    EXPECT_LE(curve.xs[curve.count - 1] - curve.xs[curve.count - 2], 0.07 + 1e-9);
    for (int i = 0; i < curve.count; i++) EXPECT_DOUBLE_EQ(curve.ys[i], curve.xs[i]);
}

TEST_F(Sampler, RunsInsideTheBandKeepTheirNeighbours) {
    ASSERT_EQ(graph("x", -10, 10), 0);
    ASSERT_GT(curve.count, 3);
    // Entering: the first sample kept is the first inside the band; the one
    // before it, a reset step of 0.1 back, is not.
    EXPECT_GT(curve.ys[0], -3.6);
    EXPECT_LE(curve.ys[0] - 0.1, -3.6);
    // Leaving: the two samples after the last one inside are kept.
    int n = curve.count;
    EXPECT_LT(curve.ys[n - 3], 3.6);
    EXPECT_GE(curve.ys[n - 2], 3.6);
    EXPECT_GE(curve.ys[n - 1], 3.6);
}

TEST_F(Sampler, UndefinedValuesAreNeverStored) {
    struct Case {
        const char* f;
        double dmin, dmax;
    } cases[] = {
        {"log(x)", 0, 3},     // undefined at the first sample and left of it
        {"1/(x-1)", 1, 3},    // division by exactly 0 at the first sample
        {"x^0.5", -2, 2},     // fractional power of a negative base
        {"log(x^2-1)", -3, 3} // a gap in the middle
    };
    for (const Case& c : cases) {
        ASSERT_EQ(graph(c.f, c.dmin, c.dmax), 0) << c.f;
        EXPECT_GT(curve.count, 10) << c.f;
        for (int i = 0; i < curve.count; i++) {
            bool ok;
            double y = value(c.f, curve.xs[i], &ok);
            EXPECT_TRUE(ok) << c.f << " at " << curve.xs[i];
            EXPECT_DOUBLE_EQ(curve.ys[i], y) << c.f << " at " << curve.xs[i];
        }
    }
}

TEST_F(Sampler, APolylineIsBrokenWhereTheCurveIsUndefined) {
    // log(x^2-1) has no value on (-1, 1): the samples right of the gap start
    // a new run, and no segment of a run crosses the gap.
    ASSERT_EQ(graph("log(x^2-1)", -3, 3), 0);
    int starts = 0;
    EXPECT_FALSE(curve.runStart[0]);
    for (int i = 1; i < curve.count; i++) {
        if (curve.runStart[i]) {
            starts++;
            continue;
        }
        EXPECT_FALSE(curve.xs[i - 1] < -1 && curve.xs[i] > 1) << i;
    }
    EXPECT_GE(starts, 1);
    // A straight line is one run.
    ASSERT_EQ(graph("x", -2, 2), 0);
    for (int i = 0; i < curve.count; i++) EXPECT_FALSE(curve.runStart[i]) << i;
}

TEST_F(Sampler, ATextThatDoesNotParseKeepsTheOldSamples) {
    ASSERT_EQ(graph("x", -2, 2), 0);
    int count = curve.count;
    double last = curve.ys[count - 1];
    for (const char* bad : {"x y", "(x+1", "", "cos(t)"}) {
        testing::internal::CaptureStdout();
        EXPECT_EQ(graph(bad, -1, 1), 1) << bad;
        EXPECT_EQ(testing::internal::GetCapturedStdout(), "failure\n") << bad;
        EXPECT_EQ(curve.count, count);
        EXPECT_EQ(curve.ys[count - 1], last);
    }
    // Either text of a parametric pair.
    testing::internal::CaptureStdout();
    EXPECT_EQ(para("cos(x)", "sin(", 0, 1), 1);
    EXPECT_EQ(para("cos(", "sin(x)", 0, 1), 1);
    testing::internal::GetCapturedStdout();
    EXPECT_EQ(curve.count, count);
}

TEST_F(Sampler, StepWithoutCurveFails) {
    step.CurveOutput = nullptr;
    EXPECT_EQ(step.Evaluate_Graph(), 1);
    EXPECT_EQ(step.Evaluate_ParaCurve(), 1);
}

TEST_F(Sampler, ParsingAgainGivesTheOldTreeBack) {
    int freeBefore = 0;
    for (const GCalculation& g : gcalbuffer) freeBefore += g.inuse ? 0 : 1;
    for (int i = 0; i < 5; i++) ASSERT_EQ(para("2cos(x)", "2sin(x)", 0, 1), 0);
    int freeAfter = 0;
    for (const GCalculation& g : gcalbuffer) freeAfter += g.inuse ? 0 : 1;
    // Only the two trees of the last evaluation are taken.
    EXPECT_EQ(freeBefore - freeAfter, 8);
}

TEST_F(Sampler, ParametricCircleRunsOverItsWholeDomain) {
    const double end = 6.2832;
    ASSERT_EQ(para("2cos(x)", "2sin(x)", 0, end), 0);
    ASSERT_GT(curve.count, 100);
    EXPECT_DOUBLE_EQ(curve.xs[0], 2);
    EXPECT_DOUBLE_EQ(curve.ys[0], 0);
    EXPECT_DOUBLE_EQ(curve.xs[curve.count - 1], 2 * std::cos(end));
    EXPECT_DOUBLE_EQ(curve.ys[curve.count - 1], 2 * std::sin(end));
    for (int i = 0; i < curve.count; i++) {
        EXPECT_NEAR(std::hypot(curve.xs[i], curve.ys[i]), 2, 1e-9);
        if (i > 0) {
            EXPECT_LE(std::hypot(curve.xs[i] - curve.xs[i - 1], curve.ys[i] - curve.ys[i - 1]), 0.1);
        }
    }
}

TEST_F(Sampler, SamplingStopsAtItsCap) {
    // A long parameter range: the first 499 samples are kept.
    ASSERT_EQ(para("2cos(x)", "2sin(x)", 0, 100), 0);
    EXPECT_EQ(curve.count, 499);
    EXPECT_DOUBLE_EQ(curve.xs[0], 2);
    // A curve that never enters the view, over a range far too long to walk,
    // and a view without a scale: both come back.
    ASSERT_EQ(para("x", "100", 0, 1e12), 0);
    EXPECT_EQ(curve.count, 0);
    ASSERT_EQ(para("x", "0", -INFINITY, INFINITY), 0);
    EXPECT_EQ(curve.count, 0);
    step.ViewScale = 0;
    ASSERT_EQ(graph("x", -1, 1), 0);
    EXPECT_EQ(curve.count, 0);
}

TEST_F(Sampler, LiveValuesAreBracketedBeforeParsing) {
    GPoint a;
    a.x = CComplex(2, 0);
    a.y = CComplex(-1, 0);
    a.name = "A";
    GConst free;
    free.POutput = &a;
    step.ListHead = &free;
    // x^{Ax} must be x^(2), not x^+2.0000 ...; 2{Ay} a product.
    ASSERT_EQ(graph("x^{Ax}+2{Ay}", -1, 1), 0);
    ASSERT_GT(curve.count, 10);
    for (int i = 0; i < curve.count; i++) EXPECT_NEAR(curve.ys[i], curve.xs[i] * curve.xs[i] - 2, 1e-9);
    a.x = CComplex(3, 0);
    ASSERT_EQ(graph("x^{Ax}+2{Ay}", -1, 1), 0);
    for (int i = 0; i < curve.count; i++) EXPECT_NEAR(curve.ys[i], std::pow(curve.xs[i], 3) - 2, 1e-9);
}

}  // namespace
