// The checks that run once per new object: a new circle compared with every
// point, line and circle of a sheet of 50 free points and 300 objects.

#include <benchmark/benchmark.h>

#include <cmath>

#include "bench/BenchCanvas.h"
#include "model/MyCanvas.h"
#include "tests/support/Figures.h"

namespace {

using namespace figures;

void buildSheet(MyCanvas* c) {
    c->ClearConst();
    c->logSwitch = false;
    GPoint* pts[400];
    GLine* lns[200];
    int np = 0, nl = 0;
    for (int k = 0; k < 50; k++) {
        double a = 2 * M_PI * k / 50 + 0.013 * k;
        pts[np++] = FreePoint(c, 3 * std::cos(a) + 0.07 * k, 3 * std::sin(a) - 0.05 * k, "");
    }
    // 300 objects: joins, circles, midpoints and meets in turn.
    for (int k = 0; k < 300; k++) {
        GPoint* a = pts[(k * 7) % np];
        GPoint* b = pts[(k * 13 + 5) % np];
        if (a == b) b = pts[(k + 1) % np];
        switch (k % 4) {
            case 0: lns[nl++] = Join(c, a, b, ""); break;
            case 1: CircleThrough(c, a, b, ""); break;
            case 2: pts[np++] = Mid(c, a, b, ""); break;
            default:
                if (nl >= 2) pts[np++] = MeetLines(c, lns[nl - 1], lns[nl - 2], "");
                else lns[nl++] = Join(c, a, b, "");
        }
    }
    c->EvaluateConst(c->cnHead);
}

void BM_NewCircleChecks(benchmark::State& state) {
    MyCanvas* c = BenchCanvas();
    buildSheet(c);
    GPoint* centre = c->ptHead->next->next;
    GPoint* on = c->ptHead->next->next->next->next->next;
    for (auto _ : state) {
        GCircle* k = CircleThrough(c, centre, on, "");
        c->EvaluateConst(c->cnHead);
        if (!c->CheckCoincidency(k)) {
            c->CheckIncidency(k, false);
            c->DeleteCiFromCn(&c->cnHead, k);
            c->DeleteCircle(k);
        }
    }
    c->ClearConst();
}
BENCHMARK(BM_NewCircleChecks)->Unit(benchmark::kMillisecond);

}  // namespace
