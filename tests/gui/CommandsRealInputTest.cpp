#include <gtest/gtest.h>

#include <wx/menu.h>
#include <wx/textctrl.h>

#include "app/ToolRows.h"
#include "commands/GraphDialog.h"
#include "gui/ShownCanvas.h"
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
    // first menu, the arrow keys walk to the item and Return chooses it. Each
    // key waits until its menu is open or its item lit.
    void ChooseFromMenu(int command) {
        const MenuPlace place = PlaceOf(command);
        ASSERT_GE(place.menu, 0);
        Seen<wxMenuEvent> opened(frame, {wxEVT_MENU_OPEN});
        int lit = wxID_NONE, lights = 0;
        auto light = [&](wxMenuEvent& e) {
            lit = e.GetMenuId();
            lights++;
            e.Skip();
        };
        frame->Bind(wxEVT_MENU_HIGHLIGHT, light);
        wxUIActionSimulator sim;
        sim.Char(WXK_F10);
        ASSERT_TRUE(PumpUntil("the first menu to open", [&] { return opened.count > 0; }));
        for (int i = 0; i < place.menu; i++) {
            const int before = opened.count;
            sim.Char(WXK_RIGHT);
            ASSERT_TRUE(PumpUntil("menu " + std::to_string(i + 1) + " to open", [&] { return opened.count > before; }));
        }
        for (int i = 0; i <= place.item; i++) {
            const int before = lights;
            sim.Char(WXK_DOWN);
            ASSERT_TRUE(PumpUntil("an item of the menu to light", [&] { return lights > before; }));
        }
        frame->Unbind(wxEVT_MENU_HIGHLIGHT, light);
        ASSERT_EQ(lit, ToolkitId(command));
        sim.Char(WXK_RETURN);
    }
    // A command of a submenu of the menu bar chosen with the keyboard. Each
    // key waits for the menu it opens or the item it highlights; the keys
    // pass over separators, so they are not counted.
    void ChooseFromSubmenu(int submenu, int command) {
        if (!watchingMenus_) {
            watchingMenus_ = true;
            frame->Bind(wxEVT_MENU_OPEN, [this](wxMenuEvent& e) {
                menusOpened_++;
                e.Skip();
            });
            frame->Bind(wxEVT_MENU_CLOSE, [this](wxMenuEvent& e) {
                menusClosed_++;
                e.Skip();
            });
            frame->Bind(wxEVT_MENU_HIGHLIGHT, [this](wxMenuEvent& e) {
                highlighted_ = e.GetMenuId();
                e.Skip();
            });
        }
        wxMenuBar* bar = frame->GetMenuBar();
        wxMenu* holder = nullptr;
        wxMenuItem* item = bar->FindItem(ToolkitId(submenu), &holder);
        ASSERT_TRUE(item && item->GetSubMenu());
        auto placeIn = [](wxMenu* menu, int id) {
            int i = 0;
            for (const wxMenuItem* it : menu->GetMenuItems()) {
                if (it->GetId() == id) return i;
                i += !it->IsSeparator();
            }
            return -1;
        };
        int menu = -1;
        for (size_t m = 0; m < bar->GetMenuCount(); m++)
            if (bar->GetMenu(m) == holder) menu = int(m);
        ASSERT_GE(menu, 0);
        const int opened = menusOpened_;
        wxUIActionSimulator sim;
        sim.Char(WXK_F10);
        for (int i = 0; i <= menu; i++) {
            if (i > 0) sim.Char(WXK_RIGHT);
            ASSERT_TRUE(PumpUntil("menu " + std::to_string(i) + " to open", [&] { return menusOpened_ == opened + i + 1; }));
        }
        for (int i = 0; i <= placeIn(holder, ToolkitId(submenu)); i++) sim.Char(WXK_DOWN);
        ASSERT_TRUE(PumpUntil("the submenu's item to light", [&] { return highlighted_ == ToolkitId(submenu); }));
        // The submenu opens on its first item.
        sim.Char(WXK_RIGHT);
        const int first = item->GetSubMenu()->FindItemByPosition(0)->GetId();
        ASSERT_TRUE(PumpUntil("the submenu to open", [&] { return highlighted_ == first; }));
        for (int i = 0; i < placeIn(item->GetSubMenu(), ToolkitId(command)); i++) sim.Char(WXK_DOWN);
        ASSERT_TRUE(PumpUntil("the command's item to light", [&] { return highlighted_ == ToolkitId(command); }));
        sim.Char(WXK_RETURN);
        ASSERT_TRUE(PumpUntil("the menus to close", [&] { return menusClosed_ >= menusOpened_; }));
    }
    bool watchingMenus_ = false;
    int menusOpened_ = 0, menusClosed_ = 0, highlighted_ = -1;
};

}  // namespace

