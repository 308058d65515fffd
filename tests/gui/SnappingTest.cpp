/*
 * Checks how a position is matched to nearby objects of the figure, each call searching the one
 * object list whose head it is given. Snapping and its line, circle and curve variants move the
 * position onto what they find, PtDragHilight only sets or clears selected flags, and
 * SelectHilight changes the selection lists. Those calls take figure coordinates, while the text,
 * image and label calls take pixels, with the origin at (475, 300) and 100 pixels to a unit.
 * Creation order matters, since it settles which candidate wins, and canvas settings such as
 * additiveSelection carry over from one call to the next within a test.
 */
#include <gtest/gtest.h>

#include <wx/dcmemory.h>

#include <cmath>

#include "gui/MouseTestSupport.h"
#include "interaction/Builders.h"

namespace {

using Snapping = MouseTest;

}  // namespace

TEST_F(Snapping, APointExactlyOneRadiusAwayDoesNotSnapAndTheFirstCreatedWins) {
    GPoint* far = Pt(0.1, 0, "A");
    double x = 0, y = 0;
    // Starts out non-null so that the null check below proves a miss overwrites it.
    GPoint* found = far;
    EXPECT_FALSE(canvas->Snapping(canvas->ptHead, &x, &y, &found));
    EXPECT_EQ(found, nullptr);
    GPoint* first = Pt(0, 0.05, "B");
    // B and C are both 0.05 from the origin, so distance cannot choose between them and creation
    // order does.
    Pt(0.05, 0, "C");
    EXPECT_TRUE(canvas->Snapping(canvas->ptHead, &x, &y, &found));
    EXPECT_EQ(found, first);
    EXPECT_DOUBLE_EQ(x, 0);
    EXPECT_DOUBLE_EQ(y, 0.05);
    // NearPoint finds without moving the position.
    x = y = 0.01;
    EXPECT_TRUE(canvas->NearPoint(canvas->ptHead, &x, &y, &found));
    EXPECT_DOUBLE_EQ(x, 0.01);
}

TEST_F(Snapping, HiddenObjectsNeverSnap) {
    GPoint* p = Pt(0, 0, "A");
    GLine* l = Line(-5, 0, 5, 0, "a");
    GCircle* k = CircleAt(3, 3, 1, "C1");
    GParaCurve* c = Curve(-5, -2, 5, -2);
    for (GObject* o : {static_cast<GObject*>(p), static_cast<GObject*>(l), static_cast<GObject*>(k),
                       static_cast<GObject*>(c)})
        o->invisible = true;
    // Within 0.015 of both the point and the line, so only the invisible flag can make these calls
    // miss.
    double x = 0.01, y = 0.01;
    GPoint* found = nullptr;
    EXPECT_FALSE(canvas->Snapping(canvas->ptHead, &x, &y, &found));
    EXPECT_FALSE(canvas->Snap2Line(canvas->lnHead, &x, &y));
    // The circle has radius 1 about (3, 3), so this position lies just 0.01 outside its rim.
    x = 4.01, y = 3;
    EXPECT_FALSE(canvas->Snap2Circle(canvas->ccHead, &x, &y));
    x = 0, y = -2.01;
    EXPECT_FALSE(canvas->Snap2Curve(canvas->pcHead, &x, &y));
    GLine *l1, *l2;
    x = 1, y = 0.01;
    EXPECT_EQ(canvas->Snap2LineEx(canvas->lnHead, &x, &y, &l1, &l2), 0);
    // Shown again, each one snaps.
    l->invisible = k->invisible = c->invisible = false;
    // Still uses the position (1, 0.01) set before the Snap2LineEx call; the line lies on y = 0,
    // so only y has to change.
    EXPECT_TRUE(canvas->Snap2Line(canvas->lnHead, &x, &y));
    EXPECT_NEAR(y, 0, 1e-12);
    x = 4.05, y = 3;
    EXPECT_TRUE(canvas->Snap2Circle(canvas->ccHead, &x, &y));
    EXPECT_NEAR(x, 4, 1e-12);
    x = 0, y = -2.01;
    EXPECT_TRUE(canvas->Snap2Curve(canvas->pcHead, &x, &y));
    EXPECT_NEAR(y, -2, 1e-12);
}

