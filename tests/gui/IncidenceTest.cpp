/*
 * Tests the incidence records that tie a point to a line or circle, with a parameter for its place
 * there. AssignIncident appends a record, the two Reset...IcPara methods work the parameters out
 * again, the Delete methods give records back, and ResetIcs rebuilds the lists from the steps. For
 * a line, the rule depends on the type of the step that made it, so tests often fill in that step
 * by hand. Records come from one pool in the canvas, shared by lines and circles, and a list's
 * head, tail and count have to change together.
 */
#include <gtest/gtest.h>

#include <cmath>

#include "support/CanvasFixture.h"
#include "support/Figures.h"

using namespace figures;
using Incidence = CanvasFixture;

namespace {

const double kPi = 3.14159265358979;

// Parameter of the n-th record (from 0).
CComplex ParamAt(const GIncident* r, int n) {
    while (n-- > 0) r = r->next;
    return r->param;
}

// Counts flags in the pool and not list entries, so a record that was unlinked but not released
// still shows.
int TakenRecords(const MyCanvas* c) {
    int n = 0;
    for (const GIncident& r : c->incidents) n += r.inuse;
    return n;
}

}  // namespace

TEST_F(Incidence, JoiningLineParameters) {
    // The parameter is 0 at the first defining point and 1 at the second. For (1, 1) and (3, 5),
    // the point (2, 3) gives (2 - 1) / (3 - 1) = 0.5. On a vertical line the x difference is 0 and
    // can't be divided by, so y is used: (6 - 0) / (2 - 0) = 3. Values below 0 or above 1 lie
    // outside the two points.
    struct Case {
        double x0, y0, x1, y1;  // the two defining points
        double x, y;            // a third point on the line
        double want;
    } cases[] = {
        {0, 0, 2, 0, 1, 0, 0.5},
        {0, 0, 2, 0, 3, 0, 1.5},
        {0, 0, 2, 0, -2, 0, -1},
        {1, 1, 3, 5, 2, 3, 0.5},
        // Vertical: measured along y.
        {0, 0, 0, 2, 0, 1, 0.5},
        {0, 0, 0, 2, 0, 6, 3},
    };
    for (const Case& c : cases) {
        // Empties the canvas between cases, so no records or steps of the last case are left in
        // the lists.
        canvas->ClearConst();
        GPoint* p0 = FreePoint(canvas, c.x0, c.y0, "A");
        GPoint* p1 = FreePoint(canvas, c.x1, c.y1, "B");
        GPoint* p = FreePoint(canvas, c.x, c.y, "C");
        GLine* l = Join(canvas, p0, p1, "a");
        canvas->AssignIncident(l, p0, 0);
        canvas->AssignIncident(l, p1, 1);
        // 99 is no case's right answer, so a parameter that was not worked out again can't pass.
        canvas->AssignIncident(l, p, 99);
        canvas->ResetLineIcPara(l);
        EXPECT_TRUE(ParamAt(l->icHead, 2) == R(c.want)) << c.x << "," << c.y << " got " << ParamAt(l->icHead, 2).re;
        EXPECT_TRUE(ParamAt(l->icHead, 0) == R(0));
        EXPECT_TRUE(ParamAt(l->icHead, 1) == R(1));
    }
}

TEST_F(Incidence, JoiningLineWithTwoPointsKeepsItsParameters) {
    GPoint* p0 = FreePoint(canvas, 0, 0, "A");
    GPoint* p1 = FreePoint(canvas, 2, 0, "B");
    GLine* l = Join(canvas, p0, p1, "a");
    canvas->AssignIncident(l, p0, 0);
    canvas->AssignIncident(l, p1, 1);
    // B is one of the two points that define the line, so it stays at 1 wherever it is moved.
    p1->x = R(7);
    canvas->ResetLineIcPara(l);
    EXPECT_TRUE(ParamAt(l->icHead, 1) == R(1));
}

