// What the mouse costs. One drag event's snapping over 400 points, 300 lines
// and 300 circles (goal: under 0.1 ms, no allocation); a press that hits
// nothing over 500 named points and 500 texts (goal: under 5 ms, measures
// kept from the first press); the line tool's drag on web-500, alone (goal:
// under 0.2 ms, no allocation) and with the frame it shows (OnDraw with the
// construction preview and the copy of 950 x 600; goal: under 16 ms).

#include <benchmark/benchmark.h>
#include <wx/dcmemory.h>

#include <cmath>
#include <string>

#include "bench/Allocations.h"
#include "bench/BenchCanvas.h"
#include "bench/Constructions.h"
#include "model/MyCanvas.h"
#include "model/ViewTransform.h"

namespace {

using namespace bench;

// A fixed sequence of positions over the start view's world window.
struct Walk {
    uint32_t s = 12345;
    double next(double lo, double hi) {
        s = s * 1103515245u + 12345u;
        return lo + (hi - lo) * ((s >> 8) & 0xffff) / 65535.0;
    }
};

MyCanvas* freshCanvas() {
    MyCanvas* c = BenchCanvas();
    c->ClearConst();
    PinStartView(c);
    return c;
}

void reportAllocations(benchmark::State& state, long before) {
    long allocations = AllocationCount() - before;
    state.counters["allocations"] = static_cast<double>(allocations);
    if (allocations != 0) state.SkipWithError("memory was allocated");
}

void BM_SnapDragEvent(benchmark::State& state) {
    MyCanvas* c = freshCanvas();
    Builder b(c);
    Walk w;
    GPoint* pts[400];
    for (int i = 0; i < 400; i++) pts[i] = b.freePoint(w.next(-4.5, 4.5), w.next(-2.8, 2.8));
    for (int i = 0; i < 300; i++) b.line(pts[i], pts[i + 100]);
    for (int i = 0; i < 300; i++) b.circle(pts[i + 50], pts[i + 99]);
    if (!b.ok) {
        state.SkipWithError("the construction could not be built");
        return;
    }
    int hits = 0;
    long before = AllocationCount();
    for (auto _ : state) {
        double x = w.next(-4.5, 4.5), y = w.next(-2.8, 2.8);
        GPoint* found = nullptr;
        hits += c->Snapping(c->ptHead, &x, &y, &found);
        hits += c->Snap2Line(c->lnHead, &x, &y);
        c->PtDragHilight(c->lnHead, x, y);
        hits += c->Snap2Circle(c->ccHead, &x, &y);
        c->PtDragHilight(c->ccHead, x, y);
        hits += c->Snap2Curve(c->pcHead, &x, &y);
        c->PtDragHilight(c->pcHead, x, y);
        c->PtDragHilight(c->ptHead, x, y);
        benchmark::DoNotOptimize(x);
    }
    reportAllocations(state, before);
    state.counters["hits"] = benchmark::Counter(hits, benchmark::Counter::kAvgIterations);
    c->ClearConst();
}

void BM_PressOnNothing(benchmark::State& state) {
    MyCanvas* c = freshCanvas();
    Builder b(c);
    Walk w;
    for (int i = 0; i < 500; i++) {
        GPoint* p = b.freePoint(w.next(-4.5, 4.5), w.next(-2.8, 2.8));
        if (p) c->SetPointName(p);
    }
    for (int i = 0; i < 500; i++) {
        GText* t = c->NewText("Text " + std::to_string(i) + "\\, {Ax}");
        if (!t) break;
        t->x = w.next(0, 900);
        t->y = w.next(0, 560);
        t->fontSize = 12 + i % 3;
        c->AssignText(t);
    }
    if (!b.ok) {
        state.SkipWithError("the construction could not be built");
        return;
    }
    // A place away from everything: the far corner, left of every text.
    const wxPoint press(-50, -50);
    const double x = ToWorldX(c->View(), press.x), y = ToWorldY(c->View(), press.y);
    auto miss = [&] {
        double px = x, py = y;
        GPoint* found = nullptr;
        bool hit = c->NearPoint(c->ptHead, &px, &py, &found) || c->Snap2Text(c->txHead, press.x, press.y) ||
                   c->Snap2Image(c->imHead, press.x, press.y) || c->Snap2Bracket(c->brHead, x, y) ||
                   c->Snap2PtName(c->ptHead, press.x, press.y);
        return hit;
    };
    if (miss()) {
        state.SkipWithError("the press hit something");
        return;
    }
    for (auto _ : state) benchmark::DoNotOptimize(miss());
    c->ClearConst();
}

// The line tool pressed on an empty place of web-500, its new point dragged
// around; with paint, each drag is followed by the frame it shows.
void lineToolDrag(benchmark::State& state, bool paint) {
    MyCanvas* c = freshCanvas();
    Builder b(c);
    if (!buildWeb(b, 500) || b.count != 500) {
        state.SkipWithError("the construction could not be built");
        return;
    }
    c->toolMode = CMD_LINE;
    wxPoint press(20, 20);
    c->LDown_MLine(press);
    if (!c->creation.active) {
        state.SkipWithError("the press made no line");
        return;
    }
    wxBitmap window(950, 600);
    wxMemoryDC target(window);
    if (paint) c->PaintFrame(target);
    Walk w;
    long before = AllocationCount();
    for (auto _ : state) {
        wxPoint at(static_cast<int>(w.next(100, 850)), static_cast<int>(w.next(50, 550)));
        c->LDrag_Point(at);
        if (paint) c->PaintFrame(target);
    }
    if (!paint) reportAllocations(state, before);
    c->CancelCreation();
    c->ClearConst();
}

void BM_LineToolDrag(benchmark::State& state) { lineToolDrag(state, false); }
void BM_LineToolDragFrame(benchmark::State& state) { lineToolDrag(state, true); }

}  // namespace

BENCHMARK(BM_SnapDragEvent)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_PressOnNothing)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_LineToolDrag)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_LineToolDragFrame)->Unit(benchmark::kMicrosecond);
