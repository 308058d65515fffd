/*
 * Builds small figures on a canvas, deletes parts of them and checks what is left in the lists,
 * selections, name counters and incidence records. An object comes from a New call and joins its
 * canvas list through the matching Assign call, while NewConst links a step by itself. Steps and
 * objects stand in separate lists, so a point can be removed in two calls, step first, or together
 * with its step by DeleteConst. Deleted objects are mostly read again afterwards through their
 * inuse flag, which works because their slots stay in place; pictures are the exception, being
 * destroyed.
 */
#include <gtest/gtest.h>

#include <functional>

#include "model/GCalculation.h"
#include "support/CanvasFixture.h"
#include "support/Figures.h"

using namespace figures;
using Deletion = CanvasFixture;

TEST_F(Deletion, TheOnlyPointLeavesAnEmptyList) {
    GPoint* a = FreePoint(canvas, 0, 0, "A");
    // A value the counter would not reach here, so the "A" expected below can come only from the
    // deletion recomputing it.
    canvas->nextName[MyCanvas::NAME_POINT] = "Q";
    canvas->DeletePtFromCn(&canvas->cnHead, a);
    canvas->DeletePoint(a);
    EXPECT_FALSE(a->inuse);
    EXPECT_EQ(canvas->ptHead, nullptr);
    // An empty list has its tail pointing at the head pointer itself, and the sheet's own copy of
    // the tail must follow, or the next point would be linked through a stale address.
    EXPECT_EQ(canvas->ptTail, &canvas->ptHead);
    EXPECT_EQ(canvas->sheets[0].ptTail, &canvas->ptHead);
    EXPECT_EQ(canvas->nextName[MyCanvas::NAME_POINT], "A");
    // The freed slot is handed out again.
    EXPECT_EQ(canvas->NewPoint(R(1), R(1)), a);
}

// The free name is looked for among the listed steps. With C's step gone, A, B and D are taken and
// C is the first gap; while the step is still listed, A to D all count as taken and the answer is
// E.
TEST_F(Deletion, NameCounterIsRecomputed) {
    // Deleting C of A, B, C, D: its name is given again once its step is gone.
    struct Case {
        const char* what;
        bool viaStep;
        const char* next;
    } cases[] = {
        {"step removed first", false, "C"},
        {"DeleteConst, step still listed while the point goes", true, "E"},
    };
    for (const Case& k : cases) {
        canvas->ClearConst();
        GPoint* c = nullptr;
        // The names come from SetPointName and the counter, which ClearConst has set back; n only
        // tells which round makes the point called C.
        for (const char* n : {"A", "B", "C", "D"}) {
            GPoint* p = canvas->NewPoint(R(0), R(0));
            canvas->SetPointName(p);
            GConst* s = canvas->NewConst(CONST_FREE);
            s->PInput1 = s->POutput = p;
            canvas->AssignPoint(p);
            if (std::string(n) == "C") c = p;
        }
        ASSERT_EQ(canvas->nextName[MyCanvas::NAME_POINT], "E");
        if (k.viaStep) {
            canvas->DeleteConst(StepOf(canvas, c));
        } else {
            canvas->DeletePtFromCn(&canvas->cnHead, c);
            canvas->DeletePoint(c);
        }
        EXPECT_EQ(canvas->nextName[MyCanvas::NAME_POINT], k.next) << k.what;
        EXPECT_EQ(canvas->ptHead->NumbOfPt(), 3) << k.what;
    }
}

