#include <gtest/gtest.h>

#include <cmath>
#include <functional>

#include "evaluation/Evaluate.h"
#include "gui/MouseTestSupport.h"
#include "interaction/HitGeometry.h"
#include "model/ViewTransform.h"

namespace {

using figures::R;

class MoveTool : public MouseTest {
protected:
    void SetUp() override {
        MouseTest::SetUp();
        canvas->toolMode = CMD_MOVE;
        canvas->moveClockMs = &clock;
    }
    // Press at from, drags in steps of about 20 pixels, release at to.
    void Drag(wxPoint from, wxPoint to) { Gesture(CMD_MOVE, from.x, from.y, to.x, to.y); }
    static wxPoint At(double x, double y) { return {PX(x), PY(y)}; }
    static wxPoint At(const GPoint* p) { return At(X(p), Y(p)); }
    GConst* Step(GPoint* p) { return figures::StepOf(canvas, p); }
    // A point made by a step of type, its inputs set by inputs, evaluated in place.
    GPoint* Made(int type, const std::function<void(GConst*)>& inputs) {
        GPoint* p = figures::PointBy(canvas, type, nullptr, nullptr, nullptr, nullptr, "P");
        inputs(Step(p));
        canvas->EvaluateConst(canvas->cnHead);
        return p;
    }
    template <class T, size_t N>
    static int InUse(const T (&pool)[N]) {
        int n = 0;
        for (const T& o : pool) n += o.inuse ? 1 : 0;
        return n;
    }
    int Taken() const { return InUse(canvas->points) + InUse(canvas->lines) + InUse(canvas->circles); }

    long clock = 0;
};

}  // namespace

TEST_F(MoveTool, AFreePointFollowsKeepingItsOffsetAndItsLineFollows) {
    GPoint* a = Pt(0, 0, "A");
    GPoint* b = Pt(1, 0, "B");
    GLine* l = Join(a, b, "a");
    // Pressed 3 pixels right of A and dragged 50 pixels right: A moves 0.5.
    Press(PX(0) + 3, PY(0));
    for (int x = 10; x <= 50; x += 10) DragTo(PX(0) + 3 + x, PY(0));
    EXPECT_NE(moved_point_a11, 0.0);
    Release(PX(0) + 53, PY(0));
    // How A moved steers no evaluation after the drag (a document read next
    // would take other intersections).
    EXPECT_EQ(moved_point_a11, 0.0);
    EXPECT_EQ(moved_point_a21, 0.0);
    EXPECT_NEAR(X(a), 0.5, 1e-12);
    EXPECT_NEAR(Y(a), 0.0, 1e-12);
    EXPECT_NEAR((l->a * a->xz() + l->b * a->yz() + l->c).re, 0.0, 1e-12);
    EXPECT_FALSE(canvas->grab.point);
    EXPECT_EQ(canvas->grab.movedPoint, nullptr);
    EXPECT_TRUE(a->selected);
    EXPECT_EQ(SelectedPoints(), std::vector<GPoint*>{a});

    // An intersection and a midpoint stay where their steps put them.
    GPoint* m = figures::Mid(canvas, a, b, "M");
    GPoint* x = figures::MeetLines(canvas, l, Line(0.3, -1, 0.3, 1, "v"), "X");
    canvas->EvaluateConst(canvas->cnHead);
    for (GPoint* p : {m, x}) {
        SCOPED_TRACE(p->name);
        const double px = X(p), py = Y(p);
        Drag(At(p), At(px + 0.4, py + 0.3));
        EXPECT_EQ(X(p), px);
        EXPECT_EQ(Y(p), py);
        EXPECT_EQ(X(a), 0.5);
    }
}

