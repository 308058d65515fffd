/*
 * Tests how the canvas relates objects that meet, coincide or touch, on figures small enough to
 * work out by hand. Helpers add steps to the canvas, EvaluateConst computes positions from the
 * first step on, and the checks read those positions. CheckCoincidency comes first and retires a
 * repeated object; CheckIncidency then records points on the lists held by lines and circles, and
 * reports to the message log in prompts. That log keeps growing through a test, so it is cleared
 * before messages are counted. The later tests cover points released on objects, full pools and
 * very long names.
 */
#include <gtest/gtest.h>

#include <cmath>

#include "model/Messages.h"
#include "support/CanvasFixture.h"
#include "support/Figures.h"

using namespace figures;

namespace {

class Relations : public CanvasFixture {
protected:
    GPoint* Mid(GPoint* a, GPoint* b, const char* name) { return Evaluated(figures::Mid(canvas, a, b, name)); }
    GPoint* MeetLines(GLine* l1, GLine* l2, const char* name) {
        return Evaluated(figures::MeetLines(canvas, l1, l2, name));
    }
    GPoint* MeetCL(GCircle* c, GLine* l, double x, double y, const char* name) {
        return Evaluated(MeetCircleLine(canvas, c, l, x, y, name));
    }
    // Runs the whole construction before handing the point back: a midpoint or intersection gets
    // its position from its step, and the checks compare positions.
    GPoint* Evaluated(GPoint* p) {
        canvas->EvaluateConst(canvas->cnHead);
        return p;
    }
    // A new line checked the way the tools do: coincidence first.
    GLine* NewJoin(GPoint* a, GPoint* b, const char* name, bool* merged) {
        GLine* l = Join(canvas, a, b, name);
        // The line needs its coefficients before it can be compared with older lines.
        canvas->EvaluateConst(canvas->cnHead);
        *merged = canvas->CheckCoincidency(l);
        // A merged line is already out of use, so it must not go on to the incidence check. The
        // caller still gets its pointer and has to look at merged before relying on it.
        if (!*merged) canvas->CheckIncidency(l, true);
        return l;
    }
    // Compares addresses, so another point at the same position does not count as listed.
    static bool Listed(GIncident* head, GPoint* p) {
        for (GIncident* r = head; r; r = r->next)
            if (r->point == p) return true;
        return false;
    }
    // Messages with fewer than three names leave the rest empty, since snprintf ignores surplus
    // arguments. Text beyond 255 characters is cut.
    std::string Format(const char* message, const char* a, const char* b = "", const char* c = "") {
        char buf[256];
        std::snprintf(buf, sizeof buf, message, a, b, c);
        return buf;
    }
};

}  // namespace

TEST_F(Relations, LocalTests) {
    // Homogeneous coordinates: (2 : 4 : 2) and (1 : 2 : 1) are both the point (1, 2). A point is
    // not reported as coinciding with itself, or a check over the whole list would merge it away.
    GPoint p(R(2), R(4), R(2)), q(R(1), R(2), R(1));
    EXPECT_TRUE(canvas->point_coincide_local(&p, &q));
    EXPECT_FALSE(canvas->point_coincide_local(&p, &p));
    GLine xAxisNormal(R(1), R(0), R(0));  // x = 0
    // The tolerance lies between 0.003 and 0.004. The last row would pass if z were divided out,
    // as 0.006 / 2 = 0.003.
    struct OnLine {
        GPoint p;
        bool on;
    } onLine[] = {
        {GPoint(R(0.003), R(0), R(1)), true},
        {GPoint(R(0.004), R(0), R(1)), false},
        // Stored coordinates, not divided by z.
        {GPoint(R(0.006), R(0), R(2)), false},
    };
    for (OnLine& c : onLine) EXPECT_EQ(canvas->incident_LP_local(&xAxisNormal, &c.p), c.on);

    // The third argument is the squared radius. Squared distances of 0.99999 and 1.00001 still
    // count as on the circle, 1.00002 does not.
    GCircle unit(0, 0, 1);
    GPoint low(R(std::sqrt(0.99999)), R(0)), high(R(std::sqrt(1.00001)), R(0)), out(R(std::sqrt(1.00002)), R(0));
    EXPECT_TRUE(canvas->incident_CP_local(&unit, &low));
    EXPECT_TRUE(canvas->incident_CP_local(&unit, &high));
    EXPECT_FALSE(canvas->incident_CP_local(&unit, &out));

    // Radii 1 and 2 with centres 3 apart touch from outside (1 + 2 = 3); centres 1 apart touch
    // from inside (2 - 1 = 1). Both argument orders are tried because the inner circle may come
    // first or second.
    GCircle big(3, 0, 4), inner(1, 0, 1);
    EXPECT_TRUE(canvas->tangent_CC_local(&unit, &big));
    EXPECT_TRUE(canvas->tangent_CC_local(&big, &unit));
    GCircle bigAround(0, 0, 4);
    EXPECT_TRUE(canvas->tangent_CC_local(&inner, &bigAround));
    EXPECT_TRUE(canvas->tangent_CC_local(&bigAround, &inner));
    GLine tangent(R(0), R(1), R(-1));  // y = 1
    EXPECT_TRUE(canvas->tangent_CL_local(&unit, &tangent));
}

