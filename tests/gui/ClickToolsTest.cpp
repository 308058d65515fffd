#include <gtest/gtest.h>

#include <cmath>

#include "gui/MouseTestSupport.h"
#include "interaction/Builders.h"
#include "support/RealInput.h"

namespace {

const double kPi = 3.14159265358979323846;

class ClickTools : public MouseTest {
protected:
    // A selection click as the toolkit sends it, Shift held or not.
    void SelectClick(int px, int py, bool shift = false) {
        canvas->toolMode = CMD_SELECT;
        Send(wxEVT_LEFT_DOWN, px, py, true, false, shift);
        Send(wxEVT_LEFT_UP, px, py, false, false, shift);
    }
    // The line's normal, of length 1.
    static void Normal(const GLine* l, double* a, double* b) {
        const double n = std::hypot(l->a.re, l->b.re);
        *a = l->a.re / n;
        *b = l->b.re / n;
    }
};

}  // namespace

// The selection click: the first kind hit wins, points before angle marks
// before lines; a click on nothing clears, Shift or not.
TEST_F(ClickTools, TheSelectionClickTakesTheFirstKindItHits) {
    GLine* l = Line(-3, 0, 3, 0, "a");
    GPoint* P = Pt(1, 0.05, "P");
    GPoint* V = Pt(-2, 0, "V");
    GPoint* Q = Pt(-1, 0, "Q");
    GPoint* R = Pt(-2, 1, "R");
    GAngle* mark = builders::NewAngleMark(canvas, Q, V, R);
    ASSERT_NE(mark, nullptr);
    canvas->defaultClipping = true;
    // On the mark's arc, 10 degrees up from the line and within reach of it.
    const double arcX = -2 + 0.4 * std::cos(kPi / 18), arcY = 0.4 * std::sin(kPi / 18);

    SelectClick(PX(1), PY(0.03));
    EXPECT_EQ(SelectedPoints(), std::vector<GPoint*>{P});
    EXPECT_EQ(SelectedCount(), 1);
    EXPECT_TRUE(canvas->nearPoint);
    EXPECT_FALSE(canvas->nearLine);

    SelectClick(PX(arcX), PY(arcY));
    EXPECT_EQ(canvas->selAngles.count, 1);
    EXPECT_EQ(SelectedCount(), 1);
    EXPECT_EQ(canvas->toolAngle, mark);
    EXPECT_FALSE(P->selected);

    SelectClick(PX(2), PY(0.05));
    ASSERT_EQ(canvas->selLines.count, 1);
    EXPECT_EQ(canvas->selLines.items[0], l);
    EXPECT_EQ(SelectedCount(), 1);
    EXPECT_TRUE(l->segment);
    EXPECT_TRUE(canvas->nearLine);
    EXPECT_EQ(canvas->toolAngle, nullptr);

    SelectClick(PX(1), PY(0.05), true);
    EXPECT_EQ(SelectedCount(), 2);
    EXPECT_TRUE(l->selected && P->selected);

    canvas->moved = false;
    SelectClick(PX(0), PY(2), true);
    EXPECT_EQ(SelectedCount(), 0);
    EXPECT_FALSE(l->selected || P->selected);
    EXPECT_TRUE(canvas->moved);
}

// Texts and pictures are hit in pixels, after everything of the figure.
TEST_F(ClickTools, TheSelectionClickFindsABracketATextAndAPicture) {
    GPoint* A = Pt(0, 0, "A");
    GPoint* B = Pt(2, 0, "B");
    GBracket* br = figures::Bracket(canvas, A, B, "k");
    canvas->EvaluateConst(canvas->cnHead);
    GText* t = canvas->NewText("Hello");
    t->x = 100;
    t->y = 400;
    t->fontSize = 14;
    canvas->AssignText(t);
    GImage* im = figures::Picture(canvas, "pic");
    im->x = 700;
    im->y = 100;

    // The bracket's apex: off the middle of its chord by its height times the chord.
    const double apexY = -2 * br->height;
    SelectClick(PX(1), PY(apexY));
    EXPECT_EQ(canvas->selBrackets.count, 1);
    EXPECT_TRUE(br->selected);

    SelectClick(105, 405);
    EXPECT_TRUE(t->selected);
    EXPECT_FALSE(br->selected);

    SelectClick(705, 105);
    EXPECT_TRUE(im->selected);
    EXPECT_FALSE(t->selected);
}

