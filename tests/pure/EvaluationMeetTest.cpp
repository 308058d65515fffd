#include <gtest/gtest.h>

#include <cmath>
#include <string>

#include "evaluation/Evaluate.h"
#include "model/GCircle.h"
#include "model/GConst.h"
#include "model/GLine.h"
#include "model/GPoint.h"
#include "model/Meet.h"

namespace {
CComplex R(double v) { return CComplex(v, 0); }
const CComplex kNone(999, 999);
const double s75 = std::sqrt(0.75);

void expectC(const CComplex& v, double re, double im = 0.0) {
    EXPECT_NEAR(v.re, re, 1e-9);
    EXPECT_NEAR(v.im, im, 1e-9);
}

// The history the step conversions start: the release position, no other root.
void release(GConst& s, double x, double y) {
    s.Param1 = R(x);
    s.Param2 = R(y);
    s.Param3 = s.Param4 = kNone;
}

void setHistory(GConst& s, CComplex hx, CComplex hy, CComplex ox, CComplex oy) {
    s.Param1 = hx;
    s.Param2 = hy;
    s.Param3 = ox;
    s.Param4 = oy;
}

// A line-circle intersection step wired without a canvas.
struct LineCircle {
    GLine line;
    GCircle circle{0, 0, 1};
    GPoint out, partner;
    GConst s{CONST_MEET_CL};
    LineCircle(double a, double b, double c) : line(R(a), R(b), R(c)) {
        s.LInput1 = &line;
        s.CInput1 = &circle;
        s.POutput = &out;
    }
    void moveLine(double a, double b, double c) {
        line.a = R(a);
        line.b = R(b);
        line.c = R(c);
    }
};

// Two circles and an intersection step; the globals are restored afterwards.
struct EvaluationMeetTwoCircles : testing::Test {
    GCircle c1{0, 0, 1}, c2{1, 0, 1};
    GPoint out;
    GConst s{CONST_MEET_CC};
    double saved[4];
    void SetUp() override {
        saved[0] = moved_point_a11;
        saved[1] = moved_point_a12;
        saved[2] = moved_point_a21;
        saved[3] = moved_point_a22;
        moved_point_a11 = moved_point_a12 = moved_point_a21 = moved_point_a22 = 0;
        s.CInput1 = &c1;
        s.CInput2 = &c2;
        s.POutput = &out;
    }
    void TearDown() override {
        moved_point_a11 = saved[0];
        moved_point_a12 = saved[1];
        moved_point_a21 = saved[2];
        moved_point_a22 = saved[3];
    }
};
}  // namespace

