/*
 * Erases selected objects from small figures and checks what is left of the step list, the redo
 * stack and the selection. Each test builds steps through the figure helpers or reads a script,
 * selects with Sethilighted, runs OnModeEraser and then compares the names the list still makes
 * with the expected survivors. Many tests also look for ownership faults or save and read the
 * document again, since a step left pointing at an erased object could pass a check of names
 * alone. Erasing spreads by a step's inputs, not by where things lie, so a point lying on an
 * erased line can stay.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <string>

#include "gui/ScriptTestSupport.h"
#include "support/CanvasFixture.h"
#include "support/Figures.h"
#include "support/StepOwnership.h"

using namespace figures;
using namespace scripttest;
using Eraser = CanvasFixture;

namespace {

// The names the step list makes, in list order.
std::string made(MyCanvas* c) {
    std::string names;
    for (GConst* s = c->cnHead; s; s = s->next) {
        // A step that makes no object, such as a hiding or an effect, shows as its type name in
        // brackets, so leftovers of that kind are caught too. Every entry ends in a space, hence
        // the trailing one in the expected strings.
        GObject* o = s->MadeObject();
        names += o ? o->name : "(" + c->ConstName(s->Type) + ")";
        names += ' ';
    }
    return names;
}

// The document saves, reads back and saves the same again.
void expectReadsBack(MyCanvas* c, const TestPrompter& prompts) {
    // Reading replaces the figure on the canvas, so pointers to objects taken before this call
    // must not be used after it; look them up again by name.
    std::string saved = Document(c);
    ASSERT_EQ(Read(c, saved), 1) << saved << prompts.calls.back().text;
    EXPECT_EQ(Document(c), saved);
}

}  // namespace

// The line a needs A, the midpoint C needs A, and C1 is centred on C, so the erasing has to follow
// two levels of dependence. B is an input too, but inputs are not erased with what is built on
// them. The freed name A is offered again although B is still taken.
TEST_F(Eraser, AFreePointTakesEverythingBuiltOnIt) {
    GPoint* a = FreePoint(canvas, 0, 0, "A");
    GPoint* b = FreePoint(canvas, 2, 0, "B");
    Join(canvas, a, b, "a");
    GPoint* c = Mid(canvas, a, b, "C");
    GCircle* k = CircleThrough(canvas, c, b, "C1");
    canvas->Sethilighted(a);
    canvas->OnModeEraser();
    EXPECT_EQ(made(canvas), "B ");
    EXPECT_EQ(canvas->ptHead, b);
    EXPECT_EQ(canvas->ptHead->next, nullptr);
    EXPECT_EQ(canvas->lnHead, nullptr);
    EXPECT_EQ(canvas->ccHead, nullptr);
    EXPECT_FALSE(k->inuse);
    EXPECT_EQ(canvas->selPoints.count, 0);
    EXPECT_EQ(canvas->nextName[MyCanvas::NAME_POINT], "A");
    EXPECT_EQ(ownership::Faults(canvas), "");
}

// Erasing y = 0 takes X, where it meets x = 1, then Y, the midpoint built on X, and Z on the
// circle. C lies on the same line but is made from the points A and B, so it stays.
TEST_F(Eraser, ALineTakesItsIntersectionsButNotItsPointsNorAPointOnIt) {
    GPoint* a = FreePoint(canvas, -2, 0, "A");
    GPoint* b = FreePoint(canvas, 2, 0, "B");
    GLine* ab = Join(canvas, a, b, "a");
    GPoint* p = FreePoint(canvas, 1, 1, "P");
    GPoint* q = FreePoint(canvas, 1, -1, "Q");
    GLine* pq = Join(canvas, p, q, "b");
    GPoint* x = MeetLines(canvas, ab, pq, "X");
    Mid(canvas, x, p, "Y");
    PointOnLine(canvas, a, b, 0.25, 0.75, "C");
    GCircle* k = CircleThrough(canvas, p, q, "C1");
    // C1 has centre (1,1) and radius 2, so on y = 0 it gives (x - 1)^2 + 1 = 4, and x = 1 +
    // sqrt(3) is the crossing meant here.
    MeetCircleLine(canvas, k, ab, 1 + std::sqrt(3.0), 0, "Z");
    canvas->EvaluateConst(canvas->cnHead);
    canvas->Sethilighted(ab);
    canvas->OnModeEraser();
    EXPECT_EQ(made(canvas), "A B P Q b C C1 ");
    EXPECT_EQ(ownership::Faults(canvas), "");
    expectReadsBack(canvas, prompts.p);
}

TEST_F(Eraser, PointsOnAnErasedLineStayAndTheDocumentStillReads) {
    ASSERT_EQ(Read(canvas,
                   "point A=Pt(-2,0);point B=Pt(2,0);line a=Join(A,B);point C=PtOnLine(A,B,0.25,0.75);"
                   "point P=Pt(1,1);line p=Parallel(a,P);point E=PtOnParallel(a,P,0.5);"
                   "line q=Perp(a,P);point F=PtOnPerp(a,P,0.5);"),
              1);
    GConst* s = nullptr;
    // Both lines are selected before the one eraser run, which must take the whole selection. E
    // and F stay because their steps name the line a and the point P, not p or q.
    for (const char* name : {"p", "q"}) {
        ASSERT_TRUE(FindNameFromCns(canvas->cnHead, name, &s));
        canvas->Sethilighted(s->LOutput);
    }
    canvas->OnModeEraser();
    EXPECT_EQ(made(canvas), "A B a C P E F ");
    expectReadsBack(canvas, prompts.p);
    // The document has been read anew, so the step of a is looked up again. E and F name this line
    // as an input and now go with it, while C was made from A and B.
    ASSERT_TRUE(FindNameFromCns(canvas->cnHead, "a", &s));
    canvas->Sethilighted(s->LOutput);
    canvas->OnModeEraser();
    EXPECT_EQ(made(canvas), "A B C P ");
    expectReadsBack(canvas, prompts.p);
    // C is still placed by its two points: a quarter of the way from -2 to 2 is -1.
    EXPECT_EQ(PointNamed(canvas, "C")->xz().re, -1);
}

TEST_F(Eraser, AStepBuiltOnALaterOneGoesWithIt) {
    // As a rescan of the list after each deletion would find.
    GPoint* a = FreePoint(canvas, 0, 0, "A");
    GPoint* b = FreePoint(canvas, 1, 0, "B");
    GPoint* m = Mid(canvas, a, nullptr, "M");
    GPoint* c = FreePoint(canvas, 2, 0, "C");
    GPoint* d = Mid(canvas, b, c, "D");
    // The input is set by hand so that M, third in the list, depends on D, made after it. One pass
    // from the head would go by M before D is known to fall with B.
    StepOf(canvas, m)->PInput2 = d;
    canvas->Sethilighted(b);
    canvas->OnModeEraser();
    EXPECT_EQ(made(canvas), "A C ");
}

TEST_F(Eraser, NothingSelectedErasesNothingAndRecomputesTheNames) {
    GPoint* a = FreePoint(canvas, 0, 0, "A");
    GPoint* b = FreePoint(canvas, 1, 0, "B");
    Join(canvas, a, b, "a");
    canvas->OnUndo();
    // A wrong name is planted so that the recomputing shows: with A and B in use the next point
    // must be C.
    canvas->nextName[MyCanvas::NAME_POINT] = "Q";
    canvas->OnModeEraser();
    EXPECT_EQ(made(canvas), "A B ");
    EXPECT_EQ(canvas->nextName[MyCanvas::NAME_POINT], "C");
    // What nothing was erased under can still come back.
    canvas->OnRedo();
    EXPECT_EQ(made(canvas), "A B a ");
}

TEST_F(Eraser, APointTakesTheBracketHidingAndEffectStepsOnIt) {
    GPoint* a = FreePoint(canvas, 0, 0, "A");
    GPoint* b = FreePoint(canvas, 1, 0, "B");
    GBracket* br = Bracket(canvas, a, b, "br1");
    // The effect step refers to the step that made A, not to the point itself, so erasing A has to
    // follow that kind of reference as well.
    Effect(canvas, CONST_EFFECT_POINT, StepOf(canvas, a));
    canvas->Sethilighted(a);
    canvas->OnModeInvisible();
    ASSERT_EQ(made(canvas), "A B br1 (CONST_EFFECT_POINT) (CONST_INVISIBLE) ");

    // A selected bracket is not erased by itself.
    canvas->Sethilighted(br);
    canvas->OnModeEraser();
    EXPECT_EQ(made(canvas), "A B br1 (CONST_EFFECT_POINT) (CONST_INVISIBLE) ");

    // A is hidden by now but can still be selected here. Its erasing takes the bracket, the effect
    // and the hiding step together.
    canvas->Sethilighted(a);
    canvas->OnModeEraser();
    EXPECT_EQ(made(canvas), "B ");
    EXPECT_EQ(canvas->brHead, nullptr);
    // The bracket was selected above, so its erasing must also take it out of the selection.
    EXPECT_EQ(canvas->selBrackets.count, 0);
    EXPECT_EQ(ownership::Faults(canvas), "");
    expectReadsBack(canvas, prompts.p);
}

TEST_F(Eraser, AnIntersectionPointForgetsAnErasedPartner) {
    GPoint* p = FreePoint(canvas, -3, 1, "P");
    GPoint* q = FreePoint(canvas, 3, 1, "Q");
    GLine* l = Join(canvas, p, q, "a");
    GPoint* o = FreePoint(canvas, 0, 0, "O");
    GPoint* r = FreePoint(canvas, 0, 2, "R");
    GCircle* k = CircleThrough(canvas, o, r, "C1");
    GPoint* x1 = MeetCircleLine(canvas, k, l, std::sqrt(3.0), 1, "X");
    GPoint* x2 = MeetCircleLine(canvas, k, l, -std::sqrt(3.0), 1, "Y");
    GConst* s2 = StepOf(canvas, x2);
    // In a circle and line intersection this input only names the other point of the pair. It is
    // not something Y is built on, so erasing X must clear the link and leave the step.
    s2->PInput1 = x1;
    canvas->EvaluateConst(canvas->cnHead);
    canvas->Sethilighted(x1);
    canvas->OnModeEraser();
    EXPECT_EQ(made(canvas), "P Q a O R C1 Y ");
    EXPECT_EQ(s2->PInput1, nullptr);
    expectReadsBack(canvas, prompts.p);
}

TEST_F(Eraser, TheRedoStackKeepsOnlyWhatCanStillComeBack) {
    GPoint* a = FreePoint(canvas, 0, 0, "A");
    GPoint* b = FreePoint(canvas, 1, 0, "B");
    GPoint* c = FreePoint(canvas, 2, 1, "C");
    GLine* l = Join(canvas, a, b, "a");
    GPoint* m = Mid(canvas, a, c, "M");
    // The two undos leave A, B and C in the list and put M and the line a on the redo stack.
    // Erasing B makes the line impossible to bring back, but M needs only A and C, so one redo
    // remains.
    canvas->OnUndo();
    canvas->OnUndo();
    canvas->Sethilighted(b);
    canvas->OnModeEraser();
    EXPECT_FALSE(l->inuse);
    EXPECT_EQ(canvas->redoCount, 1);
    EXPECT_EQ(ownership::Faults(canvas), "");
    canvas->OnRedo();
    // The stack is empty by this second redo, which must change nothing.
    canvas->OnRedo();
    EXPECT_EQ(made(canvas), "A C M ");
    EXPECT_FALSE(m->invisible);
}

TEST_F(Eraser, AnUndoneHidingOfAnErasedPictureCannotBeRedone) {
    GImage* im = Picture(canvas, "im1");
    canvas->Sethilighted(im);
    canvas->OnModeInvisible();
    canvas->OnUndo();
    ASSERT_FALSE(im->invisible);
    canvas->Sethilighted(im);
    canvas->OnModeEraser();
    EXPECT_EQ(canvas->imHead, nullptr);
    // The undone hiding step refers to the picture, so it has to leave the redo stack with it;
    // redoing it would hide an object that is gone.
    EXPECT_EQ(canvas->redoCount, 0);
    canvas->OnRedo();
    EXPECT_EQ(canvas->cnHead, nullptr);
}

TEST_F(Eraser, TheLineAtAnAngleToolForgetsADeletedAngleMark) {
    const char* doc = "point A=Pt(0,0);point B=Pt(1,0);point C=Pt(0,1);angle ag1=AngleBy3P(B,A,C);";
    struct Case {
        const char* what;
        void (*deleteMark)(MyCanvas*);
    } cases[] = {
        {"erased with its point",
         [](MyCanvas* c) {
             c->Sethilighted(PointNamed(c, "C"));
             c->OnModeEraser();
         }},
        {"undone, then a new step",
         [](MyCanvas* c) {
             c->OnUndo();
             // After the undo the mark could still come back by a redo. The new step ends that,
             // and the mark is deleted for good.
             FreePoint(c, 2, 2, "D");
         }},
    };
    for (const Case& k : cases) {
        // Each case starts from a freshly read document, since the one before has deleted the
        // mark.
        ASSERT_EQ(Read(canvas, doc), 1);
        GConst* s = StepNamed(canvas, "ag1");
        // The tool's remembered mark is set directly, without running the tool. Both ways of
        // deleting must clear it, or it would point at a mark no longer in the figure.
        canvas->toolAngle = s->AngleOutput;
        k.deleteMark(canvas);
        EXPECT_EQ(canvas->toolAngle, nullptr) << k.what;
    }
}
