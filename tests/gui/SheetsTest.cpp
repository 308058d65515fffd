/*
 * Drives the canvas's sheets directly: inserting, copying, deleting and stepping between them,
 * with scripts as the starting figures. The sheet shown is held twice, in the canvas's own list
 * heads and styles and in its record in sheets, and several tests look at both. Points, lines and
 * steps of all the sheets share fixed pools, so the slots in use before and after show whether a
 * deletion gave everything back. The last tests compare curve samples with those of the same
 * document written out and read again under the current view.
 */
#include <gtest/gtest.h>

#include <functional>
#include <vector>

#include "base/Commands.h"
#include "gui/ScriptTestSupport.h"
#include "model/GCalculation.h"
#include "support/CanvasFixture.h"

using namespace scripttest;
using Sheets = CanvasFixture;

namespace {
// Three sheets with a point A each, at (i, i), and styles of their own.
const char* const kThreeSheets =
    "//Sheet 0;point A=Pt(0,0);point B=Pt(1,0);line a=Join(A,B);"
    "//Sheet 1;void SetPtMode(5,6,7,8,9);point A=Pt(1,1);"
    "//Sheet 2;void SetBgMode(4);point A=Pt(2,2);";

// Tells the sheets of kThreeSheets apart by the x of their A: 0, 1 or 2. -1 stands for a sheet
// without an A, as none of the three has that x.
double shownA(MyCanvas* c) {
    GPoint* a = PointNamed(c, "A");
    return a ? a->xz().re : -1;
}

// Every curve of the sheet shown, its samples in order.
std::vector<std::vector<double>> shownSamples(MyCanvas* c) {
    // Each curve adds two vectors, xs and then ys, so three curves give six.
    std::vector<std::vector<double>> out;
    for (GParaCurve* k = c->pcHead; k; k = k->next) {
        out.emplace_back(k->xs, k->xs + k->count);
        out.emplace_back(k->ys, k->ys + k->count);
    }
    return out;
}

// Taking the array by reference lets N be deduced and the whole pool be walked, so slots held by
// sheets not shown count too.
template <class T, size_t N>
int inUse(T (&pool)[N]) {
    int n = 0;
    for (T& o : pool) n += o.inuse;
    return n;
}

// Steps spell their flag InUse, so inUse cannot count them.
int stepsInUse(MyCanvas* c) {
    int n = 0;
    for (GConst& s : c->consts) n += s.InUse;
    return n;
}
}  // namespace

TEST_F(Sheets, InsertingAfterTheCurrentSheetMovesTheLaterOnesWithTheirStyles) {
    ASSERT_EQ(Read(canvas, kThreeSheets), 1);
    ASSERT_TRUE(canvas->NextSheet());
    // Sheet 1 is shown, so the new one becomes 2 and the old sheet 2, with background 4, moves to
    // 3.
    canvas->InsertNewSheet();
    EXPECT_EQ(canvas->sheetCount, 4);
    EXPECT_EQ(canvas->curSheet, 2);
    EXPECT_EQ(canvas->cnHead, nullptr);
    EXPECT_EQ(canvas->ptHead, nullptr);
    EXPECT_EQ(canvas->ptStyle[0], 0);  // the theme's
    EXPECT_EQ(canvas->sheets[2].ptStyle[0], 0);
    EXPECT_EQ(canvas->sheets[3].bgIndex, 4);
    EXPECT_EQ(canvas->sheets[3].number, 3);
    ASSERT_TRUE(canvas->NextSheet());
    EXPECT_EQ(shownA(canvas), 2);
    EXPECT_EQ(canvas->bgIndex, 4);
    EXPECT_EQ(canvas->drawnStyles.background, 4);
    canvas->PrevSheet();
    canvas->PrevSheet();
    EXPECT_EQ(shownA(canvas), 1);
    EXPECT_EQ(canvas->ptStyle[0], 5);
    // Styles drawn with must follow the sheet too: 9 is the fifth value of sheet 1's SetPtMode,
    // hence index 4.
    EXPECT_EQ(canvas->drawnStyles.point[4], 9);

    // On the last sheet nothing moves.
    while (canvas->NextSheet()) {
    }
    // The loop above ended on index 3, the last of four, so the new sheet gets index 4.
    canvas->InsertNewSheet();
    EXPECT_EQ(canvas->sheetCount, 5);
    EXPECT_EQ(canvas->curSheet, 4);
    EXPECT_FALSE(canvas->NextSheet());
    EXPECT_EQ(canvas->curSheet, 4);
}

