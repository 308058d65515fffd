// One full evaluation of the step list after the first free point moved: what
// every mouse move of a drag costs. The constructions are built through the
// canvas's own pools and step list, as the tools build them.

#include <benchmark/benchmark.h>

#include <atomic>
#include <cmath>
#include <cstdint>
#include <cstdlib>
#include <new>

#include "bench/BenchCanvas.h"
#include "bench/Constructions.h"
#include "model/MyCanvas.h"

// Replacement allocation functions pair malloc with free on purpose.
#pragma GCC diagnostic ignored "-Wmismatched-new-delete"

// Every allocation of the process is counted, so that the benchmark can prove
// that the evaluation allocates nothing.
static std::atomic<long> g_allocations{0};

void* operator new(std::size_t n) {
    g_allocations.fetch_add(1, std::memory_order_relaxed);
    if (void* p = std::malloc(n ? n : 1)) return p;
    throw std::bad_alloc();
}
void operator delete(void* p) noexcept { std::free(p); }
void operator delete(void* p, std::size_t) noexcept { std::free(p); }

namespace {

using namespace bench;

struct Expected {
    int n;
    double x, y;
};

template <class Build>
void runEvaluation(benchmark::State& state, Build build, const Expected* expected, int nExpected) {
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
            !(std::fabs(px(last) - expected[i].x) <= 1e-5 && std::fabs(py(last) - expected[i].y) <= 1e-5)) {
            state.SkipWithError("the last point is not where the construction puts it");
            return;
        }

    GPoint* p0 = canvas->ptHead;
    const double x0 = px(p0), y0 = py(p0);
    canvas->movedPoint = p0;
    double angle = 0;
    long before = g_allocations.load();
    for (auto _ : state) {
        angle += 0.01;
        p0->x = R(x0 + 0.5 * std::cos(angle));
        p0->y = R(y0 + 0.5 * std::sin(angle));
        canvas->EvaluateConst(canvas->cnHead);
        benchmark::DoNotOptimize(last->x);
    }
    long allocations = g_allocations.load() - before;
    canvas->movedPoint = nullptr;
    state.counters["allocations"] = static_cast<double>(allocations);
    if (allocations != 0) state.SkipWithError("the evaluation allocated memory");
    if (!std::isfinite(px(last)) || !std::isfinite(py(last))) state.SkipWithError("the last point became undefined");
}

void BM_EvaluateChain(benchmark::State& state) {
    static const Expected expected[] = {{100, 8.0 / 3, 4.0 / 3}, {500, 8.0 / 3, 4.0 / 3}, {1000, 8.0 / 3, 4.0 / 3}};
    runEvaluation(state, buildChain, expected, 3);
}

void BM_EvaluateWeb(benchmark::State& state) {
    static const Expected expected[] = {
        {100, -2.370983, 1.298680}, {500, -3.973262, 0.149306}, {1000, 1.519128, 2.141045}};
    runEvaluation(state, buildWeb, expected, 3);
}

}  // namespace

BENCHMARK(BM_EvaluateChain)->Arg(100)->Arg(500)->Arg(1000)->Unit(benchmark::kMicrosecond)->Repetitions(9)
    ->ReportAggregatesOnly(true);
BENCHMARK(BM_EvaluateWeb)->Arg(100)->Arg(500)->Arg(1000)->Unit(benchmark::kMicrosecond)->Repetitions(9)
    ->ReportAggregatesOnly(true);
