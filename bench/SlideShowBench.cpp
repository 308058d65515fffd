// The slide show and its effect dialog on a 500-object sheet with 100
// effects of every played kind: one tick (goal: under 20 us), one frame of a
// running show, tick and drawing at 950 x 600 (goal: under 3 ms), and the
// dialog filled with 300 rows and its OK rebuilding 300 effect steps, without
// the modal run (goal: under 100 ms).

#include <benchmark/benchmark.h>
#include <wx/dcmemory.h>

#include <cstdio>
#include <string>

#include "app/MyFrame.h"
#include "bench/BenchCanvas.h"
#include "commands/AnimationDialog.h"
#include "model/MyCanvas.h"

namespace {

std::string format(const char* pattern, int a, int b = 0, int c = 0) {
    char buf[160];
    std::snprintf(buf, sizeof buf, pattern, a, b, c);
    return buf;
}

// 200 points, 100 lines, 100 circles, 60 texts with a live value and 40
// angle marks, all within the view; then 100 effects cycling through the
// kinds, directions, entering and leaving, with and without emphasis.
std::string showSheet() {
    std::string s;
    for (int i = 0; i < 200; i++) {
        char buf[96];
        std::snprintf(buf, sizeof buf, "point P%d=Pt(%.3f,%.3f);", i, -4.0 + 0.4 * (i % 20), -2.5 + 0.5 * (i / 20));
        s += buf;
    }
    for (int i = 0; i < 100; i++) s += format("line L%d=Join(P%d,P%d);", i, 2 * i, 2 * i + 1);
    for (int i = 0; i < 100; i++) s += format("circle C%d=Circle(P%d,P%d);", i, i, i + 20);
    for (int i = 0; i < 60; i++) s += format("text T%d=Text(P%d is at {P%dx},", i, i, i) + format("%d.000,%d.000,14.000,0,0,0);", 20 + 12 * i, 30 + 8 * i);
    for (int i = 0; i < 40; i++) s += format("angle G%d=AngleBy3P(P%d,P%d,", i, 2 * i, 2 * i + 1) + format("P%d);", 2 * i + 21);
    static const char* const kinds[] = {"EffectPoint(P", "EffectLine(L", "EffectCircle(C", "EffectText(T", "EffectAngle(G"};
    static const char* const directions[] = {"fade", "right", "left", "top", "bottom"};
    for (int i = 0; i < 100; i++) {
        s += std::string("void ") + kinds[i % 5] + std::to_string(i / 5) + ",immediately," + directions[(i / 5) % 5] +
             (i % 2 ? ",out" : ",in") + (i % 3 ? ",noEffect);" : ",withEffect);");
    }
    return s;
}

bool readSheet(MyCanvas* c, const std::string& text) {
    c->scriptText = text;
    return c->const_src2cns(true, true) == 1;
}

// A show that has played its sheet starts again.
void keepPlaying(MyCanvas* c) {
    if (c->slideShowRunning && !c->waitingForClick) return;
    c->StopSlideShow();
    c->ToggleSlideShow();
    c->waitingForClick = false;
}

// The show sheet read, painted once (the background and the text fonts are
// made) and its show started; each run of step plays on, then it stops.
template <class Step>
void playShow(benchmark::State& state, Step step) {
    MyCanvas* c = BenchCanvas();
    if (!readSheet(c, showSheet())) state.SkipWithError("the sheet did not read");
    c->ApplyClientSize(950, 600);
    wxBitmap window(950, 600);
    wxMemoryDC target(window);
    c->PaintFrame(target);
    c->ToggleSlideShow();
    for (auto _ : state) {
        keepPlaying(c);
        step(c, target);
    }
    c->StopSlideShow();
    c->ClearConst();
}

}  // namespace

static void BM_SlideShowTick(benchmark::State& state) {
    playShow(state, [](MyCanvas* c, wxDC&) { c->Animnext(); });
}
BENCHMARK(BM_SlideShowTick)->Unit(benchmark::kMicrosecond);

static void BM_SlideShowFrame(benchmark::State& state) {
    playShow(state, [](MyCanvas* c, wxDC& target) { c->PaintFrame(target); });
}
BENCHMARK(BM_SlideShowFrame)->Unit(benchmark::kMillisecond);

static void BM_EffectDialogRows(benchmark::State& state) {
    MyCanvas* c = BenchCanvas();
    std::string text;
    for (int i = 0; i < 300; i++) text += format("point P%d=Pt(%d.000,0.000);", i, i % 7);
    for (int i = 0; i < 300; i++) text += format("void EffectPoint(P%d,withClick,left,out,withEffect);", i);
    if (!readSheet(c, text)) state.SkipWithError("the sheet did not read");
    int rows = 0;
    MyFrame* frame = BenchFrame();
    for (auto _ : state) {
        AnimationDialog dialog(frame);
        FillEffectRows(*c, dialog);
        rows = static_cast<int>(dialog.rows.size());
        ApplyEffectRows(*c, dialog);
    }
    state.counters["rows"] = rows;
    c->ClearConst();
}
BENCHMARK(BM_EffectDialogRows)->Unit(benchmark::kMillisecond);
