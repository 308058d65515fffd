/*
 * Drives the dialog that lists a document's animation effects and checks what its answer does to
 * the document. A test usually reads a script into the canvas, queues an answer, and opens the
 * dialog, which runs the answer in place of the user; the id the answer returns decides whether
 * the edited rows are saved. Inside an answer the focused row is shared state: choices and buttons
 * act on it, so focus has to be set before them. Afterwards the step list, the document text or
 * the running show tells what was kept.
 */
#include <gtest/gtest.h>

#include <wx/button.h>
#include <wx/listctrl.h>
#include <wx/radiobut.h>

#include <algorithm>
#include <functional>
#include <string>
#include <vector>

#include "base/TextCodec.h"
#include "commands/AnimationDialog.h"
#include "gui/ScriptTestSupport.h"
#include "model/Messages.h"
#include "support/CanvasFixture.h"
#include "support/DialogInput.h"
#include "support/LogReader.h"
#include "support/RealInput.h"

using namespace scripttest;
using AnimationDialogTest = CanvasFixture;

namespace {

// Focuses a row as a click on its item does: through the list control.
void Focus(AnimationDialog& d, int row) {
    // State and mask name the same two bits, so both are switched on together; a bit missing from
    // the mask would be left as it was.
    d.list->SetItemState(row, wxLIST_STATE_FOCUSED | wxLIST_STATE_SELECTED,
                         wxLIST_STATE_FOCUSED | wxLIST_STATE_SELECTED);
}

// d.radio is indexed by control id, so the ID_ constants and the bare numbers in Chosen mean the
// same buttons.
void Choose(AnimationDialog& d, int id) { dialoginput::Choose(d.radio[id]); }

// The radio button chosen in each group, as ids: appear or disappear, at
// once or on a click, the direction, the emphasis.
std::vector<int> Chosen(AnimationDialog& d) {
    // Each group adds the ids of its chosen buttons in group order. Comparing with exactly four
    // ids therefore also proves one choice per group: a group with none gives a shorter list, one
    // with two a longer list. For example {2, 3, 7, 10} is disappear, on a click, left, with
    // emphasis.
    std::vector<int> out;
    for (std::vector<int> group : {std::vector<int>{1, 2}, {4, 3}, {5, 6, 7, 8, 9}, {11, 10}})
        for (int id : group)
            if (d.radio[id]->GetValue()) out.push_back(id);
    return out;
}

using Settings = std::vector<int>;  // target's step name is checked apart
// The order is click, direction, effect, inout. A row read as immediately, bottom, out, withEffect
// gives {0, 4, 1, 1}.
Settings SettingsOf(const AnimationDialog::Row& r) { return {r.click, r.direction, r.effect, r.inout}; }

// Reads the texts from the control and not from d.rows, so a list that has fallen out of step with
// the rows shows up.
std::vector<std::string> Items(AnimationDialog& d) {
    std::vector<std::string> out;
    for (int i = 0; i < d.list->GetItemCount(); i++) out.push_back(FromWx(d.list->GetItemText(i)));
    return out;
}

// Runs the command with the dialog answered by answer.
void OpenDialog(TestPrompter& p, MyCanvas* c, std::function<int(AnimationDialog&)> answer) {
    // The answer has to be queued before the command, which runs it while the dialog is open. The
    // cast is to a reference, so another kind of dialog throws std::bad_cast instead of being
    // answered wrongly.
    p.dialogs.push_back([answer](wxDialog& d) { return answer(dynamic_cast<AnimationDialog&>(d)); });
    c->AnimationProperty();
}

// Collects effect steps in document order. The range test relies on the effect constants lying
// together between CONST_EFFECT_POINT and CONST_EFFECT_ANGLE.
std::vector<int> EffectTypes(MyCanvas* c) {
    std::vector<int> out;
    for (GConst* s = c->cnHead; s; s = s->next)
        if (s->Type >= CONST_EFFECT_POINT && s->Type <= CONST_EFFECT_ANGLE) out.push_back(s->Type);
    return out;
}

// Two free points and no effects: rows can then come only from points a test selects.
const char* const kTwoPoints = "point A=Pt(0,0);point B=Pt(1,0);";

}  // namespace

