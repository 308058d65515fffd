#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <vector>

#include "render/MarkPixels.h"
#include "render/PointGeometry.h"
#include "support/StartView.h"

namespace {

const PlainLook kLumen1{{255, 255, 255}, {0, 0, 0}, {255, 0, 0}, 9, 7, 6};
const Rgb kQv1Fade{240, 189, 255};

}  // namespace

static void PrintTo(const Rgb& c, std::ostream* os) { *os << "(" << c.r << ", " << c.g << ", " << c.b << ")"; }

TEST(PointGeometry, PlaceFloorsTheOffsetAndAddsTheSlide) {
    struct Case {
        double x, y;
        int slideX, slideY;
        bool shown;
        int px, py;
    } cases[] = {
        {0, 0, 0, 0, true, 475, 300},
        {-0.005, 0.005, 0, 0, true, 474, 300},  // half a pixel left floors left; up floors down
        {1, -1, 30, -20, true, 605, 380},
        // Far outside any int: nothing is converted, nothing drawn.
        {1e300, 0, 0, 0, false, 0, 0},
        {0, -1e12, 0, 0, false, 0, 0},
        {std::numeric_limits<double>::quiet_NaN(), 0, 0, 0, false, 0, 0},
        {std::numeric_limits<double>::infinity(), 0, 0, 0, false, 0, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.x << ", " << c.y);
        wxPoint at;
        ASSERT_EQ(PixelPlace(StartView(), c.x, c.y, c.slideX, c.slideY, &at), c.shown);
        if (!c.shown) continue;
        EXPECT_EQ(at.x, c.px);
        EXPECT_EQ(at.y, c.py);
    }
}

TEST(PointGeometry, PlainDiscsFadeTowardTheBackgroundUnlessSelected) {
    // Fade 2 over (240, 189, 255): black moves half way; red's -30 / 4
    // truncates toward zero.
    DiscSet d = PlainDiscs(kLumen1, false, 2, 1.0, kQv1Fade);
    ASSERT_EQ(d.count, 2);
    EXPECT_EQ(d.discs[0].colour, (Rgb{120, 94, 127}));
    EXPECT_EQ(d.discs[1].colour, (Rgb{248, 94, 127}));
    EXPECT_EQ(d.discs[0].radius, 7);
    EXPECT_EQ(d.discs[1].radius, 6);

    // The pulse scales the two discs, floored.
    d = PlainDiscs(kLumen1, false, 0, 1.5, kQv1Fade);
    EXPECT_EQ(d.discs[0].radius, 10);
    EXPECT_EQ(d.discs[1].radius, 9);
    EXPECT_EQ(d.discs[1].colour, (Rgb{255, 0, 0}));

    // Selected: three discs at full colour, whatever the fade and the pulse.
    d = PlainDiscs(kLumen1, true, 5, 2.0, kQv1Fade);
    ASSERT_EQ(d.count, 3);
    EXPECT_EQ(d.discs[0].colour, (Rgb{255, 255, 255}));
    EXPECT_EQ(d.discs[0].radius, 9);
    EXPECT_EQ(d.discs[2].colour, (Rgb{255, 0, 0}));
    EXPECT_EQ(d.discs[2].radius, 6);

    EXPECT_EQ(PlainDiscs(kLumen1, false, 4, 1.0, kQv1Fade).count, 0);
    EXPECT_EQ(PlainDiscs(kLumen1, false, 3, 1.0, kQv1Fade).count, 2);
}

TEST(PointGeometry, PulseFrameFollowsTheEmphasisAndStopsAtTheLastFrame) {
    EXPECT_EQ(EmphasisFrame(1.5, 8), 2);
    // The slide show adds 0.2 to 1.0: after n steps the sum lies just below
    // 1.0 + 0.2 n and shows frame n - 1; four-frame strips hold frame 3.
    double e = 1.0;
    for (int n = 1; n <= 6; n++) {
        e += 0.2;
        SCOPED_TRACE(n);
        EXPECT_EQ(EmphasisFrame(e, 8), n - 1);
        EXPECT_EQ(EmphasisFrame(e, 4), std::min(n - 1, 3));
    }
}

TEST(PointGeometry, SpriteChoice) {
    struct Case {
        bool selected;
        int spriteFrame, fade;
        double emphasis;
        SpriteChoice::Strip strip;
        int frame;
    } cases[] = {
        {true, 3, 0, 1.0, SpriteChoice::Selection, 3},
        {true, 2, 6, 1.8, SpriteChoice::Selection, 2},  // fade and pulse ignored
        {true, 8, 0, 1.0, SpriteChoice::None, 0},       // past the strip
        {false, 5, 0, 1.5, SpriteChoice::Selection, 2},
        {false, 0, 5, 1.5, SpriteChoice::Selection, 2},  // the pulse shows whatever the fade
        {false, 0, 2, 1.0, SpriteChoice::Fade, 2},
        {false, 0, 3, 0.8, SpriteChoice::Fade, 3},
        {false, 0, 4, 1.0, SpriteChoice::None, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.selected << " " << c.spriteFrame << " " << c.fade << " " << c.emphasis);
        SpriteChoice s = ChooseSprite(c.selected, c.spriteFrame, 8, 4, c.fade, c.emphasis);
        EXPECT_EQ(s.strip, c.strip);
        if (c.strip != SpriteChoice::None) {
            EXPECT_EQ(s.frame, c.frame);
        }
    }
}

TEST(PointGeometry, NewSelectionAnimatesFromFrameThree) {
    std::vector<int> shown;
    int f = 3;
    for (int i = 0; i < 6; i++) {
        shown.push_back(ChooseSprite(true, f, 4, 4, 0, 1.0).frame);
        f = NextSpriteFrame(f, 4);
    }
    EXPECT_EQ(shown, (std::vector<int>{3, 0, 1, 2, 3, 0}));
    // A frame left over from a longer strip shows nothing once, then starts over.
    EXPECT_EQ(NextSpriteFrame(6, 4), 0);
    EXPECT_EQ(NextSpriteFrame(-5, 4), 0);
}

TEST(PointGeometry, LabelPlace) {
    struct Case {
        int size;
        double theta;
        int dx, dy;  // from the point
    } cases[] = {
        {18, 0.0, 19, -18},
        {18, M_PI / 2, -9, -46},  // cos is a hair above 0: floor gives 0
        {18, M_PI, -37, -18},
        {7, -M_PI / 2, -3, 10},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.size << " " << c.theta);
        int x = 0, y = 0;
        ASSERT_TRUE(LabelPlace(100, 200, c.size, c.theta, &x, &y));
        EXPECT_EQ(x - 100, c.dx);
        EXPECT_EQ(y - 200, c.dy);
    }
    int x = 0, y = 0;
    EXPECT_FALSE(LabelPlace(0, 0, std::numeric_limits<int>::max(), 0.0, &x, &y));
}
