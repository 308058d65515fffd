/*
 * Drives the point and line tools with simulated mouse gestures and checks which construction step
 * a release leaves behind. Figures are laid out in world coordinates, and PX and PY turn these
 * into the pixels the gestures need. A press starts the object, drags update the near flags and
 * the marks, and the release settles what the point becomes: free, bound to a figure, an
 * intersection, or an existing point used in its place. Several tests make the last drag and the
 * release disagree, because the two are judged separately.
 */
#include <gtest/gtest.h>

#include "gui/MouseTestSupport.h"

namespace {

class NewPoint : public MouseTest {
protected:
    // The point tool dragged from far away to world (x, y) and released there.
    GConst* PointDraggedTo(double x, double y) {
        // The press lies away from the figures these tests draw, so only the release point can
        // bind the new point.
        Gesture(CMD_POINT, PX(-4), PY(2.5), PX(x), PY(y));
        return Last();
    }
};

}  // namespace

TEST_F(NewPoint, AClickMakesAFreePointWithTheNextName) {
    Pt(-3, 2, "A");
    Pt(-3, 1, "B");
    Click(CMD_POINT, PX(1), PY(0.5));
    GConst* s = Last();
    ASSERT_EQ(s->Type, CONST_FREE);
    EXPECT_EQ(s->POutput->name, "C");
    EXPECT_NEAR(X(s->POutput), 1, 1e-9);
    EXPECT_NEAR(Y(s->POutput), 0.5, 1e-9);
    EXPECT_EQ(Listed(canvas->ptHead), 3);
    EXPECT_FALSE(canvas->creating);
}

TEST_F(NewPoint, AReleaseOnAPointAddsNothingButItsLogLine) {
    GPoint* A = Pt(1, 1, "A");
    // The release is about 0.036 units from A, close enough to count as being on it.
    PointDraggedTo(1.03, 1.02);
    EXPECT_EQ(Steps(), 1);
    EXPECT_EQ(canvas->ptHead, A);
    EXPECT_EQ(A->next, nullptr);
    std::string log = ReadTodaysLog();
    // The step is logged even though it is dropped afterwards, and both point names in the line
    // are empty.
    EXPECT_NE(log.find("NewConst: CONST_FREE\n  PInput1=,POutput=,\n"), std::string::npos) << log;
    // No point slot stays taken by the dropped point.
    int used = 0;
    for (const GPoint& p : canvas->points) used += p.inuse;
    EXPECT_EQ(used, 1);
}

TEST_F(NewPoint, TheReleaseDecidesWhatThePointBecomes) {
    enum Figure { OneLine, TwoLines, LineAndCircle, CircleAndCurve, OneCurve, Nothing };
    const struct {
        Figure figure;
        double x, y;
        int type;
    } cases[] = {
        {OneLine, 0.5, 1.04, CONST_ON_LINE},        {TwoLines, 0.03, 0.02, CONST_MEET},
        {LineAndCircle, 0.52, 0.86, CONST_MEET_CL}, {CircleAndCurve, 0, 1.01, CONST_PT_ON_CIRCLE},
        {OneCurve, 0, -1.03, CONST_PT_ON_CURVE},    {Nothing, 0.5, 0.5, CONST_FREE},
    };
    auto curve = [this](double y) { Curve(-2, y, 2, y); };
    for (const auto& c : cases) {
        canvas->ClearConst();
        if (c.figure == OneLine || c.figure == TwoLines) Line(-5, c.figure == OneLine ? 1 : 0, 5, c.figure == OneLine ? 1 : 0, "a");
        if (c.figure == TwoLines) Line(0, -5, 0, 5, "b");
        if (c.figure == LineAndCircle) Line(0.5, -5, 0.5, 5, "a");
        if (c.figure == LineAndCircle || c.figure == CircleAndCurve) CircleAt(0, 0, 1, "C1");
        if (c.figure == CircleAndCurve) curve(1.02);
        if (c.figure == OneCurve) curve(-1);
        GConst* s = PointDraggedTo(c.x, c.y);
        // Comparing the names of the types makes a failure show words instead of bare numbers.
        EXPECT_EQ(canvas->ConstName(s->Type), canvas->ConstName(c.type)) << c.figure;
        ASSERT_NE(s->POutput, nullptr) << c.figure;
        EXPECT_EQ(s->POutput->name, "A") << c.figure;
        // New points go to the end of the list, so the tail must be the point just made.
        GPoint* last = canvas->ptHead;
        while (last && last->next) last = last->next;
        EXPECT_EQ(last, s->POutput) << c.figure;
    }
}

TEST_F(NewPoint, TwoLinesMeetOnTheLaterFirst) {
    GLine* a = Line(-5, 0, 5, 0, "a");
    GLine* b = Line(0, -5, 0, 5, "b");
    GConst* s = PointDraggedTo(0.03, 0.02);
    ASSERT_EQ(s->Type, CONST_MEET);
    // The inputs are in reverse order of creation: b was drawn after a and comes first.
    EXPECT_EQ(s->LInput1, b);
    EXPECT_EQ(s->LInput2, a);
    EXPECT_NEAR(X(s->POutput), 0, 1e-9);
    EXPECT_NEAR(Y(s->POutput), 0, 1e-9);
}

