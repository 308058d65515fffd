#include <gtest/gtest.h>

#include <cmath>
#include <limits>

#include "render/AngleMarkGeometry.h"
#include "support/PixelPrinting.h"

namespace {

const double kDegree = 3.14159265358979323846 / 180;

struct Leg {
    double x, y;
};
const Leg kRight{1, 0}, kUp{0, 1}, kDown{0, -1};
Leg At(double degrees) { return Leg{std::cos(degrees * kDegree), std::sin(degrees * kDegree)}; }

// A mark at vertex (100, 100) between the two legs.
bool Mark(Leg a, Leg b, double R, int design, AngleMarkShape* s) {
    return AngleMark(100, 100, R, a.x, a.y, b.x, b.y, design, s);
}

}  // namespace

TEST(AngleMarkGeometry, TheArcCoversTheInnerAngle) {
    struct Case {
        const char* what;
        Leg first, second;
        double R;
        wxPoint from, to;
    } cases[] = {
        // A right angle of size 40: a quarter arc of radius 40, from the
        // right leg up to the top one (screen y grows downward).
        {"right angle", kRight, kUp, 40, {140, 100}, {100, 60}},
        {"legs swapped", kUp, kRight, 40, {140, 100}, {100, 60}},
        {"emphasis 2", kRight, kUp, 80, {180, 100}, {100, 20}},
        // A counterclockwise turn of 270 degrees shows its 90-degree inner angle.
        {"reflex", kRight, kDown, 40, {100, 140}, {140, 100}},
    };
    for (const Case& c : cases) {
        AngleMarkShape s;
        ASSERT_TRUE(Mark(c.first, c.second, c.R, kMarkSimple, &s)) << c.what;
        EXPECT_EQ(s.vertex, wxPoint(100, 100)) << c.what;
        ASSERT_EQ(s.arcCount, 1) << c.what;
        EXPECT_EQ(s.arcs[0].from, c.from) << c.what;
        EXPECT_EQ(s.arcs[0].to, c.to) << c.what;
        EXPECT_EQ(s.strokeCount, 0) << c.what;
        EXPECT_FALSE(s.hasCircle) << c.what;
    }
}

TEST(AngleMarkGeometry, LegsNearlyInLineGiveNoMark) {
    struct Case {
        double degrees;
        bool drawn;
    } cases[] = {{2, false}, {3, true}, {177, true}, {178, false}, {180, false}, {182, false}, {357, true}};
    for (const Case& c : cases) {
        AngleMarkShape s;
        EXPECT_EQ(Mark(At(10), At(10 + c.degrees), 40, kMarkSimple, &s), c.drawn) << c.degrees;
    }
}

TEST(AngleMarkGeometry, EachDesignAddsItsStrokes) {
    // A right angle opening to the upper right: the bisector is (s, s), s = 1/sqrt(2).
    const double s = std::sqrt(0.5), R = 40;
    auto px = [&](double v) { return static_cast<int>(std::floor(100 + v * R)); };
    auto py = [&](double v) { return static_cast<int>(std::floor(100 - v * R)); };

    AngleMarkShape m;
    ASSERT_TRUE(Mark(kRight, kUp, R, kMarkDouble, &m));
    ASSERT_EQ(m.arcCount, 2);
    EXPECT_EQ(m.arcs[0].from, wxPoint(px(1.08), 100));
    EXPECT_EQ(m.arcs[1].to, wxPoint(100, py(0.92)));
    EXPECT_EQ(m.strokeCount, 0);

    ASSERT_TRUE(Mark(kRight, kUp, R, kMarkOneTick, &m));
    EXPECT_EQ(m.arcCount, 1);
    ASSERT_EQ(m.strokeCount, 1);
    EXPECT_EQ(m.strokes[0].a, wxPoint(px(0.8 * s), py(0.8 * s)));
    EXPECT_EQ(m.strokes[0].b, wxPoint(px(1.2 * s), py(1.2 * s)));

    // Two strokes parallel to the bisector, 0.15 R to either side of it.
    ASSERT_TRUE(Mark(kRight, kUp, R, kMarkTwoTicks, &m));
    ASSERT_EQ(m.strokeCount, 2);
    EXPECT_EQ(m.strokes[0].a, wxPoint(px(0.8 * s + 0.15 * s), py(0.8 * s - 0.15 * s)));
    EXPECT_EQ(m.strokes[0].b, wxPoint(px(1.2 * s + 0.15 * s), py(1.2 * s - 0.15 * s)));
    EXPECT_EQ(m.strokes[1].a, wxPoint(px(0.8 * s - 0.15 * s), py(0.8 * s + 0.15 * s)));
    EXPECT_EQ(m.strokes[1].b, wxPoint(px(1.2 * s - 0.15 * s), py(1.2 * s + 0.15 * s)));

    // A circle of radius floor(0.2 R) on the bisector at the arc.
    ASSERT_TRUE(Mark(kRight, kUp, R, kMarkCircle, &m));
    EXPECT_EQ(m.arcCount, 1);
    ASSERT_TRUE(m.hasCircle);
    EXPECT_EQ(m.circle, wxRect(px(s) - 8, py(s) - 8, 16, 16));

    // Another design value draws nothing but is no error.
    ASSERT_TRUE(Mark(kRight, kUp, R, 7, &m));
    EXPECT_EQ(m.arcCount + m.strokeCount, 0);
    EXPECT_FALSE(m.hasCircle);
}

TEST(AngleMarkGeometry, NoIntIsMadeOfWhatNoScreenHolds) {
    const double nan = std::numeric_limits<double>::quiet_NaN();
    AngleMarkShape s;
    EXPECT_FALSE(AngleMark(nan, 100, 40, 1, 0, 0, 1, kMarkSimple, &s));
    EXPECT_FALSE(AngleMark(100, 1e12, 40, 1, 0, 0, 1, kMarkSimple, &s));
    EXPECT_FALSE(AngleMark(100, 100, 1e300, 1, 0, 0, 1, kMarkSimple, &s));
    EXPECT_FALSE(AngleMark(100, 100, 40, nan, 0, 0, 1, kMarkSimple, &s));
    // A vertex far outside but still in reach: the parts inside still show.
    EXPECT_TRUE(AngleMark(-30, 100, 40, 1, 0, 0, 1, kMarkSimple, &s));
}

TEST(AngleMarkGeometry, AnArcShorterThanAPixelIsLeftOut) {
    // Its ends would share a pixel, which the toolkit draws as a whole circle.
    AngleMarkShape s;
    ASSERT_TRUE(Mark(At(5), At(15), 3, kMarkSimple, &s));
    EXPECT_EQ(s.arcCount, 0);
}
