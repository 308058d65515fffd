#include <gtest/gtest.h>

#include <cmath>
#include <limits>

#include "render/TextLayout.h"
#include "support/PixelPrinting.h"

namespace {

const double kNaN = std::numeric_limits<double>::quiet_NaN();
const double kInf = std::numeric_limits<double>::infinity();

}  // namespace

TEST(TextLayout, EveryCrAndEveryLfEndsALine) {
    using Lines = std::vector<std::string>;
    struct Case {
        const char* text;
        Lines lines;
    } cases[] = {
        {"", {""}},
        {"AB", {"AB"}},
        {"A\r\nB", {"A", "", "B"}},
        {"A\n", {"A", ""}},
        {"\rA\n\nB", {"", "A", "", "B"}},
        // A double-byte character keeps its bytes; "%" is a byte like any other.
        {"\x82\xa0%d\nx", {"\x82\xa0%d", "x"}},
    };
    for (const Case& c : cases) EXPECT_EQ(TextLines(c.text), c.lines) << c.text;
}

TEST(TextLayout, BlockIsTheWidestLineByTheSumOfHeights) {
    EXPECT_EQ(BlockExtent({}).width, 0);
    const LineExtent box = BlockExtent({{30, 20}, {0, 20}, {45, 22}});
    EXPECT_EQ(box.width, 45);
    EXPECT_EQ(box.height, 62);
}

TEST(TextLayout, FontPointsAreWholeAndAtLeastOne) {
    struct Case {
        double size, emphasis;
        int points;
    } cases[] = {
        {18, 1, 18},   {18, 2, 36},   {18, 2.2, 39},          {12.9, 1, 12},          {0.5, 1, 1},
        {0, 1, 1},     {-5, 1, 1},    {kNaN, 1, 1},           {kInf, 1, kMaxTextPoints}, {1e300, 2, kMaxTextPoints},
    };
    for (const Case& c : cases) EXPECT_EQ(TextFontPoints(c.size, c.emphasis), c.points) << c.size << " x" << c.emphasis;
}

TEST(TextLayout, OnlyTheAnchorIsTestedAgainstTheView) {
    const wxRect view(0, 0, 950, 600);
    struct Case {
        double x, y;
        bool inside;
        int ax, ay;
    } cases[] = {
        {10.7, 20.2, true, 10, 20},  {0, 0, true, 0, 0},        {949.9, 599.9, true, 949, 599},
        {-0.5, 10, false, 0, 0},     {950, 10, false, 0, 0},    {10, 600, false, 0, 0},
        {kNaN, 10, false, 0, 0},     {10, kInf, false, 0, 0},   {-1e300, 10, false, 0, 0},
    };
    for (const Case& c : cases) {
        wxPoint a(-7, -7);
        EXPECT_EQ(TextAnchor(c.x, c.y, view, &a), c.inside) << c.x << ", " << c.y;
        if (c.inside) {
            EXPECT_EQ(a, wxPoint(c.ax, c.ay)) << c.x << ", " << c.y;
        }
    }
}

TEST(TextLayout, LinesFollowByTheirHeightsAndCentreOnTheWidest) {
    const wxPoint origin(100, 50);
    // A, CR, LF, B: B lies two line heights below A.
    const std::vector<LineExtent> crlf = {{12, 20}, {0, 20}, {11, 20}};
    EXPECT_EQ(PlaceTextLines(origin, crlf, TextShift{}),
              (std::vector<wxPoint>{{100, 50}, {100, 70}, {100, 90}}));

    // ABC over D: centred, D moves half the difference right; the order of
    // the lines changes nothing.
    const std::vector<LineExtent> abcD = {{31, 20}, {10, 20}};
    const std::vector<LineExtent> dAbc = {{10, 20}, {31, 20}};
    TextShift centred;
    centred.centred = true;
    EXPECT_EQ(PlaceTextLines(origin, abcD, centred), (std::vector<wxPoint>{{100, 50}, {110, 70}}));
    EXPECT_EQ(PlaceTextLines(origin, dAbc, centred), (std::vector<wxPoint>{{110, 50}, {100, 70}}));
    EXPECT_EQ(PlaceTextLines(origin, abcD, TextShift{}), (std::vector<wxPoint>{{100, 50}, {100, 70}}));
    // One line is placed the same either way.
    EXPECT_EQ(PlaceTextLines(origin, {{31, 20}}, centred), PlaceTextLines(origin, {{31, 20}}, TextShift{}));
}

TEST(TextLayout, SlideAndEmphasisShiftEachLine) {
    const wxPoint origin(100, 50);
    // At emphasis 2.0 a 100-pixel line starts 25 pixels left and a quarter of
    // its height up; the next line follows by the (larger) height.
    EXPECT_EQ(PlaceTextLines(origin, {{100, 40}, {60, 40}}, TextShift{false, 0, 0, 2.0}),
              (std::vector<wxPoint>{{75, 40}, {85, 80}}));
    // Slide offsets move every line; centring still counts from the widest.
    EXPECT_EQ(PlaceTextLines(origin, {{100, 40}, {60, 40}}, TextShift{true, -30, 7, 1.0}),
              (std::vector<wxPoint>{{70, 57}, {90, 97}}));
    // A shift far past any screen is held, not cast.
    const std::vector<wxPoint> far = PlaceTextLines(origin, {{100, 40}}, TextShift{false, 0, 0, 1e300});
    EXPECT_LT(far[0].x, -1000000);
}