TEST_F(Relations, MidpointIsRecordedOnTheLineAndAnnounced) {
    GPoint* a = FreePoint(canvas, 0, 0, "A");
    GPoint* b = FreePoint(canvas, 4, 2, "B");
    // Starts as true so that the assertion below shows NewJoin really wrote the result.
    bool merged = true;
    GLine* l = NewJoin(a, b, "a", &merged);
    ASSERT_FALSE(merged);
    // The two ends are on the line's list from the start, before any midpoint is made.
    EXPECT_EQ(l->icCount, 2);
    prompts.p.calls.clear();

    GPoint* m = Mid(a, b, "M");
    ASSERT_FALSE(canvas->CheckCoincidency(m));
    canvas->CheckIncidency(m, true);
    EXPECT_TRUE(Listed(l->icHead, m));
    ASSERT_EQ(prompts.p.calls.size(), 1u);
    EXPECT_EQ(prompts.p.calls[0].caption, "Incidency Test");
    // The line is announced by the two points that span it, not by its own name.
    EXPECT_EQ(prompts.p.calls[0].text, Format(IncidentMsgPLAB, "M", "A", "B"));

    // A free point dropped on the line by hand lies there only by accident.
    GPoint* c = FreePoint(canvas, 2, 1, "C");
    // C has the same position as M, (2, 1), yet is refused: dragging A or B would carry M along
    // with the line but leave C behind.
    canvas->EvaluateConst(canvas->cnHead);
    canvas->CheckIncidency(c, true);
    EXPECT_FALSE(Listed(l->icHead, c));
    EXPECT_EQ(prompts.p.calls.size(), 1u);

    // Without announcements the incidence is still recorded.
    GPoint* n = Mid(a, m, "N");
    canvas->CheckIncidency(n, false);
    EXPECT_TRUE(Listed(l->icHead, n));
    EXPECT_EQ(prompts.p.calls.size(), 1u);
    // Not recorded twice.
    int count = l->icCount;
    // Announcements are on this time, so the unchanged count comes from the list and not from a
    // silent check.
    canvas->CheckIncidency(n, true);
    EXPECT_EQ(l->icCount, count);
}

