#include <gtest/gtest.h>

#include <wx/uiaction.h>

#include <ostream>
#include <string>

#include "gui/MouseTestSupport.h"
#include "gui/ScriptTestSupport.h"
#include "gui/ShownCanvas.h"
#include "support/StepOwnership.h"

// Commands that come while a mouse button is held on the canvas, from the
// real keyboard of the test display with the real button down: each ends the
// press first, so no tool goes on working on a figure the command changed.

namespace {

class CommandsDuringPress : public MouseTest {
protected:
    void SetUp() override {
        MouseTest::SetUp();
        shown::Show(frame, canvas);
    }
    wxPoint Client(double x, double y) const { return shown::Client(canvas, x, y); }
    // A key of the real keyboard; returns once the window has had its command.
    void Key(int key, int modifiers, int command) {
        Seen<wxCommandEvent> commands(frame, {wxEVT_MENU});
        wxUIActionSimulator().Char(key, modifiers);
        ASSERT_TRUE(
            PumpUntil("the command " + std::to_string(command) + " of its key", [&] { return commands.count > 0; }));
    }
    // The real button pressed at from and the pointer moved on by (dx, dy),
    // the button still down.
    void Hold(wxPoint from, int dx, int dy) {
        shown::RealDrag(canvas, from, dx, dy, false);
        ASSERT_TRUE(canvas->leftHeld);
    }
    // The hand goes on moving after the command, then lets go.
    void MoveOnAndRelease(wxPoint to) {
        ASSERT_TRUE(PointerOn(canvas, to));
        ASSERT_TRUE(ReleaseOn(canvas));
    }
    int LinesOnEverySheet() const {
        canvas->SyncSheet();
        int n = 0;
        for (int i = 0; i < canvas->sheetCount; i++)
            for (GLine* l = canvas->sheets[i].lnHead; l; l = l->next) n++;
        for (int i = 0; i < canvas->sheetCount; i++)
            for (GConst* s = canvas->sheets[i].cnHead; s; s = s->next) n += s->Type == CONST_JOIN;
        return n;
    }
};

}  // namespace

// The Move tool drags B, whose step is the last; Ctrl+Z takes that very step
// back. The drag stops where it had put B: moving on and letting go moves
// nothing, and Ctrl+Y brings B back there.
TEST_F(CommandsDuringPress, UndoDuringAMoveDragStopsItWhereThePointIs) {
    GPoint* a = Pt(-1, 0, "A");
    GPoint* b = Pt(0.5, 0.5, "B");
    const wxPoint from = Client(0.5, 0.5);
    Hold(from, 40, 0);
    ASSERT_TRUE(canvas->grab.point);
    const double bx = X(b), by = Y(b);
    ASSERT_NEAR(bx, 0.5 + 40 * canvas->scale, 1e-9);

    Key('z', wxMOD_CONTROL, CMD_UNDO);
    EXPECT_FALSE(canvas->leftHeld);
    EXPECT_FALSE(canvas->grab.point);
    EXPECT_TRUE(b->invisible);
    MoveOnAndRelease(from + wxPoint(90, 40));
    EXPECT_EQ(StepTypes(), "CONST_FREE");
    EXPECT_EQ(X(a), -1);

    Key('y', wxMOD_CONTROL, CMD_REDO);
    EXPECT_FALSE(b->invisible);
    EXPECT_NEAR(X(b), bx, 1e-9);
    EXPECT_NEAR(Y(b), by, 1e-9);
    EXPECT_EQ(ownership::Faults(canvas), "");
}

// The point tool's press makes its point and step at once, and the drag
// moves it; Ctrl+Z during the drag takes back that point, not a step of the
// figure as well, and the release builds nothing. The command then undoes
// the figure's last step, B.
TEST_F(CommandsDuringPress, UndoDuringAPointToolDragTakesBackTheNewPoint) {
    Pt(-1, 0, "A");
    GPoint* b = Pt(1, 0, "B");
    canvas->toolMode = CMD_POINT;
    const wxPoint from = Client(0, 1);
    Hold(from, 30, 20);
    ASSERT_TRUE(canvas->creation.active);
    ASSERT_EQ(StepTypes(), "CONST_FREE CONST_FREE CONST_FREE");

    Key('z', wxMOD_CONTROL, CMD_UNDO);
    EXPECT_FALSE(canvas->creation.active);
    EXPECT_TRUE(b->invisible);
    MoveOnAndRelease(from + wxPoint(60, 40));
    EXPECT_EQ(StepTypes(), "CONST_FREE");
    EXPECT_EQ(Listed(canvas->ptHead), 2) << "A and B, hidden; no new point";

    Key('y', wxMOD_CONTROL, CMD_REDO);
    EXPECT_FALSE(b->invisible);
    EXPECT_EQ(StepTypes(), "CONST_FREE CONST_FREE");
    EXPECT_EQ(ownership::Faults(canvas), "");
}