TEST_F(Deletion, EachKindResetsItsOwnCounter) {
    GPoint* a = FreePoint(canvas, 0, 0, "A");
    GPoint* b = FreePoint(canvas, 1, 0, "B");
    GLine* l = canvas->NewLine(0, 0, 1, 0);
    canvas->AssignLine(l);
    GCircle* k = canvas->NewCircle(0, 0, 1);
    canvas->AssignCircle(k);
    GParaCurve* cu = canvas->NewCurve();
    canvas->AssignCurve(cu);
    GAngle* ag = canvas->NewAngle(1.0);
    canvas->AssignAngle(ag);
    GBracket* br = canvas->NewBracket(a, b);
    canvas->AssignBracket(br);
    GImage* im = canvas->NewImage();
    canvas->AssignImage(im);
    // Another picture named im1 does not hold the counter back.
    GImage* other = canvas->NewImage();
    other->name = "im1";
    // This step makes the second picture part of the construction, so its name could be found by a
    // search through the steps.
    canvas->NewConst(CONST_IMAGE)->ImageOutput = other;
    canvas->AssignImage(other);
    // Overwriting every entry shows which ones the deletions rewrite: entries 0 and 4 must still
    // read "junk" at the end, as nothing deleted below belongs to them.
    for (std::string& n : canvas->nextName) n = "junk";

    canvas->DeleteLine(l);
    canvas->DeleteCircle(k);
    canvas->DeleteCurve(cu);
    canvas->DeleteAngle(ag);
    canvas->DeleteBracket(br);
    canvas->DeleteImage(im);
    const char* want[8] = {"junk", "a", "C1", "x1", "junk", "ag1", "im1", "br1"};
    for (int i = 0; i < 8; i++) EXPECT_EQ(canvas->nextName[i], want[i]) << i;
    // The picture is missing from this check because DeleteImage destroys it, so its flag can no
    // longer be read.
    EXPECT_FALSE(l->inuse || k->inuse || cu->inuse || ag->inuse || br->inuse);
    EXPECT_EQ(canvas->imHead, other);
    EXPECT_EQ(canvas->lnHead, nullptr);
    EXPECT_EQ(canvas->ccTail, &canvas->ccHead);
    EXPECT_EQ(canvas->pcHead, nullptr);
    EXPECT_EQ(canvas->agHead, nullptr);
    EXPECT_EQ(canvas->brHead, nullptr);
}

TEST_F(Deletion, TextsAreOnlyUnlinked) {
    GText* t1 = canvas->NewText("one");
    GText* t2 = canvas->NewText("two");
    canvas->AssignText(t1);
    canvas->AssignText(t2);
    GPoint* a = FreePoint(canvas, 0, 0, "A");
    canvas->Sethilighted(a);
    for (std::string& n : canvas->nextName) n = "keep";

    canvas->DeleteText(t2);
    EXPECT_FALSE(t2->inuse);
    EXPECT_EQ(t1->next, nullptr);
    // With the last text gone, the tail has to move back to the next field of the one before it.
    EXPECT_EQ(canvas->txTail, &t1->next);
    // Unlike the other kinds, deleting a text recomputes no name, and the selected point stays
    // selected.
    for (const std::string& n : canvas->nextName) EXPECT_EQ(n, "keep");
    EXPECT_EQ(canvas->selPoints.count, 1);
}

TEST_F(Deletion, DeletedObjectsLeaveTheirSelectionList) {
    GLine* l[10];
    for (int i = 0; i < 10; i++) {
        l[i] = LineBy(canvas, CONST_JOIN, 0, 1, -i);
        canvas->Sethilighted(l[i]);
    }
    // The tenth is selected by its flag only.
    canvas->DeleteLine(l[9]);
    // Nine were listed and the tenth was not, so its deletion must not shorten the list.
    EXPECT_EQ(canvas->selLines.count, 9);
    canvas->DeleteLine(l[1]);
    ASSERT_EQ(canvas->selLines.count, 8);
    // The gap closes in order: l[0], l[1], l[2] becomes l[0], l[2].
    EXPECT_EQ(canvas->selLines.items[0], l[0]);
    EXPECT_EQ(canvas->selLines.items[1], l[2]);

    // Listed although its flag was cleared directly: still dropped.
    canvas->lnHead->ClearHilight();
    // The head of the line list is l[0], the first one made, so this is the line whose flag was
    // just cleared. The entry has to be found by searching the list, not by trusting the flag.
    canvas->DeleteLine(l[0]);
    EXPECT_EQ(canvas->selLines.items[0], l[2]);
    EXPECT_EQ(canvas->selLines.count, 7);

    // A picture is destroyed; its entry must not outlive it.
    GImage* im = canvas->NewImage();
    canvas->AssignImage(im);
    canvas->Sethilighted(im);
    canvas->DeleteImage(im);
    EXPECT_EQ(canvas->selImages.count, 0);
    EXPECT_EQ(canvas->imHead, nullptr);
}

