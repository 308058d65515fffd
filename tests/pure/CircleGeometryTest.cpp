#include <gtest/gtest.h>

#include <cmath>

#include "render/CircleGeometry.h"

namespace {

const std::vector<AngleInterval> kWhole{{0.0, kTwoPi}};

}  // namespace

TEST(CircleArc, WholeTurnOrTheArcFromTheFirstToTheThirdPointThroughTheSecond) {
    struct Case {
        const char* what;
        bool clipped;
        int points;
        double A, B, C;
        double start, end;
    } cases[] = {
        {"not clipped", false, 5, 1, 2, 3, 0, kTwoPi},
        {"clipped with two points", true, 2, 1, 2, 3, 0, kTwoPi},
        {"B between", true, 3, -1.0, 0.5, 2.0, -1.0, 2.0},
        {"B outside: wrapped", true, 3, 2.0, 2.5, -1.0, 2.0, kTwoPi - 1.0},
        {"A equal to C: a whole turn from it", true, 3, 1.0, 2.0, 1.0, 1.0, 1.0 + kTwoPi},
        {"all equal: nothing", true, 3, 1.0, 1.0, 1.0, 1.0, 1.0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        const ArcRange r = CircleArc(c.clipped, c.points, c.A, c.B, c.C);
        EXPECT_DOUBLE_EQ(r.start, c.start);
        EXPECT_DOUBLE_EQ(r.end, c.end);
    }
    EXPECT_TRUE(CircleArc(true, 3, 1, 1, 1).empty());
    EXPECT_FALSE(CircleArc(false, 0, 0, 0, 0).empty());
}

TEST(CircleTiles, AWholeTurnOfRadius100AndPeriod20) {
    const CircleTiles t = TileCircle(ArcRange{}, 100, 20, 0, kWhole);
    EXPECT_DOUBLE_EQ(t.delta, 0.2);
    EXPECT_EQ(t.full, 31);
    EXPECT_NEAR(t.rem, kTwoPi - 6.2, 1e-12);  // about 0.083: the turn is closed
    ASSERT_EQ(t.spans.size(), 1u);
    EXPECT_EQ(t.spans[0].first, 0);
    EXPECT_EQ(t.spans[0].last, 31);
    // An exact turn has no cut tile.
    const CircleTiles exact = TileCircle(ArcRange{0, 2.0}, 100, 20, 0, kWhole);
    EXPECT_EQ(exact.spans[0].last, exact.rem > 1e-9 ? exact.full : exact.full - 1);
}

TEST(CircleTiles, NothingForADegenerateCircleOrArc) {
    EXPECT_TRUE(TileCircle(ArcRange{}, 0, 20, 0, kWhole).spans.empty());
    EXPECT_TRUE(TileCircle(ArcRange{}, 100, 0, 0, kWhole).spans.empty());
    EXPECT_TRUE(TileCircle(ArcRange{1, 1}, 100, 20, 0, kWhole).spans.empty());
    EXPECT_TRUE(TileCircle(ArcRange{}, 1e300, 20, 0, kWhole).spans.empty());
    EXPECT_TRUE(TileCircle(ArcRange{}, 100, 20, 0, {}).spans.empty());
}

TEST(VisibleAngles, AreTheAnglesAtWhichTheCircleIsInsideTheRectangle) {
    const double pi = M_PI;
    struct Case {
        const char* what;
        double xc, yc, r;
        std::vector<AngleInterval> want;
    } cases[] = {
        {"wholly inside", 500, 300, 100, {{0, kTwoPi}}},
        {"wholly outside", 2000, 300, 100, {}},
        {"round the view without meeting it", 500, 300, 5000, {}},
        {"centred on the left edge: the right half", 0, 300, 100, {{0, pi / 2}, {3 * pi / 2, kTwoPi}}},
        {"centred on the top edge: the lower half (y grows downward)", 500, 0, 100, {{0, pi}}},
        {"centred on the top-left corner: a quarter", 0, 0, 100, {{0, pi / 2}}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        const std::vector<AngleInterval> got = VisibleAngles(c.xc, c.yc, c.r, 0, 0, 999, 599);
        ASSERT_EQ(got.size(), c.want.size());
        for (size_t i = 0; i < got.size(); i++) {
            EXPECT_NEAR(got[i].lo, c.want[i].lo, 1e-9);
            EXPECT_NEAR(got[i].hi, c.want[i].hi, 1e-9);
        }
    }
}

TEST(CircleTiles, OnlyVisibleTilesAreDrawnEachWhereTheWholeTurnPutsIt) {
    // A circle of radius 1e6 pixels whose top passes through a 1000 x 600 view.
    const double r = 1e6, xc = 500, yc = 300 + r;
    const CircleTiles t = TileCircle(ArcRange{}, r, 20, 0, VisibleAngles(xc, yc, r, -30, -30, 1029, 629));
    // About the view's width in tiles, not the 314 159 of the whole turn.
    EXPECT_GT(t.Count(), 1000 / 20);
    EXPECT_LT(t.Count(), 1100 / 20 + 4);
    // The same tiles, whichever part of the circle is seen: a tile's start
    // is always start + k delta, so shifting the view moves no tile.
    const CircleTiles moved =
        TileCircle(ArcRange{}, r, 20, 0, VisibleAngles(xc, yc, r, -30 + 333, -30, 1029 + 333, 629));
    EXPECT_DOUBLE_EQ(moved.delta, t.delta);
    EXPECT_NE(moved.spans[0].first, t.spans[0].first);
    // An arc keeps its own start: the visible part of a wrapped arc.
    const ArcRange arc{2.0, kTwoPi - 1.0};
    const CircleTiles a = TileCircle(arc, 100, 20, 0, {{0, M_PI}});  // lower half visible
    ASSERT_FALSE(a.spans.empty());
    EXPECT_EQ(a.spans.front().first, 0);  // the arc starts at 2, inside the lower half
    const double lastStart = arc.start + a.spans.back().last * a.delta;
    EXPECT_LE(lastStart, M_PI + 1e-9);
}
