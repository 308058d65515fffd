/*
 * Hides the selection with OnModeInvisible and checks that each hidden object gets a
 * CONST_INVISIBLE step of its own. As hiding is kept in the step list like a construction, undo
 * brings objects back from the end of that list, and a new hiding step ends any pending redo. The
 * hidden object is the step's input, which keeps searches for the step that made it, and the
 * written document, from finding it twice.
 */
#include <gtest/gtest.h>

#include <string>

#include "gui/ScriptTestSupport.h"
#include "support/CanvasFixture.h"
#include "support/Figures.h"
#include "support/LogReader.h"

using namespace figures;
using namespace scripttest;
using Hiding = CanvasFixture;

namespace {

int occurrences(const std::string& text, const std::string& what) {
    int n = 0;
    for (size_t at = text.find(what); at != std::string::npos; at = text.find(what, at + 1)) n++;
    return n;
}

}  // namespace

TEST_F(Hiding, EachSelectedObjectGetsAStepLinesFirstAndUndoShowsThemNewestFirst) {
    GPoint* a = FreePoint(canvas, 0, 0, "A");
    GPoint* b = FreePoint(canvas, 1, 0, "B");
    GPoint* c = FreePoint(canvas, 0, 1, "C");
    GLine* l = Join(canvas, a, b, "a");
    GParaCurve* k = canvas->NewCurve();
    k->name = "x1";
    canvas->NewConst(CONST_GRAPH)->CurveOutput = k;
    canvas->AssignCurve(k);
    // Selected as C, A, B on purpose, to differ from the list order expected below.
    for (GPoint* p : {c, a, b}) canvas->Sethilighted(p);
    canvas->Sethilighted(l);
    canvas->Sethilighted(k);

    canvas->OnModeInvisible();
    GConst* s = canvas->cnHead;
    // Passes the five setup steps, three points, the line and the graph, to reach the first hiding
    // step.
    for (int i = 0; i < 5; i++) s = s->next;
    ASSERT_EQ(CountSteps(s), 4);
    EXPECT_EQ(s->Type, CONST_INVISIBLE);
    EXPECT_EQ(s->LInput1, l);
    // Points in list order, whatever the order they were selected in.
    EXPECT_EQ(s->next->PInput1, a);
    EXPECT_EQ(s->next->next->PInput1, b);
    EXPECT_EQ(s->next->next->next->PInput1, c);
    for (GObject* o : std::initializer_list<GObject*>{a, b, c, l}) EXPECT_TRUE(o->invisible && !o->selected);
    EXPECT_EQ(canvas->selPoints.count, 0);
    EXPECT_EQ(canvas->selLines.count, 0);
    // Curves are not hidden.
    EXPECT_FALSE(k->invisible);
    EXPECT_TRUE(k->selected);
    EXPECT_EQ(canvas->selCurves.count, 1);

    std::string log = ReadTodaysLog();
    EXPECT_EQ(occurrences(log, "NewConst: CONST_INVISIBLE\n"), 4);
    EXPECT_EQ(occurrences(log, "  LInput1=a,\n"), 1);
    EXPECT_EQ(occurrences(log, "  PInput1=A,\n"), 1);

    // The steps were made as line, A, B, C, so undoing from the end shows C first and the line
    // last.
    const GObject* shownInTurn[] = {c, b, a, l};
    for (const GObject* o : shownInTurn) {
        canvas->OnUndo();
        EXPECT_FALSE(o->invisible) << o->name;
    }
    // One redo repeats one step, the earliest undone, which is the line's. A stays visible until a
    // further redo.
    canvas->OnRedo();
    EXPECT_TRUE(l->invisible);
    EXPECT_FALSE(a->invisible);
}

TEST_F(Hiding, HidingAfterAnUndoEndsRedo) {
    GPoint* a = FreePoint(canvas, 0, 0, "A");
    GPoint* b = FreePoint(canvas, 1, 0, "B");
    // Takes back B and leaves its step for redo, until the hiding below replaces it.
    canvas->OnUndo();
    canvas->Sethilighted(a);
    canvas->OnModeInvisible();
    canvas->OnRedo();
    // Two steps remain, A's and the hiding one. With B still open to redo there would be a third,
    // or B would be in the point list again.
    EXPECT_EQ(CountSteps(canvas->cnHead), 2);
    EXPECT_EQ(canvas->cnHead->next->Type, CONST_INVISIBLE);
    EXPECT_EQ(canvas->ptHead->next, nullptr);
    EXPECT_FALSE(b->inuse);
}

TEST_F(Hiding, APictureOrBracketIsTheHidingStepsInputNeverItsOutput) {
    GPoint* a = FreePoint(canvas, 0, 0, "A");
    GPoint* b = FreePoint(canvas, 1, 0, "B");
    GBracket* br = Bracket(canvas, a, b, "br1");
    GImage* im = Picture(canvas, "im1");
    // Three links on from A's step, past B and the bracket, is the step that made the picture.
    GConst* pictureStep = canvas->cnHead->next->next->next;
    canvas->Sethilighted(br);
    canvas->Sethilighted(im);
    canvas->OnModeInvisible();

    // The picture is hidden before the bracket, although the bracket was selected first.
    GConst* hideImage = pictureStep->next;
    GConst* hideBracket = hideImage->next;
    ASSERT_NE(hideBracket, nullptr);
    EXPECT_EQ(hideImage->ImageInput1, im);
    EXPECT_EQ(hideBracket->BracketInput1, br);
    // A step that named the picture as its output would pass for the one that made it.
    EXPECT_EQ(hideImage->MadeObject(), nullptr);
    GConst* found = nullptr;
    // The bracket now appears in two steps, and the search must return the one that made it.
    ASSERT_TRUE(FindBrFromCn(canvas->cnHead, br, &found));
    EXPECT_EQ(found->Type, CONST_BRACKET);
    EXPECT_TRUE(im->invisible && br->invisible);

    std::string doc = Document(canvas);
    EXPECT_EQ(occurrences(doc, "bracket br1="), 1);
    EXPECT_EQ(occurrences(doc, "image im1="), 1);

    canvas->OnUndo();
    EXPECT_FALSE(br->invisible);
    canvas->OnUndo();
    EXPECT_FALSE(im->invisible);
}
