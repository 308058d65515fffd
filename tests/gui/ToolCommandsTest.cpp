/*
 * Runs the tool and style commands on a window holding a small fixed figure and checks what each
 * leaves behind: the tool mode, the newest step, the selection and the toolbar. The fixture builds
 * the figure in SetUp, and a test then picks a style, selects objects, issues a command and
 * compares with what it noted before. Lumen style mostly chooses a tool and builds later, while
 * Tarn and Panel style build at once from the selection, so many tests exist once for each side.
 * Tests that set no style rely on the window starting in Lumen style.
 */
#include <gtest/gtest.h>

#include <set>

#include <wx/menu.h>

#include "app/CommandIds.h"
#include "app/ToolRows.h"
#include "commands/ToolCommands.h"
#include "gui/BuilderTestSupport.h"

using namespace figures;

namespace {

// A tool mode no command sets: a command that leaves the mode shows it.
constexpr int kUntouchedMode = 1099;

class ToolCommands : public BuilderTest {
protected:
    // A(0,0), B(2,0), C(0,2), D(1,3); a = AB, b = CD (meeting off every
    // point); the circle k about A through B, which B is recorded on; P on
    // k and M the midpoint of P and C, for a locus.
    void SetUp() override {
        // The base class goes first, because the helpers below already draw on its canvas.
        BuilderTest::SetUp();
        A = Pt(0, 0, "A");
        B = Pt(2, 0, "B");
        C = Pt(0, 2, "C");
        D = Pt(1, 3, "D");
        a = Join(A, B, "a");
        b = Join(C, D, "b");
        k = Circle(A, B, "k");
        P = PointOnCircle(canvas, k, 1.0, "P");
        M = Mid(canvas, P, C, "M");
        canvas->ResetAllName();
        canvas->EvaluateConst(canvas->cnHead);
    }

    // Sets the style directly instead of issuing a style command, so the switches that such a
    // command resets keep their values. The toolbar has to be rebuilt by hand because its tools
    // depend on GMode.
    void SetStyle(int gmode) {
        canvas->GMode = gmode;
        frame->RecreateToolbar();
    }
    // A new window with the same figure.
    void Fresh() {
        // Replaces the window in the middle of a test; the TearDown that the framework runs at the
        // end then belongs to the last SetUp. The pointers A to k are set anew, so a copy taken
        // before this call must not be used after it.
        TearDown();
        SetUp();
    }

    GPoint *A, *B, *C, *D, *P, *M;
    GLine *a, *b;
    GCircle* k;
};

}  // namespace