// Lumen's right click is the selection click whatever the tool; so are
// Tarn's left click and Panel's tap.
TEST_F(ClickTools, EveryStyleSelectsWithItsOwnClick) {
    GPoint* P = Pt(1, 1, "P");
    struct Case {
        const char* what;
        int style, tool;
        bool right;
    } cases[] = {
        {"Lumen right click, compass tool", GMODE_LUMEN, CMD_COMPASS, true},
        {"Lumen right click, line tool", GMODE_LUMEN, CMD_LINE, true},
        {"Tarn left click", GMODE_TARN, CMD_MOVE, false},
        {"Panel tap", GMODE_PANEL, CMD_MOVE, false},
    };
    for (const Case& c : cases) {
        canvas->ClearAllHilights();
        canvas->GMode = c.style;
        canvas->toolMode = c.tool;
        const int x = PX(1) + 3, y = PY(1) - 2;
        if (c.right) {
            Send(wxEVT_RIGHT_DOWN, x, y, false, true);
            Send(wxEVT_RIGHT_UP, x, y);
        } else {
            Send(wxEVT_LEFT_DOWN, x, y, true);
            Send(wxEVT_LEFT_UP, x, y);
        }
        EXPECT_EQ(SelectedPoints(), std::vector<GPoint*>{P}) << c.what;
        EXPECT_EQ(Steps(), 1) << c.what;
    }
}

// The angle mark and the circle through three points take three distinct
// points; a point clicked twice counts once.
TEST_F(ClickTools, ThreePointToolsCountARepeatedPointOnce) {
    struct Case {
        int tool;
        const char* steps;
    } cases[] = {
        {CMD_ANGLE, "CONST_FREE CONST_FREE CONST_FREE CONST_3P_ANGLE"},
        {CMD_CIRCLE_BY3, "CONST_FREE CONST_FREE CONST_FREE CONST_ORTHOCENTER CONST_MULTI_CIRCLE"},
    };
    for (const Case& c : cases) {
        canvas->ClearConst();
        GPoint* A = Pt(0, 0, "A");
        GPoint* B = Pt(1, 0, "B");
        GPoint* C = Pt(1, 1, "C");
        Click(c.tool, PX(0), PY(0));
        Click(c.tool, PX(0) + 2, PY(0));
        Click(c.tool, PX(3), PY(-2));
        Click(c.tool, PX(1), PY(0));
        EXPECT_EQ(SelectedPoints(), (std::vector<GPoint*>{A, B})) << c.tool;
        EXPECT_EQ(Steps(), 3) << c.tool;
        Click(c.tool, PX(1), PY(1));
        EXPECT_EQ(StepTypes(), c.steps) << c.tool;
        if (c.tool == CMD_ANGLE) {
            EXPECT_EQ(Last()->PInput1, A);
            EXPECT_EQ(Last()->PInput2, B);
            EXPECT_EQ(Last()->PInput3, C);
        }
    }
}

// Points placed with the point tool, the last left selected; the angle tool
// and the circle through three points, once chosen, take the three points
// clicked and not the one placed last.
TEST_F(ClickTools, ThreePointToolsTakeThePointsClickedAfterTheyAreChosen) {
    for (int tool : {CMD_ANGLE, CMD_CIRCLE_BY3}) {
        SCOPED_TRACE(tool);
        canvas->ClearConst();
        const double at[4][2] = {{0, 0}, {1, 0}, {1, 1}, {-1, 1}};
        for (const auto& p : at) Click(CMD_POINT, PX(p[0]), PY(p[1]));
        std::vector<GPoint*> placed;
        for (const auto& p : at)
            for (GPoint* q = canvas->ptHead; q; q = q->next)
                if (std::hypot(X(q) - p[0], Y(q) - p[1]) < 1e-9) placed.push_back(q);
        ASSERT_EQ(placed.size(), 4u);
        ASSERT_EQ(SelectedPoints(), std::vector<GPoint*>{placed[3]});

        Command(tool);
        for (int i = 0; i < 3; i++) Click(tool, PX(at[i][0]), PY(at[i][1]));
        const GConst* made = nullptr;
        for (GConst* s = canvas->cnHead; s; s = s->next)
            if (s->Type == (tool == CMD_ANGLE ? CONST_3P_ANGLE : CONST_ORTHOCENTER)) made = s;
        ASSERT_NE(made, nullptr);
        EXPECT_EQ((std::vector<GPoint*>{made->PInput1, made->PInput2, made->PInput3}),
                  (std::vector<GPoint*>{placed[0], placed[1], placed[2]}));
        // The third click built: none of its points waits for another.
        for (int i = 0; i < 3; i++) EXPECT_FALSE(placed[i]->selected) << i;
    }
}

