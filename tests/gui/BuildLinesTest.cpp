/*
 * Drives the canvas builders that make lines, segments, meets, parallels, perpendiculars,
 * bisectors and midpoints from the current selection. A test selects objects, calls a ConstDef
 * method and then compares the step list, the object lists, the selection and the day's log. Two
 * kinds of failure are told apart throughout. A request refused at the start leaves the selection
 * and the log as they were, while a step that is built and then found to repeat an existing object
 * is dropped, leaving its log lines and an empty selection. Coordinates must be evaluated from
 * cnHead before a builder that depends on positions is called.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <functional>

#include "app/CommandIds.h"
#include "app/MyFrame.h"
#include "app/ToolRows.h"
#include "gui/BuilderTestSupport.h"

using figures::R;

namespace {

using LineBuilders = BuilderTest;

}  // namespace

TEST_F(LineBuilders, JoinNamesLogsRecordsAndSelectsTheLine) {
    GPoint* A = Pt(0, 0, "A");
    GPoint* B = Pt(2, 1, "B");
    Select(A, B);
    canvas->ConstDefLine();

    GConst* s = Last();
    ASSERT_EQ(s->Type, CONST_JOIN);
    EXPECT_EQ(s->PInput1, A);
    EXPECT_EQ(s->PInput2, B);
    GLine* l = s->LOutput;
    ASSERT_NE(l, nullptr);
    EXPECT_EQ(l->name, "a");
    EXPECT_FALSE(l->segment);
    EXPECT_EQ(canvas->lnHead, l);
    // Both ends are recorded as lying on the new line, which later builders can consult instead of
    // comparing coordinates.
    EXPECT_TRUE(Recorded(l->icHead, A) && Recorded(l->icHead, B));
    EXPECT_EQ(SelectedCount(), 1);
    EXPECT_EQ(canvas->selLines.items[0], l);
    EXPECT_FALSE(A->selected);
    std::string log = ReadTodaysLog();
    // A step is logged as two lines, its type and then its named inputs and output, so the line
    // must already have its name when the step is written.
    EXPECT_NE(log.find("NewConst: CONST_JOIN\n  PInput1=A,PInput2=B,LOutput=a,\n"), std::string::npos) << log;
    EXPECT_TRUE(prompts.p.calls.empty());
}

TEST_F(LineBuilders, TwoPointsAtOnePlaceStartTheLineAsTheLineAtInfinity) {
    GPoint* A = Pt(1, 1, "A");
    GPoint* B = Pt(1, 1, "B");
    Select(A, B);
    canvas->ConstDefLine();
    // Free points are steps too: A, B and the join make three.
    ASSERT_EQ(Steps(), 3);
    GLine* l = Last()->LOutput;
    EXPECT_EQ(l->a, R(0));
    EXPECT_EQ(l->b, R(0));
    // The cross product of equal points is (0, 0, 0), which is no line at all. The step starts
    // from (0, 0, 1) instead, so the line has usable coefficients until the points move apart.
    EXPECT_EQ(l->c, R(1));
}

TEST_F(LineBuilders, ASecondLineThroughJoinedPointsGivesWayToTheFirst) {
    GPoint* A = Pt(0, 0, "A");
    GPoint* B = Pt(2, 1, "B");
    GLine* old = Join(A, B, "a");
    old->invisible = true;
    Select(A, B);
    canvas->ConstDefLine();

    // Two points and the first join remain; the second join is gone from the list.
    EXPECT_EQ(Steps(), 3);
    EXPECT_EQ(canvas->lnHead, old);
    EXPECT_EQ(old->next, nullptr);
    // The user asked for a line that exists but is hidden, so the old one is shown again in place
    // of the dropped one.
    EXPECT_FALSE(old->invisible);
    EXPECT_EQ(SelectedCount(), 0);
    // The dropped step's two lines stay in the log.
    std::string log = ReadTodaysLog();
    EXPECT_EQ(Occurrences(log, "NewConst: CONST_JOIN"), 2);
    // The dropped line had already been given the next free name, b, when it was logged.
    EXPECT_NE(log.find("  PInput1=A,PInput2=B,LOutput=b,\n"), std::string::npos) << log;
}

TEST_F(LineBuilders, SegmentToolJoinsTwoPointsOrClipsTheSelectedLines) {
    GPoint* A = Pt(0, 0, "A");
    GPoint* B = Pt(2, 1, "B");
    GPoint* C = Pt(0, 3, "C");
    Select(A, B);
    canvas->ConstDefSegment();
    GLine* seg = Last()->LOutput;
    ASSERT_EQ(Last()->Type, CONST_JOIN);
    EXPECT_TRUE(seg->segment);
    // A segment keeps its ends where they were recorded.
    ASSERT_NE(seg->icHead, nullptr);
    EXPECT_EQ(seg->icHead->point, A);
    EXPECT_EQ(seg->icHead->param, R(0));
    // The parameters 0 and 1 mark the first and second end of the segment.
    EXPECT_EQ(seg->icHead->next->param, R(1));

    GLine* b = Join(A, C, "b");
    int steps = Steps();
    // With lines in the selection the tool clips those lines and makes no join, even though points
    // are selected as well. The line that is already a segment stays one, so this is no toggle.
    Select(A, B, C, b, seg);
    std::string logBefore = ReadTodaysLog();
    canvas->ConstDefSegment();
    EXPECT_EQ(Steps(), steps);
    EXPECT_TRUE(b->segment);
    EXPECT_TRUE(seg->segment);
    EXPECT_EQ(canvas->selPoints.count, 3);
    EXPECT_EQ(canvas->selLines.count, 2);
    EXPECT_EQ(ReadTodaysLog(), logBefore);
}

namespace {

// Marks every free slot of a pool but the last `leave` as taken; the slots
// taken are given back by the returned function.
template <class T, size_t N>
std::function<void()> Fill(T (&pool)[N], int leave, bool T::*inUse) {
    std::vector<T*> taken;
    int free = 0;
    // The free slots are counted first, because the loop below must know how many are left in
    // order to spare the last ones.
    for (T& slot : pool) free += !(slot.*inUse);
    // free goes down only at a free slot, since the in-use test comes first. With three free slots
    // and leave = 1 the comparisons are 3 > 1, 2 > 1 and 1 > 1, so two are taken and the last
    // stays free.
    for (T& slot : pool)
        if (!(slot.*inUse) && free-- > leave) {
            slot.*inUse = true;
            taken.push_back(&slot);
        }
    // The list is captured by value, so the function still works after Fill has returned. It
    // clears just the slots taken here and leaves those of real objects alone; the pool itself
    // must outlive it.
    return [taken, inUse] {
        for (T* slot : taken) slot->*inUse = false;
    };
}

}  // namespace

// A builder given what it cannot use, or pools without room, makes nothing:
// no step, no object, no log line, the same selection.
TEST_F(LineBuilders, NothingIsMadeFromAnUnfitSelectionOrIntoFullPools) {
    GPoint* A = Pt(0, 0, "A");
    GPoint* B = Pt(2, 1, "B");
    GPoint* C = Pt(0, 3, "C");
    GLine* a = Join(A, B, "a");
    GCircle* k = Circle(A, C, "C1");
    GCircle* k2 = Circle(B, C, "C2");
    GPoint* on = figures::PointOnCircle(canvas, k, 0.5, "D");
    // Without this record the point would not count as one made on the circle, and the tangent row
    // would have no fitting selection.
    canvas->AssignIncident(k, on, 0.5);
    canvas->EvaluateConst(canvas->cnHead);

    struct Case {
        const char* what;
        void (*build)(MyCanvas*);
        // Unnamed entries are filled with null, so a row may hold at most three objects; a fourth
        // would leave select without its end mark.
        GObject* fits[4];  // null-ended
        GObject* unfit[4];
    } cases[] = {
        {"line", [](MyCanvas* c) { c->ConstDefLine(); }, {A, B}, {A, a}},
        {"segment", [](MyCanvas* c) { c->ConstDefClippingLine(); }, {A, B}, {a}},
        {"meet", [](MyCanvas* c) { c->ConstDefMeet(); }, {a, k}, {a, A}},
        {"meet of circles", [](MyCanvas* c) { c->ConstDefMeet(); }, {k, k2}, {k}},
        {"parallel", [](MyCanvas* c) { c->ConstDefPara(); }, {C, a}, {C, k}},
        {"perpendicular", [](MyCanvas* c) { c->ConstDefPerp(); }, {C, a}, {a}},
        {"midpoint", [](MyCanvas* c) { c->ConstDefMid(); }, {A, C}, {A, a}},
        {"bisector", [](MyCanvas* c) { c->ConstDefBisector(); }, {A, B, C}, {A, B}},
        {"circle", [](MyCanvas* c) { c->ConstDefCircle(); }, {A, B}, {A}},
        {"compass", [](MyCanvas* c) { c->ConstDefCompass(); }, {A, B, C}, {A, B}},
        {"circle by 3", [](MyCanvas* c) { c->ConstDefCircleBy3(); }, {A, B, C}, {A, B, k}},
        {"tangent", [](MyCanvas* c) { c->ConstDefTangent(); }, {on, k}, {A, a}},
        {"angle", [](MyCanvas* c) { c->ConstDefAngle(); }, {A, B, C}, {A, B}},
        {"bracket", [](MyCanvas* c) { c->ConstDefBracket(); }, {A, B}, {A, k}},
    };
    // Sethilighted is called with the object's own type, so the casts find which selection list it
    // belongs to. The array must end in null.
    auto select = [&](GObject* const* objects) {
        canvas->ClearAllHilights();
        for (; *objects; objects++) {
            GObject* o = *objects;
            if (auto* p = dynamic_cast<GPoint*>(o)) canvas->Sethilighted(p);
            if (auto* l = dynamic_cast<GLine*>(o)) canvas->Sethilighted(l);
            if (auto* c = dynamic_cast<GCircle*>(o)) canvas->Sethilighted(c);
        }
    };
    for (const Case& c : cases) {
        // Each builder runs twice: with an unfit selection and free pools, then with a fitting
        // selection and no free step. The second run shows that room is checked before anything is
        // changed.
        for (bool full : {false, true}) {
            select(full ? c.fits : c.unfit);
            int steps = Steps(), selected = SelectedCount();
            std::string log = ReadTodaysLog();
            auto giveBack = Fill(canvas->consts, 0, &GConst::InUse);
            // For the unfit run the pool is handed back at once, so that a refusal can come from
            // the selection alone.
            if (!full) giveBack();
            c.build(canvas);
            if (full) giveBack();
            EXPECT_EQ(Steps(), steps) << c.what << (full ? " into a full step pool" : "");
            EXPECT_EQ(SelectedCount(), selected) << c.what;
            EXPECT_EQ(ReadTodaysLog(), log) << c.what;
        }
    }

    // One free point is not enough for the pair of a line and a circle.
    auto giveBack = Fill(canvas->points, 1, &GPoint::inuse);
    // A line and a circle need two new points, so one free slot must stop the builder before it
    // makes the first.
    GObject* lineAndCircle[] = {a, k, nullptr};
    select(lineAndCircle);
    int steps = Steps();
    canvas->ConstDefMeet();
    EXPECT_EQ(Steps(), steps);
    EXPECT_EQ(canvas->selLines.count, 1);
    giveBack();

    // Nor two points that are one object for a line.
    GObject* justA[] = {A, nullptr};
    select(justA);
    // The second entry is written straight into the selection, which then counts two points that
    // are both A.
    canvas->selPoints.items[canvas->selPoints.count++] = A;
    canvas->ConstDefLine();
    EXPECT_EQ(Steps(), steps);
}

TEST_F(LineBuilders, MeetOfTwoLines) {
    GPoint* A = Pt(0, 0, "A");
    GPoint* B = Pt(2, 2, "B");
    GPoint* C = Pt(0, 2, "C");
    GPoint* D = Pt(2, 0, "D");
    GLine* a = Join(A, B, "a");
    GLine* b = Join(C, D, "b");
    Select(a, b);
    canvas->ConstDefMeet();
    GConst* s = Last();
    ASSERT_EQ(s->Type, CONST_MEET);
    GPoint* E = s->POutput;
    EXPECT_EQ(E->name, "E");
    // y = x and x + y = 2 cross at (1, 1).
    EXPECT_NEAR(E->xz().re, 1, 1e-12);
    EXPECT_NEAR(E->yz().re, 1, 1e-12);
    EXPECT_TRUE(Recorded(a->icHead, E) && Recorded(b->icHead, E));
    EXPECT_EQ(SelectedPoints(), std::vector<GPoint*>{E});

    // Again, in either order: nothing at all happens.
    for (bool swapped : {false, true}) {
        // The repeat must be recognised whichever line comes first, and the selection must keep
        // the order in which it was made.
        swapped ? Select(b, a) : Select(a, b);
        std::string log = ReadTodaysLog();
        int steps = Steps();
        canvas->ConstDefMeet();
        EXPECT_EQ(Steps(), steps);
        EXPECT_EQ(ReadTodaysLog(), log);
        EXPECT_EQ(canvas->selLines.count, 2);
        EXPECT_EQ(canvas->selLines.items[0], swapped ? b : a);
    }
}

TEST_F(LineBuilders, MeetOfParallelAndOfMomentarilyCoincidingLines) {
    GPoint* A = Pt(0, 0, "A");
    GPoint* B = Pt(2, 1, "B");
    GPoint* C = Pt(0, 1, "C");
    GPoint* D = Pt(2, 2, "D");
    GPoint* E = Pt(4, 2, "E");
    GLine* a = Join(A, B, "a");
    GLine* parallel = Join(C, D, "b");
    GLine* same = Join(A, E, "c");  // on a only while E stands where it does
    Select(a, parallel);
    canvas->ConstDefMeet();
    ASSERT_EQ(Last()->Type, CONST_MEET);
    // Both lines have slope 1/2 and do not coincide, so the meet is a point at infinity, with z =
    // 0. The step is kept, because the lines may cross once their points move.
    EXPECT_EQ(Last()->POutput->z, R(0));

    Select(a, same);
    canvas->ConstDefMeet();
    GPoint* p = Last()->POutput;
    // A new step is made although the two lines coincide at the moment, as E could be moved off
    // the first one.
    ASSERT_EQ(Last()->LInput2, same);
    EXPECT_EQ(p->x, R(1));
    EXPECT_EQ(p->y, R(0));
    // Proportional lines have a zero cross product, which fixes no point, so the output starts
    // from (1, 0, -a), with a taken from the first line.
    EXPECT_EQ(p->z, R(0) - a->a);
}

namespace {

// A circle about O of radius 2 and the x axis through it: they meet at (2, 0)
// and (-2, 0).
class MeetWithCircle : public BuilderTest {
protected:
    void SetUp() override {
        BuilderTest::SetUp();
        O = Pt(0, 0, "O");
        P = Pt(2, 0, "P");
        Q = Pt(0, 2, "Q");
        // The circle is drawn through Q, so P at (2, 0) lies on it by position and not by
        // construction. The tests below rely on this to see whether existing points are found by
        // their coordinates.
        k = Circle(O, Q, "C1");
        axis = Join(O, P, "a");
        // The meets are worked out from the coefficients of the line and the circle, so these are
        // brought up to date first.
        canvas->EvaluateConst(canvas->cnHead);
    }
    GPoint *O, *P, *Q;
    GCircle* k;
    GLine* axis;
};

}  // namespace

TEST_F(MeetWithCircle, TwoNewPointsOnBothOnesSelected) {
    // This is y = 1, which cuts the circle at x = √3 and x = -√3, where no point stands yet.
    GLine* l = Join(Pt(-3, 1, "G"), Pt(3, 1, "H"), "b");
    canvas->EvaluateConst(canvas->cnHead);
    Select(l, k);
    canvas->ConstDefMeet();
    std::vector<GConst*> meets = StepsOf(CONST_MEET_CL);
    ASSERT_EQ(meets.size(), 2u);
    GPoint* first = meets[0]->POutput;
    GPoint* second = meets[1]->POutput;
    // The second step takes the first point as an input, which ties it to the other root; without
    // that both steps could settle on the same one.
    EXPECT_EQ(meets[1]->PInput1, first);
    EXPECT_EQ(meets[0]->PInput1, nullptr);
    EXPECT_FALSE(first->xz() == second->xz() && first->yz() == second->yz());
    for (GPoint* p : {first, second}) {
        EXPECT_TRUE(Recorded(l->icHead, p) && Recorded(k->icHead, p)) << p->name;
        EXPECT_TRUE(canvas->incident_LP_local(l, p) && canvas->incident_CP_local(k, p)) << p->name;
    }
    EXPECT_EQ(SelectedPoints(), (std::vector<GPoint*>{first, second}));
    // O, P, Q, G and H are taken, so the first free names are A and B.
    EXPECT_EQ(first->name + second->name, "AB");
}

TEST_F(MeetWithCircle, ThroughAnExistingPointOnlyTheOtherIsNew) {
    Select(axis, k);
    // P stands on the circle, at one of the two roots.
    canvas->ConstDefMeet();
    std::vector<GConst*> meets = StepsOf(CONST_MEET_CL);
    ASSERT_EQ(meets.size(), 1u);
    // P takes the place of the first new point as the root already used, so the one step kept
    // yields (-2, 0).
    EXPECT_EQ(meets[0]->PInput1, P);
    GPoint* other = meets[0]->POutput;
    EXPECT_NEAR(other->xz().re, -2, 1e-9);
    EXPECT_EQ(SelectedPoints(), std::vector<GPoint*>{other});
    EXPECT_FALSE(P->selected);
    // The list runs O, P, Q and then the new point, so the candidate that fell on P has left no
    // gap or stray entry.
    EXPECT_EQ(canvas->ptHead->next->next->next, other);
    EXPECT_EQ(other->next, nullptr);
}

TEST_F(MeetWithCircle, BothPointsExistingMakesNothingButTheLogLines) {
    // With P at (2, 0) and M at (-2, 0), both roots are already occupied.
    GPoint* M = Pt(-2, 0, "M");
    (void)M;
    int steps = Steps();
    GPoint* lastPoint = M;
    canvas->GMode = GMODE_TARN;
    frame->RecreateToolbar();
    Select(axis, k);
    // The tool is seen enabled first, so the check after the build shows a change and not a tool
    // that was off from the start.
    frame->enableToolbar();
    ASSERT_TRUE(frame->toolbar->GetToolEnabled(CMD_MEET));
    canvas->ConstDefMeet();
    // The toolbar follows the selection, now empty.
    EXPECT_FALSE(frame->toolbar->GetToolEnabled(CMD_MEET));
    EXPECT_EQ(Steps(), steps);
    EXPECT_EQ(lastPoint->next, nullptr);
    EXPECT_EQ(SelectedCount(), 0);
    // Both steps are logged before their points are compared with the existing ones and dropped.
    EXPECT_EQ(Occurrences(ReadTodaysLog(), "NewConst: CONST_MEET_CL"), 2);
    // Both points went back to the pool.
    int used = 0;
    for (GPoint& p : canvas->points) used += p.inuse;
    // The four are O, P, Q and M; a dropped point that kept its slot would raise the count.
    EXPECT_EQ(used, 4);
}

TEST_F(MeetWithCircle, ALineAndTwoCirclesGiveTheCirclesPoints) {
    GPoint* R2 = Pt(2, 2, "R");
    // Centred at (2, 0) with radius 2, this circle crosses the first at (1, √3) and (1, -√3),
    // neither of which lies on the axis. The line is therefore left out of the meet.
    GCircle* k2 = Circle(P, R2, "C2");
    canvas->EvaluateConst(canvas->cnHead);
    Select(axis, k, k2);
    canvas->ConstDefMeet();
    std::vector<GConst*> meets = StepsOf(CONST_MEET_CC);
    ASSERT_EQ(meets.size(), 2u);
    EXPECT_TRUE(StepsOf(CONST_MEET_CL).empty());
    for (GConst* s : meets) {
        EXPECT_EQ(s->CInput1, k);
        EXPECT_EQ(s->CInput2, k2);
        EXPECT_TRUE(canvas->incident_CP_local(k, s->POutput) && canvas->incident_CP_local(k2, s->POutput));
    }
    EXPECT_EQ(canvas->selPoints.count, 2);
}

TEST_F(LineBuilders, ParallelPerpendicularBisectorAndMidpoint) {
    GPoint* A = Pt(0, 0, "A");
    GPoint* B = Pt(4, 0, "B");
    GPoint* C = Pt(0, 3, "C");
    GLine* a = Join(A, B, "a");
    canvas->EvaluateConst(canvas->cnHead);

    struct Case {
        const char* what;
        void (*build)(MyCanvas*);
        GPoint* points[3];  // selected before the line; null-ended
        int type;
        GPoint* through;
        double dirX, dirY;  // direction of the new line
    } cases[] = {
        {"parallel", [](MyCanvas* m) { m->ConstDefPara(); }, {C}, CONST_PARALLEL, C, 1, 0},
        {"perpendicular", [](MyCanvas* m) { m->ConstDefPerp(); }, {C}, CONST_PERP, C, 0, 1},
        // The second point is the vertex: C, A, B bisects at A, B, A, C at B.
        {"bisector at A", [](MyCanvas* m) { m->ConstDefBisector(); }, {C, A, B}, CONST_3P_BISECTOR, A, 1, 1},
        {"bisector at B", [](MyCanvas* m) { m->ConstDefBisector(); }, {A, B, C}, CONST_3P_BISECTOR, B, 3, -1},
    };
    // At B the unit directions to A and C are (-1, 0) and (-0.8, 0.6); they add up to (-1.8, 0.6),
    // which is parallel to the expected (3, -1).
    for (const Case& c : cases) {
        canvas->ClearAllHilights();
        for (GPoint* p : c.points)
            if (p) canvas->Sethilighted(p);
        // The line is selected for the bisector rows too, where it must not disturb the choice of
        // the three points.
        canvas->Sethilighted(a);
        c.build(canvas);
        GConst* s = Last();
        ASSERT_EQ(s->Type, c.type) << c.what;
        GLine* l = s->LOutput;
        // Direction (-b, a) of a*x + b*y + c = 0, against the expected one.
        double cross = -l->b.re * c.dirY - l->a.re * c.dirX;
        // The cross product is zero for parallel directions of any length or sign, so the expected
        // direction need not be normalised.
        EXPECT_NEAR(cross, 0, 1e-9) << c.what;
        EXPECT_TRUE(canvas->incident_LP_local(l, c.through)) << c.what;
        EXPECT_TRUE(Recorded(l->icHead, c.through)) << c.what;
        EXPECT_EQ(canvas->selLines.count, 1) << c.what;
        EXPECT_EQ(canvas->selLines.items[0], l) << c.what;
    }

    Select(A, C);
    canvas->ConstDefMid();
    GPoint* m = Last()->POutput;
    ASSERT_EQ(Last()->Type, CONST_MID);
    EXPECT_EQ(m->x, R(0));
    EXPECT_EQ(m->y, R(1.5));
    EXPECT_EQ(SelectedPoints(), std::vector<GPoint*>{m});
}

TEST_F(LineBuilders, AParallelThroughAPointOfTheBaseLineIsDropped) {
    GPoint* A = Pt(0, 0, "A");
    GPoint* B = Pt(4, 1, "B");
    GLine* a = Join(A, B, "a");
    int steps = Steps();
    Select(A, a);
    canvas->ConstDefPara();
    // The parallel to a through its own point A is a itself, so the new line repeats an existing
    // one and is dropped. The cleared selection shows that it was built first and not refused.
    EXPECT_EQ(Steps(), steps);
    EXPECT_EQ(a->next, nullptr);
    EXPECT_EQ(SelectedCount(), 0);
}
