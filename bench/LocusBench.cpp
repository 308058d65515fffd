// One evaluation of a construction holding two loci: the midpoint of a point
// run round a circle, and the midpoint of a point run along a line, each
// traced through a line-circle intersection so that the branch histories are
// carried and put back too. Every evaluation of a drag pays this.

#include <benchmark/benchmark.h>

#include "bench/BenchCanvas.h"
#include "model/MyCanvas.h"
#include "tests/support/Figures.h"

namespace {

using namespace figures;

void buildTwoLoci(MyCanvas* c) {
    c->ClearConst();
    c->logSwitch = false;
    GPoint* o = FreePoint(c, 0, 0, "O");
    GCircle* circle = CircleThrough(c, o, FreePoint(c, 2, 0, "A"), "c");
    GPoint* p = PointOnCircle(c, circle, 0.3, "P");
    // The line from P through a point inside the circle meets it again.
    GLine* chord = Join(c, p, FreePoint(c, 0.4, 0.3, "Q"), "l");
    GPoint* x = MeetCircleLine(c, circle, chord, -2, 0, "X");
    LocusStep(c, CONST_ORBIT1, p, Mid(c, x, o, "M"), 0.01, 4.75, 3.0);

    GPoint* b1 = FreePoint(c, -1, -1, "B");
    GPoint* b2 = FreePoint(c, 1, -1, "D");
    Join(c, b1, b2, "m");
    GPoint* r = PointOnLine(c, b1, b2, 0.25, 0.75, "R");
    GLine* l = Join(c, r, FreePoint(c, 0, 1, "T"), "n");
    GPoint* y = MeetCircleLine(c, circle, l, 0, 2, "Y");
    LocusStep(c, CONST_ORBIT2, r, Mid(c, y, r, "N"), 0.01, 4.75, 3.0);
    c->EvaluateConst(c->cnHead);
}

void BM_TwoLoci(benchmark::State& state) {
    MyCanvas* c = BenchCanvas();
    buildTwoLoci(c);
    int samples = 0;
    for (auto _ : state) {
        c->EvaluateConst(c->cnHead);
        samples = c->pcHead->count + c->pcHead->next->count;
    }
    state.counters["samples"] = samples;
    c->ClearConst();
}
BENCHMARK(BM_TwoLoci)->Unit(benchmark::kMillisecond);

}  // namespace
