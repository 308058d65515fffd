/*
 * Drives the canvas builders that turn a selection into circles, tangents, loci, angle marks and
 * brackets, and checks the construction steps they leave behind. A test places points, selects
 * them in a chosen order, calls a ConstDef method, then looks at the newest step, its inputs, its
 * output object and the selection that remains. The order of selection matters, since it decides
 * which point becomes the centre or the vertex. Where a test wires step inputs or incidences by
 * hand, it re-evaluates the step list from cnHead before it calls the next builder.
 */
#include <gtest/gtest.h>

#include "gui/BuilderTestSupport.h"

using figures::R;

namespace {

using CircleBuilders = BuilderTest;

// r2 holds the square of the radius, so a circle of radius 5 reads 25 here.
double Radius2(GCircle* k) { return k->r2.re; }

}  // namespace

TEST_F(CircleBuilders, TwoPointsGiveTheCircleAboutTheFirstAndALineIsIgnored) {
    GPoint* A = Pt(1, 1, "A");
    GPoint* B = Pt(4, 5, "B");
    GLine* a = Join(A, B, "a");
    Select(A, B, a);
    GCircle* k = canvas->ConstDefCircle();
    ASSERT_NE(k, nullptr);
    GConst* s = Last();
    EXPECT_EQ(s->Type, CONST_MULTI_CIRCLE);
    EXPECT_EQ(s->PInput1, A);
    EXPECT_EQ(s->PInput2, B);
    EXPECT_EQ(s->COutput, k);
    EXPECT_EQ(k->name, "C1");
    EXPECT_EQ(k->cx, R(1));
    // From (1, 1) to (4, 5) is 3 across and 4 up, so the squared radius is 9 + 16 = 25.
    EXPECT_DOUBLE_EQ(Radius2(k), 25);
    EXPECT_TRUE(Recorded(k->icHead, B));
    EXPECT_EQ(SelectedCount(), 1);
    EXPECT_EQ(canvas->selCircles.items[0], k);
}

TEST_F(CircleBuilders, ThreePointsGiveTheCompassCircleAndTheSegmentOnce) {
    GPoint* A = Pt(0, 0, "A");
    GPoint* B = Pt(3, 4, "B");
    GPoint* C = Pt(10, 0, "C");
    Select(A, B, C);
    GCircle* k = canvas->ConstDefCircle();
    ASSERT_NE(k, nullptr);
    std::vector<GConst*> compass = StepsOf(CONST_COMPASS);
    std::vector<GConst*> joins = StepsOf(CONST_JOIN);
    ASSERT_EQ(compass.size(), 1u);
    ASSERT_EQ(joins.size(), 1u);
    // The first two points give the radius and the third the centre, so the circle stands about
    // (10, 0) with the length of AB.
    EXPECT_EQ(compass[0]->PInput3, C);
    EXPECT_EQ(k->cx, R(10));
    EXPECT_NEAR(Radius2(k), 25, 1e-9);
    GLine* seg = joins[0]->LOutput;
    EXPECT_TRUE(seg->segment);
    EXPECT_EQ(joins[0]->PInput1, A);
    EXPECT_EQ(canvas->selLines.count, 1);
    EXPECT_EQ(canvas->selLines.items[0], seg);
    EXPECT_EQ(canvas->selCircles.count, 1);
    EXPECT_EQ(canvas->selPoints.count, 0);

    // The same three again: a second compass circle, dropped; no second segment.
    int steps = Steps();
    Select(A, B, C);
    EXPECT_EQ(canvas->ConstDefCircle(), nullptr);
    EXPECT_EQ(Steps(), steps);
    // The repeated step is logged before it is found to be a duplicate and dropped, so the log
    // counts two compass steps while the step list holds one.
    EXPECT_EQ(Occurrences(ReadTodaysLog(), "NewConst: CONST_COMPASS"), 2);
    EXPECT_EQ(SelectedCount(), 0);
}

