// Reading and writing a document of 1000 construction steps: what opening
// and saving a large figure costs.

#include <benchmark/benchmark.h>

#include <cstdio>
#include <string>

#include "bench/BenchCanvas.h"
#include "model/MyCanvas.h"

namespace {

// 100 blocks of ten steps: free points, lines, a circle, a parallel, points
// on them and the intersection of the circle with a line, each block placed
// apart from the others.
std::string thousandSteps() {
    std::string doc = "//Sheet 0;\r\n";
    char buf[512];
    for (int k = 0; k < 100; k++) {
        double x = (k % 10) * 3.1, y = (k / 10) * 2.7;
        std::snprintf(buf, sizeof buf,
                      "point P%d=Pt(%.3f,%.3f);\r\npoint Q%d=Pt(%.3f,%.3f,color2);\r\n"
                      "point R%d=Pt(%.3f,%.3f);\r\nline a%d=Join(P%d,Q%d,clipping);\r\n"
                      "line b%d=Join(R%d,Q%d);\r\ncircle c%d=Circle(P%d,R%d);\r\n"
                      "line p%d=Parallel(a%d,R%d,color3);\r\npoint M%d=Mid(P%d,R%d,fontsize24);\r\n"
                      "point Y%d=PtOnCircle(c%d,0.700);\r\n"
                      "point X%d=MeetCircleAndLine(c%d,b%d,%.3f,0.000,%.3f,0.000);\r\n",
                      k, x, y, k, x + 1.2, y + 0.3, k, x + 0.4, y + 1.1, k, k, k, k, k, k, k, k, k, k, k, k, k,
                      k, k, k, k, k, k, k, x + 1.2, y + 0.3);
        doc += buf;
    }
    return doc;
}

}  // namespace

static void BM_ReadThousandStepDocument(benchmark::State& state) {
    MyCanvas* c = BenchCanvas();
    const std::string doc = thousandSteps();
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

static void BM_WriteThousandStepDocument(benchmark::State& state) {
    MyCanvas* c = BenchCanvas();
    c->scriptText = thousandSteps();
    if (c->const_src2cns(true, true) != 1) state.SkipWithError("the document did not read");
    size_t bytes = 0;
    for (auto _ : state) {
        c->scriptText.clear();
        c->SetConstSrc(c->cnHead);
        bytes = c->scriptText.size();
        benchmark::DoNotOptimize(c->scriptText.data());
    }
    state.counters["bytes"] = static_cast<double>(bytes);
    c->ClearConst();
}
BENCHMARK(BM_WriteThousandStepDocument)->Unit(benchmark::kMillisecond);
