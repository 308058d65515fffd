/*
 * Tests the plane geometry that decides whether a point hits a drawn thing: lines, circles,
 * segments, sampled curves, pictures, brackets, angle marks and boxes. The functions take plain
 * numbers and keep nothing between calls here, so each test stands alone. Many cases sit right on
 * or beside a limit, since whether an edge counts differs from shape to shape.
 */
#include "interaction/HitGeometry.h"

#include <gtest/gtest.h>

#include <cmath>

TEST(HitGeometry, LineFootIsThePerpendicularFootAndALineWithoutDirectionHasNone) {
    double fx, fy;
    // The first three numbers are a, b and c of ax + by + c = 0, followed by the point.
    ASSERT_TRUE(LineFoot(0, 1, -1, 3, 5, &fx, &fy));  // y = 1
    EXPECT_DOUBLE_EQ(fx, 3);
    EXPECT_DOUBLE_EQ(fy, 1);
    ASSERT_TRUE(LineFoot(1, -1, 0, 2, 0, &fx, &fy));  // y = x
    EXPECT_DOUBLE_EQ(fx, 1);
    EXPECT_DOUBLE_EQ(fy, 1);
    EXPECT_FALSE(LineFoot(0, 0, 1, 2, 0, &fx, &fy));
}

TEST(HitGeometry, TheCircleBandIsStrictOnBothSides) {
    const struct {
        double x;
        bool in;
    } cases[] = {{1.0, true}, {1.09, true}, {0.91, true}, {1.1, false}, {0.9, false}, {0.0, false}};
    for (const auto& c : cases) EXPECT_EQ(InCircleBand(0, 0, 1, c.x, 0, 0.1), c.in) << c.x;
}

TEST(HitGeometry, SegmentFeetCountFromTheFirstEndUpToButNotTheSecond) {
    const struct {
        double x;
        bool hit;
    } cases[] = {{0, true}, {0.5, true}, {0.999, true}, {1, false}, {-0.001, false}};
    double fx, fy;
    // The points lie 0.05 off the segment and still hit: only the place along it is judged, not
    // the distance.
    for (const auto& c : cases) EXPECT_EQ(SegmentFoot(0, 0, 1, 0, c.x, 0.05, &fx, &fy), c.hit) << c.x;
    // A segment without length has no foot, even for a point lying on it.
    EXPECT_FALSE(SegmentFoot(1, 1, 1, 1, 1, 1, &fx, &fy));
}

TEST(HitGeometry, TheFirstCurveSegmentWithinReachWinsNotTheNearest) {
    // A zig-zag whose second segment comes back over the first one.
    const double xs[] = {0, 2, 0, 0, 5};
    const double ys[] = {0, 0, 0.05, 3, 3};
    // True marks a sample that begins a new run, so samples 3 and 4 are not joined.
    const bool run[] = {false, false, false, false, true};
    double fx, fy, t;
    // The point is 0.04 from the first segment and about 0.015 from the second, yet the first
    // wins. Its 0.04 also exceeds the 0.01 passed, so that argument is not a plain distance.
    ASSERT_TRUE(CurveFoot(xs, ys, run, 5, 1, 0.04, 0.01, &fx, &fy, &t));
    EXPECT_DOUBLE_EQ(fx, 1);
    EXPECT_DOUBLE_EQ(fy, 0);
    EXPECT_DOUBLE_EQ(t, 0.5);
    // A segment across the start of a new run of samples is no segment.
    EXPECT_FALSE(CurveFoot(xs, ys, run, 5, 2.5, 3, 0.01, &fx, &fy, &t));
    ASSERT_TRUE(CurveFoot(xs, ys, run, 4, 0.02, 1.5, 0.01, &fx, &fy, &t));
    // t is the segment's index plus the fraction along it: segment 2 runs from y = 0.05 to 3,
    // which gives about 2.49 at 1.5.
    EXPECT_NEAR(t, 2 + (1.5 - 0.05) / 2.95, 1e-12);
    EXPECT_FALSE(CurveFoot(xs, ys, run, 1, 0, 0, 0.01, &fx, &fy, &t));
}