TEST_F(Deletion, IncidenceRecordsGoWithTheirObject) {
    GPoint* a = FreePoint(canvas, 0, 0, "A");
    GPoint* b = FreePoint(canvas, 1, 0, "B");
    GLine* l = Join(canvas, a, b, "a");
    GCircle* c = CircleThrough(canvas, a, b, "C1");
    canvas->AssignIncident(l, a, 0);
    canvas->AssignIncident(l, b, 1);
    canvas->AssignIncident(c, b, 0);
    // Taken before the deletions, since the owners' lists are emptied and no longer lead to the
    // records.
    GIncident* onLine = l->icHead;
    GIncident* onCircle = c->icHead;

    canvas->DeleteLine(l);
    canvas->DeleteCircle(c);
    EXPECT_FALSE(onLine->inuse || onLine->next->inuse || onCircle->inuse);
    EXPECT_EQ(l->icCount, 0);

    // A point's records leave the lines it lay on.
    GLine* m = Join(canvas, a, b, "b");
    canvas->AssignIncident(m, a, 0);
    canvas->AssignIncident(m, b, 1);
    canvas->DeletePoint(b);
    // Of the two records on the line only b's goes; a's stays and becomes the head.
    EXPECT_EQ(m->icCount, 1);
    EXPECT_EQ(m->icHead->point, a);
}

TEST_F(Deletion, APointOfAnotherSheetOnlyLeavesTheIncidentLists) {
    GPoint* a = FreePoint(canvas, 0, 0, "A");
    GPoint* b = FreePoint(canvas, 1, 0, "B");
    GLine* l = Join(canvas, a, b, "a");
    // Never passed to AssignPoint, so the current list does not hold it, just as with a point of
    // another sheet. Its incidence record is dropped, but its slot stays in use and the list keeps
    // its two points.
    GPoint* elsewhere = canvas->NewPoint(R(2), R(0));
    canvas->AssignIncident(l, elsewhere, 2);
    canvas->DeletePoint(elsewhere);
    EXPECT_EQ(l->icCount, 0);
    EXPECT_TRUE(elsewhere->inuse);
    EXPECT_EQ(canvas->ptHead->NumbOfPt(), 2);
}

// An empty point list makes DeletePoint return before it touches the incidence records, so the
// record stays here, unlike in the test above where the list had points.
TEST_F(Deletion, WithNoPointsDeletePointDoesNothing) {
    GLine* l = LineBy(canvas, CONST_JOIN, 0, 1, 0);
    GPoint* p = canvas->NewPoint(R(0), R(0));
    canvas->AssignIncident(l, p, 0);
    canvas->DeletePoint(p);
    canvas->DeletePoint(nullptr);
    EXPECT_EQ(l->icCount, 1);
    EXPECT_TRUE(p->inuse);
}