TEST_F(Sheets, NextAndPreviousStopAtTheEnds) {
    ASSERT_EQ(Read(canvas, kThreeSheets), 1);
    canvas->PrevSheet();
    EXPECT_EQ(canvas->curSheet, 0);
    EXPECT_EQ(shownA(canvas), 0);
    EXPECT_TRUE(canvas->NextSheet());
    EXPECT_TRUE(canvas->NextSheet());
    EXPECT_FALSE(canvas->NextSheet());
    EXPECT_EQ(canvas->curSheet, 2);
    EXPECT_EQ(shownA(canvas), 2);
}

TEST_F(Sheets, NamesContinueFromTheSheetShown) {
    ASSERT_EQ(Read(canvas, kThreeSheets), 1);
    // Sheet 0 uses A and B, so C is next; sheet 1 has only A, so there it is B.
    EXPECT_EQ(canvas->nextName[MyCanvas::NAME_POINT], "C");
    ASSERT_TRUE(canvas->NextSheet());
    EXPECT_EQ(canvas->nextName[MyCanvas::NAME_POINT], "B");
}

TEST_F(Sheets, ACopyOfTheFigureLeavesTheTextsOut) {
    ASSERT_EQ(Read(canvas, "void SetPtMode(5,6,7,8,9);point A=Pt(0,0);point B=Pt(1,0,color2);line a=Join(A,B);"), 1);
    GText* t = canvas->NewText("hello");
    t->name = "TA";
    // The text is built by hand with a step of its own, which makes four steps on the sheet: A, B,
    // a and TA.
    GConst* ts = canvas->NewConst(CONST_TEXT);
    ts->TextOutput = t;
    canvas->AssignText(t);
    GLine* original = StepNamed(canvas, "a")->LOutput;

    canvas->InsertCopyFigure(false);
    EXPECT_TRUE(prompts.p.calls.empty());
    EXPECT_EQ(canvas->sheetCount, 2);
    EXPECT_EQ(canvas->curSheet, 1);
    EXPECT_EQ(CountSteps(canvas->cnHead), 3);
    GConst* a = StepNamed(canvas, "a");
    ASSERT_NE(a, nullptr);
    // The copy must own a new line: a shared one would be changed or freed from either sheet.
    EXPECT_NE(a->LOutput, original);
    EXPECT_EQ(StepNamed(canvas, "TA"), nullptr);
    EXPECT_EQ(canvas->txHead, nullptr);
    EXPECT_EQ(PointNamed(canvas, "B")->style, 1);
    // The copy looks like the sheet it copies.
    EXPECT_EQ(canvas->ptStyle[0], 5);
    EXPECT_EQ(canvas->sheets[1].ptStyle[0], 5);
    canvas->PrevSheet();
    // The sheet copied keeps its text step and its own line.
    EXPECT_EQ(CountSteps(canvas->cnHead), 4);
    EXPECT_EQ(StepNamed(canvas, "a")->LOutput, original);

    // A copy of an empty sheet is empty.
    canvas->InsertNewSheet();
    // The empty sheet just inserted is the one shown and copied, so the count goes from 2 through
    // 3 to 4.
    canvas->InsertCopyFigure(true);
    EXPECT_EQ(canvas->sheetCount, 4);
    EXPECT_EQ(canvas->cnHead, nullptr);
    EXPECT_TRUE(prompts.p.calls.empty());
}

TEST_F(Sheets, DeletingTheLastOrTheFirstOfThree) {
    ASSERT_EQ(Read(canvas, kThreeSheets), 1);
    while (canvas->NextSheet()) {
    }
    // With no later sheet to take its place, the one before is shown.
    canvas->DeleteSheet();
    EXPECT_EQ(canvas->sheetCount, 2);
    EXPECT_EQ(canvas->curSheet, 1);
    EXPECT_EQ(shownA(canvas), 1);
    EXPECT_EQ(canvas->ptStyle[0], 5);

    ASSERT_EQ(Read(canvas, kThreeSheets), 1);
    // Here a later sheet exists: it moves down into record 0 and is shown, and the records'
    // numbers follow their new places.
    canvas->DeleteSheet();
    EXPECT_EQ(canvas->sheetCount, 2);
    EXPECT_EQ(canvas->curSheet, 0);
    EXPECT_EQ(shownA(canvas), 1);
    EXPECT_EQ(canvas->ptStyle[0], 5);
    EXPECT_EQ(canvas->sheets[1].bgIndex, 4);
    EXPECT_EQ(canvas->sheets[0].number, 0);
    EXPECT_EQ(canvas->sheets[1].number, 1);
}