// Every key command during a line tool's drag: the line's preview goes and
// nothing is built, on any sheet, whatever the command did to the sheets.
// The figure has a step waiting for redo, so Ctrl+Y has one to bring back.
struct KeyRow {
    const char* name;
    int key, modifiers, command;
};

void PrintTo(const KeyRow& row, std::ostream* os) { *os << row.name; }

class KeyDuringLineDrag : public CommandsDuringPress, public testing::WithParamInterface<KeyRow> {};

TEST_P(KeyDuringLineDrag, EndsThePressAndBuildsNothing) {
    const KeyRow& row = GetParam();
    ASSERT_EQ(scripttest::Read(canvas, "point A=Pt(-2,-1);point B=Pt(2,-1);point C=Pt(2,1);"), 1);
    canvas->OnUndo();
    canvas->toolMode = CMD_LINE;
    const wxPoint from = Client(-1, 1.5);
    Hold(from, 60, -30);
    ASSERT_TRUE(canvas->creation.active);

    Key(row.key, row.modifiers, row.command);
    EXPECT_FALSE(canvas->leftHeld);
    EXPECT_FALSE(canvas->creation.active);
    MoveOnAndRelease(from + wxPoint(120, -60));
    EXPECT_EQ(LinesOnEverySheet(), 0);
    EXPECT_EQ(ownership::Faults(canvas), "");
}

INSTANTIATE_TEST_SUITE_P(Keys, KeyDuringLineDrag,
                         testing::Values(KeyRow{"Undo", 'z', wxMOD_CONTROL, CMD_UNDO},
                                         KeyRow{"Redo", 'y', wxMOD_CONTROL, CMD_REDO},
                                         KeyRow{"NextSheet", 'n', wxMOD_NONE, CMD_NEXT_SHEET},
                                         KeyRow{"PrevSheet", 'p', wxMOD_NONE, CMD_PREV_SHEET},
                                         KeyRow{"InsertNew", 'n', wxMOD_ALT, CMD_INSERT_NEW},
                                         KeyRow{"InsertCopyAll", 'm', wxMOD_ALT, CMD_INSERT_COPY_ALL},
                                         KeyRow{"EditScript", 'e', wxMOD_NONE, CMD_EDIT_SCRIPT},
                                         KeyRow{"EffectSettings", 'a', wxMOD_NONE, CMD_SLIDESHOW_PROPERTY},
                                         KeyRow{"SlideShow", WXK_F5, wxMOD_NONE, CMD_SLIDESHOW_START},
                                         KeyRow{"New", 'n', wxMOD_CONTROL, CMD_NEW}),
                         [](const testing::TestParamInfo<KeyRow>& info) { return std::string(info.param.name); });

// The commands that have no key (the look, the view, the eraser) end the
// press the same way, as their menu or tool sends them.
TEST_F(CommandsDuringPress, CommandsWithoutAKeyEndThePressToo) {
    for (int command :
         {int(CMD_THEME_CAT), CMD_POINT_STYLE_0 + 2, CMD_LINE_STYLE_0 + 1, int(CMD_ZOOM_IN), int(CMD_ERASER)}) {
        canvas->toolMode = CMD_LINE;
        Send(wxEVT_LEFT_DOWN, 200, 200, true);
        Send(wxEVT_MOTION, 260, 230, true);
        ASSERT_TRUE(canvas->creation.active) << command;
        Command(command);
        EXPECT_FALSE(canvas->leftHeld) << command;
        EXPECT_FALSE(canvas->creation.active) << command;
        Send(wxEVT_LEFT_UP, 300, 250);
        EXPECT_EQ(LinesOnEverySheet(), 0) << command;
        EXPECT_EQ(ownership::Faults(canvas), "") << command;
    }
}