TEST_F(CircleBuilders, APointAndASegmentGiveACompassCircleThatFollowsTheSegment) {
    GPoint* A = Pt(0, 0, "A");
    GPoint* B = Pt(3, 4, "B");
    GPoint* C = Pt(10, 0, "C");
    GLine* seg = Join(A, B, "a");
    seg->segment = true;
    // The second centre, A, is itself an end of the segment. That is still a compass step with
    // three inputs, not a circle through two points.
    for (GPoint* centre : {C, A}) {
        Select(centre, seg);
        GCircle* k = canvas->ConstDefCircle();
        ASSERT_NE(k, nullptr) << centre->name;
        GConst* s = Last();
        ASSERT_EQ(s->Type, CONST_COMPASS);
        EXPECT_EQ(s->PInput1, A);
        EXPECT_EQ(s->PInput2, B);
        EXPECT_EQ(s->PInput3, centre);
        EXPECT_NEAR(Radius2(k), 25, 1e-9);
    }
    // Moving an end of the segment changes both radii.
    B->x = R(6);
    B->y = R(8);
    canvas->EvaluateConst(canvas->cnHead);
    // B now stands at (6, 8), so the carried length squared is 36 + 64 = 100. The circles take it
    // up when the steps are evaluated again.
    for (GConst* s : StepsOf(CONST_COMPASS)) EXPECT_NEAR(Radius2(s->COutput), 100, 1e-9);

    // A line not made by joining two points has no length to carry.
    GLine* para = figures::LineBy(canvas, CONST_PARALLEL, 1, 0, -2);
    int steps = Steps();
    Select(C, para);
    EXPECT_EQ(canvas->ConstDefCircle(), nullptr);
    EXPECT_EQ(Steps(), steps);
}

TEST_F(CircleBuilders, CircleThroughThreePoints) {
    // Defaults other than 0 are set first; otherwise the style checks below would pass even if the
    // centre and the circle took the current style.
    canvas->curPtStyle = CMD_POINT_STYLE_0 + 2;
    canvas->curLnStyle = CMD_LINE_STYLE_0 + 3;
    GPoint* A = Pt(0, 0, "A");
    GPoint* B = Pt(4, 0, "B");
    GPoint* C = Pt(0, 2, "C");
    Select(A, B, C);
    canvas->ConstDefCircleBy3();
    // The step typed CONST_ORTHOCENTER yields the point equidistant from the three inputs: (2, 1)
    // is at squared distance 5 from each of (0, 0), (4, 0) and (0, 2).
    GConst* centreStep = StepsOf(CONST_ORTHOCENTER).at(0);
    GPoint* centre = centreStep->POutput;
    GCircle* k = Last()->COutput;
    ASSERT_EQ(Last()->Type, CONST_MULTI_CIRCLE);
    EXPECT_EQ(Last()->PInput1, centre);
    EXPECT_EQ(Last()->PInput2, C);
    EXPECT_NEAR(centre->xz().re, 2, 1e-12);
    EXPECT_NEAR(centre->yz().re, 1, 1e-12);
    EXPECT_NEAR(Radius2(k), 5, 1e-9);
    EXPECT_EQ(centre->name, "D");
    // Helpers of the circle: style slot 0, whatever the default.
    EXPECT_EQ(centre->style, 0);
    EXPECT_EQ(k->style, 0);
    // The circle step itself names the centre and C, yet all three selected points must be
    // recorded as lying on the circle.
    for (GPoint* p : {A, B, C}) EXPECT_TRUE(Recorded(k->icHead, p)) << p->name;
    EXPECT_EQ(SelectedPoints(), std::vector<GPoint*>{centre});
    EXPECT_EQ(canvas->selCircles.count, 1);

    // Three points on a line: the centre at infinity, the circle made all the same.
    GPoint* D = Pt(8, 0, "E");
    Select(A, B, D);
    canvas->ConstDefCircleBy3();
    // (0, 0), (4, 0) and (8, 0) have parallel perpendicular bisectors, so the homogeneous centre
    // has z = 0. xz() and yz() are not read for it.
    EXPECT_EQ(StepsOf(CONST_ORTHOCENTER).at(1)->POutput->z, R(0));
    EXPECT_EQ(StepsOf(CONST_MULTI_CIRCLE).size(), 2u);
}

TEST_F(CircleBuilders, TangentOnlyAtAPointMadeOnTheCircle) {
    GPoint* O = Pt(0, 0, "O");
    GPoint* P = Pt(2, 0, "P");
    GCircle* k = Circle(O, P, "C1");
    // Q is at distance 2 from O and so lies on the circle by position, but no step ties it there.
    // The tangent builder must go by the recorded relation, not by the coordinates.
    GPoint* byChance = Pt(0, 2, "Q");
    GPoint* on = figures::PointOnCircle(canvas, k, 0, "R");
    canvas->AssignIncident(k, on, 0);
    canvas->ResetAllName();
    canvas->EvaluateConst(canvas->cnHead);
    int steps = Steps();
    Select(byChance, k);
    canvas->ConstDefTangent();
    EXPECT_EQ(Steps(), steps);

    Select(on, k);
    canvas->ConstDefTangent();
    ASSERT_EQ(Last()->Type, CONST_TANGENT);
    GLine* t = Last()->LOutput;
    EXPECT_EQ(Last()->CInput1, k);
    EXPECT_TRUE(canvas->tangent_CL_local(k, t));
    // Recorded on the tangent, without a word.
    EXPECT_TRUE(Recorded(t->icHead, on));
    EXPECT_TRUE(prompts.p.calls.empty());
    EXPECT_EQ(canvas->selLines.items[0], t);
}

