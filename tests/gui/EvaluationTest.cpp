#include <gtest/gtest.h>

#include <cmath>

#include "evaluation/Evaluate.h"
#include "support/CanvasFixture.h"

namespace {
CComplex R(double v) { return CComplex(v, 0); }
const CComplex kNone(999, 999);

// Builds steps the way the tools leave them, through the canvas's own pools
// and step list; the globals of the moved point are restored afterwards.
class Evaluation : public CanvasFixture {
protected:
    void SetUp() override {
        CanvasFixture::SetUp();
        saved[0] = moved_point_a11;
        saved[1] = moved_point_a12;
        saved[2] = moved_point_a21;
        saved[3] = moved_point_a22;
    }
    void TearDown() override {
        moved_point_a11 = saved[0];
        moved_point_a12 = saved[1];
        moved_point_a21 = saved[2];
        moved_point_a22 = saved[3];
        CanvasFixture::TearDown();
    }

    GConst* step(int type) {
        GConst* s = canvas->NewConst(type);
        EXPECT_NE(s, nullptr);
        return s;
    }
    GPoint* point(GConst* s) {
        GPoint* p = canvas->NewPoint(R(0), R(0));
        canvas->AssignPoint(p);
        s->POutput = p;
        return p;
    }
    GPoint* freePoint(double x, double y) {
        GConst* s = step(CONST_FREE);
        GPoint* p = point(s);
        p->x = R(x);
        p->y = R(y);
        s->PInput1 = p;
        return p;
    }
    GPoint* twoPoints(int type, GPoint* a, GPoint* b) {
        GConst* s = step(type);
        s->PInput1 = a;
        s->PInput2 = b;
        return point(s);
    }
    GLine* join(GPoint* a, GPoint* b) {
        GConst* s = step(CONST_JOIN);
        s->PInput1 = a;
        s->PInput2 = b;
        GLine* l = canvas->NewLine(R(0), R(0), R(1));
        canvas->AssignLine(l);
        s->LOutput = l;
        return l;
    }
    GCircle* circle(int type, GPoint* a, GPoint* b, GPoint* c = nullptr) {
        GConst* s = step(type);
        s->PInput1 = a;
        s->PInput2 = b;
        s->PInput3 = c;
        GCircle* k = canvas->NewCircle(0, 0, 1);
        canvas->AssignCircle(k);
        s->COutput = k;
        return k;
    }
    // An intersection released at (x, y); partner is the other point of the pair.
    GPoint* meet(int type, GLine* l, GCircle* c1, GCircle* c2, double x, double y, GPoint* partner) {
        GConst* s = step(type);
        s->LInput1 = l;
        s->CInput1 = c1;
        s->CInput2 = c2;
        s->PInput1 = partner;
        s->Param1 = R(x);
        s->Param2 = R(y);
        s->Param3 = s->Param4 = kNone;
        return point(s);
    }
    void move(GPoint* p, double x, double y) {
        p->x = R(x);
        p->y = R(y);
    }
    bool evaluate() { return canvas->EvaluateConst(canvas->cnHead); }

    double saved[4];
};

void expectAt(const GPoint* p, double x, double y) {
    EXPECT_NEAR(p->xz().re, x, 1e-9);
    EXPECT_NEAR(p->yz().re, y, 1e-9);
}
}  // namespace

TEST_F(Evaluation, DependentObjectsFollowAFreePoint) {
    GPoint* a = freePoint(0, 0);
    GPoint* b = freePoint(4, 2);
    GPoint* m = twoPoints(CONST_MID, a, b);
    GLine* l = join(a, b);
    GCircle* c = circle(CONST_MULTI_CIRCLE, m, b);
    EXPECT_FALSE(evaluate());
    expectAt(m, 2, 1);
    EXPECT_NEAR(c->r2.re, 5, 1e-12);

    move(b, 0, 6);
    evaluate();
    expectAt(m, 0, 3);
    EXPECT_NEAR(c->cy.re, 3, 1e-12);
    EXPECT_NEAR(c->r2.re, 9, 1e-12);
    EXPECT_NEAR(l->b.re * 6 + l->c.re, 0, 1e-12);  // still through B
}