TEST_F(Snapping, TheTwoLatestLinesWithinReachDecideAndParallelsKeepTheLaterOne) {
    GLine* earliest = Line(-5, 0.03, 5, 0.03, "a");
    GLine* vertical = Line(0, -5, 0, 5, "b");
    GLine* diagonal = Line(-5, -5, 5, 5, "c");
    // All three lines are in reach: a at 0.025, b at 0.01 and c at about 0.0035. The latest comes
    // back as first, the one before it as second, and the position lands on their crossing at the
    // origin. Had a taken part instead of c, it would have ended at (0, 0.03).
    double x = 0.01, y = 0.005;
    GLine *first = nullptr, *second = nullptr;
    EXPECT_EQ(canvas->Snap2LineEx(canvas->lnHead, &x, &y, &first, &second), 2);
    EXPECT_EQ(first, diagonal);
    EXPECT_EQ(second, vertical);
    EXPECT_NEAR(x, 0, 1e-12);
    EXPECT_NEAR(y, 0, 1e-12);
    (void)earliest;

    // Parallel lines meet at infinity: the position stays on the later one.
    canvas->ClearConst();
    Line(-5, 0, 5, 0, "a");
    GLine* later = Line(-5, 0.05, 5, 0.05, "b");
    // Both parallels are in reach, at 0.03 and 0.02, yet the count is 1 and second is reset to
    // null, because there is no crossing to move to.
    x = 1, y = 0.03;
    EXPECT_EQ(canvas->Snap2LineEx(canvas->lnHead, &x, &y, &first, &second), 1);
    EXPECT_EQ(first, later);
    EXPECT_EQ(second, nullptr);
    EXPECT_NEAR(y, 0.05, 1e-12);
}

TEST_F(Snapping, TwoCirclesEndOnTheLaterOne) {
    GCircle* k1 = CircleAt(0, 0, 1, "C1");
    GCircle* k2 = CircleAt(1.9, 0, 1, "C2");
    // The circles cross at x = 0.95, y = sqrt(0.0975), about 0.312. The start is about 0.996 from
    // either centre, so both rims are in reach.
    double x = 0.95, y = 0.3;
    GCircle *first = nullptr, *second = nullptr;
    EXPECT_EQ(canvas->Snap2CircleEx(canvas->ccHead, &x, &y, &first, &second), 2);
    EXPECT_EQ(first, k2);
    EXPECT_EQ(second, k1);
    // The position is exact only with respect to the later circle; the crossing itself is merely
    // approximated, hence the wider tolerance below.
    EXPECT_NEAR(std::hypot(x - 1.9, y), 1, 1e-12);
    // Three passes of alternate projection come near the common point.
    EXPECT_NEAR(x, 0.95, 1e-2);
    EXPECT_NEAR(y, std::sqrt(1 - 0.95 * 0.95), 1e-2);
}

TEST_F(Snapping, TheCircleUnderConstructionIsMarkedButNeverSnappedTo) {
    GCircle* k = CircleAt(0, 0, 1, "C1");
    // Snapping to the circle being built would tie its own size to itself, so both snapping calls
    // must pass it over although the position is only 0.02 from its rim.
    canvas->creation.circle = k;
    double x = 1.02, y = 0;
    EXPECT_FALSE(canvas->Snap2Circle(canvas->ccHead, &x, &y));
    GCircle *first, *second;
    EXPECT_EQ(canvas->Snap2CircleEx(canvas->ccHead, &x, &y, &first, &second), 0);
    canvas->PtDragHilight(canvas->ccHead, x, y);
    EXPECT_TRUE(k->selected);
    canvas->creation.circle = nullptr;
}

