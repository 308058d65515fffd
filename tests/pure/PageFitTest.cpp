/*
 * Checks how a figure is fitted on a printed page: its extent in pixels, the scale and origin that
 * place it, and the theme it prints in.
 */
#include <gtest/gtest.h>

#include "app/Printout.h"

TEST(PageFitTest, ExtentIsTheViewInPixelStepsWithMargins) {
    // A 950 x 600 canvas at 0.01 units a pixel: 949 and 599 steps apart.
    const FigureExtent e = ExtentOfView(0.01, -4.745, 4.745, 2.995, -2.995);
    EXPECT_FLOAT_EQ(e.width, 1049.0f);
    EXPECT_FLOAT_EQ(e.height, 699.0f);
    const FigureExtent zoomed = ExtentOfView(0.005, -2.3725, 2.3725, 1.4975, -1.4975);
    EXPECT_FLOAT_EQ(zoomed.width, 1049.0f);
    EXPECT_FLOAT_EQ(zoomed.height, 699.0f);
}

TEST(PageFitTest, TheTighterSideSetsTheScale) {
    // The scale is the smaller of page over figure: 2000 / 1049 is 1.91 and 1000 / 699 is 1.43, so
    // the height decides. The origin is 50 pixels scaled and cut to a whole number, 71.5 giving
    // 71. An empty page gives zeros.
    const struct {
        float width, height;
        int pageW, pageH;
        double scale;
        int origin;
    } cases[] = {
        {1049, 699, 2000, 1000, 1000.0 / 699, 71},
        {1000, 1000, 2000, 1000, 1.0, 50},
        {1049, 699, 1000, 2000, 1000.0 / 1049, 47},
        {1049, 699, 2480, 3508, 2480.0 / 1049, 118},
        {1049, 699, 0, 0, 0.0, 0},
    };
    for (const auto& c : cases) {
        const PageFit f = FitOnPage({c.width, c.height}, c.pageW, c.pageH);
        EXPECT_DOUBLE_EQ(f.scale, c.scale) << c.pageW << "x" << c.pageH;
        EXPECT_EQ(f.origin, c.origin) << c.pageW << "x" << c.pageH;
    }
}

TEST(PageFitTest, PaleThemesPrintInTheLumenLook) {
    const int cases[][2] = {{6000, 6005}, {6001, 6005}, {6002, 6005}, {6007, 6005},
                            {6004, 6004}, {6005, 6005}, {6006, 6006}};
    for (const auto& c : cases) EXPECT_EQ(PrintTheme(c[0]), c[1]) << c[0];
}
