/*
 * Checks the two records of a selection that the canvas keeps: a flag on each object and, for each
 * kind, a short list with a count. Sethilighted and Deletehilighted work on both, ClearHilight
 * only on flags, and DropStaleSelections only on the lists. The two can therefore disagree, and
 * several tests fix exactly when they may.
 */
#include <gtest/gtest.h>

#include "support/CanvasFixture.h"
#include "support/Figures.h"

using namespace figures;
using SelectionLists = CanvasFixture;

// The frame is moved to 7 in between so that the second call can be seen to set it back to 3
// without adding an entry.
TEST_F(SelectionLists, APointIsListedOnceAndAnimatesEachTime) {
    GPoint* a = FreePoint(canvas, 0, 0, "A");
    canvas->Sethilighted(a);
    a->spriteFrame = 7;
    canvas->Sethilighted(a);
    EXPECT_EQ(canvas->selPoints.count, 1);
    EXPECT_EQ(a->spriteFrame, 3);
    EXPECT_TRUE(a->selected);
}

// The tenth line gets its flag but no place in the list, so deselecting it later must clear the
// flag and leave the nine entries alone.
TEST_F(SelectionLists, AtMostNinePerKind) {
    GLine* l[10];
    for (int i = 0; i < 10; i++) {
        l[i] = LineBy(canvas, CONST_JOIN, 0, 1, -i);
        canvas->Sethilighted(l[i]);
    }
    ASSERT_EQ(canvas->selLines.count, 9);
    for (int i = 0; i < 9; i++) EXPECT_EQ(canvas->selLines.items[i], l[i]);
    EXPECT_TRUE(l[9]->selected);

    canvas->Deletehilighted(l[9]);
    EXPECT_FALSE(l[9]->selected);
    EXPECT_EQ(canvas->selLines.count, 9);
    for (int i = 0; i < 9; i++) EXPECT_EQ(canvas->selLines.items[i], l[i]);

    // A freed place takes the next selection.
    canvas->Deletehilighted(l[0]);
    // Removing l[0] moved l[1] to l[8] down to places 0 to 7, so l[9] lands in place 8.
    canvas->Sethilighted(l[9]);
    EXPECT_EQ(canvas->selLines.count, 9);
    EXPECT_EQ(canvas->selLines.items[8], l[9]);
}

TEST_F(SelectionLists, DeselectingClosesTheGap) {
    GPoint* a = FreePoint(canvas, 0, 0, "A");
    GPoint* b = FreePoint(canvas, 1, 0, "B");
    GCircle* c[3];
    for (int i = 0; i < 3; i++) {
        c[i] = CircleThrough(canvas, a, b, "C");
        canvas->Sethilighted(c[i]);
    }
    canvas->Deletehilighted(c[1]);
    EXPECT_FALSE(c[1]->selected);
    ASSERT_EQ(canvas->selCircles.count, 2);
    EXPECT_EQ(canvas->selCircles.items[0], c[0]);
    EXPECT_EQ(canvas->selCircles.items[1], c[2]);

    // Deselecting what is not listed only clears the flag.
    GCircle stranger;
    stranger.selected = true;
    canvas->Deletehilighted(&stranger);
    EXPECT_FALSE(stranger.selected);
    EXPECT_EQ(canvas->selCircles.count, 2);
}

TEST_F(SelectionLists, ClearAllHilightsActsOnTheCurrentSheetOnly) {
    GPoint* pts[3] = {FreePoint(canvas, 0, 0, "A"), FreePoint(canvas, 1, 0, "B"), FreePoint(canvas, 2, 0, "C")};
    for (GPoint* p : pts) canvas->Sethilighted(p);
    GLine* l = Join(canvas, pts[0], pts[1], "a");
    canvas->Sethilighted(l);
    GText* t = canvas->NewText("x");
    canvas->AssignText(t);
    t->selected = true;
    // The flag and the count are set by hand, without Sethilighted. The flag must therefore be
    // cleared by way of the sheet's own texts, and the count be reset whatever it says.
    canvas->selTexts.count = 2;
    // A point of another sheet: in a pool slot but not in the current list.
    GPoint* elsewhere = canvas->NewPoint(R(5), R(5));
    elsewhere->selected = true;

    canvas->ClearAllHilights();
    for (GPoint* p : pts) EXPECT_FALSE(p->selected);
    EXPECT_FALSE(l->selected);
    EXPECT_FALSE(t->selected);
    EXPECT_TRUE(elsewhere->selected);
    EXPECT_EQ(canvas->selPoints.count + canvas->selLines.count + canvas->selCircles.count + canvas->selCurves.count +
                  canvas->selTexts.count + canvas->selAngles.count + canvas->selImages.count +
                  canvas->selBrackets.count,
              0);
}

// The call clears the point it is made on and those after it in the list: from p[2] it reaches
// p[3] but not p[0] or p[1]. Called on ptHead it covers the whole list.
TEST_F(SelectionLists, ClearHilightFollowsTheList) {
    GPoint* p[4];
    for (int i = 0; i < 4; i++) {
        p[i] = FreePoint(canvas, i, 0, "P");
        p[i]->selected = true;
    }
    canvas->Sethilighted(p[0]);
    p[2]->ClearHilight();
    EXPECT_TRUE(p[0]->selected && p[1]->selected);
    EXPECT_FALSE(p[2]->selected || p[3]->selected);
    // Lists of selections are not its business.
    EXPECT_EQ(canvas->selPoints.count, 1);
    canvas->ptHead->ClearHilight();
    EXPECT_FALSE(p[0]->selected || p[1]->selected);
}

// Points, lines and images stand in for the kinds here, and only the counts are looked at once the
// construction is cleared.
TEST_F(SelectionLists, ClearingTheConstructionEmptiesEveryList) {
    GPoint* a = FreePoint(canvas, 0, 0, "A");
    GPoint* b = FreePoint(canvas, 1, 0, "B");
    canvas->Sethilighted(a);
    canvas->Sethilighted(Join(canvas, a, b, "a"));
    GImage* im = canvas->NewImage();
    canvas->AssignImage(im);
    canvas->Sethilighted(im);

    canvas->ClearConst();
    EXPECT_EQ(canvas->selPoints.count, 0);
    EXPECT_EQ(canvas->selLines.count, 0);
    EXPECT_EQ(canvas->selImages.count, 0);
}

TEST_F(SelectionLists, StaleEntriesAreDroppedButFlagsStay) {
    // As after a sheet change: B is no longer in the lists shown.
    GPoint* a = FreePoint(canvas, 0, 0, "A");
    GPoint* b = FreePoint(canvas, 1, 0, "B");
    GPoint* c = FreePoint(canvas, 2, 0, "C");
    for (GPoint* p : {a, b, c}) canvas->Sethilighted(p);
    // Takes B out of the chain by hand while it still exists and is still listed as selected.
    // Dropping it moves C from place 2 to place 1.
    a->next = c;

    canvas->DropStaleSelections();
    ASSERT_EQ(canvas->selPoints.count, 2);
    EXPECT_EQ(canvas->selPoints.items[0], a);
    EXPECT_EQ(canvas->selPoints.items[1], c);
    EXPECT_TRUE(b->selected);
}
