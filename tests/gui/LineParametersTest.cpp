#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <string>

#include "interaction/DragConstraints.h"
#include "model/StepGeometry.h"
#include "support/CanvasFixture.h"
#include "support/Figures.h"

// A point on a line gets its parameter in three places: the release that puts
// it on the line, the drag that moves it along, and the incidence list of the
// line when it is worked out again. All three must give the one parameter
// that puts the point where it is, or the point jumps when it is grabbed and
// the segment ends drawn from the list lie elsewhere than the point.

using namespace figures;
using LineParameters = CanvasFixture;

namespace {

// A line made by a step of type from its inputs, evaluated, with the records
// of its defining points as the tools write them.
GLine* Made(MyCanvas* c, int type, const std::function<void(GConst*)>& inputs, GPoint* through) {
    GLine* l = LineBy(c, type, 0, 1, 0);
    inputs(StepOf(c, l));
    c->EvaluateConst(c->cnHead);
    if (through) c->AssignIncident(l, through, 0);
    return l;
}

GIncident* RecordOf(GLine* l, GPoint* p) {
    for (GIncident* r = l->icHead; r; r = r->next)
        if (r->point == p) return r;
    return nullptr;
}

// The parameter of the point its step holds.
double StepParam(GConst* s) {
    if (s->Type == CONST_ON_LINE) return (s->Param1 / (s->Param1 + s->Param2)).re;
    return LineParamSlot(*s).re;
}

}  // namespace

