// One build from a selection, as a click or a toolbar command makes it: the
// builder with its evaluation and relation tests on web-900, messages
// dropped. Each build is undone outside the timing.

#include <benchmark/benchmark.h>

#include "bench/BenchCanvas.h"
#include "bench/BenchPrompter.h"
#include "bench/Constructions.h"
#include "model/MyCanvas.h"

namespace {

using namespace bench;

GPoint* nthPoint(MyCanvas* c, int n) {
    GPoint* p = c->ptHead;
    for (int i = 0; i < n && p; i++) p = p->next;
    return p;
}

// Two free points of the web that no line joins yet.
void selectUnjoined(MyCanvas* c) {
    for (GPoint* p = c->ptHead; p; p = p->next)
        for (GPoint* q = p->next; q; q = q->next) {
            GConst* join = nullptr;
            if (c->FindJoinFromCns(c->cnHead, p, q, &join)) continue;
            c->Sethilighted(p);
            c->Sethilighted(q);
            return;
        }
}

// The first line and the last circle: made in different rounds, they have no
// common point built yet.
void selectLineAndCircle(MyCanvas* c) {
    GCircle* last = c->ccHead;
    while (last && last->next) last = last->next;
    c->Sethilighted(c->lnHead);
    c->Sethilighted(last);
}

void selectThree(MyCanvas* c) {
    c->Sethilighted(nthPoint(c, 3));
    c->Sethilighted(nthPoint(c, 25));
    c->Sethilighted(nthPoint(c, 60));
}

void runBuilder(benchmark::State& state, void (*build)(MyCanvas*), void (*select)(MyCanvas*)) {
    MyCanvas* c = BenchCanvas();
    c->ClearConst();
    Builder b(c);
    if (!buildWeb(b, 900)) {
        state.SkipWithError("the construction could not be built");
        return;
    }
    c->ResetAllName();
    // What the builder adds hangs here, after the construction's last step.
    GConst** end = c->cnTail;
    BenchPrompter silent;
    silent.quiet = true;
    ScopedPrompter answering(silent);
    for (auto _ : state) {
        state.PauseTiming();
        c->ClearAllHilights();
        select(c);
        state.ResumeTiming();
        build(c);
        state.PauseTiming();
        if (!*end) {
            state.SkipWithError("the builder made nothing");
            break;
        }
        while (*end) c->DeleteConst(*end);
        c->ResetAllName();
        state.ResumeTiming();
    }
    c->ClearConst();
}

void BM_BuildLine(benchmark::State& state) {
    runBuilder(state, [](MyCanvas* c) { c->ConstDefLine(); }, selectUnjoined);
}
void BM_BuildMeetOfLineAndCircle(benchmark::State& state) {
    runBuilder(state, [](MyCanvas* c) { c->ConstDefMeet(); }, selectLineAndCircle);
}
void BM_BuildCircleBy3(benchmark::State& state) {
    runBuilder(state, [](MyCanvas* c) { c->ConstDefCircleBy3(); }, selectThree);
}
void BM_BuildAngle(benchmark::State& state) {
    runBuilder(state, [](MyCanvas* c) { c->ConstDefAngle(); }, selectThree);
}

}  // namespace

BENCHMARK(BM_BuildLine)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_BuildMeetOfLineAndCircle)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_BuildCircleBy3)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_BuildAngle)->Unit(benchmark::kMillisecond);