TEST_F(AnimationDialogTest, TitleLabelsAndPlaces) {
    OpenDialog(prompts.p, canvas, [](AnimationDialog& d) {
        EXPECT_EQ(FromWx(d.GetTitle()), AnimationPropertyTitle);
        EXPECT_EQ(d.list->GetPosition(), wxPoint(10, 30));
        EXPECT_EQ(d.list->GetSize(), wxSize(350, 150));
        EXPECT_TRUE(d.list->HasFlag(wxLC_LIST) && d.list->HasFlag(wxLC_SINGLE_SEL));
        // w 0: a radio button as wide as its label needs, at its place or
        // pushed on by a wider one before it in its row; w 65: a button 65
        // wide or as its label needs, pushed on alike.
        struct Place {
            // label is an index into AnimDlogLabels. It equals the id except for the last two
            // buttons, whose ids are wxWidgets' own.
            int id, label, x, y, w;
        } places[] = {{1, 1, 10, 190, 0},      {2, 2, 120, 190, 0},     {4, 4, 10, 220, 0},
                      {3, 3, 120, 220, 0},     {5, 5, 10, 250, 0},      {6, 6, 70, 250, 0},
                      {7, 7, 130, 250, 0},     {8, 8, 190, 250, 0},     {9, 9, 250, 250, 0},
                      {11, 11, 10, 280, 0},    {10, 10, 120, 280, 0},   {12, 12, 10, 310, 65},
                      {13, 13, 80, 310, 65},   {14, 14, 150, 310, 65},  {wxID_OK, 15, 220, 310, 65},
                      {wxID_CANCEL, 16, 290, 310, 65}};
        // The control checked last. It tells whether the next one shares its row, so places must
        // list each row from left to right.
        const wxWindow* before = nullptr;
        for (const Place& p : places) {
            wxWindow* w = d.FindWindow(p.id);
            // Fatal gtest assertions need a function returning void, and this lambda returns the
            // dialog's result; a missing control is therefore reported and skipped by hand.
            if (!w) {
                ADD_FAILURE() << "no control " << p.id;
                continue;
            }
            EXPECT_EQ(FromWx(w->GetLabel()), AnimDlogLabels[p.label]) << p.id;
            EXPECT_EQ(w->GetPosition().y, p.y) << p.id;
            EXPECT_EQ(w->GetSize().y, 25) << p.id;
            // The wider of the two widths wins: with w 65, a label needing 80 gives 80 and one
            // needing 50 gives 65. With w 0 the label alone decides.
            EXPECT_EQ(w->GetSize().x, std::max(p.w, w->GetBestSize().x)) << p.id;
            EXPECT_LE(w->GetRect().GetRight(), d.GetClientSize().x - 10) << p.id;
            // GetRight is the last pixel inside the control. A button at 10 and 65 wide ends at
            // 74, so the next must start at 79 or later, which its planned 80 meets. Only the
            // first control of a row must stand exactly at its planned x.
            if (before && before->GetPosition().y == p.y)
                EXPECT_GE(w->GetPosition().x, before->GetRect().GetRight() + 5) << p.id;
            else
                EXPECT_EQ(w->GetPosition().x, p.x) << p.id;
            before = w;
        }
        // With no row to show, the choices stand at the defaults: appear, at once, the first
        // direction, no emphasis.
        EXPECT_EQ(Chosen(d), (std::vector<int>{1, 4, 5, 11}));
        EXPECT_EQ(d.list->GetItemCount(), 0);
        return wxID_CANCEL;
    });
    EXPECT_EQ(prompts.p.calls.size(), 1u);
}

