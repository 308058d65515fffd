#include <gtest/gtest.h>

#include "model/DrawnStyles.h"

// A stored number without a look keeps the point style and background drawn
// before, and draws line style 0; the user entries past the built-in tables
// are such numbers.
TEST(DrawnStyles, NumbersWithoutALookKeepPointsAndBackgroundAndGiveLineStyleZero) {
    DrawnStyles d;
    EXPECT_EQ(d.point[2], -1);
    EXPECT_EQ(d.line[2], -1);
    EXPECT_EQ(d.background, -1);
    d.SetPoint(2, 35);
    d.SetLine(2, 30);
    d.SetBackground(8);
    for (int bad : {36, 40, -1}) {
        SCOPED_TRACE(bad);
        d.SetPoint(2, bad);
        EXPECT_EQ(d.point[2], 35);
        d.SetBackground(bad - 27);  // 9, 13, -28
        EXPECT_EQ(d.background, 8);
        d.SetLine(2, bad - 5);  // 31, 35, -6
        EXPECT_EQ(d.line[2], 0);
        d.SetLine(2, 30);
    }
    // Each slot keeps its own.
    d.SetPoint(0, 16);
    EXPECT_EQ(d.point[0], 16);
    EXPECT_EQ(d.point[2], 35);
}