TEST_F(NewPoint, TwoParallelLinesGiveAPointOnTheLaterOne) {
    Line(-5, 0, 5, 0, "a");
    GLine* later = Line(-5, 0.05, 5, 0.05, "b");
    // The release is 0.03 from the first line and 0.02 from the later one, so both are near, but
    // they have no crossing to offer.
    GConst* s = PointDraggedTo(1, 0.03);
    ASSERT_EQ(s->Type, CONST_ON_LINE);
    // The step refers to the line through the two points that define it, so its inputs must equal
    // those of the line's own step.
    GConst* lineStep = figures::StepOf(canvas, later);
    EXPECT_EQ(s->PInput1, lineStep->PInput1);
    EXPECT_EQ(s->PInput2, lineStep->PInput2);
    // Evaluating the whole construction again shows that the point stays on the line with a finite
    // position, not one computed from a missing crossing.
    canvas->EvaluateConst(canvas->cnHead);
    EXPECT_NEAR(Y(s->POutput), 0.05, 1e-9);
    EXPECT_TRUE(std::isfinite(X(s->POutput)));
}

TEST_F(NewPoint, NearALineOnlyAtTheLastDragGivesAFreePoint) {
    Line(-5, 1, 5, 1, "a");
    canvas->toolMode = CMD_POINT;
    Press(PX(0), PY(0));
    DragTo(PX(0.5), PY(1.04));
    EXPECT_TRUE(canvas->nearLine);
    // The release is a full unit above the line, so the step is free. It does not move the point,
    // which keeps the position from the last drag.
    Release(PX(0.5), PY(2));
    GConst* s = Last();
    EXPECT_EQ(s->Type, CONST_FREE);
    EXPECT_EQ(s->POutput->name, "A");
    // Where the last drag left it: on the line.
    EXPECT_NEAR(Y(s->POutput), 1, 1e-9);
}

TEST_F(NewPoint, DraggedObjectsAreMarkedAndTheMarksAccumulateWithShift) {
    GLine* a = Line(-5, 1, 5, 1, "a");
    GLine* b = Line(-5, -1, 5, -1, "b");
    canvas->toolMode = CMD_POINT;
    Press(PX(0), PY(0));
    DragTo(PX(0), PY(1.05));
    EXPECT_TRUE(a->selected);
    // Without additive selection a drag replaces the marks of the drag before, so a loses its mark
    // when b gains one.
    DragTo(PX(0), PY(-1.05));
    EXPECT_FALSE(a->selected);
    EXPECT_TRUE(b->selected);
    canvas->additiveSelection = true;
    DragTo(PX(0), PY(1.05));
    EXPECT_TRUE(a->selected && b->selected);
    Release(PX(0), PY(1.05));
}

TEST_F(NewPoint, AnIntersectionThatIsAHiddenPointHandsThatPointToTheLine) {
    GLine* a = Line(-5, 0, 5, 0, "a");
    GLine* b = Line(0, -5, 0, 5, "b");
    GPoint* H = figures::MeetLines(canvas, a, b, "H");
    // H gets its position at the crossing only by evaluation, so this comes before the gesture
    // that has to find it there.
    canvas->EvaluateConst(canvas->cnHead);
    H->invisible = true;
    canvas->ResetAllName();
    const int before = Steps();
    // The line ends near the crossing of a and b, where H already lies hidden. The join must take
    // H and show it again instead of keeping a second point at the same place.
    Gesture(CMD_LINE, PX(1), PY(1), PX(0.03), PY(0.02));
    GConst* join = Last();
    ASSERT_EQ(join->Type, CONST_JOIN);
    EXPECT_EQ(join->PInput2, H);
    EXPECT_FALSE(H->invisible);
    GLine* l = join->LOutput;
    EXPECT_TRUE(Recorded(l->icHead, H));
    // The start point, the line; the new intersection went for H.
    EXPECT_EQ(Steps(), before + 2);
    // The incidence list must not keep a record of the dropped intersection, whose slot is no
    // longer in use.
    for (GIncident* r = l->icHead; r; r = r->next) EXPECT_TRUE(r->point->inuse);
}

TEST_F(NewPoint, NearAPointAtTheLastDragButAtNoneAtTheReleaseTheLineEndsFree) {
    GPoint* P = Pt(1, 0, "A");
    canvas->toolMode = CMD_LINE;
    Press(PX(-1), PY(0));
    DragTo(PX(1.02), PY(0));
    EXPECT_TRUE(canvas->nearPoint);
    // The last drag was near A, but the release is more than a unit away from it. The line must
    // therefore end in a point of its own, neither A nor a null input.
    Release(PX(2), PY(1));
    GConst* join = Last();
    ASSERT_EQ(join->Type, CONST_JOIN);
    GPoint* end = join->PInput2;
    ASSERT_NE(end, nullptr);
    EXPECT_NE(end, P);
    EXPECT_TRUE(end->inuse);
    // A is the existing point and B the start of the line, which leaves C for its end.
    EXPECT_EQ(end->name, "C");
    GConst* endStep = figures::StepOf(canvas, end);
    ASSERT_NE(endStep, nullptr);
    EXPECT_EQ(endStep->Type, CONST_FREE);
}
