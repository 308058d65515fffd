// What painting costs. One frame: the background copy, OnDraw and the copy to
// a window-sized bitmap, on a 950 x 600 canvas with the axes on, drawn from
// scratch, web-500 in each of the seven themes (goal: under 4 ms in every
// one), web-200 in two and web-500 zoomed in (no slower than at the start
// view). Idle: the shown window left alone, repainted by its timer, as a
// share of one core: empty, with web-500, with web-500 and three selected
// picture points animating, and with web-500 and the Line tool's press held
// still (goals: under 1 %, 1 %, 2 % and 2 %).

#include <benchmark/benchmark.h>
#include <time.h>
#include <wx/app.h>
#include <wx/dcmemory.h>
#include <wx/evtloop.h>
#include <wx/timer.h>
#include <wx/uiaction.h>
#include <wx/utils.h>

#include <chrono>
#include <string>

#include "app/CommandIds.h"
#include "app/MyApp.h"
#include "app/MyFrame.h"
#include "bench/BenchCanvas.h"
#include "bench/Constructions.h"
#include "model/MyCanvas.h"
#include "render/PaintCaches.h"
#include "render/Pipeline.h"
#include "render/PtBmp.h"

namespace {

using namespace bench;

// Points carry names, as the tools give them: a label is a large part of a
// point's cost.
void axesOn(MyCanvas* c) {
    c->axisShown = true;
    for (GPoint* p = c->ptHead; p; p = p->next) c->SetPointName(p);
}

struct Scene {
    const char* name;
    int webSize;  // the web-N construction drawn
    int theme;
    int zoomIns;  // by 1.2 each; thirteen make the circles far larger than the window
};

const Scene kScenes[] = {
    {"web-500/standard", 500, CMD_THEME_STANDARD, 0},
    {"web-500/cat", 500, CMD_THEME_CAT, 0},
    {"web-500/star", 500, CMD_THEME_STAR, 0},
    {"web-500/tarn", 500, CMD_THEME_TARN, 0},
    {"web-500/lumen", 500, CMD_THEME_LUMEN, 0},
    {"web-500/pastel", 500, CMD_THEME_PASTEL, 0},
    {"web-500/skeleton", 500, CMD_THEME_SKELETON, 0},
    {"web-200/standard", 200, CMD_THEME_STANDARD, 0},
    {"web-200/lumen", 200, CMD_THEME_LUMEN, 0},
    {"web-500/axes/zoomed-13", 500, CMD_THEME_STANDARD, 13},
};

// Each frame is measured drawn from scratch, as after a change of the
// figure: every object drawn again. Pictures that do not depend on where the
// objects are (fonts, name stamps, point pictures) may be kept; a kept frame
// or layer may not stand in: the benchmark says the figure changed.
void figureChanged(MyCanvas* c) { c->FigureChanged(); }

// One measured frame, kept out of line so that a profiler can collect the
// measured frames alone (valgrind --tool=callgrind
// --toggle-collect='*paintFromScratch*').
[[gnu::noinline]] void paintFromScratch(MyCanvas* c, wxDC& target) {
    figureChanged(c);
    c->PaintFrame(target);
    benchmark::ClobberMemory();  // no tail call: a profiler counts the frames
}

void paintFrame(benchmark::State& state, const Scene& scene) {
    MyCanvas* canvas = BenchCanvas();
    canvas->ClearConst();
    PinStartView(canvas);
    Builder b(canvas);
    if (!buildWeb(b, scene.webSize) || b.count != scene.webSize) {
        state.SkipWithError("the construction could not be built");
        return;
    }
    canvas->SetTheme(scene.theme, true);
    for (int i = 0; i < scene.zoomIns; i++) canvas->OnModeZoomIn(1.2);
    axesOn(canvas);
    int points = 0;
    for (GPoint* p = canvas->ptHead; p; p = p->next) points++;
    state.counters["points"] = points;
    wxBitmap window(950, 600);
    {
        wxMemoryDC target(window);
        canvas->PaintFrame(target);  // the background is tiled once, before
        for (auto _ : state) paintFromScratch(canvas, target);
    }
    canvas->SetTheme(CMD_THEME_STANDARD, true);
    canvas->axisShown = false;
    PinStartView(canvas);
    canvas->ClearConst();
}

const bool registered = [] {
    for (const Scene& s : kScenes)
        benchmark::RegisterBenchmark((std::string("BM_PaintFrame/") + s.name).c_str(), [&s](benchmark::State& st) {
            paintFrame(st, s);
        })->Unit(benchmark::kMicrosecond);
    return true;
}();

// The scheduler's own count: the usage counters are sampled at the kernel's
// tick, too coarse for a few milliseconds a second.
double cpuSeconds() {
    timespec t{};
    clock_gettime(CLOCK_PROCESS_CPUTIME_ID, &t);
    return t.tv_sec + t.tv_nsec * 1e-9;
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

// Runs the toolkit's event loop until done() holds, for 5 s at most;
// whether it held.
template <class Done>
bool runUntil(Done done) {
    wxGUIEventLoop loop;
    wxEventLoopActivator active(&loop);
    const auto end = std::chrono::steady_clock::now() + std::chrono::seconds(5);
    wxTimer poll;
    poll.Bind(wxEVT_TIMER, [&](wxTimerEvent&) {
        if (done() || std::chrono::steady_clock::now() > end) loop.Exit();
    });
    poll.Start(10);
    loop.Run();
    return done();
}

// The real left button held down with the Line tool at the middle of the
// canvas, the pointer resting there; whether the press began.
bool holdLinePress(MyCanvas* c) {
    c->toolMode = CMD_LINE;
    const wxPoint screen = c->ClientToScreen(wxPoint(c->clientW / 2, c->clientH / 2));
    wxUIActionSimulator sim;
    sim.MouseMove(screen);
    if (!runUntil([&] { return wxGetMousePosition() == screen; })) return false;
    sim.MouseDown();
    return runUntil([c] { return c->creation.active; });
}

// The measured stretch, out of line for a profiler as paintFromScratch is.
[[gnu::noinline]] void leaveAlone(int ms) { runEventLoop(ms); }

// A main window of its own, shown and left alone for three seconds after its
// figure is built and painted: the CPU share of the whole process, how many
// paints a second its repaint timer asked for, and the CPU time per paint. The figure: web-N with
// names and axes in the standard theme (picture points), the first
// `animating` points selected, or the Line tool's press held still.
void idleWindow(benchmark::State& state, int webSize, int animating, bool pressed) {
    MyFrame* frame = CreateMainFrame();
    frame->Show(true);
    InitScreenBmp();
    MyCanvas* c = frame->canvas;
    c->logSwitch = false;
    long paints = 0;
    long exitAt = -1;  // the paint after which the loop running ends
    c->Bind(wxEVT_PAINT, [&paints, &exitAt](wxPaintEvent& e) {
        paints++;
        e.Skip();
        if (paints == exitAt) wxEventLoopBase::GetActive()->Exit();
    });
    // The timer that ends a loop is an event like a click, after which the
    // frame is drawn anew: the measured stretch starts after that paint.
    auto settle = [&paints, &exitAt] {
        exitAt = paints + 2;
        wxGUIEventLoop loop;
        wxEventLoopActivator active(&loop);
        loop.Run();
        exitAt = -1;
    };
    runEventLoop(1000);  // shown, sized and painted once
    if (webSize > 0) {
        Builder b(c);
        if (!buildWeb(b, webSize) || b.count != webSize) state.SkipWithError("the construction could not be built");
        axesOn(c);
        int selected = 0;
        for (GPoint* p = c->ptHead; p && selected < animating; p = p->next)
            if (c->PointStyleOf(p->style).hasPicture) {
                c->Sethilighted(p);
                selected++;
            }
        if (selected < animating) state.SkipWithError("too few points have pictures to animate");
        c->Refresh(false);
        runEventLoop(500);  // painted with the figure: its fonts and stamps made
    }
    if (pressed && !holdLinePress(c)) state.SkipWithError("the press did not begin");
    settle();
    for (auto _ : state) {
        const long paints0 = paints;
        const long draws0 = c->Caches().keptFrame.Draws();
        const double cpu0 = cpuSeconds();
        const auto wall0 = std::chrono::steady_clock::now();
        leaveAlone(3000);
        const double wall = std::chrono::duration<double>(std::chrono::steady_clock::now() - wall0).count();
        const double cpu = cpuSeconds() - cpu0;
        const long painted = paints - paints0;
        state.counters["cpu_percent"] = 100 * cpu / wall;
        state.counters["paints_per_s"] = painted / wall;
        // Frames drawn anew instead of copied: none while nothing happens.
        state.counters["frames_drawn"] = c->Caches().keptFrame.Draws() - draws0;
        // On a loaded machine the timer falls behind: the cost of one paint
        // says more than the share.
        if (painted > 0) state.counters["cpu_ms_per_paint"] = 1000 * cpu / painted;
    }
    if (pressed) {
        wxUIActionSimulator().MouseUp();
        runUntil([c] { return !c->creation.active; });
    }
    frame->Destroy();
    wxTheApp->ProcessIdle();
}

struct Idle {
    const char* name;
    int webSize;
    int animating;
    bool pressed;
};

const Idle kIdles[] = {
    {"BM_IdleWindow", 0, 0, false},
    {"BM_IdleWindow/web-500", 500, 0, false},
    {"BM_IdleWindow/web-500/three-animating", 500, 3, false},
    {"BM_IdleWindow/web-500/line-pressed-still", 500, 0, true},
};

const bool idleRegistered = [] {
    for (const Idle& i : kIdles)
        benchmark::RegisterBenchmark(i.name, [&i](benchmark::State& st) { idleWindow(st, i.webSize, i.animating, i.pressed); })
            ->Iterations(1)
            ->Unit(benchmark::kSecond)
            ->UseRealTime();
    return true;
}();

}  // namespace
