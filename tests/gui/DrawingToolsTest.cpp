/*
 * Plays mouse gestures with the drawing tools and checks the steps, lists and pool slots they
 * leave behind. A press already takes the objects and steps of a construction and sets creating;
 * the drag moves the free end, and the release either keeps the result or takes it all back.
 * Gestures are given in pixels, with PX and PY turning world coordinates into them, and an end
 * released near an existing point or line attaches to it.
 */
#include <gtest/gtest.h>
#include <wx/dcmemory.h>

#include "gui/MouseTestSupport.h"
#include "interaction/Builders.h"

namespace {
using DrawingTools = MouseTest;
}  // namespace

TEST_F(DrawingTools, LineToolDrawsALineBetweenTwoNewPoints) {
    Gesture(CMD_LINE, 300, 300, 500, 300);

    EXPECT_EQ(StepTypes(), "CONST_FREE CONST_FREE CONST_JOIN");
    GPoint* A = canvas->ptHead;
    ASSERT_NE(A, nullptr);
    GPoint* B = A->next;
    ASSERT_NE(B, nullptr);
    EXPECT_EQ(A->name, "A");
    EXPECT_EQ(B->name, "B");
    // At 0.01 units per pixel the 200 pixels between press and release make 2 units, from -1.75 to
    // 0.25, and row 300 is y = 0.
    EXPECT_NEAR(X(A), -1.75, 1e-9);
    EXPECT_NEAR(X(B), 0.25, 1e-9);
    EXPECT_NEAR(Y(B), 0, 1e-9);
    GLine* a = canvas->lnHead;
    ASSERT_NE(a, nullptr);
    EXPECT_EQ(a->name, "a");
    EXPECT_EQ(Last()->PInput1, A);
    EXPECT_EQ(Last()->PInput2, B);
    EXPECT_TRUE(Recorded(a->icHead, A) && Recorded(a->icHead, B));
    EXPECT_FALSE(canvas->creating);
    std::string log = ReadTodaysLog();
    EXPECT_EQ(Occurrences(log, "NewConst: CONST_FREE\n"), 2) << log;
    EXPECT_NE(log.find("NewConst: CONST_JOIN\n  PInput1=A,PInput2=B,LOutput=a,\n"), std::string::npos) << log;
}

TEST_F(DrawingTools, APressOnAPointReleasedUnmovedMakesNothingAndALineIsNotDrawnTwice) {
    GPoint* A = Pt(0, 0, "A");
    GPoint* B = Pt(2, 0, "B");
    Click(CMD_LINE, PX(0), PY(0));
    EXPECT_EQ(Steps(), 2);
    EXPECT_EQ(canvas->lnHead, nullptr);
    EXPECT_FALSE(canvas->creating);

    // The release is aimed about 0.022 away from B, near enough for the line to end on B instead
    // of on a third point.
    Gesture(CMD_LINE, PX(0), PY(0), PX(2.02), PY(0.01));
    EXPECT_EQ(StepTypes(), "CONST_FREE CONST_FREE CONST_JOIN");
    GLine* a = canvas->lnHead;
    ASSERT_NE(a, nullptr);
    EXPECT_EQ(Last()->PInput1, A);
    EXPECT_EQ(Last()->PInput2, B);
    // The record of the moving point went to B.
    EXPECT_TRUE(Recorded(a->icHead, B));
    EXPECT_EQ(Listed(canvas->ptHead), 2);

    Gesture(CMD_LINE, PX(0), PY(0), PX(2), PY(0));
    EXPECT_EQ(Steps(), 3);
    EXPECT_EQ(canvas->lnHead, a);
    EXPECT_EQ(a->next, nullptr);
    // The pool is counted as well as the list, because a discarded second line could be off the
    // list and still hold its slot.
    int lines = 0;
    for (const GLine& l : canvas->lines) lines += l.inuse;
    EXPECT_EQ(lines, 1);
}