TEST_F(Snapping, DragMarksFollowThePositionAndAccumulateWithAdditiveSelection) {
    GPoint* hidden = Pt(0, 0, "A");
    hidden->invisible = true;
    GLine* l = Line(-5, 1, 5, 1, "a");
    GParaCurve* c = Curve(-5, -1, 5, -1);
    c->invisible = true;
    canvas->PtDragHilight(canvas->ptHead, 0.01, 0);
    canvas->PtDragHilight(canvas->lnHead, 0, 1.05);
    canvas->PtDragHilight(canvas->pcHead, 0, -1.05);
    // A hidden point is marked, a hidden curve is not.
    EXPECT_TRUE(hidden->selected);
    EXPECT_TRUE(l->selected);
    EXPECT_FALSE(c->selected);
    // Marks are worked out afresh on each call: one unit away from the line, the earlier mark is
    // dropped. With additiveSelection on, the same move further down leaves it set.
    canvas->PtDragHilight(canvas->lnHead, 0, 2);
    EXPECT_FALSE(l->selected);
    canvas->PtDragHilight(canvas->lnHead, 0, 1);
    canvas->additiveSelection = true;
    canvas->PtDragHilight(canvas->lnHead, 0, 2);
    EXPECT_TRUE(l->selected);
    // Only flags: the selection lists stay as they were.
    EXPECT_EQ(canvas->selLines.count, 0);
}

TEST_F(Snapping, AClickSelectsTheLaterOfTwoPointsOrBothWithShift) {
    GPoint* A = Pt(0, 0, "A");
    GPoint* B = Pt(0.05, 0, "B");
    // A is nearer, at 0.02 against 0.03 for B, but the later point wins: order decides here, not
    // distance.
    canvas->SelectHilight(canvas->ptHead, 0.02, 0);
    EXPECT_EQ(SelectedPoints(), std::vector<GPoint*>({B}));
    EXPECT_FALSE(A->selected);
    canvas->additiveSelection = true;
    // Needed because an additive click keeps what is already selected; without it B would still be
    // in the list from the click before.
    canvas->ClearAllHilights();
    canvas->SelectHilight(canvas->ptHead, 0.02, 0);
    EXPECT_EQ(SelectedPoints(), std::vector<GPoint*>({A, B}));
    // A miss keeps the selection when additive, clears it otherwise.
    canvas->SelectHilight(canvas->ptHead, 3, 3);
    EXPECT_EQ(canvas->selPoints.count, 2);
    canvas->additiveSelection = false;
    canvas->SelectHilight(canvas->ptHead, 3, 3);
    EXPECT_EQ(canvas->selPoints.count, 0);
    // A hidden point is never selected by a click.
    B->invisible = true;
    // B is only 0.01 away but hidden, so the click falls through to A at 0.04.
    canvas->SelectHilight(canvas->ptHead, 0.04, 0);
    EXPECT_EQ(SelectedPoints(), std::vector<GPoint*>({A}));
}

TEST_F(Snapping, AClickSelectsHiddenLinesCirclesAndCurvesAndGivesLumenLinesTheClippingDefault) {
    GLine* l = Line(-5, 0, 5, 0, "a");
    GCircle* k = CircleAt(0, 3, 1, "C1");
    GParaCurve* c = Curve(-5, -2, 5, -2);
    // Unlike snapping, a click still reaches these hidden objects; hidden points are the
    // exception, as the previous test shows.
    l->invisible = k->invisible = c->invisible = true;
    canvas->defaultClipping = true;
    canvas->SelectHilight(canvas->lnHead, 1, 0.05);
    EXPECT_EQ(canvas->selLines.count, 1);
    // The click itself copied defaultClipping into the line. Below, the default is switched to
    // false first, so a segment flag that stays true proves that nothing was copied in the other
    // mode.
    EXPECT_TRUE(l->segment);
    canvas->additiveSelection = true;
    canvas->SelectHilight(canvas->ccHead, 1.05, 3);
    canvas->SelectHilight(canvas->pcHead, 1, -2.05);
    EXPECT_EQ(canvas->selCircles.count, 1);
    EXPECT_EQ(canvas->selCurves.count, 1);
    // Other styles leave the line's clipping alone.
    canvas->GMode = GMODE_TARN;
    canvas->defaultClipping = false;
    canvas->SelectHilight(canvas->lnHead, 1, 0.05);
    EXPECT_TRUE(l->segment);
}