TEST_F(ClickTools, TheTangentToolTakesThePointAndTheCircleInEitherOrder) {
    for (bool pointFirst : {false, true}) {
        canvas->ClearConst();
        GCircle* k = Circle(Pt(0, 0, "O"), Pt(2, 0, "P"), "c");
        GPoint* R = figures::PointOnCircle(canvas, k, kPi / 2, "R");
        canvas->AssignIncident(k, R, 0);
        canvas->ResetAllName();
        canvas->EvaluateConst(canvas->cnHead);
        const wxPoint onR(PX(X(R)), PY(Y(R))), onCircle(PX(-2) + 4, PY(0));
        const wxPoint first = pointFirst ? onR : onCircle, second = pointFirst ? onCircle : onR;
        Click(CMD_TANGENT, first.x, first.y);
        EXPECT_EQ(Last()->Type, CONST_PT_ON_CIRCLE);
        Click(CMD_TANGENT, second.x, second.y);
        ASSERT_EQ(Last()->Type, CONST_TANGENT) << pointFirst;
        EXPECT_EQ(Last()->CInput1, k);
        EXPECT_EQ(Last()->PInput1, R);
    }
}

// The preview's radius is the distance of the first two clicks, in pixels,
// not of their points; the third point is the centre.
TEST_F(ClickTools, TheCompassMeasuresItsFirstTwoClicksAndBuildsAtTheThird) {
    GPoint* P = Pt(0, 0, "P");
    GPoint* Q = Pt(1, 0.5, "Q");
    GPoint* R = Pt(-2, -1, "R");
    Select(Line(-3, 2, 3, 2, "a"));
    Click(CMD_COMPASS, PX(0) + 3, PY(0) + 2);
    EXPECT_EQ(canvas->selLines.count, 0);
    EXPECT_EQ(SelectedPoints(), std::vector<GPoint*>{P});
    EXPECT_EQ(canvas->compass.x, PX(0) + 3);
    EXPECT_EQ(canvas->compass.y, PY(0) + 2);
    // P again is no second point.
    Click(CMD_COMPASS, PX(0), PY(0));
    EXPECT_EQ(canvas->selPoints.count, 1);

    Click(CMD_COMPASS, PX(1) - 4, PY(0.5) + 1);
    EXPECT_EQ(canvas->selPoints.count, 2);
    const double d = std::hypot(PX(1) - 4 - PX(0), PY(0.5) + 1 - PY(0));
    EXPECT_EQ(canvas->compass.radius, static_cast<int>(std::floor(d)));

    Click(CMD_COMPASS, PX(-2), PY(-1));
    ASSERT_EQ(Last()->Type, CONST_COMPASS);
    EXPECT_EQ(Last()->PInput1, P);
    EXPECT_EQ(Last()->PInput2, Q);
    EXPECT_EQ(Last()->PInput3, R);
}