TEST_F(ToolCommands, EveryToolCommandInEveryStyle) {
    // What each command leaves behind, given a selection its builder takes.
    // lumenMode: the tool mode after it in Lumen style (0: left as it was);
    // every select-first command but the three mode tools leaves the mode.
    struct Case {
        int command;
        // Called only after Fresh, on the new figure.
        std::function<void()> select;
        int lumenMode;
        int lumenBuilds;        // step type built in Lumen style; 0 none
        int selectFirstBuilds;  // in Tarn and Panel style
        bool forgetsPoints;     // the point selection is empty afterwards
    };
    // The lambdas capture this and not the points, since the members point to other objects in
    // every round.
    auto AB = [this] { Select(A, B); };
    auto ABC = [this] { Select(A, B, C); };
    // Read the CMD_LINE row like this: in Lumen style the mode becomes CMD_LINE and no step is
    // made; in the other two the mode stays 1099 and a CONST_JOIN step appears. It selects A and C
    // because line a already joins A and B. CMD_TANGENT is the one row that builds in Lumen style
    // too, B being recorded on k.
    const Case cases[] = {
        {CMD_MOVE, AB, CMD_MOVE, 0, 0, false},
        {CMD_POINT, AB, CMD_POINT, 0, 0, false},
        {CMD_SELECT, AB, CMD_SELECT, 0, 0, false},
        {CMD_LINE, [this] { Select(A, C); }, CMD_LINE, 0, CONST_JOIN, false},
        {CMD_PARALLEL, [this] { Select(C, a); }, CMD_PARALLEL, 0, CONST_PARALLEL, false},
        {CMD_PERPENDICULAR, [this] { Select(C, a); }, CMD_PERPENDICULAR, 0, CONST_PERP,
         false},
        {CMD_MIDPOINT, AB, CMD_MIDPOINT, 0, CONST_MID, false},
        {CMD_CIRCLE, [this] { Select(C, D); }, CMD_CIRCLE, 0, CONST_MULTI_CIRCLE, false},
        {CMD_BISECTOR, ABC, CMD_BISECTOR, 0, CONST_3P_BISECTOR, true},
        {CMD_MEET, [this] { Select(a, b); }, 0, 0, CONST_MEET, false},
        {CMD_CLIPPING, [this] { Select(A, C); }, 0, 0, CONST_JOIN, false},
        {CMD_TANGENT, [this] { Select(B, k); }, CMD_TANGENT, CONST_TANGENT, CONST_TANGENT,
         false},
        {CMD_TEXT, AB, CMD_TEXT, 0, 0, false},
        {CMD_IMAGE, AB, CMD_IMAGE, 0, 0, false},
        {CMD_COMPASS, ABC, CMD_COMPASS, 0, 0, true},
        {CMD_LOCUS, [this] { Select(P, M); }, CMD_LOCUS, 0, CONST_ORBIT1, true},
        {CMD_CIRCLE_BY3, [this] { Select(B, C, D); }, CMD_CIRCLE_BY3, 0,
         CONST_MULTI_CIRCLE, true},
        {CMD_ANGLE, ABC, CMD_ANGLE, 0, CONST_3P_ANGLE, true},
        {CMD_BRACKET, AB, CMD_BRACKET, 0, CONST_BRACKET, false},
    };
    std::set<int> covered;
    for (const Case& c : cases) covered.insert(c.command);
    // A command added to the tool table without a case above fails here. The check runs one way
    // only: a case whose command is not in the table passes.
    for (const ToolCommandRow& row : ToolCommandTable()) EXPECT_TRUE(covered.count(row.command)) << row.command;

    for (int style : {GMODE_LUMEN, GMODE_TARN, GMODE_PANEL})
        for (const Case& c : cases) {
            SCOPED_TRACE(testing::Message() << "style " << style << ", command " << c.command);
            // The new window comes before the style and the mode, which would otherwise be lost
            // with the old one.
            Fresh();
            SetStyle(style);
            canvas->toolMode = kUntouchedMode;
            c.select();
            int steps = Steps();
            Command(c.command);

            const bool lumen = style == GMODE_LUMEN;
            const bool modeTool = c.command == CMD_MOVE || c.command == CMD_POINT || c.command == CMD_SELECT;
            // CMD_MEET has lumenMode 0 and so expects 1099 in Lumen style; CMD_MOVE expects itself
            // in all three styles; CMD_LINE expects itself in Lumen style and 1099 elsewhere.
            int wantMode = lumen ? (c.lumenMode ? c.lumenMode : kUntouchedMode)
                                 : (modeTool ? c.command : kUntouchedMode);
            EXPECT_EQ(canvas->toolMode, wantMode);
            if (lumen && c.lumenMode) {
                EXPECT_TRUE(frame->toolbar->GetToolState(c.command));
            }

            int wantType = lumen ? c.lumenBuilds : c.selectFirstBuilds;
            if (wantType) {
                // A builder may add more than one step; only the newest must have the wanted type.
                // The test stops here if there is none, as Last() would then be a step of the
                // figure.
                ASSERT_GT(Steps(), steps);
                EXPECT_EQ(Last()->Type, wantType);
            } else {
                EXPECT_EQ(Steps(), steps);
            }
            // Outside Lumen style the flag is checked for the compass alone. Both the list's count
            // and each point's own flag are looked at, since they are stored apart and must agree.
            if (c.forgetsPoints && (lumen || c.command == CMD_COMPASS)) {
                EXPECT_EQ(canvas->selPoints.count, 0);
                for (GPoint* p = canvas->ptHead; p; p = p->next) EXPECT_FALSE(p->selected) << p->name;
            }
        }
}