TEST_F(Evaluation, WhereTheEvaluationStartsAndWhatItPassesOver) {
    EXPECT_FALSE(canvas->EvaluateConst(nullptr));

    GPoint* a = freePoint(0, 0);
    GPoint* b = freePoint(4, 2);
    GPoint* m1 = twoPoints(CONST_MID, a, b);
    GConst* text = step(CONST_TEXT);
    step(CONST_ZOOMIN);
    GPoint* m2 = twoPoints(CONST_MID, m1, b);
    evaluate();
    expectAt(m2, 3, 1.5);

    // From the middle: the earlier midpoint is left where it was.
    move(b, 8, 0);
    canvas->EvaluateConst(text);
    expectAt(m1, 2, 1);
    expectAt(m2, 5, 0.5);

    // A step with an empty slot keeps its point; later steps use it as it is.
    GConst* s1 = nullptr;
    FindPtFromCn(canvas->cnHead, m1, &s1);
    s1->PInput2 = nullptr;
    move(b, 0, 8);
    evaluate();
    expectAt(m1, 2, 1);
    expectAt(m2, 1, 4.5);
}

TEST_F(Evaluation, MotionRecordAndTheMovedPointsMatrix) {
    GPoint* p = freePoint(0, 0);
    GPoint* m = twoPoints(CONST_MID, p, freePoint(2, 0));
    canvas->grab.movedPoint = p;
    evaluate();
    move(p, 1, 0);
    evaluate();
    move(p, 1, 1);
    evaluate();
    EXPECT_DOUBLE_EQ(p->dx, 0);
    EXPECT_DOUBLE_EQ(p->dy, 1);
    const double quarter[4] = {0, -1, 1, 0};
    const double got[4] = {p->a11, p->a12, p->a21, p->a22};
    const double globals[4] = {moved_point_a11, moved_point_a12, moved_point_a21, moved_point_a22};
    for (int i = 0; i < 4; i++) {
        EXPECT_NEAR(got[i], quarter[i], 1e-12) << i;
        EXPECT_NEAR(globals[i], quarter[i], 1e-12) << i;
    }
    EXPECT_DOUBLE_EQ(m->dy, 0.5);

    // A failed step keeps its motion until it succeeds again, and the globals
    // then keep the matrix the moved point had.
    GConst* s = nullptr;
    FindPtFromCn(canvas->cnHead, m, &s);
    GPoint* second = s->PInput2;
    s->PInput2 = nullptr;
    move(p, 3, 1);
    canvas->grab.movedPoint = m;
    evaluate();
    EXPECT_NEAR(moved_point_a12, m->a12, 0);
    EXPECT_DOUBLE_EQ(m->x0, 1.5);
    s->PInput2 = second;
    evaluate();
    EXPECT_DOUBLE_EQ(m->dx, 1);  // (2.5, 0.5) - (1.5, 0.5), over both evaluations
    EXPECT_DOUBLE_EQ(m->dy, 0);
}

TEST_F(Evaluation, LineDraggedAcrossACircleKeepsEachPointOnItsSide) {
    GCircle* c = circle(CONST_MULTI_CIRCLE, freePoint(0, 0), freePoint(1, 0));
    GPoint* p = freePoint(-2, -0.9);
    GPoint* q = freePoint(2, -0.8);
    GLine* l = join(p, q);
    evaluate();
    GPoint* right = meet(CONST_MEET_CL, l, c, nullptr, 0.5, -0.8, nullptr);
    GPoint* left = meet(CONST_MEET_CL, l, c, nullptr, -0.5, -0.8, right);
    evaluate();
    canvas->grab.movedPoint = p;
    for (int i = 0; i <= 170; i++) {
        double y = -0.9 + 0.01 * i;
        move(p, -2, y);
        move(q, 2, y + 0.1);
        evaluate();
        SCOPED_TRACE(y);
        ASSERT_TRUE(right->xz().realp());
        EXPECT_GT(right->xz().re, left->xz().re);
        EXPECT_GT(right->xz().re, 0);
        EXPECT_LT(left->xz().re, 0);
        EXPECT_NEAR(right->xz().re * right->xz().re + right->yz().re * right->yz().re, 1, 1e-9);
    }
    // Back down again, through the same positions.
    for (int i = 170; i >= 0; i--) {
        double y = -0.9 + 0.01 * i;
        move(p, -2, y);
        move(q, 2, y + 0.1);
        evaluate();
        EXPECT_GT(right->xz().re, 0) << y;
        EXPECT_LT(left->xz().re, 0) << y;
    }

    // Turned through the vertical, where the order of the two roots flips.
    for (int i = 0; i <= 300; i++) {
        double phi = 0.1 + 0.01 * i;
        double ux = std::cos(phi), uy = std::sin(phi);
        move(p, 0.1 - 2 * ux, 0.05 - 2 * uy);
        move(q, 0.1 + 2 * ux, 0.05 + 2 * uy);
        evaluate();
        SCOPED_TRACE(phi);
        EXPECT_GT((right->xz().re - 0.1) * ux + (right->yz().re - 0.05) * uy, 0);
        EXPECT_LT((left->xz().re - 0.1) * ux + (left->yz().re - 0.05) * uy, 0);
    }
}