TEST_F(Incidence, CircleAngles) {
    // Angles are taken from the centre (1, 2) with y counted downward, as atan2(2 - y, x - 1). The
    // point (1, 1) gives atan2(1, 0), a quarter turn, and (1, 3) gives the same with a minus sign.
    struct Case {
        double x, y, want;
    } cases[] = {
        {2, 2, 0},
        {1, 1, kPi / 2},  // below the centre: world y grows upward
        {1, 3, -kPi / 2},
        {1 + std::sqrt(0.5), 2 - std::sqrt(0.5), kPi / 4},
    };
    GCircle* c = canvas->NewCircle(1, 2, 1);
    canvas->AssignCircle(c);
    // The records are appended in the order of the cases, which is what lets the loop below match
    // them by index.
    for (const Case& k : cases) canvas->AssignIncident(c, FreePoint(canvas, k.x, k.y, "P"), 99);
    canvas->ResetCircleIcPara(c);
    int i = 0;
    for (const Case& k : cases) EXPECT_NEAR(ParamAt(c->icHead, i++).re, k.want, 1e-9) << k.x << "," << k.y;
    canvas->ResetCircleIcPara(nullptr);
}

TEST_F(Incidence, DerivedLineParameters) {
    // The expected values are signed distances from A along (-b, a). The parallel has a = 0 and b
    // = 1, so the direction is (-1, 0) and the point (3, 1), three to the right of A, gets -3. The
    // perpendicular has direction (0, 1), and (0, 4) is three above A, so it gets 3.
    struct Case {
        const char* what;
        int type;
        double a, b, c;  // the line's own coefficients
        double px, py;   // second record
        double want;
    } cases[] = {
        // Through (0, 1), parallel to y = 0.
        {"parallel", CONST_PARALLEL, 0, 1, -1, 3, 1, -3},
        // Through (0, 1), vertical.
        {"vertical perpendicular", CONST_PERP, 1, 0, 0, 0, 4, 3},
    };
    for (const Case& k : cases) {
        canvas->ClearConst();
        // Drawn through A from the line y = 0.
        GLine* base = LineBy(canvas, CONST_JOIN, 0, 1, 0);
        GPoint* a = FreePoint(canvas, 0, 1, "A");
        GLine* l = LineBy(canvas, k.type, k.a, k.b, k.c);
        // The line's own coefficients don't say where its zero is. That comes from the point in
        // its step.
        StepOf(canvas, l)->PInput1 = a;
        StepOf(canvas, l)->LInput1 = base;
        canvas->AssignIncident(l, a, 0);
        canvas->AssignIncident(l, FreePoint(canvas, k.px, k.py, "B"), 99);
        canvas->ResetLineIcPara(l);
        EXPECT_TRUE(ParamAt(l->icHead, 1) == R(k.want)) << k.what << " got " << ParamAt(l->icHead, 1).re;
        EXPECT_TRUE(ParamAt(l->icHead, 0) == R(0)) << k.what;
    }
}

TEST_F(Incidence, AngleLineParametersInRadiansAndDegrees) {
    // y = 0 turned by 90 degrees through the origin: the y axis.
    GLine* base = LineBy(canvas, CONST_JOIN, 0, 1, 0);
    GPoint* o = FreePoint(canvas, 0, 0, "A");
    GAngle* right = canvas->NewAngle(kPi / 2);
    for (int type : {CONST_LINE_WITH_ANGLE, CONST_LINE_WITH_ANGLE_DEGREE}) {
        // The line x = 0 is made once for each step type. Both forms of the same quarter turn are
        // set, the angle object in radians and Param1 in degrees, so either type finds its input.
        GLine* l = LineBy(canvas, type, 1, 0, 0);
        GConst* s = StepOf(canvas, l);
        s->LInput1 = base;
        s->PInput1 = o;
        s->AngleInput1 = right;
        s->Param1 = R(90);
        canvas->AssignIncident(l, o, 0);
        canvas->AssignIncident(l, FreePoint(canvas, 0, 2, "B"), 99);
        canvas->ResetLineIcPara(l);
        // The point (0, 2) is two from the origin. The comparison allows a small error, as the
        // cosine of a rounded quarter turn is not exactly 0.
        EXPECT_NEAR(ParamAt(l->icHead, 1).re, 2, 1e-9) << type;
    }
}