TEST_F(ToolCommands, LumenMeetLeavesModeAndToolbarAsTheyWere) {
    Select(a, b);
    Command(CMD_CIRCLE);
    // Taken by value, so that the next command cannot change what is compared against.
    std::vector<ToolRows::Item> before = frame->toolbar->Items();
    int steps = Steps();
    Command(CMD_MEET);
    EXPECT_EQ(canvas->toolMode, CMD_CIRCLE);
    EXPECT_EQ(Steps(), steps);
    const std::vector<ToolRows::Item>& after = frame->toolbar->Items();
    ASSERT_EQ(after.size(), before.size());
    for (size_t i = 0; i < before.size(); i++) {
        EXPECT_EQ(after[i].pressed, before[i].pressed) << after[i].id;
        EXPECT_EQ(after[i].enabled, before[i].enabled) << after[i].id;
    }
}

TEST_F(ToolCommands, LumenBisectorStartsAgainWithNothingSelected) {
    // A stage set by hand stands for a bisector begun earlier. The command must drop it along with
    // the point, the line and the circle, not just the points.
    canvas->bisector.stage = 1;
    Select(A, a, k);
    Command(CMD_BISECTOR);
    EXPECT_EQ(canvas->bisector.stage, 0);
    EXPECT_EQ(SelectedCount(), 0);
    EXPECT_FALSE(A->selected || a->selected || k->selected);
}

TEST_F(ToolCommands, CompassForgetsItsPointsInEveryStyle) {
    int steps = Steps();
    for (int style : {GMODE_LUMEN, GMODE_TARN, GMODE_PANEL}) {
        SetStyle(style);
        Select(A, B, C, a);
        // The four values add up to 180 here and must add up to 0 after the command.
        canvas->compass.x = canvas->compass.y = 40;
        canvas->compass.mouseX = canvas->compass.mouseY = 50;
        Command(CMD_COMPASS);
        EXPECT_EQ(canvas->selPoints.count, 0);
        EXPECT_FALSE(A->selected || B->selected || C->selected);
        // Only points are forgotten.
        EXPECT_TRUE(a->selected);
        EXPECT_EQ(canvas->compass.x + canvas->compass.y + canvas->compass.mouseX + canvas->compass.mouseY, 0);
        EXPECT_EQ(Steps(), steps);
    }
}

TEST_F(ToolCommands, LumenClippingSwitchesTheDefaultAndEverySelectedLineAndCircle) {
    int steps = Steps();
    // With nothing selected only the default changes.
    Command(CMD_CLIPPING);
    EXPECT_TRUE(canvas->defaultClipping);
    EXPECT_TRUE(frame->toolbar->GetToolState(CMD_CLIPPING));
    EXPECT_FALSE(a->segment || b->segment || k->arc);
    // Another tool leaves the switch on, and shown.
    Command(CMD_CIRCLE);
    EXPECT_TRUE(canvas->defaultClipping);
    EXPECT_TRUE(frame->toolbar->GetToolState(CMD_CLIPPING));

    // The selected objects take the new value of the default and are not flipped one by one: the
    // default goes from on to off, so a and k, which were whole, stay whole. The second command
    // turns the default on and both become clipped, while b, not selected, stays as it is.
    Select(a, k);
    Command(CMD_CLIPPING);
    EXPECT_FALSE(canvas->defaultClipping);
    EXPECT_FALSE(frame->toolbar->GetToolState(CMD_CLIPPING));
    EXPECT_FALSE(a->segment || k->arc);
    Command(CMD_CLIPPING);
    EXPECT_TRUE(a->segment && k->arc);
    EXPECT_FALSE(b->segment);
    // A selected segment becomes a whole line again when the default turns off.
    b->segment = true;
    // Selecting b replaces the earlier selection; with a still in it, the command would make a
    // whole again too.
    Select(b);
    Command(CMD_CLIPPING);
    EXPECT_FALSE(b->segment);
    EXPECT_TRUE(a->segment);
    EXPECT_TRUE(b->selected);
    EXPECT_EQ(Steps(), steps);
}

