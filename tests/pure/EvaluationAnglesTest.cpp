/*
 * Evaluates construction steps for bisectors, tangents, curve points, angle marks and brackets,
 * and compares the results with values worked out by hand. A GConst holds pointers to its input
 * and output objects, so a test can change an input and evaluate the same step again. In these
 * tests Evaluate returns 0 when the step was carried out and 1 when it could not be, in which case
 * the output keeps its contents. Many checks therefore rely on what the evaluation before them
 * left behind, and their order matters.
 */
#include <gtest/gtest.h>

#include <cmath>

#include "model/GAngle.h"
#include "model/GBracket.h"
#include "model/GCircle.h"
#include "model/GConst.h"
#include "model/GLine.h"
#include "model/GParaCurve.h"
#include "model/GPoint.h"

namespace {
CComplex R(double v) { return CComplex(v, 0); }

// The imaginary part is compared too, so the default of 0 also demands a real result.
void expectC(const CComplex& v, double re, double im = 0.0, double tol = 1e-9) {
    EXPECT_NEAR(v.re, re, tol);
    EXPECT_NEAR(v.im, im, tol);
}

// Compares the coefficients of ax + by + c = 0 as they are, not up to a factor: (-1, 0, 2) and (1,
// 0, -2) are the same line but would not match. Sign and scale matter because points on a line are
// measured along (b, -a).
void expectLine(const GLine& l, double a, double b, double c) {
    expectC(l.a, a);
    expectC(l.b, b);
    expectC(l.c, c);
}

void expectAt(const GPoint& p, double x, double y) {
    expectC(p.xz(), x);
    expectC(p.yz(), y);
}

void setPt(GPoint& p, double x, double y) {
    p.x = R(x);
    p.y = R(y);
    // With z = 1 the homogeneous x and y are the plain coordinates.
    p.z = R(1);
}

// The parabola y = x^2 sampled at x = 0..4.
void parabola(GParaCurve& k) {
    for (int i = 0; i < 5; i++) {
        // Sample i lies at x = i, so on this curve a parameter from 0 to 4 equals the x it leads
        // to.
        k.xs[i] = i;
        k.ys[i] = i * i;
    }
    k.count = 5;
}
}  // namespace

TEST(EvaluationAngles, BisectorOfTwoLines) {
    GLine x0(R(1), R(0), R(0)), y0(R(0), R(1), R(0)), out;
    GConst s(CONST_BISECTOR);
    s.LInput1 = &x0;
    s.LInput2 = &y0;
    s.LOutput = &out;
    // Param1 is the sign that picks one of the two bisectors: 1 gives x + y = 0, -1 gives x - y =
    // 0.
    s.Param1 = R(1);
    EXPECT_EQ(s.Evaluate(nullptr), 0);
    expectLine(out, 1, 1, 0);
    s.Param1 = R(-1);
    EXPECT_EQ(s.Evaluate(nullptr), 0);
    expectLine(out, 1, -1, 0);

    // A point on it: u2 along the bisector from the vertex.
    GPoint p;
    GConst on(CONST_PT_ON_BISECTOR);
    on.LInput1 = &x0;
    on.LInput2 = &y0;
    on.POutput = &p;
    on.Param1 = R(1);
    // The bisector x + y = 0 runs along (1, -1), so the distance sqrt(2) from the origin ends at
    // (1, -1).
    on.Param2 = R(std::sqrt(2.0));
    EXPECT_EQ(on.Evaluate(nullptr), 0);
    expectAt(p, 1, -1);
}