TEST(HitGeometry, PicturePartsAndTheirPickOffsets) {
    // A picture at (100, 50), 40 x 20: the body includes its edges, handles
    // are the 5-pixel squares outside the corners.
    const struct {
        // Offsets count from the corner the part belongs to, and for the body from (100, 50). So
        // (143, 46) on part 4 is (3, -4) from the corner (140, 50).
        int px, py, part, offX, offY;
    } cases[] = {
        {120, 60, 1, 20, 10},  {100, 50, 1, 0, 0},    {140, 70, 1, 40, 20},  {97, 47, 2, -3, -3},
        {95, 70, 3, -5, 0},    {98, 75, 3, -2, 5},    {143, 46, 4, 3, -4},   {145, 75, 5, 5, 5},
        {94, 47, 0, 0, 0},     {120, 44, 0, 0, 0},    {146, 75, 0, 0, 0},
    };
    for (const auto& c : cases) {
        int ox = 0, oy = 0;
        EXPECT_EQ(PicturePart(100, 50, 40, 20, c.px, c.py, &ox, &oy), c.part) << c.px << "," << c.py;
        if (c.part) {
            EXPECT_EQ(ox, c.offX) << c.px << "," << c.py;
            EXPECT_EQ(oy, c.offY) << c.px << "," << c.py;
        }
    }
}

TEST(HitGeometry, BracketApexBulgesByHeightTimesChord) {
    const struct {
        double height, ax, ay;
    } cases[] = {{0.3, 1, 0.6}, {-0.3, 1, -0.6}, {0, 1, 0}, {0.5, 1, 1}};
    for (const auto& c : cases) {
        double ax, ay;
        // The chord from (2, 0) to (0, 0): its apex lies above for a positive height.
        ASSERT_TRUE(BracketApex(2, 0, 0, 0, c.height, &ax, &ay));
        // The chord is 2 long, so a height of 0.3 lifts the apex 0.6 above the midpoint (1, 0).
        EXPECT_NEAR(ax, c.ax, 1e-12) << c.height;
        EXPECT_NEAR(ay, c.ay, 1e-12) << c.height;
    }
    double ax, ay;
    EXPECT_FALSE(BracketApex(1, 1, 1, 1, 0.3, &ax, &ay));
}

TEST(HitGeometry, AnAngleMarkIsHitOnItsArcBetweenItsSides) {
    // A right angle at the origin between the x and y axes, 40 pixels at 0.01 a pixel.
    const double r = 0.4, d = std::sqrt(0.5);
    const struct {
        // The radius is 40 * 0.01 = 0.4, and the cases put the band's limits near a fifth of it
        // either way. A point almost on a side, as (r, 0.005), misses.
        double x, y;
        bool hit;
    } cases[] = {
        {r * d, r * d, true},                {0.81 * r * d, 0.81 * r * d, true}, {1.19 * r * d, 1.19 * r * d, true},
        {0.79 * r * d, 0.79 * r * d, false}, {1.21 * r * d, 1.21 * r * d, false},  {-r * d, r * d, false},
        {r, 0.005, false},                   {r * d, -r * d, false},
    };
    for (const auto& c : cases) EXPECT_EQ(OnAngleArc(0, 0, 1, 0, 0, 1, c.x, c.y, 0.01, 40), c.hit) << c.x << "," << c.y;
    EXPECT_FALSE(OnAngleArc(0, 0, 1, 0, 0, 1, r * d, r * d, 0.01, 0));
}

TEST(HitGeometry, BoxesAreHitStrictlyInside) {
    EXPECT_TRUE(StrictlyInside(10, 10, 5, 5, 11, 14));
    // A point on the border is out, unlike a picture's body, which includes its edges.
    EXPECT_FALSE(StrictlyInside(10, 10, 5, 5, 10, 12));
    EXPECT_FALSE(StrictlyInside(10, 10, 5, 5, 12, 15));
}