// One row per kind of step a point can be dragged along: the point ends
// where its path passes nearest the mouse (for the bisector of three points,
// at the mouse's height; on a circle, at the mouse's direction).
TEST_F(MoveTool, EachMovableStepTakesThePointAlongItsPath) {
    const double kRoot2 = std::sqrt(2.0);
    struct Row {
        int type;
        std::function<GPoint*()> make;
        double tx, ty;  // where the mouse goes
        double ex, ey;  // where the point ends
    } rows[] = {
        {CONST_FREE, [&] { return Pt(1, 1, "P"); }, 1.3, 1.2, 1.3, 1.2},
        {CONST_ON_LINE, [&] { return figures::PointOnLine(canvas, Pt(0, 0, "A"), Pt(2, 0, "B"), 0.25, 0.75, "P"); },
         0.8, 0.4, 0.8, 0.0},
        {CONST_PT_ON_PARA,
         [&] {
             GPoint* q = Pt(0, 1, "Q");
             GLine* l = figures::LineBy(canvas, CONST_PARALLEL, 0, 1, -1);
             return Made(CONST_PT_ON_PARA, [&](GConst* s) {
                 s->PInput1 = q;
                 s->LInput1 = l;
                 s->Param1 = R(-0.5);
             });
         },
         0.8, 1.3, 0.8, 1.0},
        {CONST_PT_ON_PER,
         [&] {
             GPoint* q = Pt(0, 1, "Q");
             GLine* l = figures::LineBy(canvas, CONST_PERP, 0, 1, -1);
             return Made(CONST_PT_ON_PER, [&](GConst* s) {
                 s->PInput1 = q;
                 s->LInput1 = l;
                 s->Param1 = R(0.5);
             });
         },
         0.3, 1.8, 0.0, 1.8},
        {CONST_PT_ON_CIRCLE,
         [&] {
             GCircle* k = CircleAt(0, 0, 1, "c");
             return Made(CONST_PT_ON_CIRCLE, [&](GConst* s) {
                 s->CInput1 = k;
                 s->Param1 = R(-M_PI / 2);
             });
         },
         -0.7, 0.0, -1.0, 0.0},
        {CONST_PT_ON_CURVE,
         [&] {
             GParaCurve* k = Curve(-1, 0, 1, 0);
             return Made(CONST_PT_ON_CURVE, [&](GConst* s) {
                 s->CurveInput1 = k;
                 s->Param1 = R(0.5);
             });
         },
         0.3, 0.1, 0.3, 0.0},
        {CONST_PT_ON_3P_BISECTOR,
         [&] {
             GPoint *a = Pt(1, 0, "A"), *b = Pt(0, 0, "B"), *c = Pt(0, 1, "C");
             return Made(CONST_PT_ON_3P_BISECTOR, [&](GConst* s) {
                 s->PInput1 = a;
                 s->PInput2 = b;
                 s->PInput3 = c;
                 s->Param1 = R(0.5 * kRoot2);
             });
         },
         0.8, 0.6, 0.6, 0.6},
        {CONST_PT_ON_BISECTOR,
         [&] {
             GLine* l = figures::LineBy(canvas, CONST_PARALLEL, 0, 1, 0);
             GLine* m = figures::LineBy(canvas, CONST_PERP, 1, 0, 0);
             return Made(CONST_PT_ON_BISECTOR, [&](GConst* s) {
                 s->LInput1 = l;
                 s->LInput2 = m;
                 s->Param1 = R(1);
                 s->Param2 = R(0.3 * kRoot2);
             });
         },
         0.5, -0.3, 0.4, -0.4},
        {CONST_PT_ON_TANGENT,
         [&] {
             GCircle* k = CircleAt(0, 0, 1, "c");
             GPoint* on = canvas->ptHead->next;
             return Made(CONST_PT_ON_TANGENT, [&](GConst* s) {
                 s->PInput1 = on;
                 s->CInput1 = k;
                 s->Param1 = R(0.5);
             });
         },
         1.3, 0.8, 1.0, 0.8},
        {CONST_PT_ON_CURVE_TANGENT,
         [&] {
             GParaCurve* k = Curve(-1, 0, 1, 0);
             GPoint* on = Made(CONST_PT_ON_CURVE, [&](GConst* s) {
                 s->CurveInput1 = k;
                 s->Param1 = R(1.0);
             });
             GLine* t = figures::LineBy(canvas, CONST_CURVE_TANGENT, 0, -1, 0);
             GConst* ts = figures::StepOf(canvas, t);
             ts->PInput1 = on;
             ts->CurveInput1 = k;
             ts->CnInput1 = Step(on);
             return Made(CONST_PT_ON_CURVE_TANGENT, [&](GConst* s) {
                 s->PInput1 = on;
                 s->CurveInput1 = k;
                 s->Param1 = R(-0.5);
             });
         },
         0.8, 0.3, 0.8, 0.0},
        {CONST_PT_ON_LINE_WITH_ANGLE,
         [&] {
             GPoint* o = Pt(0, 0, "O");
             GLine* l = figures::LineBy(canvas, CONST_PARALLEL, 0, 1, 0);
             GAngle* angle = canvas->NewAngle(M_PI / 4);
             canvas->AssignAngle(angle);
             return Made(CONST_PT_ON_LINE_WITH_ANGLE, [&](GConst* s) {
                 s->PInput1 = o;
                 s->LInput1 = l;
                 s->AngleInput1 = angle;
                 s->Param1 = R(0.5 * kRoot2);
             });
         },
         0.9, 0.7, 0.8, 0.8},
        {CONST_PT_ON_LINE_WITH_ANGLE_DEGREE,
         [&] {
             GPoint* o = Pt(0, 0, "O");
             GLine* l = figures::LineBy(canvas, CONST_PARALLEL, 0, 1, 0);
             return Made(CONST_PT_ON_LINE_WITH_ANGLE_DEGREE, [&](GConst* s) {
                 s->PInput1 = o;
                 s->LInput1 = l;
                 s->Param1 = R(45);
                 s->Param2 = R(0.5 * kRoot2);
             });
         },
         0.9, 0.7, 0.8, 0.8},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(canvas->ConstName(row.type));
        canvas->ClearConst();
        GPoint* p = row.make();
        canvas->EvaluateConst(canvas->cnHead);
        ASSERT_EQ(Step(p)->Type, row.type);
        const double x0 = X(p), y0 = Y(p);
        canvas->Sethilighted(p);
        Drag(At(p), At(row.tx, row.ty));
        EXPECT_NEAR(X(p), row.ex, 1e-9);
        EXPECT_NEAR(Y(p), row.ey, 1e-9);
        EXPECT_TRUE(X(p) != x0 || Y(p) != y0);
    }
}

