// What the text tool's release costs before its dialog opens: the choice of
// its job over 1000 points and 300 texts when it hits nothing (goal: under
// 10 ms), and the whole release with the new-text dialog built and closed
// at once, for comparison.

#include <benchmark/benchmark.h>

#include <string>

#include "bench/BenchCanvas.h"
#include "bench/BenchPrompter.h"
#include "bench/Constructions.h"
#include "interaction/TextPlacement.h"
#include "model/MyCanvas.h"

namespace {

using namespace bench;

// 1000 named points over the left half of the start view and 300 texts over
// the top right; nothing lies at the returned pixel.
bool buildSheet(MyCanvas* c, wxPoint* nothing) {
    c->ClearConst();
    PinStartView(c);
    Builder b(c);
    for (int i = 0; i < 1000; i++) {
        GPoint* p = b.freePoint(-4.5 + 4.4 * (i % 40) / 39.0, -2.8 + 5.6 * (i / 40) / 24.0);
        if (p) c->SetPointName(p);
    }
    for (int i = 0; i < 300; i++) {
        GText* t = c->NewText("Text " + std::to_string(i) + "\\, {Ax}");
        if (!t) return false;
        t->x = 500 + 20 * (i % 20);
        t->y = 10 + 18 * (i / 20);
        t->fontSize = 12 + i % 3;
        c->AssignText(t);
    }
    *nothing = wxPoint(700, 500);
    GPoint* found = nullptr;
    return b.ok && ChooseTextJob(*c, nothing->x, nothing->y, &found) == TextJob::Create;
}

void BM_TextJobOnNothing(benchmark::State& state) {
    MyCanvas* c = BenchCanvas();
    wxPoint at;
    if (!buildSheet(c, &at)) {
        state.SkipWithError("the sheet could not be built, or the release hit something");
        return;
    }
    for (auto _ : state) {
        GPoint* found = nullptr;
        benchmark::DoNotOptimize(ChooseTextJob(*c, at.x, at.y, &found));
    }
    c->ClearConst();
}

void BM_TextReleaseOnNothing(benchmark::State& state) {
    MyCanvas* c = BenchCanvas();
    wxPoint at;
    if (!buildSheet(c, &at)) {
        state.SkipWithError("the sheet could not be built, or the release hit something");
        return;
    }
    BenchPrompter closes;
    ScopedPrompter scope(closes);
    GText** last = &c->txHead;
    while (*last) last = &(*last)->next;
    for (auto _ : state) c->LUp_Text(at);
    if (*last) state.SkipWithError("a text was made");
    c->ClearConst();
}

}  // namespace

BENCHMARK(BM_TextJobOnNothing)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_TextReleaseOnNothing)->Unit(benchmark::kMicrosecond);