TEST_F(DrawingTools, ALineReleasedNearALineEndsOnIt) {
    GPoint* A = Pt(-3, 1, "A");
    GPoint* B = Pt(3, 1, "B");
    Join(A, B, "a");
    // The release is 0.04 above the line y = 1. The end point is pulled onto the line, and its
    // step refers to that line through the points A and B.
    Gesture(CMD_LINE, PX(0), PY(-1), PX(0.5), PY(1.04));
    GConst* join = Last();
    ASSERT_EQ(join->Type, CONST_JOIN);
    GPoint* end = join->PInput2;
    GConst* endStep = figures::StepOf(canvas, end);
    ASSERT_NE(endStep, nullptr);
    EXPECT_EQ(endStep->Type, CONST_ON_LINE);
    EXPECT_EQ(endStep->PInput1, A);
    EXPECT_EQ(endStep->PInput2, B);
    EXPECT_NEAR(Y(end), 1, 1e-9);
    EXPECT_EQ(join->LOutput->name, "b");
}

TEST_F(DrawingTools, ACircleReleasedOnAPointGoesThroughIt) {
    GPoint* A = Pt(1, 0, "A");
    // The release at 1.03 catches A at x = 1, so the circle is measured to A and not to the mouse
    // position.
    Gesture(CMD_CIRCLE, PX(0), PY(0), PX(1.03), PY(0));
    GConst* s = Last();
    ASSERT_EQ(s->Type, CONST_MULTI_CIRCLE);
    EXPECT_EQ(s->PInput2, A);
    GCircle* k = s->COutput;
    EXPECT_EQ(k->name, "C1");
    EXPECT_EQ(canvas->ccHead, k);
    EXPECT_NEAR(k->r2.re, 1, 1e-9);
    EXPECT_TRUE(Recorded(k->icHead, A));
    EXPECT_EQ(canvas->curCircle, nullptr);
    EXPECT_EQ(StepTypes(), "CONST_FREE CONST_FREE CONST_MULTI_CIRCLE");
}

TEST_F(DrawingTools, TheClippingDefaultMakesSegments) {
    canvas->defaultClipping = true;
    Gesture(CMD_LINE, 300, 300, 500, 300);
    ASSERT_NE(canvas->lnHead, nullptr);
    EXPECT_TRUE(canvas->lnHead->segment);
}

TEST_F(DrawingTools, LinesThroughTheMovingPointStartOnTheLineUnderThePress) {
    GPoint* A = Pt(-3, 0, "A");
    GPoint* B = Pt(3, 0, "B");
    GLine* a = Join(A, B, "a");
    canvas->toolAngleDegrees = 30;
    const struct {
        int tool, type;
        double x;
    } cases[] = {{CMD_PARALLEL, CONST_PARALLEL, -1},
                 {CMD_PERPENDICULAR, CONST_PERP, -2},
                 {CMD_LINE_WITH_ANGLE, CONST_LINE_WITH_ANGLE_DEGREE, 1}};
    for (const auto& c : cases) {
        const int before = Steps();
        // The press 0.03 above the line picks that line as the input, and the release places the
        // point the new line goes through. Each gesture adds two steps, one for the point and one
        // for the line.
        Gesture(c.tool, PX(c.x), PY(0.03), PX(c.x), PY(1));
        ASSERT_EQ(Steps(), before + 2) << c.tool;
        GConst* s = Last();
        EXPECT_EQ(s->Type, c.type) << c.tool;
        EXPECT_EQ(s->LInput1, a) << c.tool;
        ASSERT_NE(s->PInput1, nullptr);
        EXPECT_NEAR(X(s->PInput1), c.x, 1e-9) << c.tool;
        EXPECT_NEAR(Y(s->PInput1), 1, 1e-9) << c.tool;
        EXPECT_TRUE(s->LOutput->inuse);
        EXPECT_TRUE(Recorded(s->LOutput->icHead, s->PInput1)) << c.tool;
    }
    EXPECT_DOUBLE_EQ(Last()->Param1.re, 30);

    // With a tool angle mark the line follows the mark.
    GAngle* mark = builders::NewAngleMark(canvas, A, Pt(0, 2, "M"), B);
    // toolAngleDegrees is still 30 here, so the step type below shows that a mark takes precedence
    // over the number.
    canvas->toolAngle = mark;
    Gesture(CMD_LINE_WITH_ANGLE, PX(1), PY(0), PX(1), PY(-1));
    EXPECT_EQ(Last()->Type, CONST_LINE_WITH_ANGLE);
    EXPECT_EQ(Last()->AngleInput1, mark);
}