// A line through O and P on the unit circle meets the circle of radius 2 at
// X, which follows the root nearest where it was. A jump of P half round the
// circle in one move is walked in sub-steps, so X goes round with it.
TEST_F(MoveTool, APointOnACircleIsWalkedRoundAndCrossesTheLeftSmoothly) {
    GCircle* unit = CircleAt(0, 0, 1, "c");
    GCircle* big = CircleAt(0, 0, 2, "d");
    GPoint* o = canvas->ptHead;
    GPoint* p = Made(CONST_PT_ON_CIRCLE, [&](GConst* s) {
        s->CInput1 = unit;
        s->Param1 = R(M_PI / 2);  // (0, -1)
    });
    GPoint* x = figures::MeetCircleLine(canvas, big, figures::Join(canvas, o, p, "l"), 0, -2, "X");
    canvas->EvaluateConst(canvas->cnHead);
    ASSERT_NEAR(Y(x), -2, 1e-9);

    canvas->toolMode = CMD_MOVE;
    Press(At(p).x, At(p).y);
    DragTo(PX(0), PY(0.9));  // the opposite side, in one move
    EXPECT_NEAR(Y(p), 1, 1e-9);
    EXPECT_NEAR(Y(x), 2, 1e-9);
    // Round the left of the circle, where the angle jumps from pi to -pi.
    DragTo(PX(-0.9), PY(0.05));
    DragTo(PX(-0.9), PY(-0.05));
    DragTo(PX(-0.6), PY(-0.8));
    Release(PX(-0.6), PY(-0.8));
    EXPECT_NEAR(X(p), -0.6, 1e-9);
    EXPECT_NEAR(Y(p), -0.8, 1e-9);
    EXPECT_NEAR(X(x), -1.2, 1e-9);
    EXPECT_NEAR(Y(x), -1.6, 1e-9);
}

// The curve holds its point within the square root of 10 snap radii (0.316).
TEST_F(MoveTool, APointOnACurveMovesOnlyWhileTheMouseStaysNearIt) {
    GParaCurve* k = Curve(-1, 0, 1, 0);
    GPoint* p = Made(CONST_PT_ON_CURVE, [&](GConst* s) {
        s->CurveInput1 = k;
        s->Param1 = R(0.5);
    });
    Press(At(p).x, At(p).y);
    DragTo(PX(0.2), PY(0.31));
    EXPECT_NEAR(X(p), 0.2, 1e-9);
    DragTo(PX(0.6), PY(0.32));
    EXPECT_NEAR(X(p), 0.2, 1e-9);
    DragTo(PX(0.6), PY(-0.3));
    Release(PX(0.6), PY(-0.3));
    EXPECT_NEAR(X(p), 0.6, 1e-9);
}

