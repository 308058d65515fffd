/*
 * Checks which handlers a mouse event runs, and in what order, without a window or a real event.
 * Each case sets up a MouseState; route turns one event into a button event with ButtonEventOf,
 * has PlanButton plan it for that state and a point, and joins the names of the planned steps with
 * commas. Comparing that one string checks the steps, their order and their number at once. The
 * state goes in as const, so a gesture of several events is played by setting, between calls, the
 * flags the next plan reads.
 */
#include "interaction/MouseRoutes.h"

#include <gtest/gtest.h>

#include <string>

namespace {

// Failure messages print an event as its number, from LDown as 0 to DClick as 9, so one added in
// the middle renumbers those after it.
enum Ev { LDown, LDrag, LUp, RDown, RDrag, RUp, MiddleMotion, PlainMotion, BothDrag, DClick };

// What an event of the table runs: the button handler it reaches, then that
// handler's plan.
std::string route(Ev ev, const MouseState& s, int px = 300, int py = 300) {
    MouseButtonEvent be = MouseButtonEvent::None;
    // The kind Motion alone does not tell a drag: the three flags decide. True, true, false is a
    // left drag, true, false, true a right one, and true, false, false a motion with neither of
    // the two.
    switch (ev) {
        case LDown: be = ButtonEventOf(MouseEventKind::LeftDown, true, false, false); break;
        case LDrag: be = ButtonEventOf(MouseEventKind::Motion, true, true, false); break;
        case LUp: be = ButtonEventOf(MouseEventKind::LeftUp, false, true, false); break;
        case RDown: be = ButtonEventOf(MouseEventKind::RightDown, true, false, false); break;
        case RDrag: be = ButtonEventOf(MouseEventKind::Motion, true, false, true); break;
        case RUp: be = ButtonEventOf(MouseEventKind::RightUp, false, false, true); break;
        case MiddleMotion: be = ButtonEventOf(MouseEventKind::Motion, true, false, false); break;
        case PlainMotion: be = ButtonEventOf(MouseEventKind::Motion, false, false, false); break;
        case BothDrag: be = ButtonEventOf(MouseEventKind::Motion, true, true, true); break;
        case DClick: be = ButtonEventOf(MouseEventKind::LeftDClick, true, false, false); break;
    }
    MousePlan p = PlanButton(be, s, px, py);
    std::string out;
    // Two steps give "LUp_Move,Repaint", with no comma at either end. A plan without steps gives
    // the empty string, which the tables use for an event that runs nothing, not even a repaint.
    for (int i = 0; i < p.count; i++) out += std::string(i ? "," : "") + MouseActionName(p.steps[i]);
    return out;
}

// Fields other than these two keep MouseState's defaults, so a test switches on just the flags it
// is about.
MouseState style(int gmode, int tool = 1000) {
    MouseState s;
    s.style = gmode;
    s.toolMode = tool;
    return s;
}

struct Row {
    int gmode, tool;
    Ev ev;
    const char* want;
};

}  // namespace

