#include <gtest/gtest.h>

#include <cmath>

#include "interaction/BisectorGeometry.h"

// The direction into the angle of two clicks, and which of the two bisectors
// runs along it, for clicks about a crossing at (1, 2).
TEST(BisectorGeometry, TheClicksPointIntoTheirAngle) {
    const double r = std::sqrt(0.5);
    struct Case {
        const char* what;
        double c1x, c1y, c2x, c2y;
        double dx, dy;
    } cases[] = {
        {"right and up", 4, 2, 1, 2.5, 1, 1},
        // Distances from the crossing do not weigh.
        {"far and near", 101, 2, 1, 2.01, 1, 1},
        {"opposite rays", 4, 2, -3, 2, 0, 0},
        {"diagonals", 2, 3, 0, 3, 0, 2 * r},
        // A click on the crossing itself adds nothing; both on it, nothing at all.
        {"one on the crossing", 1, 2, 1, 7, 0, 1},
        {"both on the crossing", 1, 2, 1, 2, 0, 0},
    };
    for (const Case& c : cases) {
        double dx = 9, dy = 9;
        BisectorDirection(1, 2, c.c1x, c.c1y, c.c2x, c.c2y, &dx, &dy);
        EXPECT_NEAR(dx, c.dx, 1e-12) << c.what;
        EXPECT_NEAR(dy, c.dy, 1e-12) << c.what;
    }
}

TEST(BisectorGeometry, OnlyALineNearlyAcrossTheDirectionIsTheOtherOne) {
    struct Case {
        double a, b, dx, dy;
        bool across;
    } cases[] = {
        // The line y = 0 (normal (0, 1)) runs along (1, 0): the right one.
        {0, 1, 1, 0, false},
        {0, 1, 0, 1, true},
        {0, -3, 0, 0.5, true},
        // Within a tenth of the lengths of along counts as along.
        {0, 1, 1, 0.09, false},
        {0, 1, 1, 0.11, true},
        // No direction: keep the first bisector.
        {1, 1, 0, 0, false},
    };
    for (const Case& c : cases)
        EXPECT_EQ(RunsAcross(c.a, c.b, c.dx, c.dy), c.across) << c.a << " " << c.b << " " << c.dx << " " << c.dy;
}
