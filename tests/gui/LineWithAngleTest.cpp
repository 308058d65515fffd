/*
 * Checks how the tool that draws a line at an angle to another line gets its angle, and what it
 * then builds. The angle travels from the dialog into an AngleChoice, which SetToolAngle turns
 * into either a mark kept in toolAngle or a number kept in toolAngleDegrees; the build uses the
 * mark if there is one and the degrees if not. Modal dialogs run inside the command that opens
 * them, so a test queues its answer in prompts.p.dialogs before it calls the command. Results are
 * then read from the last step, the step count, the selection and the count of modal calls.
 */
#include <gtest/gtest.h>

#include <cmath>

#include <wx/button.h>
#include <wx/radiobut.h>
#include <wx/stattext.h>
#include <wx/textctrl.h>

#include "app/CommandIds.h"
#include "app/MyFrame.h"
#include "app/ToolRows.h"
#include "base/TextCodec.h"
#include "gui/BuilderTestSupport.h"
#include "interaction/AngleDialog.h"
#include "model/Messages.h"

using figures::R;

namespace {

// Points A (0, 0), B (4, 0), C (0, 4), D (1, 3) and the line a through A and B.
class LineWithAngle : public BuilderTest {
protected:
    // The evaluation comes last because the line's coefficients follow from the points, and the
    // tests measure directions from those coefficients.
    void SetUp() override {
        BuilderTest::SetUp();
        A = Pt(0, 0, "A");
        B = Pt(4, 0, "B");
        C = Pt(0, 4, "C");
        D = Pt(1, 3, "D");
        a = Join(A, B, "a");
        canvas->EvaluateConst(canvas->cnHead);
    }

    // Answers the next dialog: the mark form with three names, or the
    // degrees form with a text; OK unless cancel.
    void Answer(bool markForm, const char* first, const char* vertex, const char* third, const char* degrees,
                bool cancel = false) {
        // The lambda runs later, when the dialog opens, and copies the pointers but not the text
        // behind them. Pass string literals or other text that lives until then.
        prompts.p.dialogs.push_back([=](wxDialog& d) {
            // A cast to a reference throws if some other dialog opens, so the answer can't be
            // typed into the wrong one.
            auto& dialog = dynamic_cast<AngleDialog&>(d);
            (markForm ? dialog.markForm : dialog.degreeForm)->SetValue(true);
            // The names and the degrees are filled in whichever form is set, so the radio buttons
            // alone must decide which of them counts.
            dialog.names[0]->SetValue(first);
            dialog.names[1]->SetValue(vertex);
            dialog.names[2]->SetValue(third);
            dialog.degrees->SetValue(degrees);
            return cancel ? ID_ANGLE_CANCEL : ID_ANGLE_OK;
        });
    }
    // Counts from the start of the test, not since the last call, so a later expectation includes
    // the earlier dialogs.
    int Modals() const {
        int n = 0;
        for (const auto& c : prompts.p.calls) n += c.kind == "modal";
        return n;
    }
    // The angle of line l to the x axis, in degrees within [0, 180).
    static double Direction(GLine* l) {
        // The line a x + b y + c = 0 runs along (-b, a). Its sign is arbitrary, so opposite
        // directions are folded together: a = 0, b = 1 gives 180 and then 0, the same as b = -1. A
        // level line with a tiny rounding error can come out just under 180, so a plain comparison
        // with 0 is fragile.
        double d = std::atan2(l->a.re, -l->b.re) * 180 / M_PI;
        return d < 0 ? d + 180 : (d >= 180 ? d - 180 : d);
    }

    GPoint *A, *B, *C, *D;
    GLine* a;
};

}  // namespace

