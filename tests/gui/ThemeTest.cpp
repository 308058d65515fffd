/*
 * Sends theme and style commands to the frame as menu events and checks the state they leave on
 * the canvas, with no pixel drawn or compared. A command number is turned into a toolkit id on the
 * way in and back into a number when ticked items are read, so the expectations use plain command
 * numbers. Theme checks cover the canvas, the sheet shown, the menu ticks and the flag that marks
 * the background as valid. Style checks cover the slot for new objects and the objects selected at
 * that moment.
 */
#include <gtest/gtest.h>
#include <wx/menu.h>

#include <cstring>
#include <vector>

#include "app/CommandIds.h"
#include "support/CanvasFixture.h"
#include "support/Figures.h"

namespace {

class Themes : public CanvasFixture {
protected:
    // The event is handled before this returns, so a test can check the canvas on the next line.
    // The assertion fails when no handler takes the event, but it leaves only this helper and the
    // calling test runs on.
    void Command(int number) {
        wxCommandEvent ev(wxEVT_MENU, ToolkitId(number));
        ASSERT_TRUE(frame->ProcessWindowEvent(ev)) << number;
    }
    bool Checked(int number) { return frame->GetMenuBar()->IsChecked(ToolkitId(number)); }
    // The commands of the ticked items of a submenu.
    std::vector<int> Ticked(wxMenu* menu) {
        // Only the menu's direct items are looked at. Comparing the whole list with a single
        // number therefore also catches a tick left on an earlier item.
        std::vector<int> out;
        for (wxMenuItem* item : menu->GetMenuItems())
            if (item->IsChecked()) out.push_back(CommandOf(item->GetId()));
        return out;
    }
};

// What a theme leaves on the canvas, compared whole.
struct Look {
    // Compared as raw bytes, padding included. With 4-byte int and 8-byte long, the 45 ints take
    // 180 bytes and 4 bytes of padding precede axis, so an object has to be zeroed before its
    // fields are filled.
    int theme, ptStyle[5], lnStyle[5], bg, sheetPt[5], sheetBg;
    int text[3], names[3], highlight[3], brackets[3], angles[5][3];
    unsigned long axis, tick;
    bool operator==(const Look& o) const { return std::memcmp(this, &o, sizeof *this) == 0; }
};

Look LookOf(MyCanvas* c) {
    Look l;
    // Clears the padding as well as the fields, since equality compares every byte.
    std::memset(&l, 0, sizeof l);
    l.theme = c->theme;
    for (int i = 0; i < 5; i++) {
        l.ptStyle[i] = c->ptBmp[i].style;
        l.lnStyle[i] = c->lnStyle[i];
        l.sheetPt[i] = c->sheets[c->curSheet].ptStyle[i];
        l.angles[i][0] = c->angleR[i], l.angles[i][1] = c->angleG[i], l.angles[i][2] = c->angleB[i];
    }
    l.bg = c->bgBmp.background;
    l.sheetBg = c->sheets[c->curSheet].bgIndex;
    for (int k = 0; k < 3; k++) {
        l.text[k] = c->textColour[k];
        l.names[k] = c->pointNameColour[k];
        l.highlight[k] = c->highlightColour[k];
        l.brackets[k] = c->bracketColour[k];
    }
    l.axis = c->axisPen.GetColour().GetRGB();
    l.tick = c->tickPen.GetColour().GetRGB();
    return l;
}

}  // namespace