TEST_F(Snapping, AnAngleMarkIsSelectedOnItsArcAndBecomesTheToolMark) {
    GPoint* A = Pt(2, 0, "A");
    GPoint* O = Pt(0, 0, "B");
    GPoint* C = Pt(0, 2, "C");
    GAngle* mark = builders::NewAngleMark(canvas, A, O, C);
    ASSERT_NE(mark, nullptr);
    canvas->ClearAllHilights();
    // 40 pixels from the vertex, halfway between the sides.
    const double r = 0.4 / std::sqrt(2.0);
    // The point (r, r) is r times sqrt(2) = 0.4 from the vertex, which is on the arc. Halving both
    // coordinates gives 0.2, or 20 pixels, inside the angle but off its arc, and that miss also
    // clears toolAngle.
    EXPECT_TRUE(canvas->SelectHilight(canvas->agHead, r, r));
    EXPECT_EQ(canvas->toolAngle, mark);
    EXPECT_EQ(canvas->selAngles.count, 1);
    EXPECT_FALSE(canvas->SelectHilight(canvas->agHead, 0.5 * r, 0.5 * r));
    EXPECT_EQ(canvas->toolAngle, nullptr);
}

TEST_F(Snapping, TextsPicturesLabelsAndBracketApexes) {
    GText* t = canvas->NewText("ABC");
    t->x = 100.7;
    t->y = 50.2;
    t->fontSize = 12;
    canvas->AssignText(t);
    EXPECT_TRUE(canvas->Snap2Text(canvas->txHead, 105, 55));
    EXPECT_EQ(canvas->curText, t);
    // The grab offset counts from the whole-pixel position: 105 - 100 = 5, although t->x is 100.7.
    EXPECT_EQ(t->grabX, 5);
    EXPECT_EQ(t->grabY, 5);
    // The left edge is outside; so is a hidden text, and a miss forgets the grab.
    EXPECT_FALSE(canvas->Snap2Text(canvas->txHead, 100, 55));
    EXPECT_EQ(canvas->curText, nullptr);
    t->invisible = true;
    EXPECT_FALSE(canvas->Snap2Text(canvas->txHead, 105, 55));

    GImage* im = canvas->NewImage();
    im->x = 200;
    im->y = 100;
    im->width = 40;
    im->height = 20;
    im->loaded = true;
    canvas->AssignImage(im);
    // The image covers 200 to 240 by 100 to 120, so its exact lower right corner still gives 1.
    // Three pixels further out gives 5, and grabX is then measured from that corner: 243 - 240 =
    // 3.
    EXPECT_EQ(canvas->Snap2Image(canvas->imHead, 240, 120), 1);
    EXPECT_EQ(canvas->curImage, im);
    EXPECT_EQ(canvas->Snap2Image(canvas->imHead, 243, 123), 5);
    EXPECT_EQ(im->grabX, 3);
    EXPECT_EQ(canvas->Snap2Image(canvas->imHead, 300, 300), 0);
    EXPECT_EQ(canvas->curImage, nullptr);

    // The label of A at the origin: at label angle 0 it starts 19 pixels right
    // of the point and 18 above it.
    GPoint* A = Pt(0, 0, "A");
    EXPECT_TRUE(canvas->Snap2PtName(canvas->ptHead, 475 + 19 + 3, 300 - 18 + 5));
    EXPECT_EQ(canvas->curPoint, A);
    // As with texts, the left edge itself is outside, and the miss resets curPoint.
    EXPECT_FALSE(canvas->Snap2PtName(canvas->ptHead, 475 + 19, 300 - 18 + 5));
    EXPECT_EQ(canvas->curPoint, nullptr);

    // A flat bracket has its apex at the middle of its chord.
    GPoint* B = Pt(2, 0, "B");
    GBracket* br = canvas->NewBracket(A, B);
    br->height = 0;
    canvas->AssignBracket(br);
    // The apex is at (1, 0), so this position is about 0.07 away and hits, while (1.1, 0) is a
    // full 0.1 away and misses.
    EXPECT_TRUE(canvas->Snap2Bracket(canvas->brHead, 1.05, -0.05));
    EXPECT_EQ(canvas->curBracket, br);
    EXPECT_FALSE(canvas->Snap2Bracket(canvas->brHead, 1.1, 0));
    EXPECT_EQ(canvas->curBracket, nullptr);
    br->height = 0.3;
    // The apex has moved to about 0.6 below the chord, which fits a height taken as a fraction of
    // the chord length: 0.3 times 2. At a plain 0.3 below, it would be out of reach.
    EXPECT_TRUE(canvas->Snap2Bracket(canvas->brHead, 1, -0.6));
}