TEST_F(CircleBuilders, LocusOnlyForADriverOnACircleOrALine) {
    GPoint* A = Pt(0, 0, "A");
    GPoint* B = Pt(4, 0, "B");
    GPoint* C = Pt(0, 4, "C");
    // The helper makes the step with the coefficients of x - y = 0 and without its points, which
    // are filled in below. With A as the vertex between (4, 0) and (0, 4), the bisector is that
    // same line.
    GLine* bis = figures::LineBy(canvas, CONST_3P_BISECTOR, 1, -1, 0);
    GConst* bisStep = Last();
    bisStep->PInput1 = B;
    bisStep->PInput2 = A;
    bisStep->PInput3 = C;
    bis->name = "a";
    GPoint* onBisector = figures::PointBy(canvas, CONST_PT_ON_3P_BISECTOR, B, A, nullptr, nullptr, "D");
    figures::StepOf(canvas, onBisector)->PInput3 = C;
    figures::StepOf(canvas, onBisector)->Param1 = R(1);
    GPoint* traced = figures::Mid(canvas, onBisector, B, "E");
    canvas->ResetAllName();
    canvas->EvaluateConst(canvas->cnHead);

    int steps = Steps();
    // A is a free point with no circle or line to run along, so it cannot drive a locus. The
    // request is refused before anything is made and both points stay selected.
    Select(A, traced);
    canvas->ConstDefOrbit();
    EXPECT_EQ(Steps(), steps);
    EXPECT_EQ(canvas->selPoints.count, 2);

    Select(onBisector, traced);
    canvas->ConstDefOrbit();
    GConst* s = Last();
    ASSERT_EQ(s->Type, CONST_ORBIT2);
    EXPECT_EQ(s->PInput1, onBisector);
    EXPECT_EQ(s->PInput2, traced);
    // The locus keeps the steps that made the driver and the traced point as well as the points
    // themselves.
    EXPECT_EQ(s->CnInput1, figures::StepOf(canvas, onBisector));
    EXPECT_EQ(s->CnInput2, figures::StepOf(canvas, traced));
    ASSERT_NE(s->CurveOutput, nullptr);
    EXPECT_EQ(s->CurveOutput->name, "x1");
    EXPECT_GT(s->CurveOutput->count, 1);
    EXPECT_EQ(canvas->selCurves.count, 1);
    EXPECT_EQ(canvas->selPoints.count, 0);
}

TEST_F(CircleBuilders, AngleMarksAndBrackets) {
    GPoint* A = Pt(0, 0, "A");
    GPoint* B = Pt(4, 0, "B");
    GPoint* C = Pt(0, 4, "C");
    Select(B, A, C);
    canvas->ConstDefAngle();
    GConst* s = Last();
    ASSERT_EQ(s->Type, CONST_3P_ANGLE);
    EXPECT_EQ(s->PInput2, A);
    GAngle* mark = s->AngleOutput;
    EXPECT_EQ(mark->name, "ag1");
    EXPECT_FALSE(mark->invisible);
    // The angle is taken at the second selected point, A, where the rays to B and C are
    // perpendicular. fabs accepts either sense of turning.
    EXPECT_NEAR(std::fabs(mark->value.re), M_PI / 2, 1e-9);
    EXPECT_EQ(canvas->selAngles.count, 1);
    EXPECT_EQ(canvas->selPoints.count, 0);
    // Another order, another vertex, another mark.
    Select(A, B, C);
    canvas->ConstDefAngle();
    EXPECT_EQ(Last()->PInput2, B);
    EXPECT_EQ(Last()->AngleOutput->name, "ag2");

    Select(A, B, C);
    canvas->ConstDefBracket();
    s = Last();
    ASSERT_EQ(s->Type, CONST_BRACKET);
    EXPECT_EQ(s->PInput1, A);
    EXPECT_EQ(s->PInput2, B);
    // A bracket takes the first two selected points; the third is left out without the request
    // being refused.
    EXPECT_EQ(s->PInput3, nullptr);
    EXPECT_EQ(s->BracketOutput->name, "br1");
    EXPECT_EQ(canvas->selBrackets.count, 1);
}
