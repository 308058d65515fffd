/*
 * Checks the intersection, projection and mirror routines for lines and circles. Coordinates are
 * complex and points homogeneous, so parallel lines and a line that misses a circle still give
 * results that can be compared. Most cases are degenerate ones, which fix what a caller gets when
 * there is no ordinary real answer.
 */
#include <gtest/gtest.h>

#include <cmath>

#include "model/Meet.h"

namespace {
CComplex R(double v) { return CComplex(v, 0); }

// With im left out, the value must also be real to within the tolerance.
void expectC(const CComplex& v, double re, double im = 0.0) {
    EXPECT_NEAR(v.re, re, 1e-9);
    EXPECT_NEAR(v.im, im, 1e-9);
}
}  // namespace

TEST(Meet, TwoLinesAsCrossProduct) {
    GLine x0(R(1), R(0), R(0)), y0(R(0), R(1), R(0)), x1(R(1), R(0), R(-1)), x2(R(1), R(0), R(-2));
    GPoint o = Meet(&x0, &y0);
    expectC(o.x, 0);
    expectC(o.y, 0);
    expectC(o.z, 1);
    // The lines x = 1 and x = 2 are parallel: the cross product is (0, 1, 0), the point at
    // infinity in the y direction. A line met with itself gives all zeros, which is no point.
    GPoint inf = Meet(&x1, &x2);
    expectC(inf.z, 0);
    expectC(inf.y, 1);
    GPoint none = Meet(&x1, &x1);
    EXPECT_TRUE(none.x.zerop() && none.y.zerop() && none.z.zerop());
}

TEST(Meet, LineAndCircleFirstCoordinates) {
    const double s3 = std::sqrt(3.0), s75 = std::sqrt(0.75);
    struct Case {
        const char* what;
        double a, b, c, cx, cy, r2;
        CComplex s1, s2;
    } cases[] = {
        {"y = 0, unit circle", 0, 1, 0, 0, 0, 1, R(1), R(-1)},
        {"tangent y = 1", 0, 1, -1, 0, 0, 1, R(0), R(0)},
        {"y = 2 misses", 0, 1, -2, 0, 0, 1, CComplex(0, s3), CComplex(0, -s3)},
        {"x = 0.5 degenerates to -c/a", 1, 0, -0.5, 0, 0, 1, R(0.5), R(0.5)},
        {"x = 0.5 with the roles exchanged", 0, 1, -0.5, 0, 0, 1, R(s75), R(-s75)},
        {"circle about (2, 3), y = 3", 0, 1, -3, 2, 3, 4, R(4), R(0)},
        {"no line at all", 0, 0, 1, 0, 0, 1, R(0), R(0)},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // Starting both results at 9 + 9i shows that they are written in every case, even with no
        // line at all.
        CComplex s1(9, 9), s2(9, 9);
        // Only the x coordinates come back. For x = 0.5 both are 0.5 and the two points can't be
        // told apart; exchanging the roles of x and y gives the other coordinate, plus and minus
        // the root of 0.75.
        Meet_CL(R(c.a), R(c.b), R(c.c), R(c.cx), R(c.cy), R(c.r2), &s1, &s2);
        expectC(s1, c.s1.re, c.s1.im);
        expectC(s2, c.s2.re, c.s2.im);
    }
}

TEST(Meet, ProjectionOntoACircle) {
    // The third argument is the squared radius, so this radius is 5. The point (6, 8) at distance
    // 10 is halved to (3, 4), and the centre, which has no direction, goes to the rightmost point.
    GCircle c(0, 0, 25);
    struct {
        double x, y, ex, ey;
    } cases[] = {{3, 4, 3, 4}, {6, 8, 3, 4}, {0, 0, 5, 0}, {0, -1, 0, -5}};
    for (const auto& k : cases) {
        double x = k.x, y = k.y;
        Proj2Circle(&c, &x, &y);
        EXPECT_NEAR(x, k.ex, 1e-12);
        EXPECT_NEAR(y, k.ey, 1e-12);
        CComplex cx = R(k.x), cy = R(k.y);
        Proj2Circle(&c, &cx, &cy);
        expectC(cx, k.ex);
        expectC(cy, k.ey);
    }

    // Not real: the rightmost point of the real parts.
    GCircle complexCentre(CComplex(1, 1), R(2), R(9));
    // The real parts give centre (1, 2) and radius 3, hence (4, 2) whatever the starting point.
    double x = 7, y = 7;
    Proj2Circle(&complexCentre, &x, &y);
    EXPECT_DOUBLE_EQ(x, 4);
    EXPECT_DOUBLE_EQ(y, 2);

    // A real-looking circle of imaginary radius has no point to go to.
    GCircle imaginary(1, 1, -4);
    x = 3;
    y = 5;
    Proj2Circle(&imaginary, &x, &y);
    EXPECT_DOUBLE_EQ(x, 3);
    EXPECT_DOUBLE_EQ(y, 5);
}

TEST(Meet, TwoCirclesByAlternateProjection) {
    GCircle c1(0, 0, 1), c2(1, 0, 1);
    double x = 0.4, y = 0.8;
    Meet(&c1, &c2, &x, &y);
    EXPECT_NEAR(std::hypot(x - 1, y), 1.0, 1e-12);  // on the second circle
    double d = std::hypot(x - 0.5, y - std::sqrt(0.75));
    // The result is close to the crossing (0.5, 0.866) but not on it: the projections stop before
    // they converge, the last one being onto the second circle.
    EXPECT_LT(d, 0.002);
    EXPECT_GT(d, 1e-6);
}

TEST(Meet, MirrorInALine) {
    GLine diagonal(R(1), R(-1), R(0)), xOne(R(1), R(0), R(-1));
    CComplex x = R(2), y = R(0);
    // Despite its name this reflects: (2, 0) goes to (0, 2), where a projection onto x = y would
    // give (1, 1).
    Proj2Line(&diagonal, &x, &y);
    expectC(x, 0);
    expectC(y, 2);
    x = R(3);
    y = R(5);
    Proj2Line(&xOne, &x, &y);
    expectC(x, -1);
    expectC(y, 5);
}