TEST_F(ToolCommands, SelectFirstClippingJoinsTwoPointsElseClipsTheSelectedLines) {
    SetStyle(GMODE_TARN);
    int steps = Steps();
    // Two selected points take precedence over the selected line: they are joined by a new segment
    // and a stays whole. The new line is a segment although the default is off, so in this style
    // the command itself decides it.
    Select(A, C, a);
    Command(CMD_CLIPPING);
    ASSERT_EQ(Steps(), steps + 1);
    EXPECT_EQ(Last()->Type, CONST_JOIN);
    EXPECT_TRUE(Last()->LOutput->segment);
    EXPECT_EQ(Last()->PInput1, A);
    EXPECT_EQ(Last()->PInput2, C);
    EXPECT_FALSE(a->segment);
    EXPECT_FALSE(canvas->defaultClipping);

    Select(a, b);
    Command(CMD_CLIPPING);
    EXPECT_TRUE(a->segment && b->segment);
    EXPECT_EQ(Steps(), steps + 1);
    EXPECT_FALSE(canvas->defaultClipping);
}

TEST_F(ToolCommands, TextAndPictureCommandsArmPlacementInTarnStyle) {
    SetStyle(GMODE_TARN);
    canvas->toolMode = CMD_CIRCLE;
    struct Step {
        int command;
        bool text, picture;
    } steps[] = {
        {CMD_TEXT, true, false},
        {CMD_TEXT, false, false},
        {CMD_TEXT, true, false},
        {CMD_IMAGE, false, true},
        {CMD_IMAGE, false, false},
    };
    // The rows run on one window, each starting from the state the row before left. A command
    // flips its own placement and puts the other off: in the fourth row the picture is armed and
    // the text, armed by the third, goes off.
    for (const Step& s : steps) {
        Command(s.command);
        EXPECT_EQ(canvas->textPlacementArmed, s.text);
        EXPECT_EQ(canvas->imagePlacementArmed, s.picture);
        EXPECT_EQ(frame->toolbar->GetToolState(CMD_TEXT), s.text);
        EXPECT_EQ(frame->toolbar->GetToolState(CMD_IMAGE), s.picture);
    }
    EXPECT_EQ(canvas->toolMode, CMD_CIRCLE);

    // Text armed, then a picture: the next right release asks for a picture
    // and makes no point.
    Command(CMD_TEXT);
    Command(CMD_IMAGE);
    int made = Steps();
    wxPoint at(120, 90);
    canvas->RButtonDown(at);
    canvas->RButtonUp(at);
    ASSERT_EQ(prompts.p.calls.size(), 1u);
    EXPECT_EQ(prompts.p.calls[0].kind, "file");
    EXPECT_EQ(Steps(), made);
    // The picture is still armed after the release, so this command turns it off and the click
    // below starts from the unarmed state.
    Command(CMD_IMAGE);

    // A click on the check tool toggles it before the command: the same end.
    frame->toolbar->ClickTool(CMD_IMAGE);
    EXPECT_TRUE(canvas->imagePlacementArmed);
    EXPECT_TRUE(frame->toolbar->GetToolState(CMD_IMAGE));
    frame->toolbar->ClickTool(CMD_IMAGE);
    EXPECT_FALSE(canvas->imagePlacementArmed);
    EXPECT_FALSE(frame->toolbar->GetToolState(CMD_IMAGE));
}

TEST_F(ToolCommands, LumenTextAndPictureChooseTheirToolAndNeverArm) {
    Command(CMD_TEXT);
    EXPECT_EQ(canvas->toolMode, CMD_TEXT);
    EXPECT_TRUE(frame->toolbar->GetToolState(CMD_TEXT));
    Command(CMD_IMAGE);
    EXPECT_EQ(canvas->toolMode, CMD_IMAGE);
    EXPECT_TRUE(frame->toolbar->GetToolState(CMD_IMAGE));
    // Choosing the picture tool releases the text tool, as only one mode tool is pressed at a
    // time.
    EXPECT_FALSE(frame->toolbar->GetToolState(CMD_TEXT));
    EXPECT_FALSE(canvas->textPlacementArmed || canvas->imagePlacementArmed);
}

