#include <gtest/gtest.h>

#include "app/CommandIds.h"
#include "app/ToolRows.h"
#include "gui/ScriptTestSupport.h"
#include "support/CanvasFixture.h"
#include "support/Figures.h"

using namespace figures;
using scripttest::Document;
using scripttest::Read;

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

// A size that leaves no canvas changes nothing, and one that the rule does
// lay out at is laid out from where the rule started, so every way back to
// the start size gives the figure back to the bit. The sizes of a window made
// 441 x 90 and 950 x 700 again are the toolkit's: no canvas, then the canvas
// under a toolbar of three rows, then of two.
TEST_F(ViewSize, EveryRoundTripOfSizesGivesTheFigureBack) {
    const std::vector<wxSize> tiny = {{441, 0}, {950, 549}, {950, 600}};
    std::vector<wxSize> sixTimes;
    for (int i = 0; i < 6; i++) sixTimes.insert(sixTimes.end(), tiny.begin(), tiny.end());
    struct Case {
        const char* what;
        std::vector<wxSize> sizes;
    } cases[] = {
        {"a tiny window", tiny},
        {"six times", sixTimes},
        {"collapsed to the toolbar", {{950, 50}, {441, 40}, {950, 600}}},
        {"no width or no height", {{0, 0}, {0, 600}, {950, 0}, {950, 600}}},
        {"huge", {{5000, 4000}, {950, 600}}},
        {"too tall to zoom for", {{950, 100000}, {950, 600}}},
        {"through all of them",
         {{950, 650}, {441, 120}, {441, 60}, {441, 0}, {1600, 900}, {950, 100000}, {5000, 4000}, {700, 451},
          {951, 599}, {950, 600}}},
    };
    TwoSheets();
    Text(450, 219, 18);
    Text(123.456, 401.3, 30.7);
    // Every number a size may change.
    auto laid = [&] {
        std::vector<double> v = {canvas->scale, canvas->snapRadius, canvas->snapRadius2, canvas->xmin, canvas->xmax,
                                 canvas->ytop,  canvas->ybottom,    double(canvas->layoutW), double(canvas->layoutH)};
        for (GText* t : {first, second}) v.insert(v.end(), {t->x, t->y, t->fontSize});
        for (GText* t = canvas->txHead; t; t = t->next) v.insert(v.end(), {t->x, t->y, t->fontSize});
        for (GConst* c = canvas->cnHead; c; c = c->next)
            v.insert(v.end(), {c->ViewScale, c->ViewXmin, c->ViewXmax, c->ViewYtop, c->ViewYbottom});
        return v;
    };
    const std::vector<double> start = laid();
    // The canvas alone: the hidden window's toolbar, rebuilt for a narrow
    // canvas, would lay the canvas out at the window's size in between.
    canvas->frame = nullptr;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        for (const wxSize& size : c.sizes) {
            const std::string before = Document(canvas);
            canvas->ApplyClientSize(size.x, size.y);
            // Saved with no canvas, the document is the one laid out.
            if (size.x <= 0 || size.y <= 50) {
                EXPECT_EQ(Document(canvas), before) << size.x << "x" << size.y;
            }
        }
        EXPECT_EQ(laid(), start);
    }
    canvas->frame = frame;
    // A document's size without a ratio is only remembered.
    ASSERT_EQ(Read(canvas, "void WindowSize(441,0);", false), 1);
    EXPECT_EQ(laid(), start);
}

// What else changes the texts or the zoom stays changed: the rule lays the
// figure out from where it is then.
TEST_F(ViewSize, ADragOrAZoomBetweenSizesIsKept) {
    TwoSheets();
    const double ry = 600.0 / 550;
    canvas->ApplyClientSize(950, 650);
    second->y = 300;
    canvas->OnModeZoomIn(1.2);
    GText* made = Text(10, 20, 12);
    canvas->ApplyClientSize(950, 600);
    EXPECT_DOUBLE_EQ(canvas->scale, 0.01 / 1.2);
    EXPECT_DOUBLE_EQ(second->y, 300 / ry);
    EXPECT_DOUBLE_EQ(made->fontSize, 12 / ry);
    EXPECT_DOUBLE_EQ(first->y, 200);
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