TEST_F(ClickTools, TheLocusStartsOnlyOnAPointThatRunsAlongACircleOrALine) {
    GPoint* free = Pt(3, 2, "F");
    Click(CMD_LOCUS, PX(3), PY(2));
    EXPECT_EQ(canvas->selPoints.count, 0);
    EXPECT_FALSE(free->selected);

    struct Case {
        bool onCircle;
        int type;
    } cases[] = {{true, CONST_ORBIT1}, {false, CONST_ORBIT2}};
    for (const Case& c : cases) {
        canvas->ClearConst();
        GPoint* A = Pt(0, 0, "A");
        GPoint* B = Pt(2, 0, "B");
        GCircle* k = nullptr;
        GPoint* driver;
        if (c.onCircle) {
            k = Circle(A, B, "c");
            driver = figures::PointOnCircle(canvas, k, kPi / 2, "D");
        } else {
            driver = figures::PointOnLine(canvas, A, B, 0.25, 0.75, "D");
        }
        GPoint* traced = figures::Mid(canvas, driver, Pt(-3, -2, "E"), "M");
        canvas->ResetAllName();
        canvas->EvaluateConst(canvas->cnHead);

        Click(CMD_LOCUS, PX(X(driver)), PY(Y(driver)));
        EXPECT_EQ(SelectedPoints(), std::vector<GPoint*>{driver});
        EXPECT_EQ(canvas->selCircles.count, c.onCircle ? 1 : 0);
        Click(CMD_LOCUS, PX(X(traced)), PY(Y(traced)));
        ASSERT_EQ(Last()->Type, c.type);
        EXPECT_EQ(Last()->PInput1, driver);
        EXPECT_EQ(Last()->PInput2, traced);
    }
}

// Two lines crossing at the origin with slopes 1/2 and -1/2; each pair of
// clicks, on one ray of each, lies in one of the four angles, and the
// bisector made runs through that angle. Clicks stand a few pixels off the
// lines, as a child's do.
TEST_F(ClickTools, TheBisectorRunsThroughTheAngleOfTheClicks) {
    const double u = 1 / std::sqrt(5.0);
    struct Case {
        const char* what;
        int s1, s2;  // the rays: toward (2s1, s1) on the first line, (2s2, -s2) on the second
        bool secondFirst;
    } cases[] = {
        {"right", 1, 1, false},
        {"up", 1, -1, false},
        {"left", -1, -1, true},
        {"down", -1, 1, true},
    };
    for (const Case& c : cases) {
        canvas->ClearConst();
        GLine* l1 = Line(-2, -1, 2, 1, "a");
        GLine* l2 = Line(-2, 1, 2, -1, "b");
        const double r1x = 2 * u * c.s1, r1y = u * c.s1, r2x = 2 * u * c.s2, r2y = -u * c.s2;
        const wxPoint on1(PX(1.5 * r1x) + 2, PY(1.5 * r1y) + 3), on2(PX(1.2 * r2x) - 3, PY(1.2 * r2y) + 2);
        Click(CMD_BISECTOR, c.secondFirst ? on2.x : on1.x, c.secondFirst ? on2.y : on1.y);
        EXPECT_EQ(canvas->bisector.stage, 1) << c.what;
        Click(CMD_BISECTOR, c.secondFirst ? on1.x : on2.x, c.secondFirst ? on1.y : on2.y);
        EXPECT_EQ(canvas->bisector.stage, 0) << c.what;
        ASSERT_EQ(Last()->Type, CONST_BISECTOR) << c.what;
        EXPECT_EQ(Last()->LInput1, c.secondFirst ? l2 : l1);
        EXPECT_EQ(Last()->LInput2, c.secondFirst ? l1 : l2);
        GLine* bis = Last()->LOutput;
        ASSERT_EQ(canvas->selLines.count, 1);
        EXPECT_EQ(canvas->selLines.items[0], bis);
        // Through the crossing, along the middle of the two rays.
        double a, b;
        Normal(bis, &a, &b);
        EXPECT_NEAR(bis->c.re, 0, 1e-9) << c.what;
        EXPECT_NEAR(a * (r1x + r2x) + b * (r1y + r2y), 0, 1e-9) << c.what;
        EXPECT_EQ(bis->name, "c") << c.what;
    }
}

