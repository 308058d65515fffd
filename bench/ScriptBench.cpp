// Reading and writing a document of 1000 construction statements (986 steps
// are read): what opening and saving a large figure costs. Goal for the
// read: under 5 ms, the point pictures and tiles made once per run rather
// than per read.

#include <benchmark/benchmark.h>

#include <string>

#include "bench/BenchCanvas.h"
#include "bench/ThousandSteps.h"
#include "model/MyCanvas.h"

static void BM_ReadThousandStepDocument(benchmark::State& state) {
    MyCanvas* c = BenchCanvas();
    const std::string doc = ThousandStepDocument();
    int steps = 0;
    for (auto _ : state) {
        c->scriptText = doc;
        if (c->const_src2cns(true, true) != 1) state.SkipWithError("the document did not read");
        benchmark::ClobberMemory();
    }
    for (GConst* s = c->cnHead; s; s = s->next) steps++;
    state.counters["steps"] = steps;
    c->ClearConst();
}
BENCHMARK(BM_ReadThousandStepDocument)->Unit(benchmark::kMillisecond);

// A small two-sheet document that sets every style slot and the background
// on each sheet: what a read costs beyond its steps, as the document tests
// that read one in a loop pay it.
static void BM_ReadSmallStyledDocument(benchmark::State& state) {
    MyCanvas* c = BenchCanvas();
    const std::string doc =
        "//Sheet 0;\r\nvoid SetPtMode(0,1,2,3,4);\r\nvoid SetLnMode(0,1,2,3,4);\r\nvoid SetBgMode(0);\r\n" +
        StepBlocks(0, 1) +
        "//Sheet 1;\r\nvoid SetPtMode(16,17,18,19,20);\r\nvoid SetLnMode(5,6,7,8,9);\r\nvoid SetBgMode(3);\r\n" +
        StepBlocks(1, 1);
    for (auto _ : state) {
        c->scriptText = doc;
        if (c->const_src2cns(true, true) != 1) state.SkipWithError("the document did not read");
        benchmark::ClobberMemory();
    }
    c->ClearConst();
}
BENCHMARK(BM_ReadSmallStyledDocument)->Unit(benchmark::kMicrosecond);

static void BM_WriteThousandStepDocument(benchmark::State& state) {
    MyCanvas* c = BenchCanvas();
    c->scriptText = ThousandStepDocument();
    if (c->const_src2cns(true, true) != 1) state.SkipWithError("the document did not read");
    size_t bytes = 0;
    for (auto _ : state) {
        const std::string script = c->SetConstSrc(c->cnHead);
        bytes = script.size();
        benchmark::DoNotOptimize(script.data());
    }
    state.counters["bytes"] = static_cast<double>(bytes);
    c->ClearConst();
}
BENCHMARK(BM_WriteThousandStepDocument)->Unit(benchmark::kMillisecond);
