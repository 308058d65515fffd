#include <gtest/gtest.h>

#include "app/ToolRows.h"
#include "gui/MouseTestSupport.h"
#include "gui/ShownCanvas.h"

namespace {

// The shown window driven by the real mouse of the test display.
class MoveRealInput : public MouseTest {
protected:
    void SetUp() override {
        MouseTest::SetUp();
        shown::Show(frame, canvas);
    }
    wxPoint Client(double x, double y) const { return shown::Client(canvas, x, y); }
    wxImage Shot(const char* name) { return shown::Shot(canvas, name); }
    static int Ink(const wxImage& im, wxPoint at) { return shown::Ink(im, at); }
};

}  // namespace

// A, B, the line AB and the circle about A through B; A dragged 50 pixels
// right: the line and the circle go with it.
TEST_F(MoveRealInput, ADraggedPointTakesItsLineAndCircleAlong) {
    GPoint* a = Pt(-0.5, -0.5, "A");
    GPoint* b = Pt(1, 0.5, "B");
    Join(a, b, "a");
    Circle(a, b, "c");
    const double s = canvas->scale;
    const wxPoint at = Client(-0.5, -0.5);
    // Half way from A to B, and the top of the circle, before and after.
    const wxPoint oldMid = Client(0.25, 0), oldTop = Client(-0.5, -0.5 + std::hypot(1.5, 1.0));
    wxImage before = Shot("move-before");
    EXPECT_GT(Ink(before, oldMid), 100);

    shown::RealDrag(canvas, at, 50, 0, true);

    EXPECT_NEAR(X(a), -0.5 + 50 * s, 1e-9);
    EXPECT_NEAR(Y(a), -0.5, 1e-9);
    const double ax = X(a), r = std::hypot(1 - ax, 1.0);
    wxImage after = Shot("move-after");
    EXPECT_GT(Ink(after, Client((ax + 1) / 2, 0)), 100);
    EXPECT_GT(Ink(after, Client(ax, -0.5 + r)), 100);
    EXPECT_EQ(Ink(after, oldMid), 0);
    EXPECT_EQ(Ink(after, oldTop), 0);
}

// With the afterimage switch on, paler copies trail A while the button is
// held and are gone after the release. The drag runs on the test's clock,
// a generation a step, so where the copies fall does not hang on how fast
// the machine runs.
TEST_F(MoveRealInput, AfterimagesShowWhileTheButtonIsHeld) {
    GPoint* a = Pt(-0.5, -0.5, "A");
    GPoint* b = Pt(1, 0.5, "B");
    Join(a, b, "a");
    Circle(a, b, "c");
    Command(CMD_AFTERIMAGE);
    ASSERT_TRUE(canvas->afterimage);

    long clock = 0;
    canvas->moveClockMs = &clock;
    const wxPoint from = Client(-0.5, -0.5);
    ASSERT_TRUE(PointerOn(canvas, from));
    ASSERT_TRUE(PressOn(canvas));
    for (int step = 1; step <= 12; step++) {
        clock += 250;
        ASSERT_TRUE(PointerOn(canvas, from + wxPoint(10 * step, 0)));
    }
    ASSERT_TRUE(canvas->grab.point);
    wxImage held = Shot("afterimages-held");
    int shown = 0;
    for (int g = 0; g < 3; g++) {
        GPoint* copy = canvas->ptClone[g];
        ASSERT_NE(copy, nullptr);
        const wxPoint p = Client(copy->xz().re, copy->yz().re);
        // A copy left behind the live point, drawn paler than it.
        if (copy->xz().re < X(a) - 0.05) {
            shown++;
            EXPECT_GT(Ink(held, p), 0);
        }
    }
    EXPECT_GE(shown, 2);
    const wxPoint trail = Client(canvas->ptClone[2]->xz().re, canvas->ptClone[2]->yz().re);

    ASSERT_TRUE(ReleaseOn(canvas));
    EXPECT_EQ(canvas->ptClone[0], nullptr);
    wxImage released = Shot("afterimages-released");
    EXPECT_EQ(Ink(released, trail), 0);
}

// Three clicks on the zoom-in tool: the figure grows about the canvas centre.
TEST_F(MoveRealInput, ThreeZoomInClicksEnlargeAboutTheCentre) {
    Pt(0, 0, "A");
    GPoint* b = Pt(1, 0.5, "B");
    Join(canvas->ptHead, b, "a");
    Circle(canvas->ptHead, b, "c");
    canvas->worldCx = canvas->worldCy = 0;
    canvas->ApplyClientSize(canvas->clientW, canvas->clientH);
    const double s = canvas->scale, r = std::hypot(1.0, 0.5);
    const wxPoint centre(canvas->originX, canvas->originY), top = Client(0, r);
    EXPECT_GT(Ink(Shot("zoom-before"), top), 100);

    const wxRect tool = frame->toolbar->GetToolScreenRect(CMD_ZOOM_IN);
    ASSERT_FALSE(tool.IsEmpty());
    for (int i = 0; i < 3; i++) ASSERT_TRUE(ClickIn(frame->toolbar, tool));
    EXPECT_NEAR(canvas->scale, s / (1.2 * 1.2 * 1.2), 1e-15);
    wxImage zoomed = Shot("zoom-after");
    // A stays at the centre; the top of the circle is 1.728 times as far above it.
    EXPECT_EQ(Client(0, 0), centre);
    EXPECT_NEAR(centre.y - Client(0, r).y, 1.728 * (centre.y - top.y), 2);
    EXPECT_GT(Ink(zoomed, Client(0, r)), 100);
    EXPECT_EQ(Ink(zoomed, top), 0);
}