TEST_F(Deletion, DeleteConstTakesTheStepAndItsObject) {
    GPoint* a = FreePoint(canvas, 0, 0, "A");
    GPoint* b = FreePoint(canvas, 1, 0, "B");
    GLine* l = Join(canvas, a, b, "a");
    GConst* join = StepOf(canvas, l);
    GBracket* br = canvas->NewBracket(a, b);
    canvas->AssignBracket(br);
    GConst* bs = canvas->NewConst(CONST_BRACKET);
    bs->BracketOutput = br;
    // The second step, B's. The steps run A, B, join, bracket, so removing the join must link this
    // one straight to the bracket step.
    GConst* before = canvas->cnHead->next;

    canvas->DeleteConst(join);
    EXPECT_FALSE(join->InUse);
    EXPECT_FALSE(l->inuse);
    EXPECT_EQ(canvas->lnHead, nullptr);
    EXPECT_TRUE(a->inuse && b->inuse);
    EXPECT_EQ(before->next, bs);

    // The last step: the tail moves back and the next step follows B's.
    canvas->DeleteConst(bs);
    EXPECT_FALSE(br->inuse);
    EXPECT_EQ(canvas->brHead, nullptr);
    // The bracket step was last, so the tail returns to B's next field, in the canvas and in the
    // sheet alike; the step made below then lands there.
    EXPECT_EQ(canvas->cnTail, &before->next);
    EXPECT_EQ(canvas->sheets[0].cnTail, &before->next);
    GConst* next = canvas->NewConst(CONST_FREE);
    EXPECT_EQ(before->next, next);

    // A step not in the list is left alone.
    GConst loose(CONST_JOIN);
    loose.LOutput = canvas->NewLine(0, 0, 1, 1);
    canvas->DeleteConst(&loose);
    EXPECT_TRUE(loose.LOutput->inuse);
    canvas->DeleteConst(nullptr);
}

TEST_F(Deletion, ObjectsOutsideTheCurrentListsAreLeftAlone) {
    GLine* l = canvas->NewLine(0, 0, 1, 0);
    GImage* im = canvas->NewImage();
    canvas->nextName[MyCanvas::NAME_LINE] = "q";
    canvas->DeleteLine(l);
    canvas->DeleteImage(im);
    EXPECT_TRUE(l->inuse);
    EXPECT_EQ(canvas->nextName[MyCanvas::NAME_LINE], "q");
    // DeleteImage refused the unlinked picture, so it still belongs to the test and is freed here.
    delete im;
}

TEST_F(Deletion, ACurveGivesBackItsExpressionNodes) {
    // Counts the used nodes of the shared pool. Comparing with the count taken before the curve
    // exists shows a leak whatever else holds nodes.
    auto nodesInUse = [] {
        int n = 0;
        for (const GCalculation& g : gcalbuffer) n += g.inuse;
        return n;
    };
    int before = nodesInUse();
    GParaCurve* c = canvas->NewCurve();
    ASSERT_NE(c, nullptr);
    std::string y = "x^2-3x+1", x = "x^2-3x+1";
    // Both expressions of the curve are filled, so a deletion that released just one would leave
    // the count too high.
    ASSERT_EQ(MakeCalcPolynomial(y, &c->calc1), 0);
    ASSERT_EQ(MakeCalcPolynomial(x, &c->calc2), 0);
    canvas->AssignCurve(c);
    EXPECT_GT(nodesInUse(), before);
    canvas->DeleteCurve(c);
    EXPECT_EQ(nodesInUse(), before);
    EXPECT_EQ(c->calc1, nullptr);
}

TEST_F(Deletion, APictureThatGoesIsNoLongerTheMoveToolsPicture) {
    struct Case {
        const char* what;
        std::function<void(MyCanvas*, GImage*)> remove;
    } cases[] = {
        {"deleted", [](MyCanvas* c, GImage* im) { c->DeleteImage(im); }},
        {"its sheet deleted", [](MyCanvas* c, GImage*) { c->DeleteSheet(); }},
    };
    // The second round makes a new picture, as the first one is gone by then.
    for (const Case& k : cases) {
        SCOPED_TRACE(k.what);
        GImage* im = Picture(canvas, "im1");
        // What a press of the Move tool on the picture leaves.
        ASSERT_GT(canvas->Snap2Image(canvas->imHead, im->x + 2, im->y + 2), 0);
        ASSERT_EQ(canvas->curImage, im);
        k.remove(canvas, im);
        // The pointer must be cleared on both paths, because the picture it named is destroyed and
        // a later drag would reach freed memory.
        EXPECT_EQ(canvas->curImage, nullptr);
    }
}