TEST_F(MoveTool, ABracketApexSetsItsHeightWithinHalfTheChord) {
    GPoint* a = Pt(-1, 0, "A");
    GPoint* b = Pt(1, 0, "B");
    GBracket* br = canvas->NewBracket(a, b);
    GConst* s = canvas->NewConst(CONST_BRACKET);
    s->PInput1 = a;
    s->PInput2 = b;
    s->BracketOutput = br;
    canvas->AssignBracket(br);
    double ax, ay;
    ASSERT_TRUE(BracketApex(-1, 0, 1, 0, br->height, &ax, &ay));
    Press(PX(ax), PY(ay));
    EXPECT_TRUE(canvas->grab.bracketApex);
    EXPECT_TRUE(br->selected);
    DragTo(PX(0.3), PY(-0.8));
    EXPECT_NEAR(br->height, 0.4, 1e-12);
    DragTo(PX(0.3), PY(-1.1));
    EXPECT_NEAR(br->height, 0.4, 1e-12);
    DragTo(PX(0), PY(0.5));
    EXPECT_NEAR(br->height, -0.25, 1e-12);
    Release(PX(0), PY(0.5));
    EXPECT_FALSE(canvas->grab.bracketApex);
}

// A text and a picture move by their bodies; a corner handle resizes the
// picture about the opposite corner, never below one pixel.
TEST_F(MoveTool, TextsAndPicturesMoveAndACornerHandleResizes) {
    GText* t = canvas->NewText("abc");
    t->x = 300;
    t->y = 100;
    t->fontSize = 20;
    canvas->AssignText(t);
    Drag({305, 108}, {325, 118});
    EXPECT_EQ(t->x, 320);
    EXPECT_EQ(t->y, 110);
    EXPECT_TRUE(t->selected);

    wxImage image(40, 30);
    image.SetRGB(wxRect(0, 0, 40, 30), 200, 40, 40);
    GImage* im = canvas->PlaceImage("red.png", image, 100, 50, 40, 30, nullptr);
    ASSERT_NE(im, nullptr);
    Drag({110, 60}, {130, 70});
    EXPECT_EQ(im->x, 120);
    EXPECT_EQ(im->y, 60);

    // The top-left handle: the bottom-right corner stays at (160, 90).
    Press(117, 57);
    EXPECT_EQ(canvas->grab.imagePart, 2);
    DragTo(100, 40);
    EXPECT_EQ(im->x, 103);
    EXPECT_EQ(im->y, 43);
    EXPECT_EQ(im->width, 57);
    EXPECT_EQ(im->height, 47);
    EXPECT_EQ(im->bitmap.GetWidth(), 57);
    EXPECT_EQ(im->bitmap.GetHeight(), 47);
    DragTo(400, 400);
    EXPECT_EQ(im->x, 159);
    EXPECT_EQ(im->y, 89);
    EXPECT_EQ(im->bitmap.GetWidth(), 1);
    EXPECT_EQ(im->bitmap.GetHeight(), 1);
    Release(400, 400);
    EXPECT_EQ(canvas->grab.imagePart, 0);
}

TEST_F(MoveTool, OnlyWithShiftALabelTurnsToFaceTheMouse) {
    GPoint* p = Pt(0, 0, "A");
    // A pixel on the label, as the hit test finds it.
    wxPoint label;
    bool found = false;
    for (int y = PY(0) - 40; y < PY(0) + 40 && !found; y++)
        for (int x = PX(0) - 40; x < PX(0) + 40 && !found; x++)
            if (canvas->Snap2PtName(canvas->ptHead, x, y) && !canvas->NearPointAt(p, ToWorldX(canvas->View(), x),
                                                                                 ToWorldY(canvas->View(), y))) {
                label = {x, y};
                found = true;
            }
    ASSERT_TRUE(found);
    // The Shift state comes with each event, as the toolkit sends it.
    auto drag = [&](bool shift) {
        Send(wxEVT_LEFT_DOWN, label.x, label.y, true, false, shift);
        EXPECT_EQ(canvas->grab.label, shift);
        Send(wxEVT_MOTION, PX(0) - 30, PY(0) - 40, true, false, shift);
        Send(wxEVT_MOTION, PX(0) - 60, PY(0) - 30, true, false, shift);
        Send(wxEVT_LEFT_UP, PX(0) - 60, PY(0) - 30, false, false, shift);
        EXPECT_FALSE(canvas->grab.label);
    };
    const double theta = p->nametheta;
    drag(false);
    EXPECT_EQ(p->nametheta, theta);
    drag(true);
    EXPECT_DOUBLE_EQ(p->nametheta, std::atan2(30.0, -60.0));
}

