// One full evaluation of the step list after the first free point moved: what
// every mouse move of a drag costs. The constructions are built through the
// canvas's own pools and step list, as the tools build them, and the first
// free point walks the drag path of tests/support/DragFigures.h, position
// after position; at 1000 steps the walk is first checked against the record
// the tests keep.

#include <benchmark/benchmark.h>

#include <cmath>
#include <cstdint>

#include "bench/Allocations.h"
#include "bench/BenchCanvas.h"
#include "model/MyCanvas.h"
#include "tests/support/DragFigures.h"

namespace {

using namespace dragfigures;

struct Expected {
    int n;
    double x, y;
};

template <class Build>
void runEvaluation(benchmark::State& state, Build build, const Expected* expected, int nExpected,
                   int recorded) {
    MyCanvas* canvas = BenchCanvas();
    canvas->ClearConst();
    int n = static_cast<int>(state.range(0));
    Builder b(canvas);
    GPoint* last = build(b, n);
    if (!last || b.count != n) {
        state.SkipWithError("the construction could not be built");
        return;
    }
    for (int i = 0; i < nExpected; i++)
        if (expected[i].n == n &&
            !(std::fabs(PosX(last) - expected[i].x) <= 1e-5 && std::fabs(PosY(last) - expected[i].y) <= 1e-5)) {
            state.SkipWithError("the last point is not where the construction puts it");
            return;
        }

    GPoint* p0 = canvas->ptHead;
    const double x0 = PosX(p0), y0 = PosY(p0);
    if (n == 1000) {
        static const std::vector<Walk> record = LoadWalks(PLUMTREE_TEST_DATA "/drag-record.gz");
        if (record.size() != 2) {
            state.SkipWithError("the drag record cannot be read");
            return;
        }
        std::string difference = Difference(WalkPath(canvas), record[recorded], 1e-12);
        if (!difference.empty()) {
            state.SkipWithError(("the drag leaves the record: " + difference).c_str());
            return;
        }
    }
    canvas->grab.movedPoint = p0;
    int k = 0;
    long before = AllocationCount();
    for (auto _ : state) {
        DragTo(canvas, k, x0, y0);
        k = k + 1 == kPathPositions ? 0 : k + 1;
        benchmark::DoNotOptimize(last->x);
    }
    long allocations = AllocationCount() - before;
    canvas->grab.movedPoint = nullptr;
    state.counters["allocations"] = static_cast<double>(allocations);
    if (allocations != 0) state.SkipWithError("the evaluation allocated memory");
    if (!std::isfinite(PosX(last)) || !std::isfinite(PosY(last))) state.SkipWithError("the last point became undefined");
}

void BM_EvaluateChain(benchmark::State& state) {
    static const Expected expected[] = {{100, 8.0 / 3, 4.0 / 3}, {500, 8.0 / 3, 4.0 / 3}, {1000, 8.0 / 3, 4.0 / 3}};
    runEvaluation(state, BuildChain, expected, 3, 0);
}

void BM_EvaluateWeb(benchmark::State& state) {
    static const Expected expected[] = {
        {100, -2.370983, 1.298680}, {500, -3.973262, 0.149306}, {1000, 1.519128, 2.141045}};
    runEvaluation(state, BuildWeb, expected, 3, 1);
}

}  // namespace

BENCHMARK(BM_EvaluateChain)->Arg(100)->Arg(500)->Arg(1000)->Unit(benchmark::kMicrosecond)->Repetitions(9)
    ->ReportAggregatesOnly(true);
BENCHMARK(BM_EvaluateWeb)->Arg(100)->Arg(500)->Arg(1000)->Unit(benchmark::kMicrosecond)->Repetitions(9)
    ->ReportAggregatesOnly(true);
