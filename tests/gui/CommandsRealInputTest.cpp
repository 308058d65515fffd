#include <gtest/gtest.h>

#include <cmath>
#include <cstdlib>
#include <string>

#include <wx/dcmemory.h>
#include <wx/textctrl.h>
#include <wx/utils.h>

#include "app/ToolRows.h"
#include "model/GraphDialog.h"
#include "render/ViewTransform.h"
#include "support/CanvasFixture.h"
#include "support/RealInput.h"

// The commands as a child meets them: the shown window, real clicks on the
// tools where the toolbar put them, and what the screen then shows.

namespace {

class CommandsRealInput : public CanvasFixture {
protected:
    void SetUp() override {
        CanvasFixture::SetUp();
        ShowForInput(frame);
        ASSERT_TRUE(PumpUntil([&] { return canvas->backgroundValid; }));
    }
    // Runs the event loop until the canvas has painted since now.
    void WaitForPaint() {
        canvas->moved = true;
        ASSERT_TRUE(PumpUntil([&] { return !canvas->moved; }));
    }
    // The frame the canvas last copied to the screen. With PLUMTREE_SHOTS
    // naming a folder, the whole screen is also written there for a person
    // to look at.
    wxImage Shot(const char* name) {
        if (const char* dir = std::getenv("PLUMTREE_SHOTS"))
            wxExecute(wxString::Format("import -window root %s/%s", dir, name), wxEXEC_SYNC);
        wxSize size = canvas->GetClientSize();
        wxBitmap shot(size.x, size.y);
        wxMemoryDC dc(shot);
        dc.Blit(0, 0, size.x, size.y, &canvas->screenDC, 0, 0);
        dc.SelectObject(wxNullBitmap);
        return shot.ConvertToImage();
    }
    // Whether the pixel differs from the background tile under it.
    bool Inked(const wxImage& im, int x, int y) const {
        const wxImage tile = canvas->bgBmp.picture.ConvertToImage();
        int tx = x % tile.GetWidth(), ty = y % tile.GetHeight();
        return im.GetRed(x, y) != tile.GetRed(tx, ty) || im.GetGreen(x, y) != tile.GetGreen(tx, ty) ||
               im.GetBlue(x, y) != tile.GetBlue(tx, ty);
    }
    // Whether something is drawn within two pixels of (x, y).
    bool InkedNear(const wxImage& im, int x, int y) const {
        for (int dy = -2; dy <= 2; dy++)
            for (int dx = -2; dx <= 2; dx++)
                if (Inked(im, x + dx, y + dy)) return true;
        return false;
    }
};

}  // namespace

TEST_F(CommandsRealInput, TheGraphToolDrawsTheParabolaTyped) {
    prompts.p.dialogs.push_back([](wxDialog& d) {
        dynamic_cast<wxTextCtrl*>(d.FindWindow(ID_GRAPH_EXPRESSION))->SetValue("x^2-3x+1");
        return wxID_OK;
    });
    ClickIn(frame->toolbar->GetToolScreenRect(CMD_GRAPH));
    ASSERT_TRUE(PumpUntil([&] { return canvas->pcHead != nullptr; }));
    wxUIActionSimulator().MouseMove(canvas->ClientToScreen(wxPoint(20, 300)));
    WaitForPaint();
    wxImage im = Shot("graph.png");

    const ViewWindow v = canvas->View();
    auto px = [&](double x) { return int(std::lround(ToPixelX(v, x))); };
    auto py = [&](double y) { return int(std::lround(ToPixelY(v, y))); };
    // On the parabola: its vertex (1.5, -1.25) and the points at 0, 1 and 3.
    for (double x : {0.0, 1.0, 1.5, 3.0}) EXPECT_TRUE(InkedNear(im, px(x), py(x * x - 3 * x + 1))) << x;
    // Off it: above the vertex, and inside the bowl.
    EXPECT_FALSE(InkedNear(im, px(1.5), py(0.5)));
    EXPECT_FALSE(InkedNear(im, px(2.5), py(2.0)));
}
