/*
 * Checks undo and redo on the canvas: the list of steps, the objects they made, the selection, the
 * view and the stack of undone steps. An undone step leaves the step list, but its object stays in
 * the sheet's object list, marked invisible, until redo brings it back or something drops it for
 * good and frees its pool slot. Each sheet has its own lists while the redo stack is shared, so
 * many tests change sheets between undo and redo. Several end with ownership::Faults, which must
 * find nothing to report.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <cstdio>
#include <functional>
#include <string>
#include <vector>

#include "commands/ScriptDialog.h"
#include "gui/PaintTestSupport.h"
#include "gui/ScriptTestSupport.h"
#include "support/CanvasFixture.h"
#include "support/Figures.h"
#include "support/StepOwnership.h"

using namespace figures;
using namespace scripttest;
using Undo = CanvasFixture;

namespace {

// Compares addresses and not names; an empty list gives false.
template <class T>
bool listed(const T* head, const T* o) {
    for (; head; head = head->next)
        if (head == o) return true;
    return false;
}

// 25 free points in general position, then lines, circles and midpoints of
// distinct pairs in turn, up to n statements; nothing coincides.
std::string bigDocument(int n) {
    // The count n includes the 25 points, which are written even for a smaller n. The 25 points
    // form 300 pairs, so a document has at most 325 statements.
    std::string doc = "//Sheet 0;\r\n";
    char buf[128];
    for (int i = 0; i < 25; i++) {
        // The radius grows from 2 to 5.12 while the angle grows with the square of i, which
        // scatters the points.
        double t = 0.31 * i * i + 0.7 * i, r = 2 + 0.13 * i;
        std::snprintf(buf, sizeof buf, "point P%d=Pt(%.3f,%.3f);\r\n", i, r * std::cos(t), r * std::sin(t));
        doc += buf;
    }
    int k = 25;
    for (int i = 0; i < 25 && k < n; i++)
        for (int j = i + 1; j < 25 && k < n; j++, k++) {
            // The number k picks the kind and also makes the name unique: 25 gives circle k25, 26
            // midpoint M26 and 27 line l27. With n = 300 the last number is 299, a midpoint, which
            // the test of the 256th undo relies on.
            if (k % 3 == 0)
                std::snprintf(buf, sizeof buf, "line l%d=Join(P%d,P%d);\r\n", k, i, j);
            else if (k % 3 == 1)
                std::snprintf(buf, sizeof buf, "circle k%d=Circle(P%d,P%d);\r\n", k, i, j);
            else
                std::snprintf(buf, sizeof buf, "point M%d=Mid(P%d,P%d);\r\n", k, i, j);
            doc += buf;
        }
    return doc;
}

template <class T>
int named(const T* head, const char* name) {
    // Counts instead of stopping at the first match, so an object left behind twice shows as well.
    int n = 0;
    for (; head; head = head->next) n += head->name == name;
    return n;
}

// Slots of the pool taken by no list of any sheet: lost until the next document.
template <class T, size_t N>
int unlisted(MyCanvas* c, T (&pool)[N], T* GSheet::*head) {
    // The shown sheet is synchronised first, because the loop below reads the list heads from the
    // sheets and not from the canvas.
    c->SyncSheet();
    int n = 0;
    for (T& o : pool) {
        bool found = false;
        for (int i = 0; i < c->sheetCount && !found; i++) found = listed(c->sheets[i].*head, &o);
        n += o.inuse && !found;
    }
    return n;
}

}  // namespace

TEST_F(Undo, StepsComeOffNewestFirstAndRedoBringsThemBack) {
    GPoint* a = FreePoint(canvas, 0, 0, "A");
    GPoint* b = FreePoint(canvas, 1, 0, "B");
    GLine* l = Join(canvas, a, b, "a");
    GConst* sa = StepOf(canvas, a);
    GConst* sb = StepOf(canvas, b);
    GConst* sl = StepOf(canvas, l);

    canvas->OnUndo();
    EXPECT_TRUE(l->invisible);
    EXPECT_FALSE(b->invisible);
    EXPECT_FALSE(sl->InUse);
    canvas->OnUndo();
    EXPECT_TRUE(b->invisible);
    EXPECT_FALSE(a->invisible);
    EXPECT_EQ(sa->next, nullptr);
    // The tail is the address of the last step's next field, through which the following step is
    // attached. Left at sb->next, it would hang new steps on an undone one. The canvas and the
    // sheet each hold a copy, and both must move.
    EXPECT_EQ(canvas->cnTail, &sa->next);
    EXPECT_EQ(canvas->sheets[0].cnTail, &sa->next);
    ASSERT_EQ(canvas->redoCount, 2);
    // The step undone last is on top, at index 1, with the line's step below it.
    EXPECT_EQ(canvas->redoStack[1], sb);
    // What the undone steps made waits in the lists; its name is free again.
    EXPECT_TRUE(listed(canvas->ptHead, b));
    EXPECT_EQ(canvas->nextName[MyCanvas::NAME_POINT], "B");

    canvas->OnRedo();
    EXPECT_FALSE(b->invisible);
    EXPECT_TRUE(sb->InUse);
    EXPECT_EQ(sa->next, sb);
    canvas->OnRedo();
    EXPECT_FALSE(l->invisible);
    EXPECT_EQ(sb->next, sl);
    EXPECT_EQ(canvas->cnTail, &sl->next);
    EXPECT_EQ(canvas->nextName[MyCanvas::NAME_POINT], "C");
    // The stack is empty by now, so this redo must change nothing.
    canvas->OnRedo();
    EXPECT_EQ(CountSteps(canvas->cnHead), 3);
    EXPECT_EQ(ownership::Faults(canvas), "");
}

TEST_F(Undo, ANewStepAfterAnUndoEndsRedo) {
    GPoint* a = FreePoint(canvas, 0, 0, "A");
    GPoint* b = FreePoint(canvas, 1, 0, "B");
    GLine* l = Join(canvas, a, b, "a");
    canvas->OnUndo();
    FreePoint(canvas, 2, 0, "C");
    canvas->OnRedo();
    EXPECT_EQ(CountSteps(canvas->cnHead), 3);
    EXPECT_FALSE(l->inuse);
    EXPECT_FALSE(listed(canvas->lnHead, l));
    // The dropped line's pool slot is free again: the next line made gets the very same address.
    EXPECT_EQ(canvas->NewLine(0, 0, 1, 1), l);
}

TEST_F(Undo, APointLeavesItsIncidenceListsAndRedoRecordsThemSilently) {
    GPoint* a = FreePoint(canvas, 0, 0, "A");
    GPoint* b = FreePoint(canvas, 2, 0, "B");
    GLine* l = Join(canvas, a, b, "a");
    GPoint* c = PointOnLine(canvas, a, b, 0.5, 0.5, "C");
    canvas->EvaluateConst(canvas->cnHead);
    canvas->CheckIncidency(c, false);
    // Kept as a starting value, since the number of points recorded on the line is not fixed here
    // beyond being at least one.
    const int recorded = l->icCount;
    ASSERT_GE(recorded, 1);

    canvas->OnUndo();
    EXPECT_EQ(l->icCount, recorded - 1);
    for (GIncident* r = l->icHead; r; r = r->next) EXPECT_NE(r->point, c);
    // Dragged while C waits: redo must put C on the line before it looks.
    b->x = CComplex(4, 0);
    // C lies halfway between A and B. With B moved from 2 to 4 it belongs at 2 and no longer at 1,
    // so redo must evaluate the step before it checks incidence, or the record on the line would
    // be missed. It must do so without asking the user anything.
    canvas->OnRedo();
    EXPECT_EQ(l->icCount, recorded);
    EXPECT_NEAR(c->xz().re, 2.0, 1e-9);
    EXPECT_TRUE(prompts.p.calls.empty());
}

// A step's display options (a line drawn as a segment, a circle as an arc,
// an object hidden) show through what else is recorded: the points on the
// line or circle, the hiding step. Taken back to nothing and redone step by
// step, every figure on the way is drawn and saved as it was on the way down.
TEST_F(Undo, EveryStepRedoneAfterItsInputsShowsAsBefore) {
    const std::string segment = "point A=Pt(-2,-1);point B=Pt(3,1);line a=Join(A,B,clipping);";
    // The command with the line a selected.
    auto onLine = [&](int command) {
        // The command is captured by value because the returned function runs after onLine has
        // ended.
        return [this, command] {
            GLine* l = static_cast<GLine*>(ObjectNamed(canvas, "a"));
            canvas->Sethilighted(l);
            Command(command);
            EXPECT_TRUE(l->segment && (command != CMD_INVISIBLE || l->invisible));
            // Undo and redo leave nothing selected.
            canvas->ClearAllHilights();
        };
    };
    struct Case {
        const char* what;
        std::string doc;
        std::function<void()> then;
    } cases[] = {
        {"a segment", segment, nullptr},
        {"a segment made one by the clipping command", "point A=Pt(-2,-1);point B=Pt(3,1);line a=Join(A,B);",
         onLine(CMD_CLIPPING)},
        {"a segment with a point beyond its end", segment + "point C=PtOnLine(A,B,-0.5,1.5);", nullptr},
        {"an arc through three points",
         "point A=Pt(2,0);point B=Pt(0,2);point C=Pt(-2,0);point O=Orthocenter(B,C,A);circle k=Circle(O,A,clipping);",
         nullptr},
        {"an arc through three points in the order chosen", "point A=Pt(2,0);point B=Pt(0,2);point C=Pt(-2,0);",
         [this] {
             // The points are chosen in an order other than the one they were made in, so the arc
             // depends on the order of selection being kept.
             for (const char* name : {"C", "A", "B"}) canvas->Sethilighted(PointNamed(canvas, name));
             canvas->ConstDefCircleBy3();
             Command(CMD_CLIPPING);
             canvas->ClearAllHilights();
             EXPECT_TRUE(canvas->ccHead && canvas->ccHead->arc);
         }},
        {"an arc through points made on it",
         "point O=Pt(0,0);point P=Pt(2,0);circle k=Circle(O,P,clipping);point Q=PtOnCircle(k,1.5);"
         "point R=PtOnCircle(k,2.5);",
         nullptr},
        {"a hidden end", "point A=Pt(-2,-1,invisible);point B=Pt(3,1);line a=Join(A,B,clipping);", nullptr},
        {"a hidden segment", "point A=Pt(-2,-1);point B=Pt(3,1);line a=Join(A,B,clipping,invisible);", nullptr},
        {"a segment hidden by a step", segment, onLine(CMD_INVISIBLE)},
    };
    auto drawn = [&] {
        return painttest::DrawOn(950, 600, [&](wxDC& dc) { canvas->OnDraw(dc); });
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        ASSERT_EQ(Read(canvas, c.doc), 1);
        // An empty function means that the document is tested just as it was read.
        if (c.then) c.then();
        std::vector<wxImage> pictures;
        std::vector<std::string> documents;
        // The picture and the document are taken before each undo, so the state with no steps is
        // not recorded. For three steps, index 0 holds the figure with three and index 2 the
        // figure with one.
        while (canvas->cnHead) {
            pictures.push_back(drawn());
            documents.push_back(Document(canvas));
            Command(CMD_UNDO);
        }
        // Runs backwards because redo rebuilds from the bottom: the first redo gives one step,
        // which was recorded last. The decrement inside the condition keeps the unsigned index
        // from passing below zero.
        for (size_t i = pictures.size(); i-- > 0;) {
            Command(CMD_REDO);
            SCOPED_TRACE(testing::Message() << CountSteps(canvas->cnHead) << " steps");
            EXPECT_EQ(Document(canvas), documents[i]);
            EXPECT_EQ(painttest::Differences(drawn(), pictures[i]), 0);
        }
    }
}

TEST_F(Undo, ASelectedOutputLeavesTheSelectionAndTheOthersStay) {
    GPoint* a = FreePoint(canvas, 0, 0, "A");
    FreePoint(canvas, 1, 0, "B");
    GPoint* c = FreePoint(canvas, 2, 0, "C");
    canvas->Sethilighted(a);
    canvas->Sethilighted(c);
    canvas->OnUndo();
    EXPECT_FALSE(c->selected);
    ASSERT_EQ(canvas->selPoints.count, 1);
    EXPECT_EQ(canvas->selPoints.items[0], a);
    // Redo shows C again but does not select it again, although it was selected when it was
    // undone.
    canvas->OnRedo();
    EXPECT_FALSE(c->selected);
    EXPECT_EQ(canvas->selPoints.count, 1);
}

TEST_F(Undo, ZoomStepsZoomBackWithinTheZoomRange) {
    // A larger scale means a view zoomed further out. Undoing a zoom-in therefore multiplies by
    // 1.2, from 0.01 to 0.012, and undoing a zoom-out divides by it. At either end of the range
    // the scale stays where it is.
    struct Case {
        int type;
        double before, undone;
    } cases[] = {
        {CONST_ZOOMIN, 0.01, 0.012},
        {CONST_ZOOMIN, 0.1, 0.1},  // zooming out stops at 0.1
        {CONST_ZOOMOUT, 0.012, 0.01},
        {CONST_ZOOMOUT, 0.001, 0.001},  // zooming in stops at 0.001
    };
    for (const Case& k : cases) {
        canvas->ClearConst();
        canvas->scale = k.before;
        canvas->snapRadius = 10 * k.before;
        GPoint* a = FreePoint(canvas, 0, 0, "A");
        // Only records the step and leaves the scale alone, so the change measured below is the
        // work of undo.
        canvas->NewConst(k.type);
        canvas->OnUndo();
        EXPECT_NEAR(canvas->scale, k.undone, 1e-12) << k.type << " " << k.before;
        // Every step's view follows, and so does the snap radius.
        EXPECT_EQ(StepOf(canvas, a)->ViewScale, canvas->scale);
        EXPECT_NEAR(canvas->snapRadius / canvas->scale, 10, 1e-9);
        canvas->OnRedo();
        EXPECT_EQ(CountSteps(canvas->cnHead), 2);
        canvas->scale = 0.01;
        canvas->snapRadius = 0.1;
    }
}

TEST_F(Undo, AZoomInAndOutKeepsTheWorldCentre) {
    canvas->viewRect = wxRect(0, 0, 950, 600);
    canvas->originX = 475;
    canvas->originY = 300;
    canvas->worldCx = 1.5;
    canvas->worldCy = -2;
    canvas->OnModeZoomIn(1.2);
    canvas->OnModeZoomOut(1.2);
    // Read after a first zoom in and out, so that the bounds have been worked out from the values
    // set by hand above.
    const double xmin = canvas->xmin, ytop = canvas->ytop;
    canvas->OnModeZoomIn(1.2);
    // The view was 949 pixel steps of 0.01 wide, or 9.49; being narrower now shows that the zoom
    // did take place before it is taken back.
    EXPECT_LT(canvas->xmax - canvas->xmin, (950 - 1) * 0.01);
    canvas->OnModeZoomOut(1.2);
    EXPECT_NEAR(canvas->xmin, xmin, 1e-12);
    EXPECT_NEAR(canvas->ytop, ytop, 1e-12);
}

TEST_F(Undo, EffectStepsTouchNoObject) {
    GPoint* a = FreePoint(canvas, 0, 0, "A");
    canvas->Sethilighted(a);
    // The effect step refers to A's step but makes no object of its own. Undo must therefore
    // neither hide A nor take it out of the selection.
    GConst* e = Effect(canvas, CONST_EFFECT_POINT, StepOf(canvas, a));
    canvas->OnUndo();
    EXPECT_EQ(canvas->cnHead->next, nullptr);
    EXPECT_FALSE(a->invisible);
    EXPECT_TRUE(a->selected);
    canvas->OnRedo();
    EXPECT_EQ(canvas->cnHead->next, e);
    EXPECT_EQ(canvas->cnTail, &e->next);
}

TEST_F(Undo, PicturesBracketsAndHiddenObjectsComeBackAsTheyWere) {
    ASSERT_EQ(Read(canvas, "point A=Pt(0,0);point B=Pt(1,0,invisible);"), 1);
    GPoint* hidden = PointNamed(canvas, "B");
    canvas->OnUndo();
    canvas->OnRedo();
    // B was read as hidden, so redo has to restore the state it had and not simply show the
    // object.
    EXPECT_TRUE(hidden->invisible);

    GBracket* br = Bracket(canvas, PointNamed(canvas, "A"), hidden, "br1");
    GImage* im = Picture(canvas, "im1");
    // Selected so that its undo also has to clear it from the list of selected pictures.
    canvas->Sethilighted(im);
    canvas->OnUndo();
    canvas->OnUndo();
    EXPECT_TRUE(im->invisible);
    EXPECT_TRUE(br->invisible);
    EXPECT_EQ(canvas->selImages.count, 0);
    canvas->OnRedo();
    canvas->OnRedo();
    EXPECT_FALSE(im->invisible);
    EXPECT_FALSE(br->invisible);
}

TEST_F(Undo, TheOnlyStepOfASheetLeavesItEmptyAcrossASheetChange) {
    GPoint* a = FreePoint(canvas, 0, 0, "A");
    canvas->OnUndo();
    EXPECT_EQ(canvas->cnHead, nullptr);
    EXPECT_EQ(canvas->sheets[0].cnHead, nullptr);
    // The new sheet becomes the shown one, and it has no steps either, so the empty list alone
    // cannot tell redo where the step belongs.
    canvas->InsertNewSheet();
    // The step is the first sheet's: redo here must not attach it.
    canvas->OnRedo();
    EXPECT_EQ(canvas->cnHead, nullptr);
    EXPECT_EQ(canvas->redoCount, 1);
    canvas->PrevSheet();
    EXPECT_EQ(canvas->cnHead, nullptr);
    EXPECT_TRUE(a->invisible);
    canvas->OnRedo();
    EXPECT_EQ(canvas->cnHead, StepOf(canvas, a));
    EXPECT_FALSE(a->invisible);

    canvas->OnUndo();
    GPoint* b = FreePoint(canvas, 1, 1, "B");
    // A is dropped when B is made. B sits in another slot, otherwise this flag would be set again.
    EXPECT_FALSE(a->inuse);
    EXPECT_EQ(canvas->cnHead, StepOf(canvas, b));
    EXPECT_EQ(canvas->sheets[0].cnHead, canvas->cnHead);
    canvas->OnUndo();
    EXPECT_TRUE(b->invisible);
    EXPECT_EQ(ownership::Faults(canvas), "");
}

// Undone steps wait for the sheet they were undone on, through sheet
// changes, insertions and deletions of other sheets and undos elsewhere.
TEST_F(Undo, RedoBringsAStepBackOnlyOnItsOwnSheet) {
    ASSERT_EQ(Read(canvas,
                   "//Sheet 0;point X=Pt(0,0);point Y=Pt(1,0);"
                   "//Sheet 1;point P=Pt(0,1);"
                   "//Sheet 2;point A=Pt(0,0);point B=Pt(1,0);line a=Join(A,B);"),
              1);
    for (int i = 0; i < 2; i++) Command(CMD_NEXT_SHEET);
    GPoint* b = PointNamed(canvas, "B");
    GLine* l = static_cast<GLine*>(ObjectNamed(canvas, "a"));
    // The line and then B are undone on the third sheet, leaving B on top of the stack. One redo
    // after the sheet changes brings back B and leaves the line waiting.
    Command(CMD_UNDO);
    Command(CMD_UNDO);
    Command(CMD_PREV_SHEET);
    Command(CMD_NEXT_SHEET);
    Command(CMD_REDO);
    EXPECT_FALSE(b->invisible);
    EXPECT_EQ(StepNamed(canvas, "B"), StepOf(canvas, b));
    EXPECT_EQ(canvas->redoCount, 1);

    // Elsewhere, redo leaves both sheets alone, and an undo there stacks
    // above the waiting step.
    canvas->PrevSheet();
    canvas->PrevSheet();
    GPoint* y = PointNamed(canvas, "Y");
    canvas->OnRedo();
    EXPECT_EQ(CountSteps(canvas->cnHead), 2);
    // Y now lies above the line on the stack. The first redo takes Y back; the second meets the
    // line, which belongs to another sheet, and does nothing.
    canvas->OnUndo();
    canvas->OnRedo();
    EXPECT_FALSE(y->invisible);
    canvas->OnRedo();
    EXPECT_EQ(CountSteps(canvas->cnHead), 2);
    EXPECT_EQ(canvas->redoCount, 1);
    EXPECT_TRUE(l->invisible);

    // The step's sheet moves when a sheet comes before it or goes before it;
    // the steps of the sheet that goes go with it.
    canvas->InsertNewSheet();
    canvas->PrevSheet();
    canvas->OnUndo();
    // Deletes the first sheet while Y waits on it, so Y's step goes and the line's stays. Three
    // sheets and the inserted one make four, less this one is three.
    canvas->DeleteSheet();
    ASSERT_EQ(canvas->sheetCount, 3);
    EXPECT_FALSE(y->inuse);
    EXPECT_EQ(canvas->redoCount, 1);
    EXPECT_EQ(ownership::Faults(canvas), "");
    while (canvas->NextSheet()) canvas->OnRedo();
    // The loop above tried a redo on each following sheet; only the last, where the line was
    // undone, could take it.
    EXPECT_FALSE(l->invisible);
    EXPECT_EQ(CountSteps(canvas->cnHead), 3);
    EXPECT_EQ(canvas->redoCount, 0);
}

// Whatever sheet is shown, the objects of a dropped undone step go from the
// lists of the sheet it was undone on, and nothing stays to reach them.
TEST_F(Undo, WhatWaitsOnAnotherSheetGoesFromThatSheet) {
    struct Case {
        const char* what;
        // Runs with the first sheet shown while the undone steps wait on the second.
        std::function<void(MyCanvas*)> act;
        int stacked;  // what stays on the stack
    } cases[] = {
        {"a new step", [](MyCanvas* c) { FreePoint(c, 3, 3, "Q"); }, 0},
        {"a copy of the figure", [](MyCanvas* c) { c->InsertCopyFigure(true); }, 0},
        {"a script applied", [](MyCanvas* c) { ApplySheetScript(*c, "point Q=Pt(3,3);"); }, 0},
        {"the eraser",
         [](MyCanvas* c) {
             c->Sethilighted(c->ptHead);
             c->OnModeEraser();
         },
         3},
        {"a script applied to the step's sheet",
         [](MyCanvas* c) {
             c->NextSheet();
             ApplySheetScript(*c, "point Q=Pt(3,3);");
         },
         0},
        {"the step's sheet deleted",
         [](MyCanvas* c) {
             c->NextSheet();
             c->DeleteSheet();
         },
         0},
    };
    for (const Case& k : cases) {
        SCOPED_TRACE(k.what);
        ASSERT_EQ(Read(canvas, "//Sheet 0;point X=Pt(0,0);//Sheet 1;point A=Pt(0,0);point B=Pt(1,0);"), 1);
        ASSERT_TRUE(canvas->NextSheet());
        Picture(canvas, "im1");
        Join(canvas, PointNamed(canvas, "A"), PointNamed(canvas, "B"), "a");
        // Takes back the line, the picture and point B, in that order; A stays on the sheet.
        for (int i = 0; i < 3; i++) canvas->OnUndo();
        canvas->PrevSheet();
        k.act(canvas);
        EXPECT_EQ(canvas->redoCount, k.stacked);
        EXPECT_EQ(ownership::Faults(canvas), "");
        // Their slots may already be taken again: they are looked for by name.
        int left = 0;
        // All sheets are searched, because the action may have added or removed one and so moved
        // the others.
        for (int i = 0; i < canvas->sheetCount; i++) {
            const GSheet& r = canvas->sheets[i];
            left += named(r.ptHead, "B") + named(r.lnHead, "a") + named(r.imHead, "im1");
        }
        // One number serves both checks, as each of the three waiting steps made one object. The
        // eraser makes no new step, so all three remain; the other actions leave none.
        EXPECT_EQ(left, k.stacked);
        EXPECT_EQ(unlisted(canvas, canvas->points, &GSheet::ptHead), 0);
        EXPECT_EQ(unlisted(canvas, canvas->lines, &GSheet::lnHead), 0);
    }
}

TEST_F(Undo, AFullStackDropsAStepWaitingOnAnotherSheet) {
    ASSERT_EQ(Read(canvas, bigDocument(255) + "//Sheet 1;\r\npoint Z=Pt(9,9);\r\n"), 1);
    ASSERT_TRUE(canvas->NextSheet());
    GPoint* z = PointNamed(canvas, "Z");
    // Undone first, Z's step lies at the bottom of the stack. The 255 undos on the first sheet
    // make 256 in all, one more than fits, and it is the bottom one that goes, from a sheet that
    // is not shown.
    canvas->OnUndo();
    canvas->PrevSheet();
    for (int i = 0; i < 255; i++) canvas->OnUndo();
    EXPECT_EQ(canvas->redoCount, MAX_REDO);
    EXPECT_FALSE(z->inuse);
    EXPECT_EQ(canvas->sheets[1].ptHead, nullptr);
    EXPECT_EQ(ownership::Faults(canvas), "");
}

TEST_F(Undo, AScriptReadIntoTheSheetDeletesWhatWasUndone) {
    GPoint* a = FreePoint(canvas, 0, 0, "A");
    GPoint* b = FreePoint(canvas, 1, 0, "B");
    GLine* l = Join(canvas, a, b, "a");
    GPoint* c = Mid(canvas, a, b, "C");
    // Z takes B's slot once B is gone; C's slot stays free.
    for (int i = 0; i < 3; i++) canvas->OnUndo();
    // The last argument makes the script join the sheet instead of replacing the document, so A
    // stays and the steps come to two.
    ASSERT_EQ(Read(canvas, "point Z=Pt(5,5);", false), 1);
    EXPECT_FALSE(listed(canvas->ptHead, c));
    EXPECT_FALSE(l->inuse);
    // Z follows A directly, with nothing undone left between them in the list.
    EXPECT_EQ(canvas->ptHead->next, PointNamed(canvas, "Z"));
    EXPECT_EQ(canvas->redoCount, 0);
    canvas->OnRedo();
    EXPECT_EQ(CountSteps(canvas->cnHead), 2);
    EXPECT_EQ(ownership::Faults(canvas), "");
}

TEST_F(Undo, A256thUndoDropsTheOldestUndoneStep) {
    const std::string doc = bigDocument(300);
    ASSERT_EQ(Read(canvas, doc), 1);
    ASSERT_EQ(CountSteps(canvas->cnHead), 300);
    GConst* last = canvas->cnHead;
    while (last->next) last = last->next;
    // Noted now, as the step is the first to be undone and so the one the stack drops. It is a
    // midpoint, number 299, which is why the cast to a point below holds.
    GObject* lastMade = last->MadeObject();

    for (int i = 0; i < 256; i++) canvas->OnUndo();
    EXPECT_EQ(CountSteps(canvas->cnHead), 44);
    EXPECT_EQ(canvas->redoCount, MAX_REDO);
    EXPECT_EQ(ownership::Faults(canvas), "");
    EXPECT_FALSE(static_cast<GPoint*>(lastMade)->inuse);

    // The stack gives back 255 steps, 44 + 255 = 299, and the last of these calls finds it empty.
    for (int i = 0; i < 256; i++) canvas->OnRedo();
    EXPECT_EQ(CountSteps(canvas->cnHead), 299);
    EXPECT_EQ(ownership::Faults(canvas), "");
    // What comes back is the document without its last statement, and it
    // reads back as it was saved.
    std::string saved = Document(canvas);
    // Cuts the text before its last midpoint, which is its last statement. The comparison starts
    // at P0 on both sides, leaving out whatever header each text has.
    std::string expected = doc.substr(0, doc.rfind("point M"));
    EXPECT_EQ(saved.substr(saved.find("point P0")), expected.substr(expected.find("point P0")));
    ASSERT_EQ(Read(canvas, saved), 1);
    EXPECT_EQ(Document(canvas), saved);
    EXPECT_TRUE(prompts.p.Messages().empty());
}
