// Loci: the path of a traced point while its driver point runs round its
// circle or along its line. The driver's parameter is rewritten sample by
// sample and the construction up to the traced point evaluated again each
// time; afterwards the construction is put back exactly as it was.

#include <cmath>

#include "evaluation/Evaluate.h"
#include "model/MyCanvas.h"
#include "model/StepGeometry.h"
#include "model/StepTypes.h"

namespace {

// Evaluations of the construction for one locus, carries included. A locus
// whose stop is never reached (a driver parameter outside the range, or a
// traced point that turns complex only once) ends here.
constexpr int kMaxEvaluations = 20000;
// Wraps of a driver on a line from one end of its range to the other.
constexpr int kMaxWraps = 8;
constexpr double kMinShrinkStep = 0.0005;
constexpr double kStartStep = 0.2;
constexpr double kRealTolerance = 1e-6;
// A driver on a line runs over t in [-kLineRange, kLineRange].
constexpr double kLineRange = 10.0;

enum StepChange { NONE, SHRUNK, GROWN };

bool isReal(double im) { return -kRealTolerance <= im && im <= kRealTolerance; }

// An intersection that follows a branch through its parameters.
bool keepsBranch(const GConst* s) {
    const StepType* t = FindStepType(s->Type);
    return t && t->meets == 2;
}

bool hasValueEscape(const GParaCurve* k) {
    return k && (k->text1.find('{') != std::string::npos || k->text2.find('{') != std::string::npos);
}

// A curve of its expressions, sampled again rather than saved.
bool isExpressionCurve(const StepType* t) { return t && t->namesValues && t->out == OUT_CURVE; }

// Whether sampling must evaluate the step. Other loci keep their samples:
// sampling one inside another would multiply the cost of both. A curve of
// expressions without value escapes gives the same samples at every driver
// position.
bool followsDriver(const GConst* s) {
    const StepType* t = FindStepType(s->Type);
    if (t && t->traces != Moves::Not) return false;
    return !isExpressionCurve(t) || hasValueEscape(s->CurveOutput);
}

// Steps from the head of the list through last, in list order.
void evaluateThrough(GConst* head, GConst* last) {
    for (GConst* s = head; s; s = s->next) {
        if (followsDriver(s)) s->Evaluate(nullptr);
        if (s == last) return;
    }
}

// What the evaluation of one step may change. Only one locus is sampled at a
// time (loci are skipped while sampling), so one static record does.
struct SavedStep {
    CComplex param[4];
    CComplex value[7];
    bool invisible;
};
SavedStep g_saved[MAX_CONSTS];

// Saves the steps from head through last; false when there are more than
// the record holds (never in a canvas, whose step pool has that size).
bool saveSteps(GConst* head, GConst* last) {
    int i = 0;
    for (GConst* s = head; s; s = s->next, i++) {
        if (i >= MAX_CONSTS) return false;
        SavedStep& r = g_saved[i];
        r.param[0] = s->Param1;
        r.param[1] = s->Param2;
        r.param[2] = s->Param3;
        r.param[3] = s->Param4;
        r.invisible = false;
        if (GPoint* p = s->POutput) {
            r.value[0] = p->x;
            r.value[1] = p->y;
            r.value[2] = p->z;
        } else if (GLine* l = s->LOutput) {
            r.value[0] = l->a;
            r.value[1] = l->b;
            r.value[2] = l->c;
        } else if (GCircle* c = s->COutput) {
            r.value[0] = c->cx;
            r.value[1] = c->cy;
            r.value[2] = c->r2;
        } else if (GAngle* a = s->AngleOutput) {
            r.value[0] = a->value;
            r.value[1] = a->vx;
            r.value[2] = a->vy;
            r.value[3] = a->arm1x;
            r.value[4] = a->arm1y;
            r.value[5] = a->arm2x;
            r.value[6] = a->arm2y;
            r.invisible = a->invisible;
        } else if (GBracket* b = s->BracketOutput) {
            r.value[0] = b->x1;
            r.value[1] = b->y1;
            r.value[2] = b->z1;
            r.value[3] = b->x2;
            r.value[4] = b->y2;
            r.value[5] = b->z2;
        }
        if (s == last) return true;
    }
    return true;
}

void restoreSteps(GConst* head, GConst* last) {
    int i = 0;
    for (GConst* s = head; s; s = s->next, i++) {
        const SavedStep& r = g_saved[i];
        s->Param1 = r.param[0];
        s->Param2 = r.param[1];
        s->Param3 = r.param[2];
        s->Param4 = r.param[3];
        if (GPoint* p = s->POutput) {
            p->x = r.value[0];
            p->y = r.value[1];
            p->z = r.value[2];
        } else if (GLine* l = s->LOutput) {
            l->a = r.value[0];
            l->b = r.value[1];
            l->c = r.value[2];
        } else if (GCircle* c = s->COutput) {
            c->cx = r.value[0];
            c->cy = r.value[1];
            c->r2 = r.value[2];
        } else if (GAngle* a = s->AngleOutput) {
            a->value = r.value[0];
            a->vx = r.value[1];
            a->vy = r.value[2];
            a->arm1x = r.value[3];
            a->arm1y = r.value[4];
            a->arm2x = r.value[5];
            a->arm2y = r.value[6];
            a->invisible = r.invisible;
        } else if (GBracket* b = s->BracketOutput) {
            b->x1 = r.value[0];
            b->y1 = r.value[1];
            b->z1 = r.value[2];
            b->x2 = r.value[3];
            b->y2 = r.value[4];
            b->z2 = r.value[5];
        }
        if (s == last) break;
    }
    // Curves are sampled again from the restored values rather than saved.
    for (GConst* s = head; s; s = s->next) {
        if (isExpressionCurve(FindStepType(s->Type)) && followsDriver(s)) s->Evaluate(nullptr);
        if (s == last) break;
    }
}

bool isPointStep(const GConst* s) { return s->POutput && s->Output_Type() == OUT_POINT; }

struct MotionMatrix {
    double a11, a12, a21, a22;
    static MotionMatrix Current() { return {moved_point_a11, moved_point_a12, moved_point_a21, moved_point_a22}; }
    void MakeCurrent() const {
        moved_point_a11 = a11;
        moved_point_a12 = a12;
        moved_point_a21 = a21;
        moved_point_a22 = a22;
    }
};

// The intersection whose branch a retried sample must start from afresh: the
// last one before the traced step that has no partner point to keep apart from.
GConst* followedMeet(GConst* head, GConst* traced) {
    GConst* m = nullptr;
    for (GConst* s = head; s && s != traced; s = s->next)
        if (keepsBranch(s) && !s->PInput1) m = s;
    return m;
}

class LocusSampler {
public:
    LocusSampler(GConst* locus, bool onLine) : self(locus), onLine(onLine) {}

