/*
 * Checks the arithmetic of points, lines and circles held as three complex homogeneous
 * coordinates, where a common factor changes nothing and a point's zero third coordinate puts it
 * at infinity. The realp methods divide such a factor out, report whether real values remain, and
 * hand those back through pointers. The other tests cover a point's motion matrix, counting along
 * next, and what copies of lines and sheets hold.
 */
#include <gtest/gtest.h>

#include "model/GCircle.h"
#include "model/GLine.h"
#include "model/GPoint.h"
#include "model/GSheet.h"

namespace {
CComplex R(double v) { return CComplex(v, 0); }
}  // namespace

TEST(Objects, PointAtInfinityHasZeroAffinePosition) {
    GPoint p(R(3), R(4), CComplex(0, 0));
    EXPECT_TRUE(p.xz() == CComplex(0, 0));
    EXPECT_TRUE(p.yz() == CComplex(0, 0));
    // The position is the coordinate divided by the third one: 3 / 2 is 1.5. With a third one of
    // zero, as above, no division is made.
    GPoint q(R(3), R(4), R(2));
    EXPECT_TRUE(q.xz() == R(1.5));
}

TEST(Objects, LineRealNormalForm) {
    struct Case {
        CComplex a, b, c;
        double ra, rb, rc;
        bool real;
    } cases[] = {
        {R(0), R(0), R(1), 0, 0, 1, true},
        {R(2), R(4), R(0), 0.5, 1, 0, true},
        {R(0), R(0), R(0), 1, 0, 0, true},
        {CComplex(1, 1), R(0), R(1), 1, 0, 1, false},
        {R(2), R(4), R(2), 1, 2, 1, true},
    };
    for (const Case& c : cases) {
        GLine l(c.a, c.b, c.c);
        // No case expects -9, so a value realp left unwritten would show, also where it returns
        // false.
        double a = -9, b = -9, cc = -9;
        EXPECT_EQ(l.realp(&a, &b, &cc), c.real);
        EXPECT_DOUBLE_EQ(a, c.ra);
        EXPECT_DOUBLE_EQ(b, c.rb);
        EXPECT_DOUBLE_EQ(cc, c.rc);
    }
}

TEST(Objects, LineThroughTwoPoints) {
    // The line is the cross product of the points: 2 - 5, 3 - 1 and 1 * 5 - 3 * 2.
    GLine l(1, 2, 3, 5, 0, 0, 0, 0);
    EXPECT_TRUE(l.a == R(-3));
    EXPECT_TRUE(l.b == R(2));
    EXPECT_TRUE(l.c == R(1 * 5 - 3 * 2));
    // Equal points would give 0, 0, 0, which is no line; the constructor gives 0, 0, 1 instead.
    GLine same(1, 2, 1, 2, 0, 0, 0, 0);
    EXPECT_TRUE(same.a == R(0) && same.b == R(0) && same.c == R(1));
    EXPECT_EQ(l.icTail, &l.icHead);
    // A copy's tail must point at its own head; copied member by member, it would still point into
    // l.
    GLine copy(l);
    EXPECT_EQ(copy.icTail, &copy.icHead);
}

TEST(Objects, CircleRealUpToCommonFactor) {
    // The common factor is 1 + i, which leaves 2, 4, 1.
    GCircle c(CComplex(2, 2), CComplex(4, 4), CComplex(1, 1));
    double x, y, r;
    EXPECT_TRUE(c.realp(&x, &y, &r));
    EXPECT_DOUBLE_EQ(x, 2);
    EXPECT_DOUBLE_EQ(y, 4);
    EXPECT_DOUBLE_EQ(r, 1);
    GCircle imaginary(R(1), R(1), CComplex(0, 1));
    EXPECT_FALSE(imaginary.realp(&x, &y, &r));
    GCircle degenerate(R(5), R(0), R(0));
    EXPECT_TRUE(degenerate.realp(&x, &y, &r));
    EXPECT_DOUBLE_EQ(x, 1);
}

TEST(Objects, MotionMatrix) {
    GPoint p(0.01, 0, 0, 0, 0, 0);
    p.dx = 0; p.dy = 0; p.x0 = 0; p.y0 = 0;
    p.GetAij();
    EXPECT_DOUBLE_EQ(p.dx, 0.01);
    EXPECT_DOUBLE_EQ(p.a11, 1);
    EXPECT_DOUBLE_EQ(p.a21, 0);

    // Moved by (1, 0), then by (0, 1): a quarter turn.
    GPoint q(1, 1, 0, 0, 0, 0);
    // The last step was (1, 0), and from (1, 0) to (1, 1) the new one is (0, 1); the matrix turns
    // the first into the second.
    q.x0 = 1; q.y0 = 0; q.dx = 1; q.dy = 0;
    q.GetAij();
    EXPECT_DOUBLE_EQ(q.a11, 0);
    EXPECT_DOUBLE_EQ(q.a21, 1);
    EXPECT_DOUBLE_EQ(q.a12, -1);
    EXPECT_DOUBLE_EQ(q.a22, 0);

    q.PushPointData();
    q.a11 = 7; q.x0 = 9;
    q.PopPointData();
    EXPECT_DOUBLE_EQ(q.a11, 0);
    EXPECT_DOUBLE_EQ(q.x0, 1);
}

TEST(Objects, PointEqualityComparesPositions) {
    struct Case {
        GPoint p, q;
        bool equal;
    } cases[] = {
        {GPoint(R(1), R(2), R(1)), GPoint(R(2), R(4), R(2)), true},
        {GPoint(R(1), R(0), R(0)), GPoint(R(5), R(0), R(0)), true},
        {GPoint(R(1), R(1), R(0)), GPoint(R(2), R(1), R(0)), false},
        {GPoint(R(1), R(1), R(1)), GPoint(R(1), R(1), R(0)), false},
        {GPoint(R(1), R(1), R(0)), GPoint(R(1), R(1), R(1)), false},
        {GPoint(R(1), R(2), R(1)), GPoint(R(1 + 5e-8), R(2 - 5e-8), R(1)), true},
    };
    for (const Case& c : cases) EXPECT_EQ(c.p == c.q, c.equal);
}

TEST(Objects, CountingWalksTheList) {
    GPoint a, b, c;
    a.next = &b;
    b.next = &c;
    EXPECT_EQ(a.NumbOfPt(), 3);
    EXPECT_EQ(c.NumbOfPt(), 1);
}

TEST(Objects, SheetCopyKeepsStyles) {
    GSheet s;
    EXPECT_EQ(s.cnHead, nullptr);
    EXPECT_EQ(s.number, 0);
    s.ptStyle[2] = 7;
    s.lnStyle[4] = 30;
    s.bgIndex = 5;
    s.number = 3;
    GSheet t;
    // Assigned after construction, so that the assignment operator is tested and not the copy
    // constructor.
    t = s;
    EXPECT_EQ(t.ptStyle[2], 7);
    EXPECT_EQ(t.lnStyle[4], 30);
    EXPECT_EQ(t.bgIndex, 5);
    EXPECT_EQ(t.number, 3);
}