TEST_F(Sheets, ADeletedSheetGivesItsSlotsBack) {
    ASSERT_EQ(Read(canvas, kThreeSheets), 1);
    // Counted before the insertion, since the three sheets hold slots themselves. They have no
    // circle or curve, so those pools are expected back at 0.
    int points = inUse(canvas->points), lines = inUse(canvas->lines), steps = stepsInUse(canvas);
    int incidents = inUse(canvas->incidents);
    canvas->InsertNewSheet();
    ASSERT_EQ(Read(canvas,
                   "point P=Pt(0,0);point Q=Pt(1,1);line l=Join(P,Q);circle c=Circle(P,Q);"
                   "curve x1=Graph(x^2-3x+1,-2,2);",
                   false),
              1);
    // Without an expression in use here, the 0 expected after the deletion would prove nothing.
    ASSERT_GT(inUse(gcalbuffer), 0);
    GImage* im = canvas->NewImage();
    canvas->AssignImage(im);
    EXPECT_GT(stepsInUse(canvas), steps);
    canvas->DeleteSheet();
    EXPECT_EQ(canvas->sheetCount, 3);
    EXPECT_EQ(inUse(canvas->points), points);
    EXPECT_EQ(inUse(canvas->lines), lines);
    EXPECT_EQ(inUse(canvas->circles), 0);
    EXPECT_EQ(inUse(canvas->curves), 0);
    // The graph's expression goes back to the pool all curves share.
    EXPECT_EQ(inUse(gcalbuffer), 0);
    EXPECT_EQ(inUse(canvas->incidents), incidents);
    EXPECT_EQ(stepsInUse(canvas), steps);
}

TEST_F(Sheets, DeletingTheOnlySheetLeavesOneEmptySheet) {
    ASSERT_EQ(Read(canvas, "point A=Pt(0,0);point B=Pt(1,0);line a=Join(A,B);"), 1);
    // The last sheet is emptied and not removed, so the count never falls to 0.
    canvas->DeleteSheet();
    EXPECT_EQ(canvas->sheetCount, 1);
    EXPECT_EQ(canvas->curSheet, 0);
    EXPECT_EQ(canvas->cnHead, nullptr);
    EXPECT_EQ(canvas->ptHead, nullptr);
    EXPECT_EQ(canvas->sheets[0].lnHead, nullptr);
    EXPECT_EQ(inUse(canvas->points) + inUse(canvas->lines) + stepsInUse(canvas), 0);
    EXPECT_EQ(canvas->nextName[MyCanvas::NAME_POINT], "A");
    ASSERT_EQ(Read(canvas, "point A=Pt(0,0);", false), 1);
    // Reading into the emptied sheet must fill its record as well as the canvas's own head.
    EXPECT_EQ(canvas->sheets[0].cnHead, canvas->cnHead);
}

TEST_F(Sheets, InsertingIsRefusedWhenEveryRecordIsASheet) {
    // Only the two numbers are set, with no sheets behind them: a refusal must come before any
    // record is moved.
    canvas->sheetCount = MAX_SHEETS;
    canvas->curSheet = 5;
    canvas->InsertNewSheet();
    canvas->InsertCopyFigure(true);
    EXPECT_EQ(canvas->sheetCount, MAX_SHEETS);
    EXPECT_EQ(canvas->curSheet, 5);
    // Back to the one sheet that really exists, before the fixture ends.
    canvas->sheetCount = 1;
    canvas->curSheet = 0;
}