TEST_F(Evaluation, CircleDraggedAcrossACircleKeepsEachPointOnItsSide) {
    GPoint* o = freePoint(0, 0);
    GCircle* fixed = circle(CONST_MULTI_CIRCLE, o, freePoint(1, 0));
    GPoint* centre = freePoint(0.3, 0.05);
    GCircle* moving = circle(CONST_COMPASS, freePoint(5, 5), freePoint(6, 5), centre);
    evaluate();
    GPoint* top = meet(CONST_MEET_CC, nullptr, fixed, moving, 0.1, 1, nullptr);
    GPoint* bottom = meet(CONST_MEET_CC, nullptr, fixed, moving, 0.1, -1, top);
    evaluate();
    canvas->grab.movedPoint = centre;
    // Right across the other circle and back, turning a little on the way.
    for (int i = 0; i <= 300; i++) {
        double t = i <= 150 ? i : 300 - i;
        double x = 0.3 + 0.01 * t, y = 0.05 - 0.1 * std::sin(t / 20.0);
        move(centre, x, y);
        evaluate();
        SCOPED_TRACE(i);
        ASSERT_TRUE(top->yz().realp());
        // Above and below the line of the two centres.
        double side = x * top->yz().re - y * top->xz().re;
        double other = x * bottom->yz().re - y * bottom->xz().re;
        EXPECT_GT(side, 0);
        EXPECT_LT(other, 0);
    }
}

TEST_F(Evaluation, DeepChainsStayDefined) {
    // Each midpoint of the two before it: the homogeneous coordinates would
    // square their size at every step.
    GPoint* pts[40];
    pts[0] = freePoint(0, 0);
    pts[1] = freePoint(4, 2);
    for (int k = 2; k < 40; k++) pts[k] = twoPoints(CONST_MID, pts[k - 2], pts[k - 1]);

    // Each point the meet of the line through the two before it with a side
    // of a triangle, taken in turn.
    GLine* side[3] = {join(freePoint(0, 0), freePoint(0, 1)), join(freePoint(0, 0), freePoint(1, 0)),
                      join(freePoint(1, 0), freePoint(0, 1))};
    GPoint* q[40];
    q[0] = freePoint(0, 0.3);
    q[1] = freePoint(0.6, 0);
    for (int k = 2; k < 40; k++) {
        GLine* through = join(q[k - 1], q[k - 2]);
        GConst* s = step(CONST_MEET);
        s->LInput1 = through;
        s->LInput2 = side[k % 3];
        q[k] = point(s);
    }
    evaluate();
    expectAt(pts[39], 8.0 / 3, 4.0 / 3);
    for (int k = 2; k < 40; k++) {
        SCOPED_TRACE(k);
        double x = q[k]->xz().re, y = q[k]->yz().re;
        ASSERT_TRUE(std::isfinite(x) && std::isfinite(y));
        const double onSide[3] = {x, y, x + y - 1};
        EXPECT_NEAR(onSide[k % 3], 0, 1e-9);
    }
}

TEST_F(Evaluation, RoughIncidence) {
    GLine line(R(0), R(1), R(-1));  // y = 1
    GCircle unit(0, 0, 1);
    struct {
        double x, y, z;
        bool onLine, onCircle;
    } cases[] = {
        {0, 1, 1, true, true}, {0.5, 1.15, 1, true, false}, {0.5, 1.25, 1, false, false},
        {0.6, -0.8, 1, false, true},
        {1.2, 1.6, 2, false, false},  // raw x, y: (0.6, 0.8) only after a division by z
    };
    for (const auto& c : cases) {
        GPoint p(R(c.x), R(c.y), R(c.z));
        EXPECT_EQ(canvas->incident(&line, &p), c.onLine) << c.x << "," << c.y;
        EXPECT_EQ(canvas->incident(&unit, &p), c.onCircle) << c.x << "," << c.y;
    }
}