TEST(EvaluationMeet, LineAndCircleChoices) {
    struct Case {
        const char* what;
        double a, b, c;            // the line; the circle is the unit circle
        CComplex h[4];             // history before
        bool partner;              // a partner at (px, py)
        double px, py;
        CComplex x, y;             // the point taken
        CComplex ox, oy;           // the other candidate, kept as history
    } cases[] = {
        {"release at (0.9, 0.1) on y = 0", 0, 1, 0, {R(0.9), R(0.1), kNone, kNone}, false, 0, 0, R(1), R(0), R(-1), R(0)},
        {"release at (-0.5, 0.3) on y = 0", 0, 1, 0, {R(-0.5), R(0.3), kNone, kNone}, false, 0, 0, R(-1), R(0), R(1), R(0)},
        {"vertical line x = 0.5", 1, 0, -0.5, {R(0.4), R(-0.8), kNone, kNone}, false, 0, 0, R(0.5), R(-s75), R(0.5), R(s75)},
        {"tangent y = 1, roots pushed apart", 0, 1, -1, {R(0.5), R(1), kNone, kNone}, false, 0, 0, R(0.001), R(1.001), R(-0.001), R(0.999)},
        {"partner on root 1", 0, 1, 0, {R(1), R(0), kNone, kNone}, true, 1, 0, R(-1), R(0), R(1), R(0)},
        {"partner half-way", 0, 1, 0, {R(-1), R(0), kNone, kNone}, true, 0, 0, R(1), R(0), R(-1), R(0)},
        {"votes differ", 0, 1, 0, {R(-1), R(0), R(1), R(0)}, false, 0, 0, R(-1), R(0), R(1), R(0)},
        {"votes agree: root 2", 0, 1, 0, {R(0.9), R(0), R(0.8), R(0)}, false, 0, 0, R(-1), R(0), R(1), R(0)},
        {"a tie takes root 2", 0, 1, 0, {R(0), R(0.5), kNone, kNone}, false, 0, 0, R(-1), R(0), R(1), R(0)},
        // x stays real while y turns complex: the voting rule still decides.
        {"vertical line missing", 1, 0, -2, {R(2), CComplex(0, 0.5), kNone, kNone}, false, 0, 0, R(2),
         CComplex(0, std::sqrt(3.0)), R(2), CComplex(0, -std::sqrt(3.0))},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        LineCircle t(c.a, c.b, c.c);
        setHistory(t.s, c.h[0], c.h[1], c.h[2], c.h[3]);
        if (c.partner) {
            t.partner.x = R(c.px);
            t.partner.y = R(c.py);
            t.s.PInput1 = &t.partner;
        }
        t.out.z = R(3);
        EXPECT_EQ(t.s.Evaluate(nullptr), 0);
        expectC(t.out.xz(), c.x.re, c.x.im);
        expectC(t.out.yz(), c.y.re, c.y.im);
        expectC(t.out.z, 1);
        expectC(t.s.Param1, c.x.re, c.x.im);
        expectC(t.s.Param2, c.y.re, c.y.im);
        expectC(t.s.Param3, c.ox.re, c.ox.im);
        expectC(t.s.Param4, c.oy.re, c.oy.im);
    }
}

TEST(EvaluationMeet, LineLeavingAndComingBack) {
    // The right-hand point of y = 0 goes complex with a positive imaginary
    // part, and comes back as the left-hand point.
    LineCircle t(0, 1, 0);
    setHistory(t.s, R(1), R(0), R(-1), R(0));
    t.moveLine(0, 1, -1.5);
    EXPECT_EQ(t.s.Evaluate(nullptr), 0);
    expectC(t.out.x, 0, std::sqrt(1.25));
    t.moveLine(0, 1, -0.8);
    EXPECT_EQ(t.s.Evaluate(nullptr), 0);
    expectC(t.out.x, -0.6);
    expectC(t.out.y, 0.8);
}

// A real line and circle that meet twice take a real shortcut in the
// evaluation; it must give the complex form's roots to the last bit, or a
// drag would wander off the recorded one.
TEST(EvaluationMeet, RealRootsAreTheComplexOnesToTheBit) {
    const struct {
        double a, b, c, cx, cy, r2;
    } cases[] = {
        {0.3, 1.7, -0.2, 0.1, -0.4, 2.3},
        {-1.1, 0.05, 0.9, 1.3, 0.7, 0.6},
        {1e-9, 1, -0.5, 0.2, 0.3, 1.9},  // level enough to solve for y
        {2.5, -3.75, 1.125, -0.6, 0.45, 7.5},
    };
    for (const auto& k : cases) {
        SCOPED_TRACE(testing::Message() << k.a << "x + " << k.b << "y + " << k.c);
        LineCircle t(k.a, k.b, k.c);
        t.circle.cx = R(k.cx);
        t.circle.cy = R(k.cy);
        t.circle.r2 = R(k.r2);
        release(t.s, 0, 0);
        ASSERT_EQ(t.s.Evaluate(nullptr), 0);
        // The roots by the complex form, as the evaluation works them out.
        const CComplex a = R(k.a), b = R(k.b), c = R(k.c), minusOne(-1, 0);
        CComplex x[2], y[2];
        if (b.zerop()) {
            Meet_CL(b, a, c, R(k.cy), R(k.cx), R(k.r2), &y[0], &y[1]);
            x[0] = x[1] = (minusOne * c) / a;
        } else {
            Meet_CL(a, b, c, R(k.cx), R(k.cy), R(k.r2), &x[0], &x[1]);
            for (int i = 0; i < 2; i++) y[i] = (minusOne * (a * x[i] + c)) / b;
        }
        const int took = t.s.Param1.re == x[0].re ? 0 : 1;
        EXPECT_EQ(t.s.Param1.re, x[took].re);
        EXPECT_EQ(t.s.Param2.re, y[took].re);
        EXPECT_EQ(t.s.Param3.re, x[1 - took].re);
        EXPECT_EQ(t.s.Param4.re, y[1 - took].re);
        EXPECT_NE(x[0].re, x[1].re);
    }
}