TEST_F(Relations, TouchingCirclesAreAnnouncedNotRecorded) {
    // Circles of radius 1 and 2, centres 3 apart, touching by construction.
    GPoint* o1 = FreePoint(canvas, 0, 0, "O");
    GPoint* r = FreePoint(canvas, 1, 0, "R");
    GCircle* c1 = CircleThrough(canvas, o1, r, "C1");
    GPoint* o2 = FreePoint(canvas, 3, 0, "P");
    GLine* axis = Join(canvas, o1, o2, "a");
    // The start position (1, 0) picks T from the two intersections, (1, 0) and (-1, 0). C2 is then
    // drawn through T, so it keeps touching C1 when the free points move.
    GPoint* t = MeetCL(c1, axis, 1, 0, "T");
    GCircle* c2 = CircleThrough(canvas, o2, t, "C2");
    canvas->EvaluateConst(canvas->cnHead);
    ASSERT_NEAR(c2->r2.re, 4, 1e-9);
    // Taken before the check and summed over all three lists, so a record added to any of them
    // shows up.
    int records = c1->icCount + c2->icCount + axis->icCount;
    canvas->CheckIncidency(c2, true);
    std::vector<std::string> texts = prompts.p.Messages();
    // Searched for instead of compared by index, since the check may also announce that T lies on
    // C2. The circles are named by their centres, the newly checked one first.
    EXPECT_NE(std::find(texts.begin(), texts.end(), Format(TangentMsgCC, "P", "O")), texts.end());
    bool tangencyCaption = false;
    for (auto& call : prompts.p.calls) tangencyCaption |= call.caption == "Tangency Test";
    EXPECT_TRUE(tangencyCaption);
    // Only T, which lies on C2 by construction, was recorded.
    EXPECT_EQ(c1->icCount + c2->icCount + axis->icCount, records + 1);
    EXPECT_TRUE(Listed(c2->icHead, t));
}

TEST_F(Relations, RepeatedObjectsMergeIntoTheOlderOne) {
    GPoint* a = FreePoint(canvas, 0, 0, "A");
    GPoint* b = FreePoint(canvas, 4, 0, "B");
    GPoint* c = FreePoint(canvas, 0, 3, "C");
    GPoint* d = FreePoint(canvas, 4, 3, "D");
    bool merged = false;
    // The diagonals of a 4 by 3 rectangle, which cross at (2, 1.5).
    GLine* l1 = NewJoin(a, d, "a", &merged);
    GLine* l2 = NewJoin(b, c, "b", &merged);
    GPoint* m1 = MeetLines(l1, l2, "E");
    ASSERT_FALSE(canvas->CheckCoincidency(m1));
    // Hidden on purpose: when a visible repeat merges into a hidden point, the older one has to
    // appear, or the user would see nothing for the new step.
    m1->invisible = true;
    GPoint* m2 = MeetLines(l2, l1, "F");
    GConst* step = nullptr;
    // The step has to be looked up before the merge, because afterwards no step can be found for
    // m2.
    FindPtFromCn(canvas->cnHead, m2, &step);
    EXPECT_TRUE(canvas->CheckCoincidency(m2));
    EXPECT_FALSE(m2->inuse);
    EXPECT_FALSE(step->InUse);
    EXPECT_FALSE(m1->invisible);
    GConst* none = nullptr;
    EXPECT_EQ(FindPtFromCn(canvas->cnHead, m2, &none), 0);

    // The same line as l1 with its ends swapped. It must leave the list again, so that l2 is once
    // more the last entry.
    GLine* again = NewJoin(d, a, "c", &merged);
    EXPECT_TRUE(merged);
    EXPECT_FALSE(again->inuse);
    EXPECT_EQ(canvas->lnHead->next, l2);
    EXPECT_EQ(l2->next, nullptr);
}

