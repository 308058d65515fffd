#include <gtest/gtest.h>

#include "gui/MouseTestSupport.h"
#include "model/Messages.h"
#include "model/ViewTransform.h"

namespace {

class MouseDispatch : public MouseTest {
protected:
    // A free point with an effect of kind appear (in) that waits for a click.
    GPoint* PointWithEffect(double x, double y, const char* name) {
        GPoint* p = Pt(x, y, name);
        GConst* e = canvas->NewConst(CONST_EFFECT_POINT);
        e->target = figures::StepOf(canvas, p);
        e->click = 1;
        return p;
    }
    int Lines() const {
        int n = 0;
        for (GLine* l = canvas->lnHead; l; l = l->next) n++;
        return n;
    }
};

}  // namespace

TEST_F(MouseDispatch, EveryEventLeavesItsPositionShiftStateAndTheCompassMouse) {
    Send(wxEVT_MOTION, 10, 20, false, false, true);
    EXPECT_EQ(canvas->mouseX, 10);
    EXPECT_EQ(canvas->mouseY, 20);
    EXPECT_TRUE(canvas->additiveSelection);
    EXPECT_EQ(canvas->compass.mouseX, 0);
    canvas->toolMode = CMD_COMPASS;
    Send(wxEVT_MOTION, 30, 40);
    EXPECT_FALSE(canvas->additiveSelection);
    EXPECT_EQ(canvas->compass.mouseX, 30);
    EXPECT_EQ(canvas->compass.mouseY, 40);
}

TEST_F(MouseDispatch, ThePointToolThroughTheEventsAndAMotionWithoutTheLeftButton) {
    canvas->toolMode = CMD_POINT;
    Send(wxEVT_LEFT_DOWN, 300, 300, true);
    EXPECT_TRUE(canvas->leftHeld);
    GPoint* p = canvas->curPoint;
    ASSERT_NE(p, nullptr);
    // A motion with only the middle button down moves nothing.
    wxMouseEvent middle = Event(wxEVT_MOTION, 400, 300);
    middle.m_middleDown = true;
    canvas->leftHeld = false;
    canvas->OnMouseEvent(middle);
    EXPECT_NEAR(X(p), ToWorldX(canvas->View(), 300), 1e-12);
    canvas->leftHeld = true;
    Send(wxEVT_MOTION, 320, 300, true);
    EXPECT_NEAR(X(p), ToWorldX(canvas->View(), 320), 1e-12);
    Send(wxEVT_LEFT_UP, 320, 300);
    EXPECT_FALSE(canvas->leftHeld);
    EXPECT_EQ(Last()->POutput, p);
    EXPECT_EQ(p->name, "A");
}

TEST_F(MouseDispatch, ADoubleClickMakesOneObjectInBothForms) {
    for (int tool : {CMD_POINT, CMD_LINE}) {
        for (bool surplusPress : {false, true}) {
            canvas->ClearConst();
            canvas->toolMode = tool;
            Send(wxEVT_LEFT_DOWN, 300, 300, true);
            Send(wxEVT_LEFT_UP, 300, 300);
            if (surplusPress) Send(wxEVT_LEFT_DOWN, 300, 300, true);
            Send(wxEVT_LEFT_DCLICK, 300, 300, true);
            Send(wxEVT_LEFT_UP, 300, 300);
            EXPECT_FALSE(canvas->creation.active);
            // The point tool: one point; the line tool: one line and its two points.
            const int points = tool == CMD_POINT ? 1 : 2;
            EXPECT_EQ(Listed(canvas->ptHead), points) << tool << " " << surplusPress;
            EXPECT_EQ(Lines(), tool == CMD_POINT ? 0 : 1) << tool << " " << surplusPress;
            EXPECT_EQ(Steps(), tool == CMD_POINT ? 1 : 3) << tool << " " << surplusPress;
            int used = 0;
            for (const GPoint& q : canvas->points) used += q.inuse;
            EXPECT_EQ(used, points) << tool << " " << surplusPress;
        }
    }
    // A surplus press that made its own start point takes it back, name and all.
    canvas->ClearConst();
    canvas->toolMode = CMD_LINE;
    Send(wxEVT_LEFT_DOWN, 300, 300, true);
    Send(wxEVT_LEFT_DCLICK, 300, 300, true);
    Send(wxEVT_LEFT_UP, 300, 300);
    EXPECT_EQ(Steps(), 0);
    Click(CMD_POINT, 100, 100);
    EXPECT_EQ(canvas->ptHead->name, "A");
}