TEST_F(Incidence, BisectorParameters) {
    GLine* x = LineBy(canvas, CONST_JOIN, 0, 1, 0);    // y = 0
    GLine* y = LineBy(canvas, CONST_JOIN, 1, 0, 0);    // x = 0
    GLine* up = LineBy(canvas, CONST_JOIN, 0, 1, -1);  // y = 1, parallel to x

    // Through the origin: the points keep their order and distances.
    GLine* l = LineBy(canvas, CONST_BISECTOR, 1, 1, 0);
    GConst* s = StepOf(canvas, l);
    s->LInput1 = x;
    s->LInput2 = y;
    s->Param1 = R(1);
    // The bisector is x + y = 0, and its point (v, -v) lies v times the root of 2 from the
    // crossing: about 1.414, 2.828 and -1.414. The sign is what keeps points on either side of the
    // crossing in order.
    double xs[] = {1, 2, -1};
    for (double v : xs) canvas->AssignIncident(l, FreePoint(canvas, v, -v, "P"), 99);
    canvas->ResetLineIcPara(l);
    for (int i = 0; i < 3; i++) EXPECT_NEAR(ParamAt(l->icHead, i).re, xs[i] * std::sqrt(2.0), 1e-9);

    // Of two parallels: every point at 0.
    GLine* m = LineBy(canvas, CONST_BISECTOR, 0, 1, -0.5);
    s = StepOf(canvas, m);
    s->LInput1 = x;
    s->LInput2 = up;
    s->Param1 = R(-1);
    canvas->AssignIncident(m, FreePoint(canvas, 3, 0.5, "P"), 99);
    canvas->AssignIncident(m, FreePoint(canvas, -2, 0.5, "P"), 99);
    canvas->ResetLineIcPara(m);
    EXPECT_TRUE(ParamAt(m->icHead, 0) == R(0));
    EXPECT_TRUE(ParamAt(m->icHead, 1) == R(0));
}

TEST_F(Incidence, ThreePointBisectorWithAnArmAtTheVertex) {
    GPoint* v = FreePoint(canvas, 0, 0, "B");
    GPoint* c = FreePoint(canvas, 0, 2, "C");
    // The line y = x. With the fallback (1, 0) for the first arm and (0, 1) towards C for the
    // second, it halves the angle between them, and the point (1, 1) lies at the root of 2 from
    // the vertex.
    GLine* l = LineBy(canvas, CONST_3P_BISECTOR, 1, -1, 0);
    GConst* s = StepOf(canvas, l);
    s->PInput1 = v;  // the first arm falls back to (1, 0)
    s->PInput2 = v;
    s->PInput3 = c;
    canvas->AssignIncident(l, v, 5);
    canvas->AssignIncident(l, FreePoint(canvas, 1, 1, "P"), 99);
    canvas->ResetLineIcPara(l);
    // The vertex keeps the parameter it was recorded with. It is 5 here, so that a reset to 0
    // would be noticed.
    EXPECT_TRUE(ParamAt(l->icHead, 0) == R(5));
    EXPECT_NEAR(ParamAt(l->icHead, 1).re, std::sqrt(2.0), 1e-9);
}

TEST_F(Incidence, TangentParameters) {
    // The tangent x = 1 to the unit circle at (1, 0).
    GCircle* k = canvas->NewCircle(0, 0, 1);
    canvas->AssignCircle(k);
    GPoint* touch = FreePoint(canvas, 1, 0, "T");
    // The line x = 1, measured from the touching point: T itself gets 0, and (1, 2), two above it,
    // gets 2.
    GLine* t = LineBy(canvas, CONST_TANGENT, 1, 0, -1);
    StepOf(canvas, t)->PInput1 = touch;
    StepOf(canvas, t)->CInput1 = k;
    canvas->AssignIncident(t, touch, 99);
    canvas->AssignIncident(t, FreePoint(canvas, 1, 2, "P"), 99);
    canvas->ResetLineIcPara(t);
    EXPECT_TRUE(ParamAt(t->icHead, 0) == R(0));
    EXPECT_TRUE(ParamAt(t->icHead, 1) == R(2));

    // A curve tangent y = 0 at the origin runs along (-b, a).
    GLine* ct = LineBy(canvas, CONST_CURVE_TANGENT, 0, 1, 0);
    StepOf(canvas, ct)->PInput1 = FreePoint(canvas, 0, 0, "O");
    // The touching point is given through the step alone and has no record, so P is the head of
    // this list.
    canvas->AssignIncident(ct, FreePoint(canvas, 3, 0, "P"), 99);
    canvas->ResetLineIcPara(ct);
    EXPECT_TRUE(ParamAt(ct->icHead, 0) == R(3));
}

