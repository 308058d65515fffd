#include <gtest/gtest.h>

#include "model/ViewTransform.h"
#include "support/StartView.h"

TEST(ViewTransform, WorldAndPixelBothWays) {
    ViewWindow shifted;
    shifted.cx = 1;
    shifted.cy = -2;
    shifted.scale = 0.02;
    shifted.ox = 100;
    shifted.oy = 50;
    struct Case {
        ViewWindow v;
        double x, y;
        double px, py;       // real-valued
        int pointX, pointY;  // ox + floor(...)
        int floorX, floorY;  // floor(ox + ...)
    } cases[] = {
        {StartView(), 0, 0, 475, 300, 475, 300, 475, 300},
        {StartView(), 1, 1, 575, 200, 575, 200, 575, 200},
        {StartView(), -4.75, 3.0, 0, 0, 0, 0, 0, 0},
        // Half a pixel off the origin the two integer forms part: the point
        // form floors the offset, the axes the whole position.
        {StartView(), -0.005, 0.005, 474.5, 299.5, 474, 300, 474, 299},
        {shifted, 2, -1, 150, 0, 150, 0, 150, 0},
        {shifted, 0.99, -2.01, 99.5, 50.5, 99, 51, 99, 50},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << "(" << c.x << ", " << c.y << ")");
        EXPECT_NEAR(ToPixelX(c.v, c.x), c.px, 1e-9);
        EXPECT_NEAR(ToPixelY(c.v, c.y), c.py, 1e-9);
        EXPECT_EQ(PointPixelX(c.v, c.x), c.pointX);
        EXPECT_EQ(PointPixelY(c.v, c.y), c.pointY);
        EXPECT_EQ(FloorPixelX(c.v, c.x), c.floorX);
        EXPECT_EQ(FloorPixelY(c.v, c.y), c.floorY);
        EXPECT_NEAR(ToWorldX(c.v, c.px), c.x, 1e-12);
        EXPECT_NEAR(ToWorldY(c.v, c.py), c.y, 1e-12);
    }
}

TEST(ViewTransform, BoundsAreTheFirstAndLastPixelRowsAndColumns) {
    ViewBounds b = ComputeViewBounds(StartView(), 0, 0, 950, 600);
    EXPECT_NEAR(b.xmin, -4.75, 1e-12);
    EXPECT_NEAR(b.xmax, 4.74, 1e-12);
    EXPECT_NEAR(b.ytop, 3.0, 1e-12);
    EXPECT_NEAR(b.ybottom, -2.99, 1e-12);
    // An odd width keeps the origin at 475: the extra column is on the right.
    b = ComputeViewBounds(StartView(), 0, 0, 951, 600);
    EXPECT_NEAR(b.xmin, -4.75, 1e-12);
    EXPECT_NEAR(b.xmax, 4.75, 1e-12);
}

TEST(ViewTransform, AxisTicksAreTheWholeUnitsInsideTheBounds) {
    struct Case {
        double lo, hi;
        int first, last;
    } cases[] = {
        {-4.75, 4.74, -4, 4},                    // horizontal axis of the start view
        {-2.99, 3.0, -2, 3},                     // vertical axis: the top row's 3 counts
        {-3.0, 2.0, -2, 2},                      // a whole lower bound is left out
        {-0.5, 0.5, 0, 0},    {0.2, 0.8, 1, 0},  // none
    };
    for (const Case& c : cases) {
        TickRange t = AxisTicks(c.lo, c.hi);
        EXPECT_EQ(t.first, c.first) << c.lo;
        EXPECT_EQ(t.last, c.last) << c.hi;
    }
}

TEST(WindowSizeRule, Ratios) {
    using A = SizeRatios::Action;
    struct Case {
        int w, h, pw, ph;
        A action;
        double rx, ry;
    } cases[] = {
        {950, 600, 950, 600, A::Same, 1, 1},
        {950, 650, 950, 600, A::Scale, 1, 600.0 / 550},
        {1000, 600, 950, 600, A::Scale, 1000.0 / 950, 1},
        {950, 51, 950, 600, A::Scale, 1, 1.0 / 550},
        // No canvas to lay out: nothing changes.
        {950, 50, 950, 600, A::NoCanvas, 1, 1},
        {950, 0, 950, 600, A::NoCanvas, 1, 1},  // minimised
        {0, 0, 950, 600, A::NoCanvas, 1, 1},
        {0, 600, 950, 600, A::NoCanvas, 1, 1},
        {20, 20, 20, 20, A::Same, 1, 1},
        // A layout size without a ratio, as a document may give: only remembered.
        {950, 600, 950, 50, A::RecordOnly, 1, 1},
        {950, 600, 0, 600, A::RecordOnly, 1, 1},
        {950, 600, 20, 20, A::RecordOnly, 1, 1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.w << "x" << c.h << " after " << c.pw << "x" << c.ph);
        SizeRatios r = WindowSizeRatios(c.w, c.h, c.pw, c.ph);
        EXPECT_EQ(r.action, c.action);
        EXPECT_DOUBLE_EQ(r.rx, c.rx);
        EXPECT_DOUBLE_EQ(r.ry, c.ry);
    }
}

TEST(WindowSizeRule, ZoomStaysWithinTheZoomCommandsRange) {
    struct Case {
        double scale, f;
        bool allowed;
    } cases[] = {
        {0.01, 600.0 / 550, true}, {0.01, 1.0, true},  {0.0009, 1.0, true},  // nothing to zoom
        {0.0009, 1.1, false},                                                // at the floor the zoom does nothing
        {0.0009, 0.9, false},      {0.01, 100, false},                       // would pass 0.001 / 1.2
        {0.01, 0.01, false},                                                 // would pass 0.1 * 1.2
        {0.1, 0.9, true},          {0.11, 0.5, false},
    };
    for (const Case& c : cases) EXPECT_EQ(WindowZoomAllowed(c.scale, c.f), c.allowed) << c.scale << " / " << c.f;
}

TEST(WindowSizeRule, ToolbarRowsByCanvasWidth) {
    EXPECT_EQ(ToolbarRowsFor(639), 3);
    EXPECT_EQ(ToolbarRowsFor(640), 2);
    EXPECT_EQ(ToolbarRowsFor(0), 3);
    EXPECT_EQ(ToolbarRowsFor(1600), 2);
}