TEST_F(MouseDispatch, BothButtonsHeldDriveTheLeftDragAndLeavingReleasesLeftThenRight) {
    canvas->GMode = GMODE_TARN;
    Send(wxEVT_LEFT_DOWN, 300, 300, true);
    Send(wxEVT_RIGHT_DOWN, 300, 300, true, true);
    EXPECT_EQ(canvas->toolMode, CMD_POINT);
    GPoint* p = canvas->curPoint;
    ASSERT_NE(p, nullptr);
    ASSERT_TRUE(canvas->creation.active);
    Send(wxEVT_MOTION, 350, 320, true, true);
    // The left button's drag (Move) ran, not the right button's point drag.
    EXPECT_NEAR(X(p), ToWorldX(canvas->View(), 300), 1e-12);
    wxMouseEvent leave(wxEVT_LEAVE_WINDOW);
    canvas->LeaveWindow(leave);
    EXPECT_FALSE(canvas->leftHeld);
    EXPECT_FALSE(canvas->rightHeld);
    EXPECT_FALSE(canvas->creation.active);
    EXPECT_EQ(p->name, "A");
    EXPECT_EQ(canvas->ptHead, p);
}

// A press ended without its release, by leaving or by a motion that shows
// the button up, ends as the release would; the release coming after does
// nothing more. The text tool shows its dialog once per release.
TEST_F(MouseDispatch, APressEndedWithoutItsReleaseEndsOnce) {
    canvas->toolMode = CMD_TEXT;
    for (bool leaving : {true, false}) {
        prompts.p.calls.clear();
        Send(wxEVT_LEFT_DOWN, 300, 300, true);
        if (leaving) {
            wxMouseEvent leave(wxEVT_LEAVE_WINDOW);
            canvas->LeaveWindow(leave);
        } else {
            Send(wxEVT_MOTION, 310, 300);
        }
        EXPECT_FALSE(canvas->leftHeld) << leaving;
        EXPECT_EQ(prompts.p.calls.size(), 1u) << leaving;
        Send(wxEVT_LEFT_UP, 310, 300);
        EXPECT_EQ(prompts.p.calls.size(), 1u) << leaving;
    }
}

TEST_F(MouseDispatch, TarnRightClickWithTextPlacementArmedMakesNoPoint) {
    canvas->GMode = GMODE_TARN;
    canvas->textPlacementArmed = true;
    Send(wxEVT_RIGHT_DOWN, 300, 300, false, true);
    Send(wxEVT_RIGHT_UP, 300, 300);
    EXPECT_EQ(Steps(), 0);
    EXPECT_FALSE(canvas->creation.active);
    canvas->textPlacementArmed = false;
    Send(wxEVT_RIGHT_DOWN, 300, 300, false, true);
    Send(wxEVT_RIGHT_UP, 300, 300);
    EXPECT_EQ(Listed(canvas->ptHead), 1);
}

TEST_F(MouseDispatch, PanelTapsToggleForgetPendingGrabsAndCreate) {
    canvas->GMode = GMODE_PANEL;
    const int h = canvas->clientH;
    canvas->panel.move = true;
    canvas->panel.pending[0] = true;
    Send(wxEVT_LEFT_DOWN, 128, h - 32, true);
    Send(wxEVT_LEFT_UP, 128, h - 32);
    EXPECT_FALSE(canvas->panel.move);
    EXPECT_FALSE(canvas->panel.pending[0]);
    Send(wxEVT_LEFT_DOWN, 64 + 63, h - 1, true);
    Send(wxEVT_LEFT_UP, 64 + 63, h - 1);
    EXPECT_TRUE(canvas->panel.create);
    // A create tap makes a point where it lands.
    Send(wxEVT_LEFT_DOWN, 300, 200, true);
    EXPECT_FALSE(canvas->creation.active);
    Send(wxEVT_LEFT_UP, 300, 200);
    ASSERT_EQ(Listed(canvas->ptHead), 1);
    EXPECT_NEAR(Y(canvas->ptHead), ToWorldY(canvas->View(), 200), 1e-12);
    EXPECT_FALSE(canvas->creation.active);
}