TEST(EvaluationMeet, MissingInputsKeepPointAndHistory) {
    LineCircle t(0, 1, 0);
    release(t.s, 0.9, 0.1);
    t.out.x = R(42);
    t.s.CInput1 = nullptr;
    EXPECT_EQ(t.s.Evaluate(nullptr), 1);
    expectC(t.out.x, 42);
    expectC(t.s.Param1, 0.9);
    t.s.CInput1 = &t.circle;
    t.s.LInput1 = nullptr;
    EXPECT_EQ(t.s.Evaluate(nullptr), 1);
    expectC(t.s.Param3, 999, 999);
}

TEST_F(EvaluationMeetTwoCircles, RadicalAxisWithExchangedRoles) {
    release(s, 0.4, -0.8);
    EXPECT_EQ(s.Evaluate(nullptr), 0);
    expectC(out.xz(), 0.5);
    expectC(out.yz(), -s75);
    expectC(s.Param3, 0.5);
    expectC(s.Param4, s75);
}

TEST_F(EvaluationMeetTwoCircles, PredictionFromTheDraggedPointDecidesFirst) {
    // The history says root 2; the motion of the dragged point says root 1.
    release(s, 0.5, -s75);
    out.x0 = 0.5;
    out.y0 = s75;
    out.dx = 0.01;
    out.dy = 0;
    moved_point_a11 = moved_point_a22 = 1;
    EXPECT_EQ(s.Evaluate(nullptr), 0);
    expectC(out.yz(), s75);

    // Before any drag the globals are zero and the history decides.
    moved_point_a11 = moved_point_a22 = 0;
    release(s, 0.5, -s75);
    out.x0 = 0.5;
    out.y0 = s75;
    out.dx = 0.01;
    EXPECT_EQ(s.Evaluate(nullptr), 0);
    expectC(out.yz(), -s75);
}

TEST_F(EvaluationMeetTwoCircles, TouchingCirclesPushRootsApart) {
    c2.SetCircle(2, 0, 1);
    release(s, 1, 0.5);
    testing::internal::CaptureStdout();
    EXPECT_EQ(s.Evaluate(nullptr), 0);
    EXPECT_EQ(testing::internal::GetCapturedStdout(), "juukon\n");
    expectC(out.xz(), 1.001);
    expectC(out.yz(), 0.001);
    expectC(s.Param3, 0.999);
    expectC(s.Param4, -0.001);
}

TEST_F(EvaluationMeetTwoCircles, ConcentricCirclesSendThePairToInfinityAndBack) {
    GPoint other;
    GConst second(CONST_MEET_CC);
    second.CInput1 = &c1;
    second.CInput2 = &c2;
    second.POutput = &other;
    second.PInput1 = &out;  // the other point of the pair
    release(s, 0.5, s75);
    release(second, 0.5, -s75);
    ASSERT_EQ(s.Evaluate(nullptr), 0);
    ASSERT_EQ(second.Evaluate(nullptr), 0);
    double x0 = out.x0;

    c2.SetCircle(0, 0, 4);
    EXPECT_EQ(s.Evaluate(nullptr), 1);
    EXPECT_EQ(second.Evaluate(nullptr), 1);
    for (GPoint* p : {&out, &other}) {
        expectC(p->x, 1);
        expectC(p->y, 1);
        expectC(p->z, 0);
    }
    EXPECT_EQ(out.x0, x0);  // no motion recorded
    expectC(s.Param2, s75);  // the history waits

    c2.SetCircle(1, 0, 1);
    EXPECT_EQ(s.Evaluate(nullptr), 0);
    EXPECT_EQ(second.Evaluate(nullptr), 0);
    expectC(out.z, 1);
    expectC(out.yz(), s75);
    expectC(other.z, 1);
    expectC(other.yz(), -s75);
}
