/*
 * Tests pin the tick-by-tick motion of objects that slide, fade or pulse while appearing or
 * leaving. A slide test usually turns a world position into a pixel box, takes the distance from
 * that box to beyond a view edge, and plays the effect to completion. The play helper calls
 * PrepareTarget once, then EffectTick repeatedly, recording one watched field after each tick. All
 * motion state lives in the GObject, so reusing an object relies on PrepareTarget clearing what
 * the last effect left.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <vector>

#include "model/GObject.h"
#include "render/SlideMotion.h"

namespace {

const PixelRect kView{0, 0, 950, 600};

// One pixel is 0.01 world units, with world (0, 0) at pixel (475, 300). World y grows upward and
// pixel y downward, so y = -1 lands on row 400.
ViewWindow StartView() {
    ViewWindow v;
    v.scale = 0.01;
    v.ox = 475;
    v.oy = 300;
    return v;
}

struct Played {
    std::vector<int> values;  // the watched field after each tick
    int completedOn = 0;      // the tick that completed, 0 if none within the cap
};

enum Watch { OFFSET_X, OFFSET_Y, FADE };

int watched(const GObject& o, Watch w) { return w == OFFSET_X ? o.slideX : w == OFFSET_Y ? o.slideY : o.fade; }

// Prepares o as the show does and ticks until the effect completes.
Played play(GObject& o, const EffectMove& e, int distance, Watch w) {
    PrepareTarget(o, e, distance);
    Played r;
    // The cap keeps an effect that never finishes from hanging the test; completedOn then stays 0.
    for (int tick = 1; tick <= 200; tick++) {
        const bool done = EffectTick(o, e, distance);
        // Recorded before the completion check, so the finishing tick's value is included and the
        // list's length equals completedOn.
        r.values.push_back(watched(o, w));
        if (done) {
            r.completedOn = tick;
            break;
        }
    }
    return r;
}

// The first value is from itself: steps(454, -50, 10) runs from 454 down to 4.
std::vector<int> steps(int from, int by, int count) {
    std::vector<int> v;
    for (int i = 0; i < count; i++) v.push_back(from + by * i);
    return v;
}

}  // namespace

TEST(SlideMotion, SlidesInFromEitherSideOfAPointInTheMiddle) {
    ScreenBox box;
    ASSERT_TRUE(PointBox(StartView(), 0.0, 0.0, &box));
    EXPECT_EQ(box.left, 475);

    const int fromRight = SlideDistance(box, SLIDE_RIGHT, kView);
    // The last visible column is 949, so 949 - 475 + 30 = 504: the box's left side starts 30
    // pixels past the edge.
    EXPECT_EQ(fromRight, 504);
    EXPECT_EQ(SlideSpeed(fromRight, SLIDE_RIGHT), 50);
    GObject o;
    // The braces hold direction, emphasis and disappear, in that order.
    Played r = play(o, {SLIDE_RIGHT, false, false}, fromRight, OFFSET_X);
    std::vector<int> expected = steps(454, -50, 10);
    // Ten ticks of 50 leave 4 of the 504. An eleventh full step would overshoot to -46, so the
    // offset must end at exactly 0.
    expected.push_back(0);
    EXPECT_EQ(r.values, expected);
    EXPECT_EQ(r.completedOn, 11);

    const int fromLeft = SlideDistance(box, SLIDE_LEFT, kView);
    EXPECT_EQ(fromLeft, -505);
    EXPECT_EQ(SlideSpeed(fromLeft, SLIDE_LEFT), -50);
    r = play(o, {SLIDE_LEFT, false, false}, fromLeft, OFFSET_X);
    expected = steps(-455, 50, 10);
    expected.push_back(0);
    EXPECT_EQ(r.values, expected);
    EXPECT_EQ(r.completedOn, 11);
}

TEST(SlideMotion, DistancesOfEachEdge) {
    const ScreenBox box{100, 200, 140, 260};
    const PixelRect shifted{10, 20, 950, 600};
    EXPECT_EQ(SlideDistance(box, SLIDE_RIGHT, shifted), (10 + 950 - 1) - 100 + 30);
    // Leaving by the left or top is measured from the box's far side (right or bottom), so the
    // whole box clears the edge: 10 - 140 - 30 = -160.
    EXPECT_EQ(SlideDistance(box, SLIDE_LEFT, shifted), 10 - 140 - 30);
    EXPECT_EQ(SlideDistance(box, SLIDE_TOP, shifted), 20 - 260 - 30);
    EXPECT_EQ(SlideDistance(box, SLIDE_BOTTOM, shifted), (20 + 600 - 1) - 200 + 30);
    EXPECT_EQ(SlideDistance(box, SLIDE_FADE, shifted), 0);
}

TEST(SlideMotion, EverySlideCompletesEvenWhenATenthIsNothing) {
    // A point at pixel 974: distance 5, one pixel a tick.
    ScreenBox box;
    ASSERT_TRUE(PointBox(StartView(), 4.99, 0.0, &box));
    EXPECT_EQ(box.left, 974);
    const int d = SlideDistance(box, SLIDE_RIGHT, kView);
    EXPECT_EQ(d, 5);
    GObject o;
    Played r = play(o, {SLIDE_RIGHT, false, false}, d, OFFSET_X);
    // Tick 5 lands exactly on 0, but completion is reported only by tick 6, hence the repeated 0.
    EXPECT_EQ(r.values, (std::vector<int>{4, 3, 2, 1, 0, 0}));
    EXPECT_EQ(r.completedOn, 6);

    struct Case {
        int distance, direction;
        int speed;
    } speeds[] = {
        {5, SLIDE_RIGHT, 1},    {-5, SLIDE_RIGHT, 1},   {9, SLIDE_BOTTOM, 1}, {-9, SLIDE_LEFT, -1},
        {5, SLIDE_TOP, -1},     {-123, SLIDE_TOP, -12}, {123, SLIDE_RIGHT, 12},
        // A box already well beyond its edge: a tenth pointing away from it
        // would never end a slide out.
        {-60, SLIDE_RIGHT, 1},  {60, SLIDE_LEFT, -1},
    };
    for (const Case& c : speeds)
        EXPECT_EQ(SlideSpeed(c.distance, c.direction), c.speed) << c.distance << " " << c.direction;

    // Every kind of slide ends, wherever the box stands against its edge.
    for (int direction = SLIDE_RIGHT; direction <= SLIDE_BOTTOM; direction++)
        for (int distance : {-2000, -60, -9, -1, 0, 1, 9, 60, 2000})
            for (bool disappear : {false, true})
                for (bool emphasis : {false, true}) {
                    GObject t;
                    const Watch w = direction <= SLIDE_LEFT ? OFFSET_X : OFFSET_Y;
                    EXPECT_NE(play(t, {direction, emphasis, disappear}, distance, w).completedOn, 0)
                        << direction << " " << distance << " " << disappear << emphasis;
                }
}

TEST(SlideMotion, FadesAndThePulse) {
    GObject o;
    Played r = play(o, {SLIDE_FADE, false, false}, 0, FADE);
    // A fade in is prepared at 4, so the first recorded value is already 3.
    EXPECT_EQ(r.values, (std::vector<int>{3, 2, 1, 0}));
    EXPECT_EQ(r.completedOn, 4);

    r = play(o, {SLIDE_FADE, true, false}, 0, FADE);
    // Four fade ticks, then twelve pulse ticks.
    EXPECT_EQ(r.completedOn, 16);
    PrepareTarget(o, {SLIDE_FADE, true, false}, 0);
    for (int i = 0; i < 4; i++) EffectTick(o, {SLIDE_FADE, true, false}, 0);
    EXPECT_EQ(o.emphScale, 1.0);
    EffectTick(o, {SLIDE_FADE, true, false}, 0);
    EXPECT_DOUBLE_EQ(o.emphScale, 1.2) << "the pulse begins on the fifth tick";

    r = play(o, {SLIDE_FADE, false, true}, 0, FADE);
    EXPECT_EQ(r.values, (std::vector<int>{1, 2, 3, 4, 5}));
    EXPECT_EQ(r.completedOn, 5);

    r = play(o, {SLIDE_FADE, true, true}, 0, FADE);
    // Only eleven zeros for a twelve-tick pulse, because its last tick also takes the first fade
    // step; 11 + 5 gives 16.
    std::vector<int> expected(11, 0);
    for (int f : {1, 2, 3, 4, 5}) expected.push_back(f);
    EXPECT_EQ(r.values, expected) << "twelve pulse ticks, the last setting fade 1";
    EXPECT_EQ(r.completedOn, 16);

    GObject p;
    p.emphScale = 1.0;
    p.emphStep = 0.2;
    // These are the exact doubles from repeatedly adding 0.2. The fifth sum falls just short of 2,
    // and the scale still climbs once more before turning.
    const double up[] = {1.2, 1.4, 1.5999999999999999, 1.7999999999999998, 1.9999999999999998, 2.1999999999999997};
    for (double s : up) {
        EXPECT_FALSE(PulseTick(p));
        EXPECT_EQ(p.emphScale, s);
    }
    for (double s : {2.0, 1.8, 1.6, 1.4, 1.2}) {
        EXPECT_FALSE(PulseTick(p));
        EXPECT_NEAR(p.emphScale, s, 1e-9);
    }
    EXPECT_TRUE(PulseTick(p));
    // Compared exactly, unlike the steps down: rounding left over from the pulse must not remain
    // in the final scale.
    EXPECT_EQ(p.emphScale, 1.0);
}

TEST(SlideMotion, WithEmphasisAnAppearingObjectArrivesThenPulsesAndALeavingOnePulsesFirst) {
    GObject o;
    const EffectMove in{SLIDE_TOP, true, false};
    // The speed is a tenth of -330, so ten ticks of 33 reach 0 exactly and the pulse follows
    // without a spare tick.
    Played r = play(o, in, -330, OFFSET_Y);
    // At 0 on tick 10, then the twelve pulse ticks.
    EXPECT_EQ(r.completedOn, 10 + 12);
    EXPECT_EQ(o.slideY, 0);
    EXPECT_EQ(o.emphScale, 1.0);

    const EffectMove out{SLIDE_BOTTOM, true, true};
    r = play(o, out, 330, OFFSET_Y);
    // The pulse's twelfth tick already moves the object by 33, so 330 is reached on tick 21 and
    // completion comes on tick 22.
    std::vector<int> expected(11, 0);
    for (int k = 1; k <= 10; k++) expected.push_back(33 * k);
    expected.push_back(330);
    EXPECT_EQ(r.values, expected);
    EXPECT_EQ(r.completedOn, 22);
}

TEST(SlideMotion, BoxesOfEachKindAndOfNoneFarOff) {
    const ViewWindow v = StartView();
    ScreenBox b;
    // The size argument is the squared radius: 0.25 gives 0.5 units, or 50 pixels around the
    // centre (575, 400).
    ASSERT_TRUE(CircleBox(v, 1.0, -1.0, 0.25, &b));  // radius 0.5: 50 pixels
    EXPECT_EQ((std::vector<int>{b.left, b.top, b.right, b.bottom}), (std::vector<int>{525, 350, 625, 450}));
    // The 40 is already in pixels and extends each way from the centre (375, 200).
    ASSERT_TRUE(AngleBox(v, -1.0, 1.0, 40, &b));
    EXPECT_EQ((std::vector<int>{b.left, b.top, b.right, b.bottom}), (std::vector<int>{335, 160, 415, 240}));
    // The ends may come in any order. Plain truncation would turn -3.5 into -3, but the box must
    // reach -4.
    ASSERT_TRUE(LineBox(900.5, 10.2, -3.5, 620.0, &b));
    EXPECT_EQ((std::vector<int>{b.left, b.top, b.right, b.bottom}), (std::vector<int>{-4, 10, 900, 620}));
    ASSERT_TRUE(TextBox(10.7, 20.2, 80, 24, &b));
    EXPECT_EQ((std::vector<int>{b.left, b.top, b.right, b.bottom}), (std::vector<int>{10, 20, 90, 44}));

    const double nan = std::numeric_limits<double>::quiet_NaN();
    // Converting a double that is NaN or too large for an int is undefined in C++, so such
    // positions must yield no box.
    EXPECT_FALSE(PointBox(v, 1e300, 0.0, &b));
    EXPECT_FALSE(PointBox(v, nan, 0.0, &b));
    // A negative squared radius has no real root.
    EXPECT_FALSE(CircleBox(v, 0.0, 0.0, -1.0, &b));
    EXPECT_FALSE(CircleBox(v, 0.0, 0.0, 1e300, &b));
    EXPECT_FALSE(LineBox(0, 0, 1e12, 0, &b));
    EXPECT_FALSE(TextBox(nan, 0, 10, 10, &b));
}

TEST(SlideMotion, PreparingAndRestoring) {
    GObject o;
    // Leftovers from an earlier effect, which preparing must clear even on the axis the new slide
    // does not use.
    o.slideX = 7;
    o.emphScale = 1.8;
    o.emphStep = -0.2;
    PrepareTarget(o, {SLIDE_BOTTOM, false, false}, 300);
    // Appearing starts at the full distance, while leaving, checked next, starts at 0 and has only
    // its speed set.
    EXPECT_EQ((std::vector<int>{o.slideX, o.slideY, o.slideSpeed, o.fade}), (std::vector<int>{0, 300, 30, 0}));
    EXPECT_EQ(o.emphScale, 1.0);
    EXPECT_EQ(o.emphStep, 0.2);
    PrepareTarget(o, {SLIDE_LEFT, false, true}, -300);
    EXPECT_EQ((std::vector<int>{o.slideX, o.slideY, o.slideSpeed, o.fade}), (std::vector<int>{0, 0, -30, 0}));
    PrepareTarget(o, {SLIDE_FADE, false, false}, 0);
    // Preparing a fade leaves slideSpeed alone, so the -30 from the previous slide remains.
    EXPECT_EQ((std::vector<int>{o.slideX, o.slideY, o.slideSpeed, o.fade}), (std::vector<int>{0, 0, -30, 4}));

    o.slideX = 40;
    o.slideY = -3;
    o.fade = 5;
    o.emphScale = 1.6;
    o.emphStep = -0.2;
    RestoreTarget(o);
    EXPECT_EQ((std::vector<int>{o.slideX, o.slideY, o.fade}), (std::vector<int>{0, 0, 0}));
    EXPECT_EQ(o.emphScale, 1.0);
    EXPECT_EQ(o.emphStep, 0.2);
    EXPECT_TRUE(EffectTick(o, {7, false, false}, 0)) << "a direction the show does not know completes at once";
}
