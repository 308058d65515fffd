#include <gtest/gtest.h>
#include <wx/dcmemory.h>
#include <wx/dcscreen.h>
#include <wx/image.h>
#include <wx/statusbr.h>

#include <set>

#include "app/CommandIds.h"
#include "app/ToolRows.h"
#include "render/BGBmp.h"
#include "render/Pipeline.h"
#include "support/CanvasFixture.h"
#include "support/RealInput.h"

namespace {

const wxColour kWhite(255, 255, 255);
const wxColour kAxis(128, 128, 128);  // the standard theme's axis and tick pens

class PaintPipeline : public CanvasFixture {
protected:
    void SetUp() override {
        CanvasFixture::SetUp();
        canvas->ApplyClientSize(950, 600);
    }
    // One frame of OnDraw on a white w x h bitmap.
    wxImage Draw(int w = 950, int h = 600) {
        wxBitmap bmp(w, h);
        {
            wxMemoryDC dc(bmp);
            dc.SetBackground(*wxWHITE_BRUSH);
            dc.Clear();
            canvas->OnDraw(dc);
        }
        return bmp.ConvertToImage();
    }
    // One paint onto a window-sized bitmap.
    wxImage Paint(int w = 950, int h = 600) {
        wxBitmap bmp(w, h);
        {
            wxMemoryDC dc(bmp);
            canvas->PaintFrame(dc);
        }
        return bmp.ConvertToImage();
    }
};

wxColour At(const wxImage& im, int x, int y) { return wxColour(im.GetRed(x, y), im.GetGreen(x, y), im.GetBlue(x, y)); }

// The theme's background at (x, y): its tile repeats from the top-left corner.
wxColour BackgroundAt(const MyCanvas* canvas, int x, int y) {
    const wxImage tile = canvas->BackgroundLook().picture.ConvertToImage();
    return At(tile, x % tile.GetWidth(), y % tile.GetHeight());
}

}  // namespace

// Colours print as their channels in failures.
void PrintTo(const wxColour& c, std::ostream* os) {
    *os << "(" << int(c.Red()) << ", " << int(c.Green()) << ", " << int(c.Blue()) << ")";
}

namespace {

bool IsWhite(const wxImage& im) {
    for (int y = 0; y < im.GetHeight(); y++)
        for (int x = 0; x < im.GetWidth(); x++)
            if (At(im, x, y) != kWhite) return false;
    return true;
}

std::set<int> InkedColumns(const wxImage& im, int y) {
    std::set<int> xs;
    for (int x = 0; x < im.GetWidth(); x++)
        if (At(im, x, y) != kWhite) xs.insert(x);
    return xs;
}

std::set<int> InkedRows(const wxImage& im, int x) {
    std::set<int> ys;
    for (int y = 0; y < im.GetHeight(); y++)
        if (At(im, x, y) != kWhite) ys.insert(y);
    return ys;
}

}  // namespace

TEST_F(PaintPipeline, AxesCrossAtTheCentreWithATickAtEveryUnit) {
    EXPECT_TRUE(IsWhite(Draw()));
    canvas->axisShown = true;
    wxImage im = Draw();
    // The axes run from edge to edge (the toolkit blends their last pixels).
    for (auto [x, y] : {std::pair{475, 300}, {475, 1}, {475, 598}, {1, 300}, {948, 300}})
        EXPECT_EQ(At(im, x, y), kAxis);
    // Just off the horizontal axis only the ticks and the vertical axis show:
    // x = -4 ... 4.
    EXPECT_EQ(InkedColumns(im, 297), (std::set<int>{75, 175, 275, 375, 475, 575, 675, 775, 875}));
    // Beside the vertical axis: y = 3 ... -2, and the horizontal axis at 300.
    EXPECT_EQ(InkedRows(im, 472), (std::set<int>{0, 100, 200, 300, 400, 500}));
}

TEST_F(PaintPipeline, CompassPreviewFollowsTheSelectedPoints) {
    canvas->toolMode = CMD_COMPASS;
    GPoint* p = canvas->NewPoint(CComplex(0, 0), CComplex(0, 0));
    struct Case {
        int selected;
        int radiusBefore;
        int cx, cy;  // compass centre before
        int mx, my;  // tracked mouse
        bool drawn;
        int wantCx, wantCy, wantR;
    } cases[] = {
        // One point: the circle runs from the first click to the mouse.
        {1, 0, 300, 300, 340, 330, true, 300, 300, 50},
        // Two: a circle of the chosen span follows the mouse.
        {2, 50, 300, 300, 600, 200, true, 600, 200, 50},
        {0, 50, 300, 300, 600, 200, false, 300, 300, 50},
        {3, 50, 300, 300, 600, 200, false, 300, 300, 50},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.selected << " selected");
        canvas->selPoints.count = c.selected;
        for (int i = 0; i < c.selected; i++) canvas->selPoints.items[i] = p;
        canvas->compass.radius = c.radiusBefore;
        canvas->compass.x = c.cx;
        canvas->compass.y = c.cy;
        canvas->compass.mouseX = c.mx;
        canvas->compass.mouseY = c.my;
        wxImage im = Draw();
        EXPECT_EQ(canvas->compass.x, c.wantCx);
        EXPECT_EQ(canvas->compass.y, c.wantCy);
        EXPECT_EQ(canvas->compass.radius, c.wantR);
        if (!c.drawn) {
            EXPECT_TRUE(IsWhite(im));
            continue;
        }
        // The circle crosses the centre's row about r to either side.
        std::set<int> xs = InkedColumns(im, c.wantCy);
        ASSERT_FALSE(xs.empty());
        EXPECT_NEAR(*xs.begin(), c.wantCx - c.wantR, 1);
        EXPECT_NEAR(*xs.rbegin(), c.wantCx + c.wantR, 1);
        EXPECT_EQ(At(im, c.wantCx, c.wantCy), kWhite);
    }
    canvas->selPoints.count = 0;
}