TEST_F(Relations, AGlobalTestLeavesTheConstructionAsItFoundIt) {
    // Near a tangency the moves of the test could flip an intersection branch.
    GPoint* o = FreePoint(canvas, 0, 0, "O");
    GPoint* r = FreePoint(canvas, 1, 0, "R");
    GCircle* c = CircleThrough(canvas, o, r, "C1");
    GPoint* p = FreePoint(canvas, -2, 0.95, "P");
    GPoint* q = FreePoint(canvas, 2, 0.95, "Q");
    GLine* l = Join(canvas, p, q, "a");
    // The line y = 0.95 cuts the unit circle at x = +0.312 and -0.312. The start positions 0.3 and
    // -0.3 send T and U to different branches.
    GPoint* t1 = MeetCL(c, l, 0.3, 0.95, "T");
    GPoint* t2 = MeetCL(c, l, -0.3, 0.95, "U");
    canvas->EvaluateConst(canvas->cnHead);
    // Position and motion record of a point. The comparisons below are exact, since a test that
    // restores its saved values leaves no rounding difference.
    struct Saved {
        CComplex x, y, z;
        double motion[8];
    };
    auto save = [](GPoint* pt) {
        return Saved{pt->x, pt->y, pt->z, {pt->a11, pt->a12, pt->a21, pt->a22, pt->x0, pt->y0, pt->dx, pt->dy}};
    };
    GPoint* all[] = {o, r, p, q, t1, t2};
    Saved before[6];
    for (int i = 0; i < 6; i++) before[i] = save(all[i]);
    // The four parameters of T's step hold its branch history. If the moves changed them, T could
    // jump to the other intersection at a later evaluation.
    GConst* s1 = nullptr;
    FindPtFromCn(canvas->cnHead, t1, &s1);
    CComplex hist[4] = {s1->Param1, s1->Param2, s1->Param3, s1->Param4};

    canvas->incident_CP_global(canvas->cnHead, c, t1);
    canvas->point_coincide_global(canvas->cnHead, t1, t2);
    canvas->tangent_CL_global(canvas->cnHead, c, l);

    for (int i = 0; i < 6; i++) {
        Saved now = save(all[i]);
        EXPECT_TRUE(now.x == before[i].x && now.y == before[i].y && now.z == before[i].z) << i;
        for (int k = 0; k < 8; k++) EXPECT_EQ(now.motion[k], before[i].motion[k]) << i;
    }
    EXPECT_TRUE(s1->Param1 == hist[0] && s1->Param2 == hist[1] && s1->Param3 == hist[2] && s1->Param4 == hist[3]);
}