TEST_F(LineParameters, TheReleaseTheDragAndTheListGiveOneParameter) {
    const double r2 = std::sqrt(2.0);
    const double kSteep = kPi / 2 - 1e-6;
    struct Row {
        const char* what;
        std::function<GLine*()> make;
        double x, y;  // where the point is let go and dragged to, on the line
        double want;
    } rows[] = {
        // Lines that lean a hair off upright or level: a parameter read off
        // the coordinate that hardly changes along them loses digits.
        {"through two points, beyond the second",
         [&] {
             GPoint *a = FreePoint(canvas, 1, 0, "A"), *b = FreePoint(canvas, 1 + 1e-6, 1, "B");
             GLine* l = Join(canvas, a, b, "a");
             canvas->AssignIncident(l, a, 0);
             canvas->AssignIncident(l, b, 1);
             return l;
         },
         1 + 2e-6, 2, 2},
        {"a parallel",
         [&] {
             GLine* base = Join(canvas, FreePoint(canvas, 0, 0, "O"), FreePoint(canvas, 1e-6, 1, "E"), "b");
             GPoint* p = FreePoint(canvas, 0.3, 0.7, "P");
             return Made(canvas, CONST_PARALLEL, [&](GConst* s) { s->PInput1 = p; s->LInput1 = base; }, p);
         },
         // Along (-b, a) = (-1e-6, -1).
         0.3 + 2.5e-6, 3.2, -2.5},
        {"a perpendicular",
         [&] {
             GLine* base = Join(canvas, FreePoint(canvas, 0, 0, "O"), FreePoint(canvas, 1e-6, 1, "E"), "b");
             GPoint* p = FreePoint(canvas, 0.3, 0.7, "P");
             return Made(canvas, CONST_PERP, [&](GConst* s) { s->PInput1 = p; s->LInput1 = base; }, p);
         },
         // Along the normal (a, b) = (-1, 1e-6).
         -2.2, 0.7 + 2.5e-6, 2.5},
        {"a bisector of two lines",
         [&] {
             GPoint* o = FreePoint(canvas, 0, 0, "O");
             GLine* x = Join(canvas, o, FreePoint(canvas, 1, 0, "X"), "x");
             GLine* y = Join(canvas, o, FreePoint(canvas, 0, 1, "Y"), "y");
             return Made(canvas, CONST_BISECTOR, [&](GConst* s) { s->LInput1 = x; s->LInput2 = y; s->Param1 = R(1); },
                         nullptr);
         },
         // Measured from the crossing, in units of length.
         -1, -1, -r2},
        {"the bisector of the angle A B C",
         [&] {
             GPoint *a = FreePoint(canvas, 3, 1, "A"), *b = FreePoint(canvas, 1, 1, "B"), *c = FreePoint(canvas, 1, 4, "C");
             return Made(canvas, CONST_3P_BISECTOR, [&](GConst* s) { s->PInput1 = a; s->PInput2 = b; s->PInput3 = c; },
                         b);
         },
         3, 3, 2 * r2},
        {"a tangent to a circle",
         [&] {
             GPoint* t = FreePoint(canvas, 1, 1e-6, "T");
             GCircle* k = CircleThrough(canvas, FreePoint(canvas, 0, 0, "O"), t, "c");
             return Made(canvas, CONST_TANGENT, [&](GConst* s) { s->PInput1 = t; s->CInput1 = k; }, t);
         },
         // Along the radius turned a quarter, (-1e-6, 1).
         1 - 2.5e-6, 2.5 + 1e-6, 2.5},
        {"the tangent of a curve",
         [&] {
             GParaCurve* k = canvas->NewCurve();
             k->count = 3;
             for (int i = 0; i < 3; i++) k->xs[i] = i - 1, k->ys[i] = 1;
             canvas->AssignCurve(k);
             GPoint* q = PointBy(canvas, CONST_PT_ON_CURVE, nullptr, nullptr, nullptr, nullptr, "Q");
             StepOf(canvas, q)->CurveInput1 = k;
             StepOf(canvas, q)->Param1 = R(1);
             return Made(canvas, CONST_CURVE_TANGENT,
                         [&](GConst* s) { s->PInput1 = q; s->CurveInput1 = k; s->CnInput1 = StepOf(canvas, q); }, q);
         },
         // Along (b, -a) of the line 0 x - y + 1 = 0.
         3, 1, -3},
        {"a line at a marked angle",
         [&] {
             GLine* base = Join(canvas, FreePoint(canvas, 0, 0, "O"), FreePoint(canvas, 1, 0, "E"), "b");
             GPoint* p = FreePoint(canvas, 1, 1, "P");
             GAngle* steep = canvas->NewAngle(kSteep);
             canvas->AssignAngle(steep);
             return Made(canvas, CONST_LINE_WITH_ANGLE,
                         [&](GConst* s) { s->PInput1 = p; s->LInput1 = base; s->AngleInput1 = steep; }, p);
         },
         1 - 3 * std::cos(kSteep), 1 - 3 * std::sin(kSteep), -3},
        {"a line at an angle in degrees",
         [&] {
             GLine* base = Join(canvas, FreePoint(canvas, 0, 0, "O"), FreePoint(canvas, 1, 0, "E"), "b");
             GPoint* p = FreePoint(canvas, 1, 1, "P");
             return Made(canvas, CONST_LINE_WITH_ANGLE_DEGREE,
                         [&](GConst* s) { s->PInput1 = p; s->LInput1 = base; s->Param1 = R(45); }, p);
         },
         3, 3, 2 * r2},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.what);
        canvas->ClearConst();
        GLine* l = row.make();
        // A place on the line, up to rounding and to pi cut after ten places.
        ASSERT_NEAR((l->a * R(row.x) + l->b * R(row.y) + l->c).re, 0, 1e-9);

        ASSERT_EQ(canvas->ConstFree(row.x, row.y, false), 0);
        GPoint* p = canvas->curPoint;
        canvas->AssignPoint(p);
        ASSERT_EQ(canvas->ConstOnLine(l), 1);
        GConst* s = StepOf(canvas, p);
        ASSERT_NE(s->Type, CONST_FREE);
        GIncident* record = RecordOf(l, p);
        ASSERT_NE(record, nullptr);
        const double released = StepParam(s), recorded = record->param.re;

        canvas->ResetLineIcPara(l);
        const double listed = record->param.re;

        // Grabbed elsewhere and dragged back to where it was let go.
        s->Param1 = s->Param2 = R(0.37);
        if (s->Type == CONST_PT_ON_BISECTOR || s->Type == CONST_PT_ON_LINE_WITH_ANGLE_DEGREE)
            s->Param1 = StepOf(canvas, l)->Param1;
        EXPECT_EQ(ConstrainDrag(*s, row.x, row.y, DragContext{canvas->cnHead, 0.0}).effect, DragEffect::Moved);
        const double dragged = StepParam(s);

        EXPECT_NEAR(released, row.want, 1e-12);
        EXPECT_NEAR(recorded, row.want, 1e-12);
        EXPECT_NEAR(listed, row.want, 1e-12);
        EXPECT_NEAR(dragged, row.want, 1e-12);
        // And the parameter puts the point back where it was.
        canvas->EvaluateConst(canvas->cnHead);
        EXPECT_NEAR(p->xz().re, row.x, 1e-9);
        EXPECT_NEAR(p->yz().re, row.y, 1e-9);
    }
}
