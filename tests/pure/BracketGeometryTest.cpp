#include <gtest/gtest.h>

#include <cmath>
#include <limits>

#include "render/BracketGeometry.h"
#include "render/PictureGeometry.h"
#include "support/PixelPrinting.h"

// End 1 at (200, 100), end 2 at (100, 100): the chord is 100 pixels long and
// the side a positive height picks is up on the screen.

TEST(BracketGeometry, TheArcBulgesByTheHeight) {
    struct Case {
        const char* what;
        wxPoint e1, e2;
        double height;
        double markX, markY;
        wxPoint centre, from, to;
    } cases[] = {
        // 0.3 over 100 pixels: the middle of the arc 30 pixels off the chord;
        // radius (2500 + 900) / 60 = 56.67, centre 26.67 below the chord.
        {"height 0.3", {200, 100}, {100, 100}, 0.3, 150, 70, {150, 126}, {200, 100}, {100, 100}},
        {"height -0.3", {200, 100}, {100, 100}, -0.3, 150, 130, {150, 73}, {100, 100}, {200, 100}},
        {"ends swapped", {100, 100}, {200, 100}, 0.3, 150, 130, {150, 73}, {100, 100}, {200, 100}},
        // A half circle has its centre on the chord; more than half, on the bulge's side.
        {"half circle", {200, 100}, {100, 100}, 0.5, 150, 50, {150, 100}, {200, 100}, {100, 100}},
        {"more than half", {200, 100}, {100, 100}, 0.6, 150, 40, {150, 90}, {200, 100}, {100, 100}},
    };
    for (const Case& c : cases) {
        BracketShape s;
        ASSERT_TRUE(Bracket(c.e1, c.e2, c.height, kBracketPlain, &s)) << c.what;
        EXPECT_FALSE(s.straight) << c.what;
        EXPECT_NEAR(s.markX, c.markX, 1e-9) << c.what;
        EXPECT_NEAR(s.markY, c.markY, 1e-9) << c.what;
        EXPECT_EQ(s.centre, c.centre) << c.what;
        EXPECT_EQ(s.from, c.from) << c.what;
        EXPECT_EQ(s.to, c.to) << c.what;
        EXPECT_EQ(s.strokeCount, 0) << c.what;
    }
}

TEST(BracketGeometry, NearZeroHeightsAreDrawnStraight) {
    for (double h : {0.01, -0.02, 0.0, std::numeric_limits<double>::quiet_NaN()}) {
        BracketShape s;
        ASSERT_TRUE(Bracket({200, 100}, {100, 100}, h, kBracketPlain, &s)) << h;
        EXPECT_TRUE(s.straight) << h;
        EXPECT_EQ(s.from, wxPoint(100, 100)) << h;
        EXPECT_EQ(s.to, wxPoint(200, 100)) << h;
        EXPECT_EQ(s.markX, 150) << h;
        EXPECT_EQ(s.markY, 100) << h;
    }
}

TEST(BracketGeometry, MarksHaveFixedPixelSizes) {
    using Strokes = std::vector<std::pair<wxPoint, wxPoint>>;
    auto strokes = [](const BracketShape& s) {
        Strokes out;
        for (int i = 0; i < s.strokeCount; i++) out.emplace_back(s.strokes[i].a, s.strokes[i].b);
        return out;
    };
    // The mark point of height 0.25 is (150, 75); across the chord is up,
    // along it right.
    struct Case {
        int design;
        Strokes expected;
    } cases[] = {
        {kBracketOneTick, {{{150, 65}, {150, 85}}}},
        {kBracketTwoTicks, {{{155, 65}, {155, 85}}, {{145, 65}, {145, 85}}}},
        {kBracketCheck, {{{155, 65}, {145, 85}}, {{145, 65}, {155, 85}}}},
        {kBracketPlain, {}},
        {kBracketCaption, {}},
        {9, {}},
    };
    for (const Case& c : cases) {
        BracketShape s;
        ASSERT_TRUE(Bracket({200, 100}, {100, 100}, 0.25, c.design, &s)) << c.design;
        EXPECT_EQ(strokes(s), c.expected) << c.design;
        EXPECT_FALSE(s.hasRing) << c.design;
    }
    BracketShape ring;
    ASSERT_TRUE(Bracket({200, 100}, {100, 100}, 0.25, kBracketRing, &ring));
    EXPECT_TRUE(ring.hasRing);
    EXPECT_EQ(ring.ring, wxRect(140, 65, 20, 20));

    // The same tick on a chord ten times as long.
    BracketShape longer;
    ASSERT_TRUE(Bracket({1100, 100}, {100, 100}, 0.01, kBracketOneTick, &longer));
    EXPECT_EQ(strokes(longer), (Strokes{{{600, 90}, {600, 110}}}));
}

TEST(BracketGeometry, EndsOnOnePixel) {
    BracketShape s;
    // Curved: nothing at all.
    EXPECT_FALSE(Bracket({100, 100}, {100, 100}, 0.3, kBracketRing, &s));
    // Straight: the line (a dot), the ring and the caption, but no tick or
    // check, which need a direction.
    for (int design : {kBracketOneTick, kBracketTwoTicks, kBracketCheck, kBracketRing, kBracketCaption}) {
        ASSERT_TRUE(Bracket({100, 100}, {100, 100}, 0, design, &s)) << design;
        EXPECT_EQ(s.strokeCount, 0) << design;
        EXPECT_EQ(s.hasRing, design == kBracketRing) << design;
    }
}

TEST(BracketGeometry, NoIntIsMadeOfWhatNoScreenHolds) {
    BracketShape s;
    EXPECT_FALSE(Bracket({200, 100}, {100, 100}, 1e300, kBracketOneTick, &s));
    EXPECT_FALSE(Bracket({200, 100}, {100, 100}, std::numeric_limits<double>::infinity(), kBracketPlain, &s));
}

TEST(BracketGeometry, CaptionIsCentredOnTheMarkPoint) {
    BracketShape s;
    ASSERT_TRUE(Bracket({200, 100}, {100, 100}, 0.25, kBracketCaption, &s));
    EXPECT_EQ(CaptionCorner(s, 41, 21), wxPoint(130, 65));
    EXPECT_EQ(CaptionCorner(s, 0, 0), wxPoint(150, 75));
}

TEST(PictureGeometry, FrameAndHandlesLieOutsideThePicture) {
    // A 100 x 50 picture at (10, 20).
    PictureFrame f;
    ASSERT_TRUE(PictureFrameAt(10, 20, 100, 50, &f));
    EXPECT_EQ(f.frame, wxRect(5, 15, 110, 60));
    EXPECT_EQ(f.handles[0], wxRect(5, 15, 5, 5));
    EXPECT_EQ(f.handles[1], wxRect(5, 70, 5, 5));
    EXPECT_EQ(f.handles[2], wxRect(110, 15, 5, 5));
    EXPECT_EQ(f.handles[3], wxRect(110, 70, 5, 5));
    EXPECT_FALSE(PictureFrameAt(10, 20, 2147483647, 50, &f));

    wxPoint at;
    ASSERT_TRUE(PicturePlace(10, 20, -30, 5, &at));
    EXPECT_EQ(at, wxPoint(-20, 25));
    EXPECT_FALSE(PicturePlace(2147483647, 20, 10, 0, &at));
}