TEST_F(DrawingTools, AParallelPressAwayFromLinesMakesNothing) {
    Pt(0, 0, "A");
    Gesture(CMD_PARALLEL, PX(1), PY(1), PX(2), PY(2));
    EXPECT_EQ(Steps(), 1);
    EXPECT_FALSE(canvas->creating);
    // Counting the pool shows that the failed press did not keep a point slot that the step list
    // would not reveal.
    int used = 0;
    for (const GPoint& p : canvas->points) used += p.inuse;
    EXPECT_EQ(used, 1);
}

TEST_F(DrawingTools, MidpointAndBracketAreListedAndNamedAtTheRelease) {
    Gesture(CMD_MIDPOINT, PX(0), PY(0), PX(2), PY(0));
    GConst* mid = Last();
    ASSERT_EQ(mid->Type, CONST_MID);
    // The two end points get their names before the midpoint does, which leaves C for it.
    EXPECT_EQ(mid->POutput->name, "C");
    EXPECT_EQ(mid->PInput1->name, "A");
    EXPECT_EQ(mid->PInput2->name, "B");
    EXPECT_NEAR(X(mid->POutput), 1, 1e-9);
    EXPECT_EQ(Listed(canvas->ptHead), 3);

    Gesture(CMD_BRACKET, PX(0), PY(0), PX(0), PY(2));
    GConst* br = Last();
    ASSERT_EQ(br->Type, CONST_BRACKET);
    EXPECT_EQ(br->PInput1, mid->PInput1);
    EXPECT_EQ(br->BracketOutput->name, "br1");
    EXPECT_EQ(canvas->brHead, br->BracketOutput);
    EXPECT_EQ(br->PInput2->name, "D");

    // Let go on the start point: midpoint and bracket go with their steps.
    const int before = Steps();
    // Both gestures start on an existing point and end within about 0.02 of it, so no second end
    // exists and everything the press made has to go.
    Gesture(CMD_MIDPOINT, PX(0), PY(0), PX(0.02), PY(0.01));
    Gesture(CMD_BRACKET, PX(2), PY(0), PX(2.01), PY(0));
    EXPECT_EQ(Steps(), before);
    EXPECT_EQ(Listed(canvas->ptHead), 4);
    EXPECT_EQ(canvas->brHead->next, nullptr);
}