TEST_F(ClickTools, TheBisectorIgnoresItsFirstLineAgainAndTakesTheMiddleOfParallels) {
    struct Case {
        const char* what;
        bool opposite;  // the second line drawn the other way round
    } cases[] = {{"same way", false}, {"opposite ways", true}};
    for (const Case& c : cases) {
        canvas->ClearConst();
        GLine* l1 = Line(-3, 1, 3, 1, "a");
        if (c.opposite)
            Line(3, -1, -3, -1, "b");
        else
            Line(-3, -1, 3, -1, "b");
        Click(CMD_BISECTOR, PX(1), PY(1) + 2);
        Click(CMD_BISECTOR, PX(-1), PY(1) - 3);
        EXPECT_EQ(Steps(), 6) << c.what;
        EXPECT_EQ(canvas->bisector.stage, 1);
        EXPECT_EQ(canvas->bisector.line1, l1);
        Click(CMD_BISECTOR, PX(0), PY(-1) + 1);
        ASSERT_EQ(Last()->Type, CONST_BISECTOR) << c.what;
        double a, b;
        Normal(Last()->LOutput, &a, &b);
        EXPECT_NEAR(a, 0, 1e-12) << c.what;
        EXPECT_NEAR(Last()->LOutput->c.re / Last()->LOutput->b.re, 0, 1e-12) << c.what;
    }
}

// The first line clicked belongs to its document: after a new one, the
// line in its slot is no first line.
TEST_F(ClickTools, ANewDocumentForgetsTheFirstBisectorLine) {
    GLine* first = Line(-3, 1, 3, 1, "a");
    Click(CMD_BISECTOR, PX(1), PY(1));
    canvas->ClearConst();
    GLine* again = Line(-3, 1, 3, 1, "a");
    ASSERT_EQ(again, first);
    Line(-2, -1, 2, 1, "b");
    Click(CMD_BISECTOR, PX(1), PY(0.5));
    EXPECT_EQ(canvas->bisector.stage, 1);
    EXPECT_EQ(StepsOf(CONST_BISECTOR).size(), 0u);
}

// A bisector made again is not made twice: the one there is shown.
TEST_F(ClickTools, ABisectorMadeAgainMergesIntoTheFirst) {
    Line(-2, -1, 2, 1, "a");
    Line(-2, 1, 2, -1, "b");
    Click(CMD_BISECTOR, PX(2), PY(1));
    Click(CMD_BISECTOR, PX(2), PY(-1));
    ASSERT_EQ(Last()->Type, CONST_BISECTOR);
    GLine* first = Last()->LOutput;
    first->invisible = true;
    const int steps = Steps();
    Click(CMD_BISECTOR, PX(-2), PY(1));
    Click(CMD_BISECTOR, PX(-2), PY(-1));
    EXPECT_EQ(Steps(), steps);
    EXPECT_FALSE(first->invisible);
    EXPECT_EQ(first->next, nullptr);
    EXPECT_EQ(canvas->bisector.stage, 0);
}

// The real mouse of the test display on the shown window: two crossing lines
// dragged with the line tool, then two clicks of the bisector tool inside
// the angle that opens to the right.
TEST_F(ClickTools, TwoLinesDrawnAndTheBisectorClickedWithTheRealMouse) {
    ASSERT_TRUE(ShowForInput(frame));
    auto drag = [&](wxPoint from, wxPoint to) {
        ASSERT_TRUE(PointerOn(canvas, from));
        ASSERT_TRUE(PressOn(canvas));
        for (int i = 1; i <= 10; i++) ASSERT_TRUE(PointerOn(canvas, from + (to - from) * i / 10));
        ASSERT_TRUE(ReleaseOn(canvas));
    };
    canvas->toolMode = CMD_LINE;
    drag(wxPoint(275, 200), wxPoint(675, 400));
    drag(wxPoint(275, 400), wxPoint(675, 200));
    ASSERT_EQ(StepTypes(), "CONST_FREE CONST_FREE CONST_JOIN CONST_FREE CONST_FREE CONST_JOIN");

    canvas->toolMode = CMD_BISECTOR;
    ASSERT_TRUE(ClickOn(canvas, wxPoint(600, 363)));
    ASSERT_TRUE(ClickOn(canvas, wxPoint(580, 250)));
    ASSERT_EQ(Last()->Type, CONST_BISECTOR);
    // Through the crossing at the origin, along the x axis.
    GLine* bis = Last()->LOutput;
    EXPECT_NEAR(bis->a.re / std::hypot(bis->a.re, bis->b.re), 0, 1e-9);
    EXPECT_NEAR(bis->c.re, 0, 1e-9);
    EXPECT_FALSE(canvas->leftHeld);
}
