// What a Move tool drag costs on web-500, its first free point dragged round
// a circle of 50 pixels about its start (every object stays real): one drag
// event alone (goal: under 0.1 ms, no allocation); with the frame it shows
// (OnDraw and the copy of 950 x 600; goal: under 5 ms); and with the
// afterimages on, an event that shifts the three generations, then its frame
// with the copies beneath the figure (goal: under 8 ms).

#include <benchmark/benchmark.h>
#include <wx/dcmemory.h>

#include <cmath>

#include "bench/Allocations.h"
#include "bench/BenchCanvas.h"
#include "bench/Constructions.h"
#include "model/MyCanvas.h"
#include "model/ViewTransform.h"

namespace {

using namespace bench;

struct Drag {
    MyCanvas* c = nullptr;
    long clock = 0;
    wxPoint start;
    int step = 0;
    // The next mouse position: one degree further round.
    wxPoint next() {
        const double t = ++step * M_PI / 180;
        return {start.x + static_cast<int>(std::lround(50 * std::cos(t))),
                start.y + static_cast<int>(std::lround(50 * std::sin(t)))};
    }
};

// Web-500 on the start view, its first free point grabbed.
bool grabWeb(benchmark::State& state, Drag& d, bool afterimage) {
    MyCanvas* c = d.c = BenchCanvas();
    c->ClearConst();
    PinStartView(c);
    Builder b(c);
    if (!buildWeb(b, 500) || b.count != 500) {
        state.SkipWithError("the construction could not be built");
        return false;
    }
    c->toolMode = CMD_MOVE;
    c->afterimage = afterimage;
    c->moveClockMs = &d.clock;
    const ViewWindow v = c->View();
    d.start = wxPoint(PointPixelX(v, px(c->ptHead)), PointPixelY(v, py(c->ptHead)));
    c->LDown_Move(d.start);
    if (!c->grab.point || c->grab.movedPoint != c->ptHead) {
        state.SkipWithError("the press grabbed nothing");
        return false;
    }
    return true;
}

void letGo(Drag& d) {
    d.c->LUp_Move(d.start);
    d.c->afterimage = false;
    d.c->moveClockMs = nullptr;
    d.c->ClearConst();
}

void BM_MoveDrag(benchmark::State& state) {
    Drag d;
    if (!grabWeb(state, d, false)) return;
    const long before = AllocationCount();
    for (auto _ : state) {
        wxPoint at = d.next();
        d.c->LDrag_Move(at);
    }
    const long allocations = AllocationCount() - before;
    state.counters["allocations"] = static_cast<double>(allocations);
    if (allocations != 0) state.SkipWithError("memory was allocated");
    letGo(d);
}

// One event and its frame; with afterimages, every event comes more than
// 200 ms after the last, so each shifts the generations.
void dragFrame(benchmark::State& state, bool afterimage) {
    Drag d;
    if (!grabWeb(state, d, afterimage)) return;
    wxBitmap window(950, 600);
    {
        wxMemoryDC target(window);
        d.c->PaintFrame(target);
        for (auto _ : state) {
            d.clock += 201;
            wxPoint at = d.next();
            d.c->LDrag_Move(at);
            d.c->PaintFrame(target);
        }
    }
    letGo(d);
}

void BM_MoveDragFrame(benchmark::State& state) { dragFrame(state, false); }
void BM_MoveDragAfterimagesFrame(benchmark::State& state) { dragFrame(state, true); }

}  // namespace

BENCHMARK(BM_MoveDrag)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_MoveDragFrame)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_MoveDragAfterimagesFrame)->Unit(benchmark::kMicrosecond);
