#include "model/StepGeometry.h"

#include <gtest/gtest.h>

#include <cmath>

#include "model/GConst.h"
#include "model/GLine.h"
#include "model/GPoint.h"

namespace {

CComplex R(double v) { return CComplex(v, 0); }

TEST(StepGeometry, PiForRadiansAndPiAsDocumentsHoldIt) {
    EXPECT_EQ(kPi, std::acos(-1.0));
    // Documents and expressions hold pi to ten places, not rounded up.
    EXPECT_EQ(kPiToTenPlaces, 3.1415926535);
    EXPECT_EQ(StepRadians(180), kPiToTenPlaces);
}

TEST(StepGeometry, BisectorOfThreePoints) {
    const double h = std::sqrt(0.5);
    struct Case {
        const char* what;
        double ax, ay, bx, by, cx, cy;
        double ux, uy;
    } cases[] = {
        {"a right angle", 4, 1, 1, 1, 1, 3, h, h},
        {"A on the vertex stands for B + (1, 0)", 1, 1, 1, 1, 1, 3, h, h},
        {"C on the vertex stands for B + (0, 1)", -2, 1, 1, 1, 1, 1, -h, h},
        {"a straight angle: square to the rays", -1, 0, 0, 0, 5, 0, 0, 1},
        // Squares of the coordinates would overflow.
        {"far out", 3e200, 0, 0, 0, 0, 4e200, h, h},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        double ux = 0, uy = 0;
        EXPECT_TRUE(AngleBisectorDirection(UnitRays(c.ax, c.ay, c.bx, c.by, c.cx, c.cy), &ux, &uy));
        EXPECT_NEAR(ux, c.ux, 1e-15);
        EXPECT_NEAR(uy, c.uy, 1e-15);
    }
}

// What the release, the drag and the incidence lists make of figures that
// give no place, each through the one function.
TEST(StepGeometry, LinesThatGiveNoPlace) {
    GPoint a(R(1), R(1)), b(R(1), R(1));
    GLine none(R(0), R(0), R(1)), level(R(0), R(1), R(-1)), below(R(0), R(1), R(1));
    CComplex t(5, 5);

    GConst join(CONST_JOIN);
    join.PInput1 = &a;
    join.PInput2 = &b;
    EXPECT_FALSE(ParamOnLine(join, nullptr, R(2), R(3), &t)) << "coincident points";

    GConst parallel(CONST_PT_ON_PARA);
    parallel.PInput1 = &a;
    EXPECT_FALSE(ParamOnLine(parallel, nullptr, R(2), R(3), &t)) << "no line to be parallel to";
    parallel.LInput1 = &none;
    EXPECT_FALSE(ParamOnLine(parallel, nullptr, R(2), R(3), &t)) << "a line without direction";

    GConst curveTangent(CONST_CURVE_TANGENT);
    curveTangent.PInput1 = &a;
    EXPECT_FALSE(ParamOnLine(curveTangent, nullptr, R(2), R(3), &t)) << "a tangent not yet made";

    // Two parallels have no vertex: every point of their bisector is at 0.
    GConst bisector(CONST_PT_ON_BISECTOR);
    bisector.LInput1 = &level;
    bisector.LInput2 = &below;
    bisector.Param1 = R(-1);
    EXPECT_TRUE(ParamOnLine(bisector, nullptr, R(2), R(0), &t));
    EXPECT_EQ(t.re, 0.0);
    EXPECT_EQ(&LineParamSlot(bisector), &bisector.Param2);

    GConst free(CONST_FREE);
    EXPECT_FALSE(ParamOnLine(free, nullptr, R(2), R(3), &t)) << "no line at all";
}

}  // namespace