TEST_F(Themes, EachThemeCommandAppliesItsThemeAndTicksItsItem) {
    // firstStyle is the style of slot 0 and later slots count up from it: 6001 expects 5 to 9,
    // 6004 expects 21 to 25. The row for 6000 comes last, so its zeros have to replace the 15 that
    // 6007 put in every slot.
    struct Case {
        int id, firstStyle, background;
        wxColour text, highlight, axis;
    } cases[] = {
        {6001, 5, 3, wxColour(0, 0, 0), wxColour(150, 50, 50), wxColour(200, 128, 128)},
        {6002, 10, 4, wxColour(255, 200, 255), wxColour(255, 200, 200), wxColour(128, 128, 128)},
        {6004, 21, 7, wxColour(0, 0, 0), wxColour(255, 0, 0), wxColour(128, 128, 128)},
        {6005, 16, 6, wxColour(0, 0, 0), wxColour(255, 255, 255), wxColour(128, 128, 128)},
        {6006, 26, 8, wxColour(0, 150, 150), wxColour(50, 200, 200), wxColour(128, 128, 128)},
        {6007, 15, 5, wxColour(255, 255, 255), wxColour(255, 200, 200), wxColour(200, 200, 200)},
        {6000, 0, 0, wxColour(0, 0, 0), wxColour(155, 100, 100), wxColour(128, 128, 128)},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.id);
        // Set by hand so that the check at the end of the loop shows this command cleared it.
        canvas->backgroundValid = true;
        Command(c.id);
        EXPECT_EQ(canvas->theme, c.id);
        EXPECT_EQ(Ticked(frame->themeMenu), std::vector<int>{c.id});
        for (int i = 0; i < 5; i++) {
            // The skeleton shows its one style in every slot.
            const int style = c.id == 6007 ? 15 : c.firstStyle + i;
            EXPECT_EQ(canvas->ptBmp[i].style, style);
            EXPECT_EQ(canvas->lnStyle[i], style);
            EXPECT_EQ(canvas->sheets[0].ptStyle[i], style);
            EXPECT_EQ(canvas->sheets[0].lnStyle[i], style);
            EXPECT_EQ(wxColour(canvas->angleR[i], canvas->angleG[i], canvas->angleB[i]), c.text);
        }
        EXPECT_EQ(canvas->bgBmp.background, c.background);
        EXPECT_EQ(canvas->sheets[0].bgIndex, c.background);
        EXPECT_EQ(wxColour(canvas->pointNameColour[0], canvas->pointNameColour[1], canvas->pointNameColour[2]), c.text);
        EXPECT_EQ(wxColour(canvas->textColour[0], canvas->textColour[1], canvas->textColour[2]), c.text);
        EXPECT_EQ(wxColour(canvas->highlightColour[0], canvas->highlightColour[1], canvas->highlightColour[2]),
                  c.highlight);
        EXPECT_EQ(canvas->axisPen.GetColour(), c.axis);
        EXPECT_EQ(canvas->tickPen.GetColour(), c.axis);
        EXPECT_FALSE(canvas->backgroundValid);
    }
}

TEST_F(Themes, AnUnknownThemeChangesNothing) {
    // Starts from a theme other than 6000, so an unknown number that fell back to 6000 would show
    // up as a changed look.
    canvas->SetTheme(THM_STAR, true);
    const Look before = LookOf(canvas);
    canvas->backgroundValid = true;
    // The unused number inside 6000 to 6007, the neighbours just outside that range, and a
    // negative one.
    for (int id : {6003, 5999, 6008, -1}) {
        SCOPED_TRACE(id);
        canvas->SetTheme(id, true);
        EXPECT_TRUE(LookOf(canvas) == before);
        EXPECT_TRUE(Checked(6002));
        EXPECT_TRUE(canvas->backgroundValid);
    }
}