TEST_F(DrawingTools, APressWithoutRoomInAnyPoolItNeedsMakesNothing) {
    GPoint* A = Pt(-3, 0, "A");
    GPoint* B = Pt(3, 0, "B");
    Join(A, B, "a");
    enum Pool { Points, Lines, Circles, Brackets, Steps_, Incidents };
    // What each press on empty canvas (on the line for the line-through tools) needs.
    const struct {
        int tool;
        Pool pool;
        // Free slots the press must find. A line on empty canvas needs 3 steps, two for its end
        // points and one for the join, and 2 incidents, one for each end.
        int need;
    } cases[] = {
        {CMD_POINT, Points, 1},       {CMD_POINT, Steps_, 1},        {CMD_LINE, Points, 2},
        {CMD_LINE, Lines, 1},         {CMD_LINE, Steps_, 3},         {CMD_LINE, Incidents, 2},
        {CMD_PARALLEL, Points, 1},    {CMD_PARALLEL, Lines, 1},      {CMD_PARALLEL, Steps_, 2},
        {CMD_PARALLEL, Incidents, 1}, {CMD_PERPENDICULAR, Lines, 1}, {CMD_LINE_WITH_ANGLE, Incidents, 1},
        {CMD_MIDPOINT, Points, 3},    {CMD_MIDPOINT, Steps_, 3},     {CMD_CIRCLE, Points, 2},
        {CMD_CIRCLE, Circles, 1},     {CMD_CIRCLE, Steps_, 3},       {CMD_CIRCLE, Incidents, 1},
        {CMD_BRACKET, Points, 2},     {CMD_BRACKET, Brackets, 1},    {CMD_BRACKET, Steps_, 3},
    };
    // Gives the address of a slot's in-use flag, or nullptr past the end of the pool, which is
    // what stops the loops below.
    auto flags = [this](Pool p, int i) -> bool* {
        switch (p) {
            case Points: return i < MAX_POINTS ? &canvas->points[i].inuse : nullptr;
            case Lines: return i < MAX_LINES ? &canvas->lines[i].inuse : nullptr;
            case Circles: return i < MAX_CIRCLES ? &canvas->circles[i].inuse : nullptr;
            case Brackets: return i < MAX_BRACKETS ? &canvas->brackets[i].inuse : nullptr;
            case Steps_: return i < MAX_CONSTS ? &canvas->consts[i].InUse : nullptr;
            case Incidents: return i < MAX_INCIDENTS ? &canvas->incidents[i].inuse : nullptr;
        }
        return nullptr;
    };
    for (const auto& c : cases) {
        // Each need is tried on both sides of its limit: one slot too few must make nothing, and
        // exactly enough must start the construction.
        for (int leave : {c.need - 1, c.need}) {
            // Take every free slot of the pool but leave.
            std::vector<bool*> taken;
            int free = 0;
            for (int i = 0; bool* f = flags(c.pool, i); i++) free += !*f;
            for (int i = 0; bool* f = flags(c.pool, i); i++)
                if (!*f && free > leave) {
                    *f = true;
                    taken.push_back(f);
                    free--;
                }
            const int before = Steps();
            canvas->toolMode = c.tool;
            const bool onLine = c.tool == CMD_PARALLEL || c.tool == CMD_PERPENDICULAR || c.tool == CMD_LINE_WITH_ANGLE;
            Press(PX(1), onLine ? PY(0.02) : PY(1));
            EXPECT_EQ(canvas->creating, leave == c.need) << c.tool << " pool " << c.pool << " leaving " << leave;
            EXPECT_EQ(Steps() > before, leave == c.need) << c.tool << " pool " << c.pool << " leaving " << leave;
            if (canvas->creating) canvas->CancelCreation();
            EXPECT_EQ(Steps(), before);
            // The slots are handed back after the cancel, so the next round starts from the same
            // pools. They were marked directly and belong to no list, so clearing the flag is
            // enough.
            for (bool* f : taken) *f = false;
        }
    }
}

TEST_F(DrawingTools, DrawingWorksBeyondTheBitmapsLeastWidth) {
    canvas->ApplyClientSize(2000, 900);
    Gesture(CMD_LINE, 1700, 450, 1900, 500);
    ASSERT_NE(canvas->lnHead, nullptr);
    GPoint* B = canvas->ptHead->next;
    ASSERT_NE(B, nullptr);
    // Column 1900 is 900 pixels right of the middle of a window 2000 wide, which is 9 units from
    // worldCx at a scale of 0.01.
    EXPECT_NEAR(X(B), (1900 - 1000) * canvas->scale + canvas->worldCx, 1e-9);
    wxBitmap window(2000, 900);
    wxMemoryDC dc(window);
    // Painting is only required to run through at this size; no pixels are compared.
    canvas->PaintFrame(dc);
}

TEST_F(DrawingTools, AReleaseTakesBackWhatAnotherToolStartedWhenTheToolChangedMeanwhile) {
    canvas->toolMode = CMD_LINE;
    Press(300, 300);
    DragTo(400, 300);
    // Each pass releases a line started beforehand under a different tool, then starts the next
    // line at its end. The last pass therefore leaves one line under construction, which is the
    // single used slot counted below.
    for (int tool : {CMD_POINT, CMD_MIDPOINT}) {
        canvas->toolMode = tool;
        Release(400, 300);
        EXPECT_EQ(Steps(), 0) << tool;
        EXPECT_FALSE(canvas->creating) << tool;
        canvas->toolMode = CMD_LINE;
        Press(300, 300);
        DragTo(400, 300);
    }
    int used = 0;
    for (const GLine& l : canvas->lines) used += l.inuse;
    EXPECT_EQ(used, 1);
}
