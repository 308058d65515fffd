#include <benchmark/benchmark.h>

#include "bench/BenchCanvas.h"
#include "model/MyCanvas.h"

// One evaluation of a sheet with five graphs and two parametric curves, as on
// every mouse move of a drag: each text is expanded, parsed and sampled anew.
static void BM_EvaluateSheetWithCurves(benchmark::State& state) {
    MyCanvas* c = BenchCanvas();
    c->ClearConst();

    auto point = [c](double x, double y, const char* name) {
        GPoint* p = c->NewPoint(CComplex(x, 0), CComplex(y, 0));
        p->name = name;
        c->AssignPoint(p);
        GConst* s = c->NewConst(CONST_FREE);
        s->PInput1 = s->POutput = p;
    };
    auto curve = [c](GParaCurve* k, int type, double dmin, double dmax) {
        k->dmin = dmin;
        k->dmax = dmax;
        c->AssignCurve(k);
        c->NewConst(type)->CurveOutput = k;
    };
    point(1.5, -0.5, "A");
    point(-1, 1, "B");
    const char* graphs[] = {"x^2-3x+1", "sin(2x)+{Ay}", "{Ax}x+{By}", "log(x^2+1)-2", "1/(x-{Bx})"};
    for (const char* f : graphs) curve(c->NewGraphCurve(f), CONST_GRAPH, -5, 5);
    curve(c->NewParaCurve("2cos(x)", "2sin(x)"), CONST_PARA_CURVE, 0, 6.2832);
    curve(c->NewParaCurve("cos(3x)+{Ax}", "sin(2x)"), CONST_PARA_CURVE, 0, 6.2832);

    for (auto _ : state) {
        c->EvaluateConst(c->cnHead);
        benchmark::ClobberMemory();
    }
    int samples = 0;
    for (GParaCurve* k = c->pcHead; k; k = k->next) samples += k->count;
    state.counters["samples"] = samples;
    c->ClearConst();
}
BENCHMARK(BM_EvaluateSheetWithCurves)->Unit(benchmark::kMicrosecond);