TEST(EvaluationAngles, ThreePointBisectorAndPointsOnIt) {
    struct Case {
        const char* what;
        // The middle point is the vertex of the angle.
        double p[3][2];
        double a, b, c;
        double u1, x, y;  // a point on the bisector at u1
    } cases[] = {
        {"right angle", {{1, 0}, {0, 0}, {0, 1}}, -0.5, 0.5, 0, std::sqrt(2.0), 1, 1},
        {"straight angle", {{1, 5}, {0, 5}, {-1, 5}}, 2, 0, 0, 2, 0, 3},
        // P1 on the vertex stands in as (X2 + 1, Y2): the right angle again.
        {"first point on the vertex", {{0, 0}, {0, 0}, {0, 1}}, -0.5, 0.5, 0, std::sqrt(2.0), 1, 1},
        {"third point on the vertex", {{-3, 0}, {0, 0}, {0, 0}}, -0.5, -0.5, 0, std::sqrt(2.0), -1, 1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        GPoint p1, p2, p3, out;
        setPt(p1, c.p[0][0], c.p[0][1]);
        setPt(p2, c.p[1][0], c.p[1][1]);
        setPt(p3, c.p[2][0], c.p[2][1]);
        GLine l;
        GConst s(CONST_3P_BISECTOR);
        s.PInput1 = &p1;
        s.PInput2 = &p2;
        s.PInput3 = &p3;
        s.LOutput = &l;
        EXPECT_EQ(s.Evaluate(nullptr), 0);
        expectLine(l, c.a, c.b, c.c);

        GConst on(CONST_PT_ON_3P_BISECTOR);
        on.PInput1 = &p1;
        on.PInput2 = &p2;
        on.PInput3 = &p3;
        on.POutput = &out;
        // The distance runs from the vertex along (b, -a). For the right angle that is (0.5, 0.5),
        // so sqrt(2) leads to (1, 1). For the straight angle it is (0, -2), so 2 leads from (0, 5)
        // down to (0, 3).
        on.Param1 = R(c.u1);
        EXPECT_EQ(on.Evaluate(nullptr), 0);
        expectAt(out, c.x, c.y);
    }
}

TEST(EvaluationAngles, TangentToACircleAndPointsOnIt) {
    GPoint p, out;
    setPt(p, 3, 4);
    // The third argument is the squared radius: (3, 4) lies on this circle at distance 5.
    GCircle c(0, 0, 25);
    GLine l;
    GConst s(CONST_TANGENT);
    s.PInput1 = &p;
    s.CInput1 = &c;
    s.LOutput = &l;
    EXPECT_EQ(s.Evaluate(nullptr), 0);
    expectLine(l, 3, 4, -25);

    GConst on(CONST_PT_ON_TANGENT);
    on.PInput1 = &p;
    on.CInput1 = &c;
    on.POutput = &out;
    // The parameter counts in radii here, not in units of length: 1 moves by (-4, 3), which is 5
    // long, from (3, 4) to (-1, 7).
    on.Param1 = R(1);
    EXPECT_EQ(on.Evaluate(nullptr), 0);
    expectAt(out, -1, 7);
}

TEST(EvaluationAngles, PointOnACurve) {
    GParaCurve k;
    parabola(k);
    GPoint out;
    GConst s(CONST_PT_ON_CURVE);
    s.CurveInput1 = &k;
    s.POutput = &out;
    struct {
        double u1, x, y;
    } cases[] = {{2.25, 2.25, 5.25}, {-0.75, 0.25, 0.25}, {5 - 0.75, 0.25, 0.25}, {0, 0, 0}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.u1);
        // Points lie on the straight piece between samples: 2.25 gives y = 4 + 0.25 * (9 - 4) =
        // 5.25, not 2.25 squared. The values -0.75 and 4.25, outside the range 0 to 4, both come
        // back to the place of 0.25.
        s.Param1 = R(c.u1);
        EXPECT_EQ(s.Evaluate(nullptr), 0);
        expectAt(out, c.x, c.y);
    }
}

TEST(EvaluationAngles, CurveTangentDirections) {
    GParaCurve k;
    parabola(k);
    GPoint p, out;
    setPt(p, 2, 4);
    GConst at(CONST_PT_ON_CURVE);  // the step of the point of tangency
    GLine l;
    GConst s(CONST_CURVE_TANGENT);
    s.PInput1 = &p;
    s.CurveInput1 = &k;
    s.CnInput1 = &at;
    s.LOutput = &l;
    struct {
        double t, dx, dy;
    } cases[] = {{0.5, 1, 1}, {2, 2, 8}, {2.5, 1, 5}, {2.75, 1.5, 8.5}, {3, 1, 7}, {3.9, 1, 7}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.t);
        // The direction depends on where t falls. At sample 2 it runs from sample 1 to sample 3,
        // (3 - 1, 9 - 1) = (2, 8). At 2.5 it is that of the piece itself, (1, 5). At 2.75 half of
        // the next piece is mixed in, (1, 5) + (1, 7) / 2 = (1.5, 8.5). At 3 and 3.9 the last
        // piece alone counts.
        at.Param1 = R(c.t);
        EXPECT_EQ(s.Evaluate(nullptr), 0);
        double n = std::hypot(c.dx, c.dy);
        // The step at t supplies only the direction. The line passes through p, (2, 4), even where
        // t is another place on the curve.
        expectLine(l, c.dy / n, -c.dx / n, (c.dx * 4 - c.dy * 2) / n);
    }
    // At 2 the line through (2, 4) is (8, -2, -8) / sqrt(68).
    at.Param1 = R(2);
    s.Evaluate(nullptr);
    expectLine(l, 8 / std::sqrt(68.0), -2 / std::sqrt(68.0), -8 / std::sqrt(68.0));

    // A point on that tangent, found through the list from ListHead.
    GConst on(CONST_PT_ON_CURVE_TANGENT);
    GConst other(CONST_CURVE_TANGENT);  // another point's tangent comes first
    GPoint q;
    other.CurveInput1 = &k;
    other.PInput1 = &q;
    other.next = &s;
    s.next = &on;
    on.ListHead = &other;
    on.PInput1 = &p;
    on.CurveInput1 = &k;
    on.POutput = &out;
    // Measured along (b, -a), which is (-2, -8) / sqrt(68) here, so this distance leads backwards
    // from (2, 4) to (0, -4).
    on.Param1 = R(std::sqrt(68.0));
    EXPECT_EQ(on.Evaluate(nullptr), 0);
    expectAt(out, 2 - 2, 4 - 8);

    // Without a tangent of that point the point stays.
    on.ListHead = &other;
    // Now the list ends before s. The remaining tangent shares the curve but not the point, and
    // the curve alone is no match.
    other.next = nullptr;
    setPt(out, 42, 43);
    EXPECT_EQ(on.Evaluate(nullptr), 1);
    expectAt(out, 42, 43);
}

