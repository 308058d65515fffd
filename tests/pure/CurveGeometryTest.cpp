#include <gtest/gtest.h>

#include <cmath>

#include "render/CurveGeometry.h"

namespace {

// Samples of a curve laid out on the screen.
struct Curve {
    static const int kMax = 100;
    std::vector<double> x, y;
    bool inside[kMax] = {};
    bool breaks[kMax] = {};  // a run starts here
    void add(double sx, double sy, bool in = true, bool newRun = false) {
        inside[x.size()] = in;
        breaks[x.size()] = newRun;
        x.push_back(sx);
        y.push_back(sy);
    }
    CurveSamples view() const { return CurveSamples{x.data(), y.data(), inside, breaks, int(x.size())}; }
};

// A circle of radius 100 round (300, 300) sampled from 0 to `to` radians.
Curve Circle(double to, int n) {
    Curve c;
    for (int i = 0; i < n; i++) {
        double t = to * i / (n - 1);
        c.add(300 + 100 * std::cos(t), 300 + 100 * std::sin(t));
    }
    return c;
}

}  // namespace

TEST(CurveClosed, OnlyWhenTheLastGapIsNoWiderThanItsNeighbours) {
    struct Case {
        const char* what;
        Curve curve;
        bool graph;
        bool closed;
    } cases[] = {
        {"cos and sin over 0 ... 6.28", Circle(6.28, 80), false, true},
        {"the same as a graph never", Circle(6.28, 80), true, false},
        {"over 0 ... 6: an open gap", Circle(6.0, 80), false, false},
        {"two samples", Circle(0.1, 2), false, false},
    };
    for (Case& c : cases) EXPECT_EQ(CurveClosed(c.curve.view(), c.graph), c.closed) << c.what;
    // A run break before the last sample leaves only the first gap to compare with.
    Curve broken = Circle(6.28, 80);
    broken.breaks[79] = true;
    EXPECT_TRUE(CurveClosed(broken.view(), false));
    broken.breaks[1] = true;
    EXPECT_FALSE(CurveClosed(broken.view(), false));
}

TEST(CurveJoins, JoinNeighboursUnlessBrokenOutsideOrTooFarApart) {
    Curve c;
    // x: 0, 10, 20, 30 (break before), 40, 120 (a jump), 130, 140 (outside), 150 (outside)
    for (double x : {0, 10, 20, 30, 40, 120, 130, 140, 150}) c.add(x, 0, x < 140, x == 30);
    std::vector<std::pair<int, int>> got;
    for (const CurveJoin& j : CurveJoins(c.view(), false, 20)) got.push_back({j.prev, j.cur});
    EXPECT_EQ(got, (std::vector<std::pair<int, int>>{{0, 1}, {1, 2}, {3, 4}, {5, 6}, {6, 7}}));
    // Closed: the closing gap comes first, when short enough.
    Curve ring = Circle(6.28, 80);
    const std::vector<CurveJoin> joins = CurveJoins(ring.view(), true, 20);
    ASSERT_EQ(joins.size(), 80u);
    EXPECT_EQ(joins[0].prev, 79);
    EXPECT_EQ(joins[0].cur, 0);
    // Marks go at samples inside or following one inside (the first follows the last).
    EXPECT_EQ(CurveMarks(c.view()), (std::vector<int>{0, 1, 2, 3, 4, 5, 6, 7}));
}