// A, B, the line AB and the circle about A through B, dragged with the
// afterimage switch on, on a clock the test steps.
TEST_F(MoveTool, AfterimagesTrailAThrottledDragAndGoAtTheRelease) {
    GPoint* a = Pt(0, 0, "A");
    GPoint* b = Pt(1, 0, "B");
    Join(a, b, "a");
    Circle(a, b, "c");
    canvas->afterimage = true;
    const int before = Taken();

    clock = 1000;
    Press(PX(0), PY(0));
    for (int g = 0; g < 3; g++) {
        ASSERT_NE(canvas->ptClone[g], nullptr);
        EXPECT_EQ(canvas->ptClone[g]->fade, g + 1);
        EXPECT_EQ(canvas->lnClone[g]->fade, g + 1);
        EXPECT_EQ(canvas->ccClone[g]->fade, g + 1);
    }
    EXPECT_EQ(Taken(), before + 3 * 4);
    clock = 1100;
    DragTo(PX(0.2), PY(0));
    EXPECT_EQ(canvas->ptClone[0]->x.re, 0.0);
    clock = 1201;
    DragTo(PX(0.4), PY(0));
    // Shifted before the move: generation 1 shows where A stood at 1100.
    EXPECT_NEAR(canvas->ptClone[0]->x.re, 0.2, 1e-12);
    EXPECT_EQ(canvas->ptClone[1]->x.re, 0.0);
    EXPECT_NEAR(canvas->ccClone[0]->cx.re, 0.2, 1e-12);
    EXPECT_EQ(canvas->throttleStart, 1201);
    clock = 1300;
    DragTo(PX(0.5), PY(0));
    EXPECT_NEAR(canvas->ptClone[0]->x.re, 0.2, 1e-12);
    Release(PX(0.5), PY(0));
    EXPECT_EQ(Taken(), before);
    EXPECT_EQ(canvas->ptClone[0], nullptr);

    // Switched off during a grab: the command ends the drag where A is, and
    // its copies go at once; the hand moving on moves nothing.
    Press(PX(0.5), PY(0));
    ASSERT_NE(canvas->ptClone[2], nullptr);
    Command(CMD_AFTERIMAGE);
    EXPECT_EQ(Taken(), before);
    EXPECT_FALSE(canvas->grab.point);
    clock = 2000;
    DragTo(PX(0.6), PY(0));
    Release(PX(0.6), PY(0));
    EXPECT_EQ(Taken(), before);
    EXPECT_EQ(canvas->throttleStart, 1300);
    EXPECT_NEAR(a->x.re, 0.5, 1e-12);

    // Switched on during a grab: nothing is made for the drag it ended.
    Press(PX(0.5), PY(0));
    Command(CMD_AFTERIMAGE);
    clock = 3000;
    DragTo(PX(0.7), PY(0));
    Release(PX(0.7), PY(0));
    EXPECT_EQ(Taken(), before);
    EXPECT_NEAR(a->x.re, 0.5, 1e-12);
}

// Panel style: the first tap grabs, the second drags there and lets go. A
// tap on the move button in between, or a sheet change, drops the grab.
TEST_F(MoveTool, PanelsTwoTapsMoveAPoint) {
    GPoint* a = Pt(0, 0, "A");
    GPoint* b = Pt(1, 0, "B");
    Join(a, b, "a");
    canvas->GMode = GMODE_PANEL;
    canvas->panel.move = true;
    canvas->afterimage = true;
    const int before = Taken();
    auto tap = [&](int x, int y) { Click(CMD_MOVE, x, y); };

    tap(PX(0) + 2, PY(0));
    EXPECT_TRUE(canvas->panel.pending[0]);
    EXPECT_EQ(X(a), 0.0);
    tap(PX(-0.5) + 2, PY(0.4));
    EXPECT_NEAR(X(a), -0.5, 1e-12);
    EXPECT_NEAR(Y(a), 0.4, 1e-12);
    EXPECT_FALSE(canvas->panel.pending[0]);
    EXPECT_EQ(Taken(), before);

    const int h = canvas->clientH;
    tap(PX(-0.5), PY(0.4));
    EXPECT_GT(Taken(), before);
    tap(160, h - 10);  // the move button: off
    EXPECT_FALSE(canvas->panel.move);
    EXPECT_EQ(Taken(), before);
    EXPECT_FALSE(canvas->grab.point);

    tap(160, h - 10);
    tap(PX(-0.5), PY(0.4));
    canvas->InsertNewSheet();
    GPoint* c = Pt(0.2, 0.2, "C");
    tap(PX(0.8), PY(0.8));
    EXPECT_EQ(X(c), 0.2);
    canvas->PrevSheet();
    EXPECT_NEAR(X(a), -0.5, 1e-12);
}