TEST(EvaluationAngles, CurvesWithoutUsableSamplesKeepTheirObjects) {
    GParaCurve k;
    GPoint p, out;
    setPt(p, 0, 0);
    GConst at(CONST_PT_ON_CURVE);
    GLine l(R(7), R(8), R(9));
    GConst tangent(CONST_CURVE_TANGENT);
    tangent.PInput1 = &p;
    tangent.CurveInput1 = &k;
    tangent.CnInput1 = &at;
    tangent.LOutput = &l;
    GConst on(CONST_PT_ON_CURVE);
    on.CurveInput1 = &k;
    on.POutput = &out;
    on.Param1 = R(0.5);
    GConst onTangent(CONST_PT_ON_CURVE_TANGENT);
    onTangent.ListHead = &tangent;
    onTangent.PInput1 = &p;
    onTangent.CurveInput1 = &k;
    onTangent.POutput = &out;

    // Neither no sample nor a single one makes a piece of curve to stand on or take a direction
    // from.
    for (int n : {0, 1}) {
        SCOPED_TRACE(n);
        k.count = n;
        setPt(out, 42, 43);
        EXPECT_EQ(tangent.Evaluate(nullptr), 1);
        EXPECT_EQ(on.Evaluate(nullptr), 1);
        EXPECT_EQ(onTangent.Evaluate(nullptr), 1);
        expectLine(l, 7, 8, 9);
        expectAt(out, 42, 43);
    }

    // Two equal samples give the tangent no direction.
    k.count = 3;
    k.xs[0] = k.xs[1] = 1;
    k.ys[0] = k.ys[1] = 2;
    k.xs[2] = 5;
    k.ys[2] = 2;
    at.Param1 = R(0.2);
    EXPECT_EQ(tangent.Evaluate(nullptr), 1);
    expectLine(l, 7, 8, 9);
    // The piece from (1, 2) to (5, 2) is level. The tangent goes through p at the origin, hence y
    // = 0 and not y = 2.
    at.Param1 = R(1.5);
    EXPECT_EQ(tangent.Evaluate(nullptr), 0);
    expectLine(l, 0, -1, 0);

    // Between two runs of samples there is no curve to stand on or touch.
    k.runStart[2] = true;
    EXPECT_EQ(tangent.Evaluate(nullptr), 1);
    expectLine(l, 0, -1, 0);
    setPt(out, 42, 43);
    on.Param1 = R(1.5);
    EXPECT_EQ(on.Evaluate(nullptr), 1);
    expectAt(out, 42, 43);
}

TEST(EvaluationAngles, ThreePointAngleMark) {
    GPoint p1, p2, p3;
    setPt(p1, 1, 0);
    setPt(p2, 0, 0);
    setPt(p3, 0, 1);
    GAngle g;
    GConst s(CONST_3P_ANGLE);
    s.PInput1 = &p1;
    s.PInput2 = &p2;
    s.PInput3 = &p3;
    s.AngleOutput = &g;
    EXPECT_EQ(s.Evaluate(nullptr), 0);
    EXPECT_FALSE(g.invisible);
    expectC(g.value, M_PI / 2);

    // Exchanging the arms turns the other way, so the value changes its sign: counterclockwise
    // from the first arm to the third point is positive.
    s.PInput1 = &p3;
    s.PInput3 = &p1;
    EXPECT_EQ(s.Evaluate(nullptr), 0);
    expectC(g.value, -M_PI / 2);

    // Collinear: hidden, with its last value and the raw arms.
    setPt(p3, 3, 0);
    s.PInput1 = &p1;
    s.PInput3 = &p3;
    EXPECT_EQ(s.Evaluate(nullptr), 0);
    EXPECT_TRUE(g.invisible);
    expectC(g.value, -M_PI / 2);
    expectC(g.arm2x, 3);

    // Off the line again the mark reappears, and its arm is scaled to length 1: (-2, 2) / sqrt(8).
    setPt(p3, -2, 2);
    EXPECT_EQ(s.Evaluate(nullptr), 0);
    EXPECT_FALSE(g.invisible);
    expectC(g.value, 3 * M_PI / 4);
    expectC(g.arm2x, -std::sqrt(0.5));
    expectC(g.arm2y, std::sqrt(0.5));
}