TEST(MouseRoutes, StyleToolModeAndEventDecideTheHandlersAndRepaints) {
    // The point is route's default, 300, 300, right of the panel's buttons, so the 1503 rows tap
    // the canvas. With both buttons held the left one's plan wins: style 1501 gives LDrag_Move,
    // where the right button alone gives LDrag_Point.
    const Row rows[] = {
        // Lumen style: the tool's own handlers; every left release repaints.
        {1500, 1000, LDown, "LDown_Move"},
        {1500, 1000, LDrag, "LDrag_Move"},
        {1500, 1000, LUp, "LUp_Move,Repaint"},
        {1500, 1001, LDown, "LDown_SPoint"},
        {1500, 1001, LDrag, "LDrag_Point"},
        {1500, 1001, LUp, "LUp_SPoint,Repaint"},
        {1500, 1002, LDown, "LDown_MLine"},
        {1500, 1002, LDrag, "LDrag_Point"},
        {1500, 1002, LUp, "LUp_MLine,Repaint"},
        {1500, 1003, LDown, "LDown_Para"},
        {1500, 1003, LUp, "LUp_Para,Repaint"},
        {1500, 1004, LDown, "LDown_Perp"},
        {1500, 1004, LUp, "LUp_Perp,Repaint"},
        {1500, 1005, LDown, "LDown_Mid"},
        {1500, 1005, LUp, "LUp_Mid,Repaint"},
        {1500, 1006, LDown, "LDown_MCircle"},
        {1500, 1006, LDrag, "LDrag_Point"},
        {1500, 1006, LUp, "LUp_MCircle,Repaint"},
        {1500, 1007, LDown, "LDown_Bisector"},
        {1500, 1007, LDrag, ""},
        {1500, 1007, LUp, "LUp_Bisector,Repaint"},
        {1500, 1012, LDown, ""},
        {1500, 1012, LUp, "LUp_Tangent,Repaint"},
        {1500, 1013, LUp, "LUp_Text,Repaint"},
        {1500, 1014, LUp, "LUp_Compass,Repaint"},
        {1500, 1015, LUp, "LUp_Orbit,Repaint"},
        {1500, 1016, LUp, "LUp_CircleBy3,Repaint"},
        {1500, 1020, LUp, "LUp_Angle,Repaint"},
        {1500, 1021, LDown, "LDown_LineWithAngle"},
        {1500, 1021, LDrag, "LDrag_Point"},
        {1500, 1021, LUp, "LUp_LineWithAngle,Repaint"},
        {1500, 1024, LUp, "LUp_Image,Repaint"},
        {1500, 1025, LDown, "LDown_Bracket"},
        {1500, 1025, LDrag, "LDrag_Point"},
        {1500, 1025, LUp, "LUp_Bracket,Repaint"},
        {1500, 1100, LDown, ""},
        {1500, 1100, LUp, "LUp_Select,Repaint"},
        // Tools without handlers of their own still repaint at a release.
        {1500, 1008, LDown, ""},
        {1500, 1008, LUp, "Repaint"},
        {1500, 1023, LUp, "Repaint"},
        // The right button selects in Lumen style, whatever the tool.
        {1500, 1002, RDown, ""},
        {1500, 1002, RDrag, ""},
        {1500, 1002, RUp, "LUp_Select,Repaint"},
        // Motions without the left or right button, and double clicks, start nothing.
        {1500, 1002, MiddleMotion, ""},
        {1500, 1002, PlainMotion, ""},
        {1500, 1002, DClick, ""},
        {1500, 1002, BothDrag, "LDrag_Point"},
        // Tarn style: move and select with the left button, points with the right.
        {1501, 1002, LDown, "LDown_Move"},
        {1501, 1002, LDrag, "LDrag_Move"},
        {1501, 1002, LUp, "LUp_Move,LUp_Select,Toolbar,Repaint"},
        {1501, 1000, RDown, "PointTool,LDown_SPoint"},
        {1501, 1000, RDrag, "LDrag_Point"},
        {1501, 1000, RUp, "LUp_SPoint,Toolbar,Repaint"},
        {1501, 1000, BothDrag, "LDrag_Move"},
        {1501, 1000, MiddleMotion, ""},
        // Panel style acts at the left release only; a tap on empty canvas selects.
        {1503, 1002, LDown, ""},
        {1503, 1002, LDrag, ""},
        {1503, 1002, LUp, "AdditiveFromPanel,LUp_Select,Toolbar,Repaint"},
        {1503, 1002, RDown, ""},
        {1503, 1002, RUp, "Repaint"},
    };
    // Each row builds its own state, so rows can be added or moved without changing what another
    // one tests.
    for (const Row& r : rows)
        EXPECT_EQ(route(r.ev, style(r.gmode, r.tool)), r.want)
            << "style " << r.gmode << ", tool " << r.tool << ", event " << r.ev;
}