TEST_F(LineWithAngle, TheDialogOpensWithNeitherFormAndIsReadAsItWasLeft) {
    // The expectations inside the lambda count for nothing if no dialog opens; this flag shows
    // that it ran.
    bool seen = false;
    prompts.p.dialogs.push_back([&](wxDialog& d) -> int {
        seen = true;
        auto& dialog = dynamic_cast<AngleDialog&>(d);
        EXPECT_EQ(dialog.GetTitle(), ToWx(MenuEditSourceTitle));
        EXPECT_FALSE(dialog.markForm->GetValue());
        EXPECT_FALSE(dialog.degreeForm->GetValue());
        EXPECT_FALSE(dialog.neither->IsShown());
        // Known by their numbers, under valid toolkit ids.
        for (int number = ANGLE_MARK_FORM; number <= ANGLE_DEGREES; number++) {
            wxWindow* w = wxWindow::FindWindowByName(wxString::Format("%d", number), &dialog);
            EXPECT_NE(w, nullptr) << number;
            // EXPECT_NE lets the test go on after a failure, so the null case still has to be kept
            // from the call.
            if (w) {
                EXPECT_LE(w->GetId(), 32767) << number;
            }
        }
        dialog.names[0]->SetValue("A");
        dialog.degrees->SetValue("");
        return ID_ANGLE_OK;
    });
    // markForm starts as true so that finding it false afterwards shows the dialog's state was
    // written over it.
    AngleChoice choice;
    choice.markForm = true;
    ASSERT_TRUE(AskToolAngle(frame, &choice));
    EXPECT_TRUE(seen);
    EXPECT_FALSE(choice.markForm);
    EXPECT_EQ(choice.names[0], "A");
    // Neither form set reads as the degrees form; an empty text is 60.
    canvas->toolAngleDegrees = 10;
    EXPECT_TRUE(canvas->SetToolAngle(choice));
    EXPECT_EQ(canvas->toolAngleDegrees, 60);

    Answer(true, "A", "B", "C", "", true);
    EXPECT_FALSE(AskToolAngle(frame, &choice));
}

// Shown as a window, not run: the layout a child sees.
TEST_F(LineWithAngle, TheDialogsControlsStandWhereTheyBelong) {
    AngleDialog* dialog = new AngleDialog(frame);
    dialog->Show();
    // Lets the pending show and layout events run before positions and sizes are read.
    wxTheApp->Yield(true);
    EXPECT_EQ(dialog->GetPosition(), wxPoint(50, 50));
    EXPECT_EQ(dialog->GetSize(), wxSize(200, 200));
    const struct {
        wxWindow* control;
        wxPoint at;
        const char* label;
    } controls[] = {
        {dialog->markForm, {15, 40}, AngleRButton1},
        {dialog->names[0], {55, 63}, nullptr},
        {dialog->names[1], {95, 63}, nullptr},
        {dialog->names[2], {135, 63}, nullptr},
        {dialog->degreeForm, {15, 90}, AngleRButton2},
        {dialog->degrees, {15, 113}, nullptr},
        {dialog->ok, {15, 140}, AngleButtonOk},
        {dialog->cancel, {95, 140}, AngleButtonCancel},
    };
    for (const auto& c : controls) {
        EXPECT_EQ(c.control->GetPosition(), c.at) << c.at.x << "," << c.at.y;
        if (c.label) {
            EXPECT_EQ(c.control->GetLabel(), ToWx(c.label));
        }
    }
    EXPECT_EQ(dialog->ok->GetId(), ID_ANGLE_OK);
    EXPECT_EQ(dialog->cancel->GetId(), ID_ANGLE_CANCEL);
    // Children are listed in the order they were created, so the joined string checks the order of
    // the texts as well as their wording.
    wxString texts;
    for (wxWindow* w : dialog->GetChildren())
        if (auto* s = dynamic_cast<wxStaticText*>(w)) texts += s->GetLabel() + "|";
    EXPECT_EQ(texts, ToWx(AngleText1) + "|" + ToWx(AngleText2) + "|" + ToWx(AngleText3) + "|");
    // Destroy puts off deleting a top-level window until idle time, so the idle pass is what
    // really frees it before the test ends.
    dialog->Destroy();
    wxTheApp->ProcessIdle();
}