TEST(EvaluationAngles, LinesAndPointsAtAnAngle) {
    GLine yZero(R(0), R(1), R(0)), l(R(7), R(8), R(9));
    GPoint p, out;
    setPt(p, 2, 3);
    GAngle g;
    // The line y = 0 runs along (1, 0). Turned by a quarter it runs along (0, 1), which through
    // (2, 3) gives -x + 2 = 0.
    g.value = R(M_PI / 2);

    GConst byMark(CONST_LINE_WITH_ANGLE);
    byMark.PInput1 = &p;
    byMark.LInput1 = &yZero;
    byMark.AngleInput1 = &g;
    byMark.LOutput = &l;
    EXPECT_EQ(byMark.Evaluate(nullptr), 0);
    expectLine(l, -1, 0, 2);

    // An angle that is not real leaves the line where it was.
    g.value = CComplex(M_PI / 3, 1e-3);
    EXPECT_EQ(byMark.Evaluate(nullptr), 1);
    expectLine(l, -1, 0, 2);

    // Degrees go through the program's 3.1415926535, visibly short of pi.
    GConst byDegrees(CONST_LINE_WITH_ANGLE_DEGREE);
    byDegrees.PInput1 = &p;
    byDegrees.LInput1 = &yZero;
    byDegrees.LOutput = &l;
    byDegrees.Param1 = R(90);
    EXPECT_EQ(byDegrees.Evaluate(nullptr), 0);
    expectC(l.a, -1);
    // Half the shortfall of that pi is about 4.49e-11, which is the cosine left over in b. As the
    // line must pass through (2, 3), c falls short of 2 by three times as much. The 1e-9 of
    // expectC would hide both.
    EXPECT_NEAR(l.b.re, 4.4896e-11, 1e-14);
    EXPECT_NEAR(l.c.re - 2, -1.3469e-10, 1e-13);

    // The mark still holds the complex angle from above, which would stop the next step.
    g.value = R(M_PI / 2);
    GConst onMark(CONST_PT_ON_LINE_WITH_ANGLE);
    onMark.LInput1 = &yZero;
    onMark.PInput1 = &p;
    onMark.AngleInput1 = &g;
    onMark.POutput = &out;
    onMark.Param1 = R(1);
    EXPECT_EQ(onMark.Evaluate(nullptr), 0);
    expectAt(out, 2, 4);

    GConst onDegrees(CONST_PT_ON_LINE_WITH_ANGLE_DEGREE);
    onDegrees.LInput1 = &yZero;
    onDegrees.PInput1 = &p;
    onDegrees.POutput = &out;
    onDegrees.Param1 = R(90);
    // Param1 is taken by the angle in this kind of step, so the distance moves to Param2. A
    // negative one goes the opposite way, from (2, 3) to (2, 1).
    onDegrees.Param2 = R(-2);
    EXPECT_EQ(onDegrees.Evaluate(nullptr), 0);
    expectAt(out, 2, 1);
}

TEST(EvaluationAngles, BracketFollowsItsPoints) {
    GPoint p1(R(1), R(2), R(1)), p2(R(6), R(8), R(2));
    GBracket b;
    GConst s(CONST_BRACKET);
    s.PInput1 = &p1;
    s.PInput2 = &p2;
    s.BracketOutput = &b;
    EXPECT_EQ(s.Evaluate(nullptr), 0);
    expectC(b.y1, 2);
    expectC(b.x2, 6);
    // The homogeneous coordinates are taken over undivided: x2 stays 6 beside z2 = 2.
    expectC(b.z2, 2);
    s.PInput2 = nullptr;
    // With one point missing, the change to the other must not reach the bracket either: x1 stays
    // 1.
    p1.x = R(5);
    EXPECT_EQ(s.Evaluate(nullptr), 1);
    expectC(b.x1, 1);
}
