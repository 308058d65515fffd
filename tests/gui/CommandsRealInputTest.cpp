#include <gtest/gtest.h>

#include <wx/menu.h>
#include <wx/textctrl.h>

#include "app/ToolRows.h"
#include "gui/ShownCanvas.h"
#include "model/GraphDialog.h"
#include "support/CanvasFixture.h"
#include "support/Figures.h"

// The commands as a child meets them: the shown window, real clicks on the
// tools where the toolbar put them, and what the screen then shows.

namespace {

class CommandsRealInput : public CanvasFixture {
protected:
    void SetUp() override {
        CanvasFixture::SetUp();
        shown::Show(frame, canvas);
        ASSERT_TRUE(PumpUntil([&] { return canvas->backgroundValid; }));
    }
    // Whether something is drawn within two pixels of the world point (x, y).
    bool InkedNear(const wxImage& im, double x, double y) const {
        const wxPoint at = shown::Client(canvas, x, y);
        for (int dy = -2; dy <= 2; dy++)
            for (int dx = -2; dx <= 2; dx++)
                if (shown::Ink(im, at + wxPoint(dx, dy)) > 0) return true;
        return false;
    }
    // Where a command's item is: its menu's place on the menu bar and its
    // place in that menu; -1 when no menu holds it.
    struct MenuPlace {
        int menu = -1, item = -1;
    };
    MenuPlace PlaceOf(int command) const {
        wxMenuBar* bar = frame->GetMenuBar();
        for (size_t m = 0; m < bar->GetMenuCount(); m++) {
            int i = 0;
            for (const wxMenuItem* it : bar->GetMenu(m)->GetMenuItems()) {
                if (it->GetId() == ToolkitId(command)) return {int(m), i};
                i++;
            }
        }
        return {};
    }
    // The command chosen from the menu bar with the keyboard: F10 opens the
    // first menu, the arrow keys walk to the item and Return chooses it.
    void ChooseFromMenu(int command) {
        const MenuPlace place = PlaceOf(command);
        ASSERT_GE(place.menu, 0);
        wxUIActionSimulator sim;
        sim.Char(WXK_F10);
        Pump(150);
        for (int i = 0; i < place.menu; i++) {
            sim.Char(WXK_RIGHT);
            Pump(100);
        }
        for (int i = 0; i <= place.item; i++) {
            sim.Char(WXK_DOWN);
            Pump(100);
        }
        sim.Char(WXK_RETURN);
        Pump(150);
    }
    // A left click with Shift held at the world point (x, y).
    void ShiftClick(double x, double y) {
        wxUIActionSimulator sim;
        sim.MouseMove(canvas->ClientToScreen(shown::Client(canvas, x, y)));
        Pump(50);
        sim.KeyDown(WXK_SHIFT);
        Pump(50);
        sim.MouseClick();
        Pump(100);
        sim.KeyUp(WXK_SHIFT);
        Pump(100);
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
    wxImage im = shown::Shot(canvas, "graph");

    // On the parabola: its vertex (1.5, -1.25) and the points at 0, 1 and 3.
    for (double x : {0.0, 1.0, 1.5, 3.0}) EXPECT_TRUE(InkedNear(im, x, x * x - 3 * x + 1)) << x;
    // Off it: above the vertex, and inside the bowl.
    EXPECT_FALSE(InkedNear(im, 1.5, 0.5));
    EXPECT_FALSE(InkedNear(im, 2.5, 2.0));
}

TEST_F(CommandsRealInput, InTarnStyleTheLineToolJoinsTwoShiftClickedPoints) {
    GPoint* A = figures::FreePoint(canvas, -2, -1, "A");
    GPoint* B = figures::FreePoint(canvas, 2, 1, "B");
    canvas->EvaluateConst(canvas->cnHead);

    ChooseFromMenu(CMD_GMODE_TARN);
    ASSERT_TRUE(PumpUntil([&] { return canvas->GMode == GMODE_TARN; }));
    // The new toolbar may have moved the canvas: positions are taken after it.
    shown::Shot(canvas, "tarn-points");
    for (GPoint* p : {A, B}) ShiftClick(p->xz().re, p->yz().re);
    EXPECT_TRUE(A->selected && B->selected);

    ClickIn(frame->toolbar->GetToolScreenRect(CMD_LINE));
    ASSERT_TRUE(PumpUntil([&] { return canvas->lnHead != nullptr; }));
    GConst* last = canvas->cnHead;
    while (last->next) last = last->next;
    EXPECT_EQ(last->Type, CONST_JOIN);
    EXPECT_EQ(last->PInput1, A);
    EXPECT_EQ(last->PInput2, B);
    EXPECT_TRUE(canvas->lnHead->selected);

    wxUIActionSimulator().MouseMove(canvas->ClientToScreen(wxPoint(20, 300)));
    wxImage im = shown::Shot(canvas, "tarn-line");
    // On the line between and beyond the points; off it, nothing.
    for (double x : {-4.0, -1.0, 1.0, 3.5}) EXPECT_TRUE(InkedNear(im, x, x / 2)) << x;
    EXPECT_FALSE(InkedNear(im, 0, 1.5));
    EXPECT_FALSE(InkedNear(im, 1, -1.5));
}
