#include <gtest/gtest.h>

#include "app/CommandIds.h"
#include "app/ToolRows.h"
#include "support/CanvasFixture.h"
#include "support/Figures.h"

using namespace figures;

namespace {

class ViewSize : public CanvasFixture {
protected:
    // A text on the current sheet at (x, y) with the given size.
    GText* Text(double x, double y, double size) {
        GText* t = canvas->NewText("T");
        t->x = x;
        t->y = y;
        t->fontSize = size;
        canvas->AssignText(t);
        return t;
    }
    // Two sheets with a text each, the second shown with a step of its own.
    void TwoSheets() {
        first = Text(100, 200, 20);
        canvas->InsertNewSheet();
        second = Text(300, 400, 30);
        FreePoint(canvas, 1, 1, "A");
    }
    void ExpectSnapshotsMatchTheView() {
        for (GConst* c = canvas->cnHead; c; c = c->next) {
            EXPECT_DOUBLE_EQ(c->ViewScale, canvas->scale);
            EXPECT_DOUBLE_EQ(c->ViewXmin, canvas->xmin);
            EXPECT_DOUBLE_EQ(c->ViewXmax, canvas->xmax);
            EXPECT_DOUBLE_EQ(c->ViewYtop, canvas->ytop);
            EXPECT_DOUBLE_EQ(c->ViewYbottom, canvas->ybottom);
        }
    }
    GText* first = nullptr;
    GText* second = nullptr;
};

}  // namespace

TEST_F(ViewSize, TheOriginFollowsTheClientCentre) {
    canvas->ApplyClientSize(950, 600);
    EXPECT_EQ(canvas->originX, 475);
    EXPECT_EQ(canvas->originY, 300);
    EXPECT_DOUBLE_EQ(canvas->xmin, -4.75);
    EXPECT_NEAR(canvas->xmax, 4.74, 1e-12);
    EXPECT_DOUBLE_EQ(canvas->ytop, 3.0);
    EXPECT_NEAR(canvas->ybottom, -2.99, 1e-12);
    canvas->ApplyClientSize(951, 600);
    EXPECT_EQ(canvas->originX, 475);
    EXPECT_NEAR(canvas->xmax, 4.75, 1e-12);
    EXPECT_DOUBLE_EQ(canvas->scale, 0.01);
}

TEST_F(ViewSize, ATallerWindowScalesTheTextsOfEverySheetAndZooms) {
    TwoSheets();
    const double ry = 600.0 / 550;
    canvas->ApplyClientSize(950, 650);
    EXPECT_DOUBLE_EQ(canvas->scale, 0.01 / ry);
    EXPECT_DOUBLE_EQ(canvas->snapRadius, 0.1 / ry);
    EXPECT_DOUBLE_EQ(canvas->snapRadius2, canvas->snapRadius * canvas->snapRadius);
    EXPECT_EQ(canvas->layoutH, 650);
    for (auto [t, x, y, size] : {std::tuple{first, 100.0, 200.0, 20.0}, std::tuple{second, 300.0, 400.0, 30.0}}) {
        EXPECT_DOUBLE_EQ(t->x, x);
        EXPECT_DOUBLE_EQ(t->y, y * ry);
        EXPECT_DOUBLE_EQ(t->fontSize, size * ry);
    }
    // The current sheet's steps take the new view.
    EXPECT_EQ(canvas->originY, 325);
    ExpectSnapshotsMatchTheView();

    // At the same size again nothing changes.
    canvas->ApplyClientSize(950, 650);
    EXPECT_DOUBLE_EQ(canvas->scale, 0.01 / ry);
    EXPECT_DOUBLE_EQ(second->y, 400 * ry);

    // A new width moves texts across and leaves the zoom alone.
    canvas->ApplyClientSize(1000, 650);
    EXPECT_DOUBLE_EQ(canvas->scale, 0.01 / ry);
    EXPECT_DOUBLE_EQ(first->x, 100.0 * 1000 / 950);
    EXPECT_DOUBLE_EQ(first->y, 200 * ry);
    EXPECT_DOUBLE_EQ(second->x, 300.0 * 1000 / 950);
    EXPECT_EQ(canvas->layoutW, 1000);
    ExpectSnapshotsMatchTheView();
}