// The dialog opens on a row, focused and highlighted, whose settings the
// choices show; with no row there is nothing to choose.
TEST_F(AnimationDialogTest, ItOpensOnTheFirstNewRowOrTheFirst) {
    // In the last case the two effects take rows 0 and 1 and the selected points rows 2 and 3, so
    // focus starts at 2 with the default choices. With effects alone it starts at row 0, which
    // shows B's settings. With no rows, focused is -1.
    struct Case {
        const char* what;
        std::string doc;
        std::vector<const char*> selected;
        int focused;
        std::vector<int> chosen;
    } cases[] = {
        {"nothing", kTwoPoints, {}, -1, {1, 4, 5, 11}},
        {"effects only",
         std::string(kTwoPoints) + "void EffectPoint(B,withClick,left,out,withEffect);void EffectPoint(A);",
         {},
         0,
         {2, 3, 7, 10}},
        {"effects and selected points",
         std::string(kTwoPoints) + "void EffectPoint(B,withClick,left,out,withEffect);void EffectPoint(A);",
         {"B", "A"},
         2,
         {1, 4, 5, 11}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        ASSERT_EQ(Read(canvas, c.doc), 1);
        for (const char* name : c.selected) PointNamed(canvas, name)->selected = true;
        OpenDialog(prompts.p, canvas, [&](AnimationDialog& d) {
            EXPECT_EQ(d.focused, c.focused);
            for (int i = 0; i < d.list->GetItemCount(); i++)
                EXPECT_EQ(d.list->GetItemState(i, wxLIST_STATE_FOCUSED | wxLIST_STATE_SELECTED),
                          i == c.focused ? wxLIST_STATE_FOCUSED | wxLIST_STATE_SELECTED : 0)
                    << i;
            EXPECT_EQ(Chosen(d), c.chosen);
            // Runs through consecutive ids, so it covers the radio buttons and the row buttons
            // together. The Ok and Cancel buttons have ids outside this range and are not checked
            // here.
            for (int id = AnimationDialog::ID_IN; id <= AnimationDialog::ID_DOWN; id++)
                EXPECT_EQ(d.FindWindow(id)->IsEnabled(), c.focused >= 0) << id;
            return wxID_CANCEL;
        });
    }
}

// The child's way: E selected, the dialog opened, 右 and 強調する clicked
// with the real mouse, then 決定; the show then slides E in from the right
// and pulses it.
TEST_F(AnimationDialogTest, ChoicesMadeRightAfterOpeningAreSavedAndPlayed) {
    ASSERT_EQ(Read(canvas, "point E=Pt(0,0);"), 1);
    GPoint* e = PointNamed(canvas, "E");
    canvas->Sethilighted(e);
    prompts.p.dialogs.push_back([](wxDialog& dialog) {
        auto& d = dynamic_cast<AnimationDialog&>(dialog);
        // An EXPECT, since the lambda returns a value and a fatal assertion would not compile
        // here.
        EXPECT_TRUE(ShowForInput(&d));
        auto click = [&](wxWindow* w) {
            EXPECT_TRUE(ClickOn(w, wxPoint(w->GetClientSize().x / 2, w->GetClientSize().y / 2)));
        };
        click(d.radio[AnimationDialog::ID_RIGHT]);
        click(d.radio[AnimationDialog::ID_EFFECT_ON]);
        EXPECT_EQ(Chosen(d), (std::vector<int>{1, 4, 6, 10}));
        // Shown without a modal run, the dialog only hides at its button.
        int pressed = wxID_NONE;
        // This handler runs before the dialog's own. Without Skip the event would end here, the
        // dialog would not hide, and the wait below would fail.
        d.Bind(wxEVT_BUTTON, [&pressed](wxCommandEvent& ev) {
            pressed = ev.GetId();
            ev.Skip();
        });
        click(d.FindWindow(wxID_OK));
        EXPECT_TRUE(PumpUntil("the dialog to close", [&] { return !d.IsShown(); }));
        // If the click never arrives this is still wxID_NONE, so the failed press is not passed on
        // as Ok.
        return pressed;
    });
    Command(CMD_SLIDESHOW_PROPERTY);
    EXPECT_NE(Document(canvas).find("void EffectPoint(E,immediately,right,in,withEffect);"), std::string::npos);

    Command(CMD_SLIDESHOW_START);
    ASSERT_TRUE(canvas->slideShowRunning);
    std::vector<int> offsets;
    double pulse = 1.0;
    // The state is sampled before each step, so the first offset is the one set by starting the
    // show. The limit of 40 keeps an effect that never ends from hanging the test.
    for (int i = 0; i < 40 && canvas->curEffect; i++) {
        offsets.push_back(e->slideX);
        pulse = std::max(pulse, e->emphScale);
        canvas->Animnext();
    }
    ASSERT_GE(offsets.size(), 2u);
    EXPECT_GT(offsets.front(), 0) << "it starts right of its place";
    // Sorted when read backwards means never growing when read forwards: offsets 30, 20, 20, 0
    // pass, while 30, 10, 20 fail.
    EXPECT_TRUE(std::is_sorted(offsets.rbegin(), offsets.rend()));
    EXPECT_EQ(e->slideX, 0);
    EXPECT_GT(pulse, 1.5);
}

// Points without effects enter as new rows with default settings. Ok must turn both into steps,
// even the one that was never focused.
TEST_F(AnimationDialogTest, SelectedPointsBecomeRowsAndOkAppendsTheirEffects) {
    ASSERT_EQ(Read(canvas, kTwoPoints), 1);
    StepNamed(canvas, "A")->POutput->selected = true;
    StepNamed(canvas, "B")->POutput->selected = true;
    // The day's log already holds earlier entries, so only the text added after this length is
    // compared.
    const size_t logBefore = ReadTodaysLog().size();
    OpenDialog(prompts.p, canvas, [](AnimationDialog& d) {
        EXPECT_EQ(Items(d), (std::vector<std::string>{"point A=Pt(0.000,0.000);", "point B=Pt(1.000,0.000);"}));
        Focus(d, 1);
        EXPECT_EQ(d.focused, 1);
        EXPECT_EQ(Chosen(d), (std::vector<int>{1, 4, 5, 11}));
        return wxID_OK;
    });
    EXPECT_EQ(EffectTypes(canvas), (std::vector<int>{CONST_EFFECT_POINT, CONST_EFFECT_POINT}));
    const std::string effectLog = "NewConst: CONST_EFFECT_POINT\n  click=0,direction=0,effect=0,inout=0\n";
    EXPECT_EQ(ReadTodaysLog().substr(logBefore), effectLog + effectLog);
    const std::string doc = Document(canvas);
    const std::string tail = "void EffectPoint(A,immediately,fade,in,noEffect);\r\n"
                             "void EffectPoint(B,immediately,fade,in,noEffect);\r\n";
    // Must stop the test if the document is too short: the unsigned subtraction below would wrap
    // to a huge position and substr would throw.
    ASSERT_GE(doc.size(), tail.size());
    EXPECT_EQ(doc.substr(doc.size() - tail.size()), tail);

    // The points stay selected: two rows for the effects, two new ones.
    OpenDialog(prompts.p, canvas, [](AnimationDialog& d) {
        EXPECT_EQ(d.rows.size(), 4u);
        EXPECT_EQ(d.rows[0].target, d.rows[2].target);
        return wxID_CANCEL;
    });
}

// Follows the focused index through edits. It is a position and not a particular row: after a move
// or a deletion it stays put, and the row now at that place is the one shown and edited.
TEST_F(AnimationDialogTest, RowsAreEditedMovedAndDeletedThroughTheFocusedIndex) {
    ASSERT_EQ(Read(canvas, "point A=Pt(0,0);point B=Pt(1,0);point C=Pt(2,0);"
                           "void EffectPoint(A,withClick,right,in,noEffect);"
                           "void EffectPoint(B,immediately,top,out,withEffect);"
                           "void EffectPoint(C,immediately,fade,in,noEffect);"),
              1);
    // The steps are looked up first, so that row order can be checked by comparing target
    // pointers.
    GConst* a = StepNamed(canvas, "A");
    GConst* b = StepNamed(canvas, "B");
    GConst* c = StepNamed(canvas, "C");
    OpenDialog(prompts.p, canvas, [&](AnimationDialog& d) {
        Focus(d, 1);
        EXPECT_EQ(Chosen(d), (std::vector<int>{2, 4, 8, 10}));
        Focus(d, 0);
        EXPECT_EQ(Chosen(d), (std::vector<int>{1, 3, 6, 11}));
        // Up twice on the second row swaps the same two rows back.
        Focus(d, 1);
        // Rows 0 and 1 change places while the index stays 1. It now stands for A's row, which is
        // why a second Up undoes the first.
        dialoginput::Press(&d, AnimationDialog::ID_UP);
        EXPECT_EQ(d.rows[0].target, b);
        EXPECT_EQ(d.focused, 1);
        // The choices show the row highlighted at that place now, A's.
        EXPECT_EQ(Chosen(d), (std::vector<int>{1, 3, 6, 11}));
        dialoginput::Press(&d, AnimationDialog::ID_UP);
        EXPECT_EQ((std::vector<GConst*>{d.rows[0].target, d.rows[1].target}), (std::vector<GConst*>{a, b}));
        // Down on the last row and Up on the first do nothing.
        Focus(d, 2);
        dialoginput::Press(&d, AnimationDialog::ID_DOWN);
        Focus(d, 0);
        dialoginput::Press(&d, AnimationDialog::ID_UP);
        EXPECT_EQ((std::vector<GConst*>{d.rows[0].target, d.rows[1].target, d.rows[2].target}),
                  (std::vector<GConst*>{a, b, c}));
        // Delete, then a choice edits the row that moved up.
        dialoginput::Press(&d, AnimationDialog::ID_DELETE);
        // The rows are now B and C, with the index still 0.
        EXPECT_EQ(Items(d).size(), 2u);
        EXPECT_EQ(d.rows[0].target, b);
        EXPECT_EQ(Chosen(d), (std::vector<int>{2, 4, 8, 10}));
        Choose(d, AnimationDialog::ID_BOTTOM);
        // Only the direction has changed; B keeps immediately, out and withEffect from the script.
        EXPECT_EQ(SettingsOf(d.rows[0]), (Settings{0, 4, 1, 1}));
        // After deleting the last row, choices and buttons change nothing.
        Focus(d, 1);
        // Removes C from the end, leaving index 1 with no row behind it.
        dialoginput::Press(&d, AnimationDialog::ID_DELETE);
        EXPECT_EQ(d.rows.size(), 1u);
        EXPECT_FALSE(d.radio[AnimationDialog::ID_IN]->IsEnabled());
        // One choice from each group. Each would alter B's row if it got through, so the unchanged
        // settings below show that the missing row is respected.
        for (int id : {AnimationDialog::ID_IN, AnimationDialog::ID_CLICK, AnimationDialog::ID_LEFT,
                       AnimationDialog::ID_EFFECT_OFF})
            Choose(d, id);
        dialoginput::Press(&d, AnimationDialog::ID_DELETE);
        dialoginput::Press(&d, AnimationDialog::ID_UP);
        EXPECT_EQ(SettingsOf(d.rows[0]), (Settings{0, 4, 1, 1}));
        // Focusing an existing row makes the choices count again. The direction, 4, is left alone
        // and the other three fields change.
        Focus(d, 0);
        Choose(d, AnimationDialog::ID_IN);
        Choose(d, AnimationDialog::ID_CLICK);
        Choose(d, AnimationDialog::ID_EFFECT_OFF);
        EXPECT_EQ(SettingsOf(d.rows[0]), (Settings{1, 4, 0, 0}));
        return wxID_OK;
    });
    ASSERT_EQ(EffectTypes(canvas).size(), 1u);
    EXPECT_NE(Document(canvas).find("void EffectPoint(B,withClick,bottom,in,noEffect);"), std::string::npos);
}

TEST_F(AnimationDialogTest, CancelKeepsAndOkWithoutRowsRemovesEveryEffect) {
    ASSERT_EQ(Read(canvas, "point A=Pt(0,0);curve x1=Graph(sin(x),-2,2);"
                           "void EffectPoint(A,withClick,right,in,noEffect);"
                           "void EffectCurve(x1,immediately,fade,in,noEffect);"),
              1);
    const std::string before = Document(canvas);
    OpenDialog(prompts.p, canvas, [](AnimationDialog& d) {
        EXPECT_EQ(d.rows.size(), 2u);
        // Both an edit and a deletion, so that Cancel has two kinds of change to drop.
        Focus(d, 0);
        Choose(d, AnimationDialog::ID_LEFT);
        dialoginput::Press(&d, AnimationDialog::ID_DELETE);
        return wxID_CANCEL;
    });
    EXPECT_EQ(Document(canvas), before);
    OpenDialog(prompts.p, canvas, [](AnimationDialog& d) {
        Focus(d, 0);
        // Needs no new focus in between: once row 0 is gone the second effect moves up to index 0.
        dialoginput::Press(&d, AnimationDialog::ID_DELETE);
        dialoginput::Press(&d, AnimationDialog::ID_DELETE);
        EXPECT_EQ(d.list->GetItemCount(), 0);
        return wxID_OK;
    });
    EXPECT_TRUE(EffectTypes(canvas).empty());
    // The point and the curve remain; Ok with an empty list removes effect steps and nothing else.
    EXPECT_EQ(CountSteps(canvas->cnHead), 2);
    // cnTail holds the address of the link where the next step is hung. After the effects are gone
    // it must be the second step's next; left inside a removed step, it would lose whatever is
    // appended later.
    EXPECT_EQ(*canvas->cnTail, nullptr);
    EXPECT_EQ(canvas->cnTail, &canvas->cnHead->next->next);
}

// A hundred and fifty rows of two alternating kinds. Row 149 is odd, so it must show withClick,
// left, out and withEffect. Since nothing is edited, Ok has to give back the same document text.
TEST_F(AnimationDialogTest, EveryEffectOfALargeSheetIsShownAndKept) {
    std::string script = "point A=Pt(0,0);";
    for (int i = 0; i < 150; i++) script += i % 2 ? "void EffectPoint(A,withClick,left,out,withEffect);"
                                                  : "void EffectPoint(A,immediately,top,in,noEffect);";
    ASSERT_EQ(Read(canvas, script), 1);
    const std::string before = Document(canvas);
    OpenDialog(prompts.p, canvas, [](AnimationDialog& d) {
        EXPECT_EQ(d.list->GetItemCount(), 150);
        Focus(d, 149);
        EXPECT_EQ(Chosen(d), (std::vector<int>{2, 3, 7, 10}));
        return wxID_OK;
    });
    EXPECT_EQ(EffectTypes(canvas).size(), 150u);
    EXPECT_EQ(Document(canvas), before);
}

TEST_F(AnimationDialogTest, OkStopsARunningShowFirst) {
    ASSERT_EQ(Read(canvas, "point A=Pt(0,0);void EffectPoint(A,immediately,right,in,noEffect);"), 1);
    GPoint* a = StepNamed(canvas, "A")->POutput;
    canvas->ToggleSlideShow();
    canvas->Animnext();
    // Makes sure the point really is away from its place; otherwise the zero offset checked at the
    // end would prove nothing.
    ASSERT_GT(a->slideX, 0);
    OpenDialog(prompts.p, canvas, [](AnimationDialog&) { return wxID_OK; });
    EXPECT_FALSE(canvas->slideShowRunning);
    // The show must let go of its current effect, and the point must return to its place, although
    // the effect itself stays in the document.
    EXPECT_EQ(canvas->curEffect, nullptr);
    EXPECT_EQ(a->slideX, 0);
    ASSERT_EQ(EffectTypes(canvas).size(), 1u);
}