TEST_F(ToolCommands, StyleCommandsResetWhatTheStyleKeepsAndRebuildTheToolbar) {
    // All three commands turn the default clipping off, even when their style is already in force.
    // The Tarn and Panel commands also drop the placements, and only the Panel command clears the
    // panel's switches. So Panel to Tarn expects the placements gone and the panel kept.
    struct Case {
        int from, command;
        bool placementsKept, panelKept;
    } cases[] = {
        {GMODE_LUMEN, CMD_GMODE_LUMEN, true, true},  {GMODE_TARN, CMD_GMODE_LUMEN, true, true},
        {GMODE_LUMEN, CMD_GMODE_TARN, false, true},  {GMODE_TARN, CMD_GMODE_TARN, false, true},
        {GMODE_PANEL, CMD_GMODE_TARN, false, true},  {GMODE_LUMEN, CMD_GMODE_PANEL, false, false},
        {GMODE_PANEL, CMD_GMODE_PANEL, false, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.from << " -> " << c.command);
        SetStyle(c.from);
        canvas->toolMode = CMD_CIRCLE;
        Select(A, a);
        canvas->defaultClipping = true;
        canvas->textPlacementArmed = canvas->imagePlacementArmed = true;
        canvas->panel.additive = canvas->panel.create = canvas->panel.move = true;
        for (bool& p : canvas->panel.pending) p = true;

        Command(c.command);
        EXPECT_EQ(canvas->GMode, c.command);
        EXPECT_FALSE(canvas->defaultClipping);
        // Checking both the "and" and the "or" against one value shows that the two flags are
        // either both kept or both dropped.
        EXPECT_EQ(canvas->textPlacementArmed && canvas->imagePlacementArmed, c.placementsKept);
        EXPECT_EQ(canvas->textPlacementArmed || canvas->imagePlacementArmed, c.placementsKept);
        bool panel = canvas->panel.additive || canvas->panel.create || canvas->panel.move || canvas->panel.pending[0] ||
                     canvas->panel.pending[1] || canvas->panel.pending[2];
        EXPECT_EQ(panel, c.panelKept);
        EXPECT_EQ(canvas->toolMode, CMD_CIRCLE);
        EXPECT_TRUE(A->selected && a->selected);
        EXPECT_EQ(canvas->selPoints.count + canvas->selLines.count, 2);
        // The toolbar is the new style's: the mode tools are Lumen's alone.
        const bool lumen = c.command == CMD_GMODE_LUMEN;
        EXPECT_EQ(frame->toolbar->FindTool(CMD_MOVE) != nullptr, lumen);
        EXPECT_EQ(frame->toolbar->FindTool(CMD_MEET) != nullptr, !lumen);
        if (lumen) {
            EXPECT_TRUE(frame->toolbar->GetToolState(CMD_CIRCLE));
        }
        // Plain menu items: nothing shows which style is in force.
        EXPECT_FALSE(frame->GetMenuBar()->FindItem(ToolkitId(c.command))->IsCheckable());
    }
}

TEST_F(ToolCommands, LumenFindsTheToolChosenLastUnlessTarnsRightButtonMadeAPoint) {
    Command(CMD_CIRCLE);
    Command(CMD_GMODE_TARN);
    Select(A, C);
    // Builds from the selection without touching the mode, so the circle tool is still there to be
    // found when Lumen style returns.
    Command(CMD_LINE);
    EXPECT_EQ(Last()->Type, CONST_JOIN);
    Command(CMD_GMODE_LUMEN);
    EXPECT_EQ(canvas->toolMode, CMD_CIRCLE);
    EXPECT_TRUE(frame->toolbar->GetToolState(CMD_CIRCLE));

    // Tarn style's right button makes points with the point tool, which the
    // construction preview follows: Lumen style then finds that tool.
    Command(CMD_GMODE_TARN);
    int steps = Steps();
    wxPoint at(100, 100);
    canvas->RButtonDown(at);
    canvas->RButtonUp(at);
    EXPECT_EQ(Steps(), steps + 1);
    Command(CMD_GMODE_LUMEN);
    EXPECT_EQ(canvas->toolMode, CMD_POINT);
    EXPECT_TRUE(frame->toolbar->GetToolState(CMD_POINT));
    EXPECT_FALSE(frame->toolbar->GetToolState(CMD_CIRCLE));
}