TEST_F(Relations, ReleasedPointsTakeTheirParameters) {
    GPoint* a = FreePoint(canvas, 0, 0, "A");
    GPoint* b = FreePoint(canvas, 4, 0, "B");
    GLine* l = Join(canvas, a, b, "a");
    canvas->EvaluateConst(canvas->cnHead);
    // ConstFree returns 0 on success and leaves the new point in curPoint. It has to be assigned
    // before ConstOnLine, which turns the free step of that point into one on the line.
    ASSERT_EQ(canvas->ConstFree(1, 0, false), 0);
    GPoint* p = canvas->curPoint;
    canvas->AssignPoint(p);
    ASSERT_EQ(canvas->ConstOnLine(l), 1);
    GConst* s = StepOf(canvas, p);
    EXPECT_EQ(s->Type, CONST_ON_LINE);
    // Released at (1, 0) between (0, 0) and (4, 0), so the parameters are the distances to the two
    // ends, 1 and 3.
    EXPECT_TRUE(s->Param1 == R(1) && s->Param2 == R(3));
    ASSERT_NE(l->icHead, nullptr);
    GIncident* rec = l->icHead;
    while (rec && rec->point != p) rec = rec->next;
    ASSERT_NE(rec, nullptr);

    // A vertical line with one end stored as (2 : 0 : 2): the point stays put.
    GPoint* v1 = canvas->NewPoint(R(2), R(0), R(2));
    v1->name = "V";
    GConst* vs = canvas->NewConst(CONST_FREE);
    vs->PInput1 = vs->POutput = v1;
    canvas->AssignPoint(v1);
    GPoint* v2 = FreePoint(canvas, 1, 4, "W");
    GLine* v = Join(canvas, v1, v2, "b");
    canvas->EvaluateConst(canvas->cnHead);
    ASSERT_EQ(canvas->ConstFree(1, 1, false), 0);
    GPoint* w = canvas->curPoint;
    canvas->AssignPoint(w);
    ASSERT_EQ(canvas->ConstOnLine(v), 1);
    canvas->EvaluateConst(canvas->cnHead);
    EXPECT_NEAR(w->xz().re, 1, 1e-12);
    EXPECT_NEAR(w->yz().re, 1, 1e-12);

    // On the unit circle at (0, 1): the clockwise angle -pi/2.
    GPoint* o = FreePoint(canvas, 10, 10, "O");
    GPoint* r = FreePoint(canvas, 11, 10, "R");
    GCircle* c = CircleThrough(canvas, o, r, "C1");
    canvas->EvaluateConst(canvas->cnHead);
    ASSERT_EQ(canvas->ConstFree(10, 11, false), 0);
    GPoint* on = canvas->curPoint;
    canvas->AssignPoint(on);
    canvas->ConstOnCircle(c);
    EXPECT_NEAR(StepOf(canvas, on)->Param1.re, -M_PI / 2, 1e-12);

    // A line-circle intersection starts its history at the release and knows
    // its partner.
    GPoint* k1 = FreePoint(canvas, 9, 10.1, "K");
    GPoint* k2 = FreePoint(canvas, 12, 10.1, "L");
    GLine* chord = Join(canvas, k1, k2, "c");
    canvas->EvaluateConst(canvas->cnHead);
    ASSERT_EQ(canvas->ConstFree(10.9, 10.1, false), 0);
    GPoint* m1 = canvas->curPoint;
    canvas->AssignPoint(m1);
    canvas->ConstMeet(c, chord, 10.9, 10.1);
    GConst* ms = StepOf(canvas, m1);
    EXPECT_EQ(ms->Type, CONST_MEET_CL);
    EXPECT_TRUE(ms->Param1 == R(10.9) && ms->Param2 == R(10.1));
    EXPECT_TRUE(ms->Param3 == CComplex(999, 999) && ms->Param4 == CComplex(999, 999));
    // No other intersection of this pair exists yet, so there is no partner to name. The second
    // one, released at the far end, names m1.
    EXPECT_EQ(ms->PInput1, nullptr);
    canvas->EvaluateConst(canvas->cnHead);
    ASSERT_EQ(canvas->ConstFree(9.1, 10.1, false), 0);
    GPoint* m2 = canvas->curPoint;
    canvas->AssignPoint(m2);
    canvas->ConstMeet(c, chord, 9.1, 10.1);
    EXPECT_EQ(StepOf(canvas, m2)->PInput1, m1);
}

// ConstFree needs a point and a step. Here the point pool runs out first, and no step may be left
// behind.
TEST_F(Relations, FullPoolsFailCleanly) {
    while (canvas->NewPoint(R(0), R(0))) {
    }
    EXPECT_EQ(canvas->ConstFree(1, 1, false), 1);
    EXPECT_EQ(canvas->cnHead, nullptr);
    canvas->ClearConst();
    // Now the step pool is full while points are available, so ConstFree fails on the step.
    for (int i = 0; i < MAX_CONSTS; i++) canvas->NewConst(CONST_ZOOMIN);
    GPoint* before = canvas->NewPoint(R(0), R(0));
    // Marks a slot as free again. If ConstFree took it and did not give it back after failing,
    // inuse would be true below.
    before->inuse = false;
    EXPECT_EQ(canvas->ConstFree(1, 1, false), 1);
    EXPECT_FALSE(before->inuse);
}

TEST_F(Relations, LongNamesAreAnnouncedWhole) {
    std::string longName(3000, 'Q');
    GPoint* a = FreePoint(canvas, 0, 0, "A");
    GPoint* b = FreePoint(canvas, 4, 2, "B");
    bool merged = false;
    NewJoin(a, b, "a", &merged);
    GPoint* m = Mid(a, b, "M");
    // Long enough to overflow a small fixed buffer, and ending in format directives that must come
    // out as plain characters.
    m->name = longName + "%s%n";
    prompts.p.calls.clear();
    canvas->CheckIncidency(m, true);
    ASSERT_EQ(prompts.p.calls.size(), 1u);
    EXPECT_NE(prompts.p.calls[0].text.find(longName + "%s%n"), std::string::npos);
}