TEST_F(CommandsRealInput, TheGraphToolDrawsTheParabolaTyped) {
    prompts.p.dialogs.push_back([](wxDialog& d) {
        dynamic_cast<wxTextCtrl*>(d.FindWindow(ID_GRAPH_EXPRESSION))->SetValue("x^2-3x+1");
        return wxID_OK;
    });
    ASSERT_TRUE(ClickIn(frame->toolbar, frame->toolbar->GetToolScreenRect(CMD_GRAPH)));
    ASSERT_TRUE(PumpUntil("the graph", [&] { return canvas->pcHead != nullptr; }));
    ASSERT_TRUE(PointerOn(canvas, wxPoint(20, 300)));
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
    ASSERT_TRUE(PumpUntil("the Tarn style", [&] { return canvas->GMode == GMODE_TARN; }));
    // The new toolbar may have moved the canvas: positions are taken after it.
    shown::Shot(canvas, "tarn-points");
    for (GPoint* p : {A, B})
        ASSERT_TRUE(ClickOn(canvas, shown::Client(canvas, p->xz().re, p->yz().re), wxMOUSE_BTN_LEFT, wxMOD_SHIFT));
    EXPECT_TRUE(A->selected && B->selected);

    ASSERT_TRUE(ClickIn(frame->toolbar, frame->toolbar->GetToolScreenRect(CMD_LINE)));
    ASSERT_TRUE(PumpUntil("the line", [&] { return canvas->lnHead != nullptr; }));
    GConst* last = canvas->cnHead;
    while (last->next) last = last->next;
    EXPECT_EQ(last->Type, CONST_JOIN);
    EXPECT_EQ(last->PInput1, A);
    EXPECT_EQ(last->PInput2, B);
    EXPECT_TRUE(canvas->lnHead->selected);

    ASSERT_TRUE(PointerOn(canvas, wxPoint(20, 300)));
    wxImage im = shown::Shot(canvas, "tarn-line");
    // On the line between and beyond the points; off it, nothing.
    for (double x : {-4.0, -1.0, 1.0, 3.5}) EXPECT_TRUE(InkedNear(im, x, x / 2)) << x;
    EXPECT_FALSE(InkedNear(im, 0, 1.5));
    EXPECT_FALSE(InkedNear(im, 1, -1.5));
}

// Choosing the item already ticked acts as choosing any other.
TEST_F(CommandsRealInput, TheTickedThemeOrSlotChosenAgainActs) {
    canvas->SetTheme(CMD_THEME_STANDARD, true);
    // What the appearance dialog leaves after a change of background.
    canvas->bgIndex = canvas->sheets[0].bgIndex = 4;
    canvas->drawnStyles.SetBackground(4);
    ChooseFromSubmenu(CMD_SUBMENU_THEME, CMD_THEME_STANDARD);
    EXPECT_TRUE(PumpUntil("the standard theme", [&] { return canvas->drawnStyles.background == 0; })) << "the standard theme was not applied";
    EXPECT_EQ(canvas->sheets[0].bgIndex, 0);
    EXPECT_TRUE(frame->GetMenuBar()->IsChecked(ToolkitId(CMD_THEME_STANDARD)));

    // A point of slot 3 selected; slot 1 is ticked for new points, as the
    // preferences reader ticks it at start.
    GPoint* p = figures::FreePoint(canvas, 0, 0, "A");
    p->style = 2;
    canvas->Sethilighted(p);
    frame->CheckCommand(CMD_POINT_STYLE_0, true);
    ChooseFromSubmenu(CMD_SUBMENU_POINT, CMD_POINT_STYLE_0);
    EXPECT_TRUE(PumpUntil("the point to take slot 1", [&] { return p->style == 0; })) << "the selected point kept its slot";
    EXPECT_TRUE(frame->GetMenuBar()->IsChecked(ToolkitId(CMD_POINT_STYLE_0)));
}
