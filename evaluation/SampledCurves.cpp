#include <cmath>
#include <cstdio>
#include <limits>

#include "model/GCalculation.h"
#include "model/GConst.h"
#include "model/GParaCurve.h"
#include "model/TextValues.h"

// Graphs and parametric curves are sampled afresh at every evaluation, so on
// every mouse move of a drag: the variable walks with a step that keeps
// neighbouring samples about five to ten pixels apart, and only the runs of
// samples in or near the view are stored, each with its neighbours.

namespace {

// Samples a curve stores; the arrays hold one more.
constexpr int kMaxStored = GParaCurve::MaxSamples - 1;
// Evaluations of one curve. Stored samples are capped above, but a curve that
// stays outside the view stores nothing, and its parameter range may be long.
constexpr int kMaxEvaluations = 50000;
// The step shrinks only while above this.
constexpr double kMinShrinkStep = 0.0005;

enum StepChange { NONE, SHRUNK, GROWN };

struct Sample {
    double x = 0.0, y = 0.0;
    bool defined = false;  // the expressions had a value here
};

// How one curve walks its variable.
struct Walk {
    double first;      // the variable at the sample before the loop
    double end;        // the loop runs while the variable is below this ...
    double domainMax;  // ... and below this plus the step; samples are clamped to it
    double startStep;  // the step at the start and after a rejected sample
    double growLimit;  // the step grows only while below this
    double scale;      // world units per pixel
};

// at(v) gives the sample at v; accepted(prev, cur) whether cur belongs to a
// run that is stored. A sample whose expressions had no value is never stored.
template <class At, class Accepted>
void walk(GParaCurve* k, const Walk& w, At at, Accepted accepted) {
    k->count = 0;
    auto store = [k](const Sample& p, bool newRun) {
        k->xs[k->count] = p.x;
        k->ys[k->count] = p.y;
        k->runStart[k->count] = newRun && k->count > 0;
        k->count++;
    };
    const double s = w.scale;
    double h = w.startStep;
    StepChange change = NONE;
    Sample prev = at(w.first);
    double prevV = w.first;
    bool prevOk = false;
    int budget = kMaxEvaluations - 1;
    double v = w.first + h;
    while (v < w.end && v < w.domainMax + h && k->count < kMaxStored && budget > 0) {
        if (v > w.domainMax) v = w.domainMax;
        Sample cur;
        bool curOk;
        for (;;) {
            cur = at(v);
            budget--;
            curOk = cur.defined && accepted(prev, cur);
            if (!curOk || !prev.defined || budget <= 0) break;
            double jump = norm1(CComplex(cur.x - prev.x, cur.y - prev.y));
            double h2;
            if (jump > 10 * s && h > kMinShrinkStep && change != GROWN) {
                h2 = 0.7 * h;
                change = SHRUNK;
            } else if (jump < 5 * s && h < w.growLimit && change != SHRUNK) {
                h2 = h / 0.7;
                change = GROWN;
            } else {
                change = NONE;
                break;
            }
            v = prevV + h2;
            h = h2;
            // A retried sample stays inside the range the user asked for.
            if (v > w.domainMax) v = w.domainMax;
        }
        if (!curOk) {
            h = w.startStep;
            change = NONE;
        }
        if (prevOk) {
            if (cur.defined) store(cur, false);
        } else if (curOk) {
            // A new run: the polyline is broken before it.
            if (prev.defined) store(prev, true);
            if (k->count < kMaxStored) store(cur, !prev.defined);
        }
        prev = cur;
        prevV = v;
        prevOk = curOk;
        v += h;
    }
}

bool usableScale(double s) { return s > 0.0 && std::isfinite(s); }

}  // namespace

int GConst::Evaluate_Graph() {
    GParaCurve* k = CurveOutput;
    if (!k) return 1;
    if (ParseCurveText(ListHead, k->text1, &k->calc1) != 0) {
        std::puts("failure");
        return 1;
    }
    if (!usableScale(ViewScale)) {
        k->count = 0;
        return 0;
    }
    const GCalculation* f = k->calc1;
    const double s = ViewScale;
    const double margin = 0.1 * (ViewYtop - ViewYbottom);
    const double low = ViewYbottom - margin, high = ViewYtop + margin;

    Walk w;
    w.scale = s;
    w.startStep = 10 * s;
    w.growLimit = 20 * s;
    w.first = ViewXmin - 3 * w.startStep;
    if (k->dmin > w.first) w.first = k->dmin;
    w.end = ViewXmax;
    w.domainMax = k->dmax;
    auto at = [f](double x) {
        Sample p;
        p.x = x;
        p.defined = f->Evaluate(x, &p.y);
        return p;
    };
    // A run starts one sample after the graph enters the band: the test is
    // on the previous sample's height.
    auto accepted = [low, high](const Sample& prev, const Sample&) {
        return prev.defined && low < prev.y && prev.y < high;
    };
    walk(k, w, at, accepted);
    return 0;
}

int GConst::Evaluate_ParaCurve() {
    GParaCurve* k = CurveOutput;
    if (!k) return 1;
    if (ParseCurveText(ListHead, k->text2, &k->calc2) != 0 || ParseCurveText(ListHead, k->text1, &k->calc1) != 0) {
        std::puts("failure");
        return 1;
    }
    if (!usableScale(ViewScale)) {
        k->count = 0;
        return 0;
    }
    const GCalculation* fx = k->calc2;
    const GCalculation* fy = k->calc1;
    const double mx = 0.1 * (ViewXmax - ViewXmin), my = 0.1 * (ViewYtop - ViewYbottom);
    const double left = ViewXmin - mx, right = ViewXmax + mx;
    const double low = ViewYbottom - my, high = ViewYtop + my;

    Walk w;
    w.scale = ViewScale;
    w.startStep = 0.1;
    w.growLimit = 0.2;
    // Like a graph, the curve starts at its domain min: a step shrunk from a
    // sample before it would draw the curve beyond the range asked for.
    w.first = k->dmin;
    w.end = std::numeric_limits<double>::infinity();
    w.domainMax = k->dmax;
    auto at = [fx, fy](double t) {
        Sample p;
        bool okX = fx->Evaluate(t, &p.x);
        bool okY = fy->Evaluate(t, &p.y);
        p.defined = okX && okY;
        return p;
    };
    auto accepted = [=](const Sample&, const Sample& cur) {
        return left < cur.x && cur.x < right && low < cur.y && cur.y < high;
    };
    walk(k, w, at, accepted);
    return 0;
}