    int Run();

private:
    GConst* self;
    bool onLine;
    GConst* driver = nullptr;
    GConst* traced = nullptr;
    GConst* meet = nullptr;
    CComplex meetSaved[4];
    int budget = kMaxEvaluations;

    void drive(double v) {
        driver->Param1 = CComplex(v, 0);
        if (onLine) driver->Param2 = CComplex(1, 0) - CComplex(v, 0);
    }
    void evaluateAt(double v) {
        drive(v);
        evaluateThrough(self->ListHead, traced);
        budget--;
    }
    void saveMeet() {
        if (!meet) return;
        meetSaved[0] = meet->Param1;
        meetSaved[1] = meet->Param2;
        meetSaved[2] = meet->Param3;
        meetSaved[3] = meet->Param4;
    }
    void restoreMeet() {
        if (!meet) return;
        meet->Param1 = meetSaved[0];
        meet->Param2 = meetSaved[1];
        meet->Param3 = meetSaved[2];
        meet->Param4 = meetSaved[3];
    }
    bool inView(double x, double y) const {
        return self->ViewXmin < x && x < self->ViewXmax && self->ViewYbottom < y && y < self->ViewYtop;
    }
    // Carries the construction across the range in steps, so that the
    // intersections follow to the other end; false when the bounds are spent.
    bool wrap(double* t, int* wraps) {
        if (*t <= kLineRange && *t >= -kLineRange) return true;
        if (++*wraps > kMaxWraps) return false;
        if (*t > kLineRange) {
            do {
                evaluateAt(*t);
                *t -= kStartStep;
            } while (*t > -(kLineRange - 0.5) && budget > 0);
        } else {
            do {
                evaluateAt(*t);
                *t += kStartStep;
            } while (*t < kLineRange - 0.5 && budget > 0);
        }
        return budget > 0;
    }
    void sample(double start, double t0);
};

void LocusSampler::sample(double start, double t0) {
    GParaCurve* k = self->CurveOutput;
    GPoint* tracedPoint = self->PInput2;
    const double s = self->ViewScale;
    const double shrinkAbove = (onLine ? 4 : 10) * s;
    const double growBelow = (onLine ? 1 : 5) * s;

    CComplex px = tracedPoint->xz(), py = tracedPoint->yz();
    double prevX = px.re, prevY = py.re;
    // Both coordinates: a point on a vertical line turns complex in y alone.
    bool prevReal = isReal(px.im) && isReal(py.im);
    int state = 0, dir = 1, wraps = 0;
    double h = kStartStep;
    StepChange change = NONE;
    double v = (onLine ? t0 : start) + h;

    while (budget > 0) {
        if (onLine && !wrap(&v, &wraps)) break;
        saveMeet();
        double X, Y, imX, imY;
        for (;;) {
            evaluateAt(v);
            CComplex x = tracedPoint->xz(), y = tracedPoint->yz();
            X = x.re;
            Y = y.re;
            imX = x.im;
            imY = y.im;
            if (!inView(X, Y)) {
                h = kStartStep;
                if (!onLine) change = NONE;
                break;
            }
            double jump = norm1(CComplex(X - prevX, Y - prevY));
            double h2;
            if (jump > shrinkAbove && h > kMinShrinkStep && change != GROWN) {
                h2 = 0.7 * h;
                change = SHRUNK;
            } else if (jump < growBelow && h < kStartStep && change != SHRUNK) {
                h2 = h / 0.7;
                change = GROWN;
            } else {
                change = NONE;
                break;
            }
            if (budget <= 0) break;
            v = v - dir * h + dir * h2;
            h = h2;
            restoreMeet();
        }

        bool real = isReal(imX) && isReal(imY);
        bool turns = prevReal && !real;
        bool store = k->count == 0 || turns;
        if (!store) {
            int last = k->count - 1;
            store = norm1(CComplex(X - k->xs[last], Y - k->ys[last])) > 7.5 * s;
        }
        if (turns) {
            if (state == 0) {
                state = 1;
                dir = -1;
            } else if (state == 1) {
                state = 2;
                dir = 1;
            }
        }
        // A driver on a line keeps only the points that are exactly real.
        if (store && k->count < GParaCurve::MaxSamples && (!onLine || (imX == 0.0 && imY == 0.0))) {
            k->xs[k->count] = X;
            k->ys[k->count] = Y;
            k->runStart[k->count] = false;
            k->count++;
        }
        prevX = X;
        prevY = Y;
        prevReal = real;

        bool stop;
        if (onLine)
            stop = state != 1 && t0 - 0.6 * h <= v && v <= t0 + 0.6 * h;
        else
            stop = (state == 0 && v >= start + 6.28) || (state == 1 && v <= start - 6.28) || (state == 2 && v >= start);
        v += dir * h;
        if (stop) break;
    }
}

int LocusSampler::Run() {
    GParaCurve* k = self->CurveOutput;
    if (!k) return 1;
    k->count = 0;
    GPoint* driverPoint = self->PInput1;
    GPoint* tracedPoint = self->PInput2;
    GConst* head = self->ListHead;
    if (!driverPoint || !tracedPoint || FindCnFromPt(head, driverPoint, &driver) != 0 ||
        FindCnFromPt(head, tracedPoint, &traced) != 0)
        return 1;

    const MotionMatrix globals = MotionMatrix::Current();
    MotionMatrix{driverPoint->a11, driverPoint->a12, driverPoint->a21, driverPoint->a22}.MakeCurrent();

    const CComplex start1 = driver->Param1, start2 = driver->Param2;
    CComplex px = tracedPoint->xz(), py = tracedPoint->yz();
    double t0 = 0.0;
    if (onLine) {
        t0 = start1.re / (start1.re + start2.re);
        // A start beyond the range is never come back to: the locus starts
        // and ends within the nearer end instead, where the window to stop in
        // is wider than a step.
        const double inner = kLineRange - 0.5;
        if (std::isfinite(t0)) t0 = std::fmin(std::fmax(t0, -inner), inner);
    }
    // A traced point that is not real at the start, or a driver at infinity
    // on its line, has no locus to follow.
    if (!isReal(px.im) || !isReal(py.im) || !std::isfinite(t0) || !saveSteps(head, traced)) {
        globals.MakeCurrent();
        return 0;
    }
    for (GConst* s = head; s; s = s->next)
        if (isPointStep(s)) s->POutput->PushPointData();
    meet = followedMeet(head, traced);

    sample(start1.re, t0);

    driver->Param1 = start1;
    driver->Param2 = start2;
    restoreSteps(head, traced);
    globals.MakeCurrent();
    for (GConst* s = head; s; s = s->next) {
        if (isPointStep(s)) s->POutput->PopPointData();
        // The branch histories know only where their points are now.
        if (keepsBranch(s) && s->POutput) {
            s->Param1 = s->POutput->xz();
            s->Param2 = s->POutput->yz();
            s->Param3 = s->Param4 = kNoOtherRoot;
        }
    }
    return 0;
}

}  // namespace

int GConst::Evaluate_Orbit1() { return LocusSampler(this, false).Run(); }

int GConst::Evaluate_Orbit2() { return LocusSampler(this, true).Run(); }