TEST_F(Incidence, LinesWithoutAKnownRuleKeepTheirParameters) {
    // Two ways to have no rule: a line that no step made, and a line whose step has a type without
    // one. Each gets three records, one more than the two with which a joining line keeps its
    // parameters.
    GLine* loose = canvas->NewLine(0, 0, 1, 0);
    canvas->AssignLine(loose);  // no step of its own
    GLine* clipped = LineBy(canvas, CONST_CLIPPING, 0, 1, 0);
    for (GLine* l : {loose, clipped}) {
        canvas->AssignIncident(l, FreePoint(canvas, 0, 0, "A"), 4);
        canvas->AssignIncident(l, FreePoint(canvas, 1, 0, "B"), 5);
        canvas->AssignIncident(l, FreePoint(canvas, 2, 0, "C"), 6);
        canvas->ResetLineIcPara(l);
        EXPECT_TRUE(ParamAt(l->icHead, 2) == R(6));
    }
    // A null line is accepted and ignored.
    canvas->ResetLineIcPara(nullptr);
}

TEST_F(Incidence, DeletePtFromIcsRemovesTheFirstRecordOnly) {
    GPoint* a = FreePoint(canvas, 0, 0, "A");
    GPoint* b = FreePoint(canvas, 1, 0, "B");
    GLine* l = Join(canvas, a, b, "a");
    GCircle* c = CircleThrough(canvas, a, b, "C1");
    canvas->AssignIncident(l, a, 0);
    canvas->AssignIncident(l, b, 1);
    // B is on the line twice, with parameters 1 and 2, so the test can tell which of its records
    // was removed.
    canvas->AssignIncident(l, b, 2);
    canvas->AssignIncident(c, b, 0);
    GIncident* firstB = l->icHead->next;

    // One call goes through lines and circles and takes the first match from each list: the line
    // loses the record with 1 and keeps the one with 2, and the circle's list becomes empty.
    canvas->DeletePtFromIcs(b);
    EXPECT_EQ(l->icCount, 2);
    EXPECT_FALSE(firstB->inuse);
    EXPECT_EQ(l->icHead->next->point, b);
    EXPECT_TRUE(l->icHead->next->param == R(2));
    EXPECT_EQ(c->icCount, 0);
    EXPECT_EQ(c->icHead, nullptr);
    // icTail is the address of the pointer that the next append fills in. For an empty list that
    // is icHead itself; left inside the released record, it would send the next append to a place
    // the list doesn't reach.
    EXPECT_EQ(c->icTail, &c->icHead);

    // The last record went: the next one is appended after the new last.
    canvas->DeletePtFromIcs(b);
    EXPECT_EQ(l->icTail, &l->icHead->next);
    GPoint* d = FreePoint(canvas, 3, 0, "D");
    canvas->AssignIncident(l, d, 3);
    EXPECT_EQ(l->icHead->next->point, d);
    EXPECT_EQ(l->icCount, 2);
    // A and D on the line are all that is left. The three records of B are back in the pool.
    EXPECT_EQ(TakenRecords(canvas), 2);
}

TEST_F(Incidence, DeleteIcsFreesRecords) {
    GPoint* a = FreePoint(canvas, 0, 0, "A");
    GPoint* b = FreePoint(canvas, 1, 0, "B");
    GLine* l = Join(canvas, a, b, "a");
    GCircle* c = CircleThrough(canvas, a, b, "C1");
    // The same point can be recorded more than once; the list doesn't look for duplicates.
    for (int i = 0; i < 3; i++) canvas->AssignIncident(l, a, i);
    canvas->AssignIncident(c, b, 0);

    // From a record: only those after it.
    GIncident* second = l->icHead->next;
    // The record passed in stays taken, and its next pointer still leads to the released one,
    // which the check below relies on.
    canvas->DeleteIcs(second);
    EXPECT_TRUE(l->icHead->inuse && second->inuse);
    EXPECT_FALSE(second->next->inuse);
    // The cast picks the overload for records, since a bare nullptr would fit lines and circles
    // too.
    canvas->DeleteIcs(static_cast<GIncident*>(nullptr));

    // Given the owner instead of a record, the call empties the whole list and also puts head,
    // tail and count back to their starting values.
    canvas->DeleteIcs(l);
    canvas->DeleteIcs(c);
    EXPECT_EQ(l->icHead, nullptr);
    EXPECT_EQ(l->icTail, &l->icHead);
    EXPECT_EQ(l->icCount, 0);
    EXPECT_EQ(c->icCount, 0);
    EXPECT_EQ(TakenRecords(canvas), 0);
}