// A mark is the same with its outer points swapped, so C B A finds A B C. B A C has its vertex at
// A and is a different angle, so it alone adds a step.
TEST_F(LineWithAngle, TheMarkOfThreeNamedPointsIsFoundEitherWayRoundOrMade) {
    Select(A, B, C);
    canvas->ConstDefAngle();
    GAngle* existing = Last()->AngleOutput;
    int steps = Steps();
    const struct {
        const char *first, *vertex, *third;
        bool found;
    } cases[] = {{"A", "B", "C", true}, {"C", "B", "A", true}, {"B", "A", "C", false}};
    for (const auto& c : cases) {
        // Cleared on each round, or the second case could pass on the mark left by the first.
        canvas->toolAngle = nullptr;
        AngleChoice choice;
        choice.markForm = true;
        choice.names[0] = c.first;
        choice.names[1] = c.vertex;
        choice.names[2] = c.third;
        // A value the mark form has to leave alone.
        canvas->toolAngleDegrees = 33;
        ASSERT_TRUE(canvas->SetToolAngle(choice)) << c.first << c.vertex << c.third;
        EXPECT_EQ(canvas->toolAngle == existing, c.found) << c.first << c.vertex << c.third;
        EXPECT_EQ(canvas->ToolAngleMark(), canvas->toolAngle);
        EXPECT_EQ(canvas->toolAngleDegrees, 33);
    }
    ASSERT_EQ(Steps(), steps + 1);
    EXPECT_EQ(Last()->PInput2, A);
    EXPECT_EQ(Last()->AngleOutput->name, "ag2");
    EXPECT_EQ(canvas->selAngles.items[0], Last()->AngleOutput);

    // A name of nothing, of a line, or none at all changes nothing.
    GAngle* before = canvas->toolAngle;
    // The last name holds format directives, which would misbehave if the name were ever used as a
    // printf format.
    for (const char* name : {"Z", "a", "", "%s%s%n"}) {
        AngleChoice choice;
        choice.markForm = true;
        choice.names[0] = "A";
        choice.names[1] = name;
        choice.names[2] = "C";
        EXPECT_FALSE(canvas->SetToolAngle(choice)) << name;
        EXPECT_EQ(canvas->toolAngle, before);
        EXPECT_EQ(Steps(), steps + 1);
    }
}

// The extra point D shows that the command drops selected points but keeps the mark selected.
TEST_F(LineWithAngle, LumenWithAMarkSelectedTakesItWithoutADialog) {
    Select(A, B, C);
    canvas->ConstDefAngle();
    GAngle* mark = Last()->AngleOutput;
    canvas->Sethilighted(D);
    canvas->LineWithAngleCommand();
    EXPECT_EQ(canvas->toolMode, CMD_LINE_WITH_ANGLE);
    EXPECT_EQ(Modals(), 0);
    EXPECT_EQ(canvas->toolAngle, mark);
    EXPECT_EQ(canvas->selPoints.count, 0);
    EXPECT_FALSE(D->selected);
    EXPECT_EQ(canvas->selAngles.count, 1);
    EXPECT_TRUE(mark->selected);

    // Without one it asks; Cancel keeps what was there.
    canvas->ClearAllHilights();
    canvas->LineWithAngleCommand();
    EXPECT_EQ(Modals(), 1);
    EXPECT_EQ(canvas->toolAngle, mark);
    // Choosing degrees must also clear the mark, since a mark left in toolAngle would take
    // precedence.
    Answer(false, "", "", "", "30");
    canvas->LineWithAngleCommand();
    EXPECT_EQ(canvas->toolAngle, nullptr);
    EXPECT_EQ(canvas->toolAngleDegrees, 30);
}

TEST_F(LineWithAngle, TheCommandChoosesTheToolOnTheToolbarInLumenStyle) {
    Select(A, B, C);
    canvas->ConstDefAngle();
    wxCommandEvent command(wxEVT_MENU, ToolkitId(CMD_LINE_WITH_ANGLE));
    // Runs the handlers before it returns, so the tool state can be checked on the next line.
    frame->ProcessWindowEvent(command);
    EXPECT_EQ(canvas->toolMode, CMD_LINE_WITH_ANGLE);
    EXPECT_TRUE(frame->toolbar->GetToolState(CMD_LINE_WITH_ANGLE));
    EXPECT_EQ(Modals(), 0);
}