TEST_F(PaintPipeline, PanelButtonsOnlyInPanelStyleAlongTheBottomLeft) {
    EXPECT_TRUE(IsWhite(Draw()));
    canvas->GMode = GMODE_PANEL;
    canvas->ApplyClientSize(950, 500);
    wxImage off = Draw(950, 500);
    for (int i = 0; i < 3; i++) {
        SCOPED_TRACE(i);
        EXPECT_NE(At(off, 64 * i + 5, 500 - 27), kWhite);  // inside the box
        EXPECT_EQ(At(off, 64 * i + 5, 500 - 33), kWhite);  // above it
    }
    EXPECT_EQ(At(off, 64 * 3 + 5, 500 - 27), kWhite);
    // Each toggle shows its own on picture.
    canvas->panel.create = true;
    wxImage on = Draw(950, 500);
    EXPECT_EQ(At(on, 5, 500 - 27), At(off, 5, 500 - 27));
    EXPECT_NE(At(on, 64 + 5, 500 - 27), At(off, 64 + 5, 500 - 27));
    EXPECT_EQ(At(on, 128 + 5, 500 - 27), At(off, 128 + 5, 500 - 27));
}

TEST_F(PaintPipeline, TheBackgroundIsTiledOnlyAfterInvalidation) {
    const wxColour background = BackgroundAt(canvas, 10, 10);
    canvas->moved = true;
    EXPECT_EQ(At(Paint(), 10, 10), background);
    EXPECT_TRUE(canvas->backgroundValid);
    EXPECT_FALSE(canvas->moved);
    // A mark in the kept background shows until something invalidates it.
    canvas->backgroundDC.SetPen(*wxRED_PEN);
    canvas->backgroundDC.SetBrush(*wxRED_BRUSH);
    canvas->backgroundDC.DrawRectangle(5, 5, 10, 10);
    canvas->FigureChanged();  // the figure is drawn again, over the kept background
    EXPECT_EQ(At(Paint(), 10, 10), *wxRED);
    canvas->ApplyClientSize(950, 600);
    EXPECT_FALSE(canvas->backgroundValid);
    EXPECT_EQ(At(Paint(), 10, 10), background);
}

TEST_F(PaintPipeline, AClientLargerThanTheBuffersIsPaintedWhole) {
    canvas->axisShown = true;
    canvas->ApplyClientSize(1700, 1000);
    wxImage im = Paint(1700, 1000);
    EXPECT_GE(gs_bmpScreen.GetWidth(), 1700);
    EXPECT_GE(gs_bmpBackGround.GetHeight(), 1000);
    EXPECT_EQ(At(im, 850, 500), kAxis);
    EXPECT_EQ(At(im, 850, 990), kAxis);
    EXPECT_EQ(At(im, 1690, 500), kAxis);
    EXPECT_EQ(At(im, 1690, 990), BackgroundAt(canvas, 1690, 990));
}

TEST_F(PaintPipeline, EveryFrameShowsTheSheetInTheStatusBar) {
    auto status = [&] { return frame->GetStatusBar()->GetStatusText(0); };
    Draw();
    EXPECT_EQ(status(), "Sheet: 1/1");
    canvas->InsertNewSheet();
    frame->SetStatusText("another text", 0);
    Draw();
    EXPECT_EQ(status(), "Sheet: 2/2");
    canvas->PrevSheet();
    Paint();
    EXPECT_EQ(status(), "Sheet: 1/2");
}

// The program as a child meets it: the shown window, a real click on the
// axes tool where the toolbar put it, and what the screen then shows.
TEST(ShownWindow, ClickingTheAxesToolDrawsThemThroughTheCanvasCentre) {
    ScopedTestPrompter prompts;
    MyFrame* frame = CreateMainFrame();
    MyCanvas* canvas = frame->canvas;
    {
        // Painted once: shown, laid out and on the screen.
        Seen<wxPaintEvent> paints(canvas, {wxEVT_PAINT});
        frame->Show(true);
        ASSERT_TRUE(PumpUntil("the first paint of the canvas", [&] { return paints.count > 0; }));
    }
    wxRect tool = frame->toolbar->GetToolScreenRect(CMD_AXIS);
    ASSERT_FALSE(tool.IsEmpty());
    ASSERT_TRUE(ClickIn(frame->toolbar, tool));
    ASSERT_TRUE(PumpUntil("the axes", [&] { return canvas->axisShown; }));
    {
        Seen<wxPaintEvent> paints(canvas, {wxEVT_PAINT});
        canvas->Refresh(false);
        ASSERT_TRUE(PumpUntil("a paint with the axes", [&] { return paints.count > 0; }));
    }

    // Read the canvas back from the screen.
    wxSize size = canvas->GetClientSize();
    wxPoint origin = canvas->ClientToScreen(wxPoint(0, 0));
    wxBitmap shot(size.x, size.y);
    {
        wxScreenDC screen;
        wxMemoryDC dc(shot);
        dc.Blit(0, 0, size.x, size.y, &screen, origin.x, origin.y);
    }
    wxImage im = shot.ConvertToImage();
    const int cx = size.x / 2, cy = size.y / 2;
    EXPECT_EQ(At(im, cx, cy), kAxis);
    EXPECT_EQ(At(im, cx, 3), kAxis);
    EXPECT_EQ(At(im, 3, cy), kAxis);
    EXPECT_EQ(At(im, cx + 30, cy + 30), BackgroundAt(canvas, cx + 30, cy + 30));
    frame->Destroy();
    wxTheApp->ProcessIdle();
}