TEST(MouseRoutes, TarnPlacementArmedTakesTheRightButtonFromThePointTool) {
    MouseState s = style(1501);
    s.textArmed = true;
    EXPECT_EQ(route(RDown, s), "");
    EXPECT_EQ(route(RDrag, s), "");
    EXPECT_EQ(route(RUp, s), "LUp_Text,Repaint");
    // Text is disarmed first so that the image's route is tested alone; no case here arms both.
    s.textArmed = false;
    s.imageArmed = true;
    EXPECT_EQ(route(RDown, s), "");
    EXPECT_EQ(route(RUp, s), "LUp_Image,Repaint");
}

TEST(MouseRoutes, PanelTapsToggleButtonsOrMoveCreateOrSelect) {
    const int h = 600;
    MouseState s = style(1503);
    // The buttons are measured up from the bottom edge, so the height places them: at 600 they
    // cover y 568 to 599.
    s.clientHeight = h;
    // The buttons: 64 x 32 boxes from the bottom-left corner, right and bottom edges outside.
    struct {
        // x 63 and 64 fall in the first and second box, 128 and 191 are the first and last columns
        // of the third. x 192 is past it, and y 567, which is h - 33, is just above the row, so
        // both count as canvas.
        int px, py;
        const char* want;
    } taps[] = {
        {0, h - 32, "ToggleAdditive,Repaint"},   {63, h - 1, "ToggleAdditive,Repaint"},
        {64, h - 32, "ToggleCreate,Repaint"},    {128, h - 32, "ToggleMove,ClearPending,Repaint"},
        {191, h - 1, "ToggleMove,ClearPending,Repaint"},
        {192, h - 1, "AdditiveFromPanel,LUp_Select,Toolbar,Repaint"},
        {10, h - 33, "AdditiveFromPanel,LUp_Select,Toolbar,Repaint"},
    };
    for (const auto& t : taps) EXPECT_EQ(route(LUp, s, t.px, t.py), t.want) << t.px << "," << t.py;

    // A move takes two taps: the first runs LDown_Move, the second the drag and the release
    // together. Planning the first changes nothing in s, so pending is set by hand before the
    // second.
    s.panelMove = true;
    EXPECT_EQ(route(LUp, s), "AdditiveFromPanel,LDown_Move,Repaint");
    s.pending = true;
    EXPECT_EQ(route(LUp, s), "TakePending,AdditiveFromPanel,LDrag_Move,LUp_Move,ClearPending,Repaint");
    // Button 3 while a point is pending forgets it.
    EXPECT_EQ(route(LUp, s, 130, h - 10), "ToggleMove,ClearPending,Repaint");

    // The fresh state drops panelMove and pending. Creating takes one tap, which runs press, drag
    // and release in a row; armed text or an armed image goes before it, although panelCreate
    // stays on.
    s = style(1503);
    s.panelCreate = true;
    EXPECT_EQ(route(LUp, s), "AdditiveFromPanel,LDown_SPoint,LDrag_Point,LUp_SPoint,Toolbar,Repaint");
    s.textArmed = true;
    EXPECT_EQ(route(LUp, s), "LUp_Text,Repaint");
    s.textArmed = false;
    s.imageArmed = true;
    EXPECT_EQ(route(LUp, s), "LUp_Image,Repaint");
}

TEST(MouseRoutes, DuringTheSlideShowOnlyAWaitingShowTakesTheClick) {
    for (int gmode : {1500, 1501, 1503}) {
        MouseState s = style(gmode, 1002);
        s.showRunning = true;
        EXPECT_EQ(route(LDown, s), "") << gmode;
        EXPECT_EQ(route(LDrag, s), "") << gmode;
        EXPECT_EQ(route(LUp, s), "") << gmode;
        EXPECT_EQ(route(RDown, s), "") << gmode;
        EXPECT_EQ(route(RUp, s), "") << gmode;
        // The waiting show takes the press, even in style 1503, which otherwise acts at the
        // release. The release after it plans nothing, so one click advances once.
        s.waitingForClick = true;
        EXPECT_EQ(route(LDown, s), "ClickAdvance") << gmode;
        EXPECT_EQ(route(LUp, s), "") << gmode;
    }
}