// The mark at B lies between (-4, 0) and (-4, 4), which is 45 degrees. Line a is level, so the new
// line may stand at 45 or 135; both are 45 away from 90, and the check accepts either.
TEST_F(LineWithAngle, TarnBuildsAtOnceFromASelectedMark) {
    Select(A, B, C);
    canvas->ConstDefAngle();
    GAngle* mark = Last()->AngleOutput;
    canvas->GMode = GMODE_TARN;
    Select(D, a);
    canvas->Sethilighted(mark);
    canvas->LineWithAngleCommand();
    EXPECT_EQ(Modals(), 0);
    GConst* s = Last();
    ASSERT_EQ(s->Type, CONST_LINE_WITH_ANGLE);
    EXPECT_EQ(s->PInput1, D);
    EXPECT_EQ(s->LInput1, a);
    EXPECT_EQ(s->AngleInput1, mark);
    GLine* l = s->LOutput;
    EXPECT_TRUE(canvas->incident_LP_local(l, D));
    EXPECT_TRUE(Recorded(l->icHead, D));
    // At 45 degrees to a, the angle at B.
    EXPECT_NEAR(std::fabs(Direction(l) - 90), 45, 1e-6);
    EXPECT_EQ(canvas->selLines.count, 1);
    EXPECT_EQ(canvas->selLines.items[0], l);
    EXPECT_EQ(canvas->toolMode, CMD_MOVE);
}

TEST_F(LineWithAngle, TarnAsksAndCancelBuildsWithTheEarlierSetting) {
    canvas->GMode = GMODE_TARN;
    canvas->toolAngleDegrees = 30;
    Select(D, a);
    canvas->ConstDefLineWithAngle();
    EXPECT_EQ(Modals(), 1);
    GConst* s = Last();
    ASSERT_EQ(s->Type, CONST_LINE_WITH_ANGLE_DEGREE);
    EXPECT_EQ(s->Param1, R(30));
    EXPECT_NEAR(Direction(s->LOutput), 30, 1e-6);

    // OK with a mark made from the dialog still builds on the point and line
    // chosen before it.
    Answer(true, "B", "A", "C", "");
    // Making the mark selects it, as the test of named points shows, so the point and line have to
    // be taken from the selection before the dialog's choice is applied.
    Select(D, a);
    canvas->ConstDefLineWithAngle();
    s = Last();
    ASSERT_EQ(s->Type, CONST_LINE_WITH_ANGLE);
    EXPECT_EQ(s->PInput1, D);
    EXPECT_EQ(s->LInput1, a);
    EXPECT_EQ(s->AngleInput1->name, "ag1");

    // A failed name ends it.
    int steps = Steps();
    Answer(true, "B", "A", "nobody", "");
    Select(D, a);
    canvas->ConstDefLineWithAngle();
    EXPECT_EQ(Steps(), steps);
}

// Zero degrees to a, through A which lies on a, gives a itself. The step count and the end of the
// line list show that no second line stays behind.
TEST_F(LineWithAngle, ALineEqualToAnExistingOneMergesSilently) {
    canvas->GMode = GMODE_TARN;
    canvas->toolAngleDegrees = 0;
    Select(A, a);
    int steps = Steps();
    canvas->ConstDefLineWithAngle();
    EXPECT_EQ(Steps(), steps);
    EXPECT_EQ(a->next, nullptr);
    EXPECT_EQ(SelectedCount(), 0);
    EXPECT_TRUE(prompts.p.Messages().empty());
}

TEST_F(LineWithAngle, AMarkThatIsGoneIsNeverUsed) {
    canvas->GMode = GMODE_TARN;
    Select(A, B, C);
    canvas->ConstDefAngle();
    // Kept now because Last() moves on as steps are added, and the deletion below needs this very
    // step.
    GConst* markStep = Last();
    GAngle* mark = markStep->AngleOutput;

    // On another sheet the mark is not the tool's to use.
    canvas->toolAngle = mark;
    ASSERT_TRUE(canvas->OpenSheetAfterCurrent());
    EXPECT_EQ(canvas->ToolAngleMark(), nullptr);
    // Going back makes the mark usable again, so changing sheets hides it from ToolAngleMark
    // without clearing toolAngle.
    canvas->PrevSheet();
    EXPECT_EQ(canvas->ToolAngleMark(), mark);

    // Erased, it is forgotten: the tool goes back to its degrees.
    canvas->DeleteConst(markStep);
    EXPECT_EQ(canvas->toolAngle, nullptr);
    canvas->toolAngleDegrees = 45;
    Select(D, a);
    // Cancel leaves the setting alone, so the line is built with the 45 set above and not with the
    // deleted mark.
    prompts.p.dialogs.push_back([](wxDialog&) { return ID_ANGLE_CANCEL; });
    canvas->ConstDefLineWithAngle();
    ASSERT_EQ(Last()->Type, CONST_LINE_WITH_ANGLE_DEGREE);
    EXPECT_EQ(Last()->Param1, R(45));
}
