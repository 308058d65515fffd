/*
 * Runs single construction steps with real and complex inputs and compares the stored homogeneous
 * coordinates, line coefficients or circle data with hand-computed values. Each test builds a Step
 * for one step type, fills its input slots through set() or by direct assignment, calls run() and
 * reads the output objects that the step was wired to. A return of 0 goes with a step that was
 * carried out or has nothing to evaluate, and 1 with a missing slot. Table-driven tests build a
 * fresh Step for each row, so no row sees another's output.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <initializer_list>

#include "model/GCircle.h"
#include "model/GConst.h"
#include "model/GLine.h"
#include "model/GPoint.h"
#include "model/StepTypes.h"

namespace {
CComplex R(double v) { return CComplex(v, 0); }

// The first number from n on that no row of the step-type table has.
int NoStepTypeFrom(int n) {
    while (FindStepType(n)) n++;
    return n;
}

// One past the largest step type.
int PastTheLastStepType() {
    int last = 0;
    for (const StepType& t : kStepTypes) last = std::max(last, t.type);
    return last + 1;
}

// Both parts are checked, so leaving out im also asserts that a real result carries no imaginary
// remainder. The tolerance is absolute, not scaled to the size of the value.
void expectC(const CComplex& v, double re, double im = 0.0) {
    EXPECT_NEAR(v.re, re, 1e-9);
    EXPECT_NEAR(v.im, im, 1e-9);
}

// Inputs and outputs of one step, wired without a canvas.
struct Step {
    GPoint p1, p2, p3;
    GLine l1, l2;
    GCircle c1;
    GPoint pOut;
    GLine lOut;
    GCircle cOut;
    GConst s;

    // The slots point at members of this same object, so a copied Step would still evaluate into
    // the original's points, lines and circles. The type is narrowed to short and has to fit one.
    explicit Step(int type) : s(static_cast<short>(type)) {
        s.PInput1 = &p1;
        s.PInput2 = &p2;
        s.PInput3 = &p3;
        s.LInput1 = &l1;
        s.LInput2 = &l2;
        s.CInput1 = &c1;
        s.POutput = &pOut;
        s.LOutput = &lOut;
        s.COutput = &cOut;
    }
    // Writes the coordinates alone; other fields such as dx and x0 keep their values, which the
    // tests for untouched outputs rely on. With z left at 1, x and y are the affine position.
    static void set(GPoint& p, double x, double y, double z = 1) {
        p.x = R(x);
        p.y = R(y);
        p.z = R(z);
    }
    static void set(GLine& l, double a, double b, double c) {
        l.a = R(a);
        l.b = R(b);
        l.c = R(c);
    }
    int run() { return s.Evaluate(nullptr); }
};
}  // namespace

// Expected values are worked by hand. On the segment with weights 3 and 7, x = 3*10 + 7*0 = 30 and
// z = 3 + 7 = 10, which is affine 3. On the parallel to y = 0, the parameter 3 moves (1,2) along
// (-b,a) = (-1,0) to (-2,2); on the perpendicular it moves along (a,b) = (0,1) to (1,5).
TEST(EvaluationPoints, HomogeneousPointResults) {
    struct Case {
        const char* what;
        int type;
        // Points and lines that a row omits are zero-initialised, and the loop writes them as
        // (0,0,0), replacing the default z of 1. A row must therefore list every input its step
        // reads.
        double p[3][3];  // x, y, z of P1..P3
        double l[2][3];  // a, b, c of L1, L2
        double u1, u2;
        // Compared as stored, not after division by z: the circumcentre (8,8,8) is the affine
        // point (1,1), yet (1,1,1) would fail here. A change of scale in the evaluation breaks
        // these rows even if the point is the same.
        double x, y, z;  // expected output
    } cases[] = {
        {"midpoint of (0,0) and (4,2)", CONST_MID, {{0, 0, 1}, {4, 2, 1}}, {}, 0, 0, 2, 1, 1},
        {"midpoint of (4,2,2) and (0,2,1)", CONST_MID, {{4, 2, 2}, {0, 2, 1}}, {}, 0, 0, 1, 1.5, 1},
        {"midpoint with a point at infinity", CONST_MID, {{1, 1, 0}, {4, 2, 1}}, {}, 0, 0, 1, 1, 0},
        {"midpoint of two vanishing points", CONST_MID, {{0, 0, 0}, {0, 0, 0}}, {}, 0, 0, 1, 0, 0},
        {"circumcentre of (0,0),(2,0),(0,2)", CONST_ORTHOCENTER, {{0, 0, 1}, {2, 0, 1}, {0, 2, 1}}, {}, 0, 0, 8, 8, 8},
        {"circumcentre of collinear points", CONST_ORTHOCENTER, {{0, 0, 1}, {1, 1, 1}, {2, 2, 1}}, {}, 0, 0, -4, 4, 0},
        {"on segment at 3 of 10", CONST_ON_LINE, {{0, 0, 1}, {10, 0, 1}}, {}, 3, 7, 30, 0, 10},
        {"on segment, equal weights", CONST_ON_LINE, {{0, 0, 1}, {10, 0, 1}}, {}, 1, 1, 10, 0, 2},
        {"meet of x = 0 and y = 0", CONST_MEET, {}, {{1, 0, 0}, {0, 1, 0}}, 0, 0, 0, 0, 1},
        {"meet of x = 2 and 2y = 6", CONST_MEET, {}, {{-1, 0, 2}, {0, 2, -6}}, 0, 0, 2, 3, 1},
        {"meet of parallel lines", CONST_MEET, {}, {{1, 0, -1}, {1, 0, -2}}, 0, 0, 0, 1, 0},
        {"meet of a line with itself", CONST_MEET, {}, {{1, 0, -1}, {1, 0, -1}}, 0, 0, 1, 0, -1},
        {"on parallel to y = 0 through (1,2)", CONST_PT_ON_PARA, {{1, 2, 1}}, {{0, 1, 0}}, 3, 0, -2, 2, 1},
        {"on perpendicular to y = 0 at (1,2)", CONST_PT_ON_PER, {{1, 2, 1}}, {{0, 1, 0}}, 3, 0, 1, 5, 1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        Step t(c.type);
        Step::set(t.p1, c.p[0][0], c.p[0][1], c.p[0][2]);
        Step::set(t.p2, c.p[1][0], c.p[1][1], c.p[1][2]);
        Step::set(t.p3, c.p[2][0], c.p[2][1], c.p[2][2]);
        Step::set(t.l1, c.l[0][0], c.l[0][1], c.l[0][2]);
        Step::set(t.l2, c.l[1][0], c.l[1][1], c.l[1][2]);
        t.s.Param1 = R(c.u1);
        t.s.Param2 = R(c.u2);
        EXPECT_EQ(t.run(), 0);
        expectC(t.pOut.x, c.x);
        expectC(t.pOut.y, c.y);
        expectC(t.pOut.z, c.z);
    }
}

// The coefficients are compared with sign and scale. Joining (0,0,1) and (1,1,1) gives their cross
// product (-1,1,0); the parallel to x + y = 0 through (1,2) keeps a and b and takes c = -(1 + 2) =
// -3.
TEST(EvaluationPoints, LineResults) {
    struct Case {
        const char* what;
        int type;
        double p[2][3];
        double l[3];
        double a, b, c;
    } cases[] = {
        {"join (0,0) and (1,1)", CONST_JOIN, {{0, 0, 1}, {1, 1, 1}}, {}, -1, 1, 0},
        {"join (2,3) with itself: x = 2", CONST_JOIN, {{2, 3, 1}, {2, 3, 1}}, {}, 1, 0, -2},
        // Stored x, not affine: the fallback misses the point (1, 1.5).
        {"join (2,3,2) with itself", CONST_JOIN, {{2, 3, 2}, {2, 3, 2}}, {}, 1, 0, -2},
        {"parallel to x + y = 0 through (1,2)", CONST_PARALLEL, {{1, 2, 1}}, {1, 1, 0}, 1, 1, -3},
        {"parallel to a vanishing line", CONST_PARALLEL, {{1, 2, 1}}, {0, 0, 5}, 1, 0, 0},
        {"perpendicular to x + 2y = 0 through (1,2)", CONST_PERP, {{1, 2, 1}}, {1, 2, 0}, 2, -1, 0},
        {"perpendicular to a vanishing line", CONST_PERP, {{1, 2, 1}}, {0, 0, 5}, 1, 0, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        Step t(c.type);
        Step::set(t.p1, c.p[0][0], c.p[0][1], c.p[0][2]);
        Step::set(t.p2, c.p[1][0], c.p[1][1], c.p[1][2]);
        Step::set(t.l1, c.l[0], c.l[1], c.l[2]);
        EXPECT_EQ(t.run(), 0);
        expectC(t.lOut.a, c.a);
        expectC(t.lOut.b, c.b);
        expectC(t.lOut.c, c.c);
    }
}

TEST(EvaluationPoints, FreePointCopiesItsCoordinatesIntoTheStep) {
    Step t(CONST_FREE);
    // Input and output are the same point here, unlike the constructor's wiring, so the step must
    // leave that point's coordinates usable: yz() is afterwards -4/2 = -2.
    t.s.POutput = &t.p1;
    Step::set(t.p1, 3, -4, 2);
    EXPECT_EQ(t.run(), 0);
    expectC(t.s.Param1, 3);
    expectC(t.s.Param2, -4);
    expectC(t.s.Param3, 2);
    expectC(t.p1.yz(), -2);
}

TEST(EvaluationPoints, Circles) {
    Step t(CONST_MULTI_CIRCLE);
    Step::set(t.p1, 1, 2);
    Step::set(t.p2, 4, 6);
    EXPECT_EQ(t.run(), 0);
    expectC(t.cOut.cx, 1);
    expectC(t.cOut.cy, 2);
    expectC(t.cOut.r2, 25);

    // Complex products, not moduli: the complex point (i, 0) gives r2 = -1.
    t.p1.x = R(0);
    t.p1.y = R(0);
    // Assigned directly because set() takes real numbers only; z is still 1 from the earlier call.
    t.p2.x = CComplex(0, 1);
    t.p2.y = R(0);
    EXPECT_EQ(t.run(), 0);
    expectC(t.cOut.r2, -1);

    // The first two points give only the radius, 3*3 + 4*4 = 25, and the third is the centre.
    Step k(CONST_COMPASS);
    Step::set(k.p1, 0, 0);
    Step::set(k.p2, 3, 4);
    Step::set(k.p3, 7, 8);
    EXPECT_EQ(k.run(), 0);
    expectC(k.cOut.cx, 7);
    expectC(k.cOut.cy, 8);
    expectC(k.cOut.r2, 25);
}

TEST(EvaluationPoints, PointOnCircleGoesClockwise) {
    Step t(CONST_PT_ON_CIRCLE);
    // The third argument is the squared radius, so 4 means radius 2, and a quarter turn from (2,0)
    // ends at (0,-2).
    t.c1.SetCircle(0, 0, 4);
    t.s.Param1 = R(M_PI / 2);
    EXPECT_EQ(t.run(), 0);
    expectC(t.pOut.xz(), 0);
    expectC(t.pOut.yz(), -2);

    // The imaginary part of the angle goes into both offsets.
    t.c1.SetCircle(1, 1, 1);
    // The real part of the angle is 0, so the real offsets are 1 and 0. A complex cosine would
    // give about 1.128 instead of 1 and fail.
    t.s.Param1 = CComplex(0, 0.5);
    EXPECT_EQ(t.run(), 0);
    expectC(t.pOut.x, 2, 0.5);
    expectC(t.pOut.y, 1, -0.5);
}

TEST(EvaluationPoints, PointOnCircleOfImaginaryRadiusStaysDefined) {
    Step t(CONST_PT_ON_CIRCLE);
    // The root of -4 is 2i, so at angle 0 the whole offset lands in the imaginary part of x.
    t.c1.SetCircle(1, 2, -4);
    t.s.Param1 = R(0);
    EXPECT_EQ(t.run(), 0);
    expectC(t.pOut.x, 1, 2);
    expectC(t.pOut.y, 2, 0);
    EXPECT_FALSE(t.pOut.xz().realp());
}

TEST(EvaluationPoints, MissingSlotLeavesTheOutputAlone) {
    struct Case {
        int type;
        void (*clear)(GConst&);
    } cases[] = {
        {CONST_COMPASS, [](GConst& s) { s.PInput3 = nullptr; }},
        {CONST_COMPASS, [](GConst& s) { s.COutput = nullptr; }},
        {CONST_MID, [](GConst& s) { s.PInput2 = nullptr; }},
        {CONST_JOIN, [](GConst& s) { s.PInput1 = nullptr; }},
        {CONST_MEET, [](GConst& s) { s.LInput2 = nullptr; }},
        {CONST_PT_ON_CIRCLE, [](GConst& s) { s.CInput1 = nullptr; }},
        {CONST_ORTHOCENTER, [](GConst& s) { s.POutput = nullptr; }},
        {CONST_FREE, [](GConst& s) { s.PInput1 = nullptr; }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.type);
        Step t(c.type);
        // The other slots hold usable inputs, so the cleared slot alone accounts for the return of
        // 1.
        Step::set(t.p1, 5, 6);
        Step::set(t.p2, 7, 8);
        Step::set(t.p3, 9, 1);
        Step::set(t.l1, 1, 0, 0);
        Step::set(t.l2, 0, 1, 0);
        // The sentinels differ from what the steps would compute, for example the midpoint (6,7),
        // so a write before the slot check shows up.
        Step::set(t.pOut, 42, 43);
        t.pOut.dx = 0.5;
        Step::set(t.lOut, 42, 43, 44);
        t.cOut.SetCircle(42, 43, 44);
        c.clear(t.s);
        EXPECT_EQ(t.run(), 1);
        expectC(t.pOut.x, 42);
        EXPECT_EQ(t.pOut.dx, 0.5);  // the motion record waits too
        expectC(t.lOut.a, 42);
        expectC(t.cOut.cx, 42);
        expectC(t.cOut.r2, 44);
    }
}

TEST(EvaluationPoints, StepsWithoutEvaluationChangeNothing) {
    // And numbers that are no step type: before the first, in a gap of the
    // numbering and past the last, whatever kinds are added.
    for (int type : std::initializer_list<int>{CONST_TEXT, CONST_IMAGE, CONST_ZOOMIN, CONST_INVISIBLE, CONST_CLIPPING,
                                               CONST_EFFECT_POINT, CONST_FREE - 1,
                                               NoStepTypeFrom(CONST_FREE), PastTheLastStepType()}) {
        Step t(type);
        Step::set(t.pOut, 42, 43);
        // Unlike a missing slot, a type with nothing to evaluate returns 0, though the output
        // stays just as untouched.
        EXPECT_EQ(t.run(), 0);
        expectC(t.pOut.x, 42);
        EXPECT_EQ(t.pOut.x0, 0.0);
    }
}