TEST_F(ViewSize, SizesWithoutASoundRatioOrZoomAreOnlyRemembered) {
    struct Case {
        int w, h;
    } cases[] = {
        {950, 0},  // minimised; a width of 0 is the ratio table's, here it would rebuild the toolbar
        {950, 50},
        {950, 60},  // a zoom of 10 / 550 would leave the zoom range
    };
    TwoSheets();
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.w << "x" << c.h);
        canvas->ApplyClientSize(950, 600);
        canvas->ApplyClientSize(c.w, c.h);
        EXPECT_DOUBLE_EQ(canvas->scale, 0.01);
        EXPECT_DOUBLE_EQ(canvas->snapRadius, 0.1);
        EXPECT_DOUBLE_EQ(second->y, 400);
        EXPECT_DOUBLE_EQ(second->fontSize, 30);
        EXPECT_DOUBLE_EQ(first->x, 100);
        EXPECT_EQ(canvas->layoutW, c.w);
        EXPECT_EQ(canvas->layoutH, c.h);
    }
    // Restored after minimising: the remembered height gives no ratio either,
    // so the figure is as it was.
    canvas->ApplyClientSize(950, 0);
    canvas->ApplyClientSize(950, 600);
    EXPECT_DOUBLE_EQ(canvas->scale, 0.01);
    EXPECT_DOUBLE_EQ(canvas->ybottom, -2.99);
}

TEST_F(ViewSize, ZoomInUpdatesTheStepsAndStopsAtTheFloor) {
    canvas->ApplyClientSize(950, 600);
    FreePoint(canvas, 1, 1, "A");
    canvas->OnModeZoomIn(1.2);
    EXPECT_DOUBLE_EQ(canvas->scale, 0.01 / 1.2);
    EXPECT_DOUBLE_EQ(canvas->snapRadius, 0.1 / 1.2);
    EXPECT_DOUBLE_EQ(canvas->xmin, -4.75 / 1.2);
    ExpectSnapshotsMatchTheView();
    // Zooming back puts the bounds where they were.
    canvas->OnModeZoomIn(1 / 1.2);
    EXPECT_NEAR(canvas->xmin, -4.75, 1e-12);
    EXPECT_NEAR(canvas->ytop, 3.0, 1e-12);

    canvas->scale = 0.001;
    canvas->OnModeZoomIn(1.2);
    EXPECT_DOUBLE_EQ(canvas->scale, 0.001);
}

TEST_F(ViewSize, TheToolbarTakesAThirdRowWhileTheCanvasIsNarrow) {
    // A tool disabled by hand stays so until the toolbar is built again.
    auto rebuiltSinceMarked = [&] { return frame->toolbar->GetToolEnabled(CMD_AXIS); };
    auto resize = [&](int w) {
        frame->toolbar->EnableTool(CMD_AXIS, false);
        frame->SetClientSize(w, 650);
        frame->SendSizeEvent();
    };
    struct Step {
        int width;
        int rows;
        bool rebuilt;
    } steps[] = {{639, 3, true}, {600, 3, false}, {640, 2, true}, {900, 2, false}};
    for (const Step& s : steps) {
        SCOPED_TRACE(s.width);
        resize(s.width);
        ASSERT_EQ(canvas->GetClientSize().x, s.width);
        EXPECT_EQ(frame->toolbarRows, s.rows);
        EXPECT_GE(frame->toolbar->GetRows(), s.rows);
        EXPECT_EQ(rebuiltSinceMarked(), s.rebuilt);
    }
}