TEST_F(MouseDispatch, TheSlideShowTakesOnlyTheClicksItWaitsForAndEndsOnce) {
    GPoint* A = PointWithEffect(0, 0, "A");
    canvas->toolMode = CMD_LINE;
    canvas->slideShowRunning = true;
    canvas->SlideShowStart(canvas->cnHead);
    EXPECT_EQ(A->fade, 4);
    ASSERT_NE(canvas->curEffect, nullptr);
    EXPECT_TRUE(canvas->waitingForClick);

    // Not waiting: a press and its release change nothing.
    canvas->waitingForClick = false;
    Send(wxEVT_LEFT_DOWN, 300, 300, true);
    Send(wxEVT_LEFT_UP, 300, 300);
    EXPECT_EQ(Steps(), 2);
    EXPECT_NE(canvas->curEffect, nullptr);

    // Waiting with an effect left: the click lets it play.
    canvas->waitingForClick = true;
    Send(wxEVT_LEFT_DOWN, 300, 300, true);
    Send(wxEVT_LEFT_UP, 300, 300);
    EXPECT_FALSE(canvas->waitingForClick);
    EXPECT_TRUE(canvas->slideShowRunning);

    // The sheet done and no next sheet: targets shown, the show ends, said once.
    canvas->curEffect = nullptr;
    canvas->waitingForClick = true;
    Send(wxEVT_LEFT_DOWN, 300, 300, true);
    Send(wxEVT_LEFT_UP, 300, 300);
    EXPECT_FALSE(canvas->slideShowRunning);
    EXPECT_EQ(A->fade, 0);
    ASSERT_EQ(prompts.p.calls.size(), 1u);
    EXPECT_EQ(prompts.p.calls[0].text, EndSlideShow);
    EXPECT_EQ(prompts.p.calls[0].caption, "");
    EXPECT_EQ(Steps(), 2);
}

TEST_F(MouseDispatch, TheSecondPressOfAQuickDoubleClickIsAClickOfTheShow) {
    PointWithEffect(0, 0, "A");
    canvas->slideShowRunning = true;
    canvas->SlideShowStart(canvas->cnHead);
    ASSERT_TRUE(canvas->waitingForClick);
    // The toolkit's order: press, release, double click, release.
    Send(wxEVT_LEFT_DOWN, 300, 300, true);
    Send(wxEVT_LEFT_UP, 300, 300);
    ASSERT_FALSE(canvas->waitingForClick);
    canvas->waitingForClick = true;
    Send(wxEVT_LEFT_DCLICK, 300, 300, true);
    EXPECT_FALSE(canvas->waitingForClick);
    Send(wxEVT_LEFT_UP, 300, 300);
    // A double click right after a press repeats that press: no click more.
    Send(wxEVT_LEFT_DOWN, 300, 300, true);
    canvas->waitingForClick = true;
    Send(wxEVT_LEFT_DCLICK, 300, 300, true);
    EXPECT_TRUE(canvas->waitingForClick);
    Send(wxEVT_LEFT_UP, 300, 300);
    // The right button gives the show nothing.
    Send(wxEVT_RIGHT_DCLICK, 300, 300, false, true);
    EXPECT_TRUE(canvas->waitingForClick);
    EXPECT_TRUE(canvas->slideShowRunning);
}

TEST_F(MouseDispatch, TheLastClickOfASheetStartsTheNextOne) {
    Pt(0, 0, "A");
    canvas->InsertNewSheet();
    GPoint* B = PointWithEffect(1, 1, "B");
    canvas->PrevSheet();
    canvas->slideShowRunning = true;
    canvas->waitingForClick = true;
    canvas->curEffect = nullptr;
    Send(wxEVT_LEFT_DOWN, 300, 300, true);
    EXPECT_EQ(canvas->curSheet, 1);
    EXPECT_TRUE(canvas->slideShowRunning);
    EXPECT_EQ(B->fade, 4);
    ASSERT_NE(canvas->curEffect, nullptr);
    EXPECT_EQ(canvas->curEffect->target, figures::StepOf(canvas, B));
    EXPECT_TRUE(canvas->waitingForClick);
    EXPECT_TRUE(prompts.p.calls.empty());
}