TEST_F(Sheets, ASheetChangeKeepsRedoAndForgetsSelectionsOfTheSheetLeft) {
    ASSERT_EQ(Read(canvas, kThreeSheets), 1);
    GPoint* a = PointNamed(canvas, "A");
    canvas->Sethilighted(a);
    ASSERT_EQ(canvas->selPoints.count, 1);
    // Passing false adds Z to the sheet shown and keeps the rest, so the undo takes away Z alone.
    ASSERT_EQ(Read(canvas, "point Z=Pt(5,5);", false), 1);
    GPoint* zp = PointNamed(canvas, "Z");
    canvas->OnUndo();

    ASSERT_TRUE(canvas->NextSheet());
    EXPECT_EQ(canvas->redoCount, 1);
    // Z is on no sheet now, but redo still needs it, so its slot must not be given to another
    // point.
    EXPECT_TRUE(zp->inuse);
    EXPECT_EQ(canvas->selPoints.count, 0);

    canvas->Sethilighted(PointNamed(canvas, "A"));
    // Sheet 1 goes and sheet 2 moves into its place, so the index stays 1 while the selected point
    // is gone.
    canvas->DeleteSheet();
    EXPECT_EQ(canvas->selPoints.count, 0);
    EXPECT_EQ(canvas->curSheet, 1);
}

// Curves are sampled for the view: a sheet left while the view changed is
// sampled again when it is shown, as if its figure were read then. The locus
// and the parabola reach past the start view's sides.
TEST_F(Sheets, CurvesOfASheetShownAgainAreSampledForTheViewShown) {
    const std::string figure =
        "//Sheet 0;curve x1=Graph(x^2,-8,8);point O=Pt(0,0);point R=Pt(6,0);circle c=Circle(O,R);"
        "point P=PtOnCircle(c,0.3);point M=Mid(P,R);curve o1=OrbitOnCircle(P,M);"
        "curve x2=ParaCurve(6cos(x),2sin(x),0,6.28);//Sheet 1;";
    auto zooms = [this](int in, int out) {
        for (int i = 0; i < in; i++) Command(CMD_ZOOM_IN);
        for (int i = 0; i < out; i++) Command(CMD_ZOOM_OUT);
    };
    // here runs while the figure's sheet is shown, there once the empty sheet 1 is.
    struct Change {
        const char* what;
        std::function<void()> here, there;
    };
    auto nothing = [] {};
    const Change changes[] = {
        {"zoomed in and out five times there", nothing, [&] { zooms(5, 5); }},
        {"zoomed in five times here and out five times there", [&] { zooms(5, 0); }, [&] { zooms(0, 5); }},
        {"zoomed in five times there", nothing, [&] { zooms(5, 0); }},
        {"a wider window there", nothing, [this] { canvas->ApplyClientSize(1400, 600); }},
        {"a taller window there", nothing, [this] { canvas->ApplyClientSize(950, 700); }},
    };
    struct WayBack {
        const char* what;
        int command;
    };
    // Deleting sheet 1, the last, shows sheet 0 again without a step back, so both ways must
    // sample anew.
    const WayBack waysBack[] = {{"the previous sheet", CMD_PREV_SHEET}, {"the sheet deleted", CMD_DELETE_SHEET}};
    for (const Change& change : changes)
        for (const WayBack& back : waysBack) {
            SCOPED_TRACE(std::string(change.what) + ", back by " + back.what);
            // The round before left its zoom or window size behind.
            PinStartView();
            ASSERT_EQ(Read(canvas, figure), 1);
            change.here();
            ASSERT_TRUE(canvas->NextSheet());
            change.there();
            Command(back.command);
            ASSERT_EQ(canvas->curSheet, 0);
            const auto shown = shownSamples(canvas);
            ASSERT_EQ(shown.size(), 6u);
            // Reading the written document under the unchanged view gives the samples to expect,
            // compared as exact doubles.
            ASSERT_EQ(Read(canvas, Document(canvas)), 1);
            EXPECT_EQ(shown, shownSamples(canvas));
        }
}

// A document laid out at another height zooms once it is read, while the
// first sheet is shown; the later ones were sampled before.
TEST_F(Sheets, ASheetOfADocumentReadAtAnotherSizeIsSampledForTheViewShown) {
    ASSERT_EQ(Read(canvas, "//Sheet 0;void WindowSize(950,500);//Sheet 1;curve x1=Graph(x^2,-8,8);"
                           "curve x2=ParaCurve(6cos(x),2sin(x),0,6.28);"),
              1);
    // Makes sure the reading did zoom; at an unchanged scale the old samples would match anyway.
    ASSERT_NE(canvas->scale, 0.01);
    ASSERT_TRUE(canvas->NextSheet());
    const auto shown = shownSamples(canvas);
    ASSERT_EQ(Read(canvas, Document(canvas)), 1);
    // Reading shows sheet 0 first, and the curves are on sheet 1.
    ASSERT_TRUE(canvas->NextSheet());
    EXPECT_EQ(shown, shownSamples(canvas));
}
