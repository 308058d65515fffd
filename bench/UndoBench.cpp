// The eraser on long chains and one undo plus one redo on a large web: each
// is one click of the child's. The constructions are named as the tools name
// them, since every deletion, undo and redo recomputes the name counters, and
// they are rebuilt outside the timing.

#include <benchmark/benchmark.h>

#include "bench/BenchCanvas.h"
#include "bench/Constructions.h"
#include "model/MyCanvas.h"

namespace {

using namespace bench;

void nameAll(MyCanvas* c) {
    c->ResetAllName();
    for (GConst* s = c->cnHead; s; s = s->next) switch (s->Output_Type()) {
            case OUT_POINT: c->SetPointName(s->POutput); break;
            case OUT_LINE: c->GiveName(s->LOutput, c->nextName[MyCanvas::NAME_LINE]); break;
            case OUT_CIRCLE: c->SetCircleName(s->COutput); break;
            default: break;
        }
}

int countSteps(MyCanvas* c) {
    int n = 0;
    for (GConst* s = c->cnHead; s; s = s->next) n++;
    return n;
}

// Builds chains of the given lengths one after the other, each on two free
// points of its own, names them and selects the first free point of the last.
bool buildChains(MyCanvas* c, std::initializer_list<int> lengths) {
    c->ClearConst();
    Builder b(c);
    GConst* lastChain = nullptr;
    for (int n : lengths) {
        GConst* tail = nullptr;
        for (GConst* s = c->cnHead; s; s = s->next) tail = s;
        if (!buildChain(b, n)) return false;
        lastChain = tail ? tail->next : c->cnHead;
    }
    nameAll(c);
    c->Sethilighted(lastChain->POutput);
    return true;
}

void runEraser(benchmark::State& state, std::initializer_list<int> lengths, int left) {
    MyCanvas* c = BenchCanvas();
    for (auto _ : state) {
        state.PauseTiming();
        bool built = buildChains(c, lengths);
        state.ResumeTiming();
        if (!built) {
            state.SkipWithError("the chains could not be built");
            break;
        }
        c->OnModeEraser();
        state.PauseTiming();
        if (countSteps(c) != left) state.SkipWithError("the eraser left another number of steps");
        state.ResumeTiming();
    }
    c->ClearConst();
}

// 999 steps go.
void BM_EraseChainHead(benchmark::State& state) { runEraser(state, {1000}, 1); }

// 499 steps go; the first chain stays.
void BM_EraseSecondOfTwoChains(benchmark::State& state) { runEraser(state, {500, 500}, 501); }

void BM_UndoRedoLastOfWeb(benchmark::State& state) {
    MyCanvas* c = BenchCanvas();
    c->ClearConst();
    Builder b(c);
    if (!buildWeb(b, 1000) || countSteps(c) != 1000) {
        state.SkipWithError("the web could not be built");
        return;
    }
    nameAll(c);
    for (auto _ : state) {
        c->OnUndo();
        c->OnRedo();
    }
    if (countSteps(c) != 1000 || c->redoCount != 0) state.SkipWithError("undo and redo lost a step");
    c->ClearConst();
}

}  // namespace

BENCHMARK(BM_EraseChainHead)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_EraseSecondOfTwoChains)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_UndoRedoLastOfWeb)->Unit(benchmark::kMillisecond);
