// What painting costs. One frame: the background copy, OnDraw and the copy to
// a window-sized bitmap, on a 950 x 600 canvas, for each scene below (goals
// with the table; each painter adds its scenes to it). Idle:
// the shown window at the start view, repainted by its timer, as a share of
// one core (goal: under 5 %).

#include <benchmark/benchmark.h>
#include <sys/resource.h>
#include <wx/app.h>
#include <wx/dcmemory.h>
#include <wx/evtloop.h>
#include <wx/timer.h>

#include <chrono>

#include "app/MyApp.h"
#include "app/MyFrame.h"
#include "bench/BenchCanvas.h"
#include "bench/Constructions.h"
#include "model/MyCanvas.h"
#include "render/Pipeline.h"

namespace {

using namespace bench;

struct Scene {
    const char* name;
    int webSize;                  // the web-N construction drawn
    void (*setUp)(MyCanvas*);     // switches and styles of the scene
    void (*tearDown)(MyCanvas*);  // puts the shared canvas back
};

// Points carry names, as the tools give them: a label is a large part of a
// point's cost.
void axesOn(MyCanvas* c) {
    c->axisShown = true;
    for (GPoint* p = c->ptHead; p; p = p->next) c->SetPointName(p);
}
void axesOff(MyCanvas* c) { c->axisShown = false; }
void lumenAxes(MyCanvas* c) {
    c->SetTheme(THM_LUMEN, true);
    axesOn(c);
}
void standardAgain(MyCanvas* c) {
    c->SetTheme(THM_STANDARD, true);
    axesOff(c);
}
// Thirteen zoom-ins: the circles are then far larger than the window.
void zoomedAxes(MyCanvas* c) {
    for (int i = 0; i < 13; i++) c->OnModeZoomIn(1.2);
    axesOn(c);
}
void unzoomed(MyCanvas* c) {
    c->scale = 0.01;
    c->snapRadius = 0.1;
    c->snapRadius2 = 0.01;
    c->ApplyClientSize(950, 600);
    axesOff(c);
}

// Goals: web-200 under 10 ms, web-500 under 25 ms, in either theme; zoomed
// in, no slower than at the start view.
const Scene kScenes[] = {
    {"web-200/axes", 200, axesOn, axesOff},
    {"web-500/axes", 500, axesOn, axesOff},
    {"web-200/axes/lumen", 200, lumenAxes, standardAgain},
    {"web-500/axes/lumen", 500, lumenAxes, standardAgain},
    {"web-500/axes/zoomed-13", 500, zoomedAxes, unzoomed},
};

void paintFrame(benchmark::State& state, const Scene& scene) {
    MyCanvas* canvas = BenchCanvas();
    canvas->ClearConst();
    Builder b(canvas);
    if (!buildWeb(b, scene.webSize) || b.count != scene.webSize) {
        state.SkipWithError("the construction could not be built");
        return;
    }
    canvas->ApplyClientSize(950, 600);
    scene.setUp(canvas);
    int points = 0;
    for (GPoint* p = canvas->ptHead; p; p = p->next) points++;
    state.counters["points"] = points;
    wxBitmap window(950, 600);
    {
        wxMemoryDC target(window);
        canvas->PaintFrame(target);  // the background is tiled once, before
        for (auto _ : state) canvas->PaintFrame(target);
    }
    scene.tearDown(canvas);
    canvas->ClearConst();
}

const bool registered = [] {
    for (const Scene& s : kScenes)
        benchmark::RegisterBenchmark((std::string("BM_PaintFrame/") + s.name).c_str(), [&s](benchmark::State& st) {
            paintFrame(st, s);
        })->Unit(benchmark::kMicrosecond);
    return true;
}();

double cpuSeconds() {
    rusage u{};
    getrusage(RUSAGE_SELF, &u);
    return u.ru_utime.tv_sec + u.ru_stime.tv_sec + (u.ru_utime.tv_usec + u.ru_stime.tv_usec) * 1e-6;
}

// Runs the toolkit's event loop for ms milliseconds.
void runEventLoop(int ms) {
    wxGUIEventLoop loop;
    wxEventLoopActivator active(&loop);
    wxTimer stop;
    stop.Bind(wxEVT_TIMER, [&loop](wxTimerEvent&) { loop.Exit(); });
    stop.StartOnce(ms);
    loop.Run();
}

void BM_IdleWindow(benchmark::State& state) {
    MyFrame* frame = CreateMainFrame();
    frame->Show(true);
    InitScreenBmp();
    runEventLoop(1000);  // shown, sized and painted once
    for (auto _ : state) {
        const double cpu0 = cpuSeconds();
        const auto wall0 = std::chrono::steady_clock::now();
        runEventLoop(10000);
        const double wall = std::chrono::duration<double>(std::chrono::steady_clock::now() - wall0).count();
        state.counters["cpu_percent"] = 100 * (cpuSeconds() - cpu0) / wall;
    }
    frame->Destroy();
    wxTheApp->ProcessIdle();
}

}  // namespace

BENCHMARK(BM_IdleWindow)->Iterations(1)->Unit(benchmark::kSecond)->UseRealTime();