TEST_F(Themes, OnlyTheCurrentSheetsAngleMarksAndBracketsAreRecoloured) {
    // An angle mark and a bracket of the sheet shown.
    auto markAndBracket = [this](GAngle** angle, GBracket** bracket) {
        *bracket = canvas->NewBracket(figures::FreePoint(canvas, 0, 0, "A"), figures::FreePoint(canvas, 1, 0, "B"));
        canvas->AssignBracket(*bracket);
        *angle = canvas->NewAngle(0.5);
        canvas->AssignAngle(*angle);
    };
    GAngle *oldAngle, *angle;
    GBracket *oldBracket, *bracket;
    markAndBracket(&oldAngle, &oldBracket);
    // 17 is a marker that differs from the red of 255 expected below, so a recolouring of the
    // first sheet's objects would be seen.
    oldAngle->red = oldBracket->red = 17;
    canvas->InsertNewSheet();
    ASSERT_EQ(canvas->curSheet, 1);
    markAndBracket(&angle, &bracket);
    // A slot other than the first; theme 6002 gives all five slots the same angle colour, so the
    // expected colour does not depend on it.
    angle->style = 3;

    Command(6002);
    EXPECT_EQ(wxColour(angle->red, angle->green, angle->blue), wxColour(255, 200, 255));
    EXPECT_EQ(wxColour(bracket->red, bracket->green, bracket->blue), wxColour(255, 200, 255));
    EXPECT_EQ(oldAngle->red, 17);
    EXPECT_EQ(oldBracket->red, 17);
}

TEST_F(Themes, StyleSlotCommandsReachTheSelection) {
    GPoint* p[4];
    for (int i = 0; i < 4; i++) p[i] = figures::FreePoint(canvas, i, 0, "P");
    // Line m shares p[1] and p[2] with the later selection but is never selected itself, and p[3]
    // stays out too; both must keep style 0.
    GLine* l = figures::Join(canvas, p[0], p[1], "l");
    GLine* m = figures::Join(canvas, p[1], p[2], "m");
    GCircle* k = figures::CircleThrough(canvas, p[0], p[1], "k");
    GAngle* angle = canvas->NewAngle(0.5);
    canvas->AssignAngle(angle);
    angle->red = 9;

    // Nothing selected: only the slot of new objects changes.
    Command(3102);
    Command(4103);
    Command(5504);
    // The last digit of each command is the slot: 3102 gives 2, 4103 gives 3 and 5504 gives 4.
    EXPECT_EQ(canvas->curPtStyle, CMD_POINT_STYLE_0 + 2);
    EXPECT_EQ(canvas->curLnStyle, CMD_LINE_STYLE_0 + 3);
    EXPECT_EQ(canvas->curAgStyle, CMD_ANGLE_STYLE_0 + 4);
    for (GPoint* q : p) EXPECT_EQ(q->style, 0);
    EXPECT_EQ(l->style, 0);
    EXPECT_EQ(k->style, 0);
    EXPECT_EQ(angle->style, 0);

    // 点３ on three selected points: slot 2 and the animation from frame 0.
    for (int i = 0; i < 3; i++) canvas->Sethilighted(p[i]);
    canvas->Sethilighted(l);
    canvas->Sethilighted(k);
    canvas->Sethilighted(angle);
    // The current point slot is already 2 from the first part, so the command has to reach the
    // selection even though that slot does not change.
    Command(3102);
    for (int i = 0; i < 3; i++) {
        EXPECT_EQ(p[i]->style, 2);
        EXPECT_EQ(p[i]->spriteFrame, 0);
    }
    EXPECT_EQ(p[3]->style, 0);
    // The selection outlives the command, which lets the line and angle commands below act on the
    // same objects.
    EXPECT_EQ(canvas->selPoints.count, 3);
    Command(4101);
    // Circles take their style from the line command, so 4101 changes both l and k.
    EXPECT_EQ(l->style, 1);
    EXPECT_EQ(k->style, 1);
    EXPECT_EQ(m->style, 0);
    Command(5503);
    EXPECT_EQ(angle->style, 3);
    EXPECT_EQ(angle->red, 9);  // the colour stays
    // Each command ticks its own item alone.
    EXPECT_EQ(Ticked(frame->pointMenu), std::vector<int>{3102});
    // The ticks set earlier by 4103 and 5504 must be gone, not merely joined by the new ones.
    EXPECT_EQ(Ticked(frame->lineMenu), std::vector<int>{4101});
    EXPECT_EQ(Ticked(frame->angleMenu), std::vector<int>{5503});
}