TEST_F(Incidence, AFullPoolRecordsNothing) {
    GPoint* a = FreePoint(canvas, 0, 0, "A");
    GPoint* b = FreePoint(canvas, 1, 0, "B");
    GLine* l = Join(canvas, a, b, "a");
    GCircle* c = CircleThrough(canvas, a, b, "C1");
    // One line takes the entire pool, so the circle below is refused although its own list is
    // empty.
    for (int i = 0; i < MAX_INCIDENTS; i++) canvas->AssignIncident(l, i % 2 ? a : b, i);
    ASSERT_EQ(l->icCount, MAX_INCIDENTS);
    // Kept to show that a refused append leaves the tail where it was.
    GIncident** tail = l->icTail;

    canvas->AssignIncident(l, a, 0);
    canvas->AssignIncident(c, a, 0);
    EXPECT_EQ(l->icCount, MAX_INCIDENTS);
    EXPECT_EQ(l->icTail, tail);
    EXPECT_EQ(c->icCount, 0);
    EXPECT_EQ(c->icHead, nullptr);
    // No values are checked here: the two calls have to get through a list of the greatest length
    // and an empty one.
    canvas->ResetLineIcPara(l);
    canvas->ResetCircleIcPara(c);

    // Null objects and points record nothing either.
    canvas->DeleteIcs(l);
    canvas->AssignIncident(static_cast<GLine*>(nullptr), a, 0);
    canvas->AssignIncident(c, nullptr, 0);
    EXPECT_EQ(c->icCount, 0);
    EXPECT_EQ(TakenRecords(canvas), 0);
}

TEST_F(Incidence, ResetIcsRebuildsTheListsFromTheSteps) {
    GPoint* a = FreePoint(canvas, 0, 0, "A");
    GPoint* b = FreePoint(canvas, 4, 0, "B");
    GLine* l = Join(canvas, a, b, "a");
    GPoint* c = FreePoint(canvas, 1, 0, "C");
    GConst* on = StepOf(canvas, c);
    on->Type = CONST_ON_LINE;
    on->LInput1 = l;
    on->Param1 = R(1);
    on->Param2 = R(3);
    GCircle* k = CircleThrough(canvas, a, b, "C1");
    GPoint* d = FreePoint(canvas, 0, 4, "D");
    GConst* onCircle = StepOf(canvas, d);
    onCircle->Type = CONST_PT_ON_CIRCLE;
    onCircle->CInput1 = k;
    // D is straight above the centre A, and with y counted downward that is minus a quarter turn.
    onCircle->Param1 = R(-kPi / 2);
    canvas->AssignIncident(l, d, 7);  // stale, to be dropped

    // The line list and the circle list are rebuilt by separate calls, both reading the same
    // steps.
    canvas->ResetIcs(canvas->cnHead, canvas->lnHead);
    canvas->ResetIcs(canvas->cnHead, canvas->ccHead);
    // A and B come from the joining step with 0 and 1, and C from its own step. The record of D is
    // gone, as no step puts D on this line.
    ASSERT_EQ(l->icCount, 3);
    EXPECT_EQ(l->icHead->point, a);
    EXPECT_TRUE(ParamAt(l->icHead, 1) == R(1));
    EXPECT_EQ(l->icHead->next->next->point, c);
    EXPECT_TRUE(ParamAt(l->icHead, 2) == R(0.25));
    // B, which the circle passes through, and D. The centre A lies off the circle and gets no
    // record.
    ASSERT_EQ(k->icCount, 2);
    EXPECT_EQ(k->icHead->point, b);
    EXPECT_TRUE(ParamAt(k->icHead, 0) == R(0));
    EXPECT_EQ(k->icHead->next->point, d);
    // Three on the line and two on the circle, so the dropped record was released as well as
    // unlinked.
    EXPECT_EQ(TakenRecords(canvas), 5);
}
