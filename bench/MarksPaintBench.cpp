// What the text, angle-mark, bracket and picture layers cost. The sheet: a
// 1000-step list whose last steps are 40 named points, 30 angle marks (every
// design), 20 brackets (5 captioned with their length), 30 texts holding two
// live values each and 3 pictures of 200 x 150. Goals: the four layers under
// 10 ms a frame, also while the values change every frame (/moving); the
// placeholder evaluation of the 30 texts under 1 ms.

#include <benchmark/benchmark.h>
#include <wx/dcmemory.h>

#include <cstdio>
#include <string>

#include "bench/BenchCanvas.h"
#include "bench/Constructions.h"
#include "model/MyCanvas.h"

namespace {

using namespace bench;

constexpr int kPoints = 40, kAngles = 30, kBrackets = 20, kCaptioned = 5, kTexts = 30, kPictures = 3;
constexpr int kSteps = 1000;

void append(std::string& s, const char* format, int a, int b = 0, int c = 0, int d = 0) {
    char buf[160];
    std::snprintf(buf, sizeof buf, format, a, b, c, d);
    s += buf;
}

int countSteps(MyCanvas* c) {
    int n = 0;
    for (GConst* s = c->cnHead; s; s = s->next) n++;
    return n;
}

// The sheet above on the shared canvas; false when it could not be made.
bool buildMarksSheet(MyCanvas* c) {
    c->ClearConst();
    Builder b(c);
    if (!buildChain(b, kSteps - kPoints - kAngles - kBrackets - kTexts - kPictures)) return false;
    std::string s;
    for (int k = 0; k < kPoints; k++) {
        char buf[64];
        std::snprintf(buf, sizeof buf, "point P%d=Pt(%.3f,%.3f);", k, -4.2 + (k % 8) * 1.1, -2.6 + (k / 8) * 1.2);
        s += buf;
    }
    for (int k = 0; k < kAngles; k++) append(s, "angle ag%d=AngleBy3P(P%d,P%d,P%d,design:%d,size:30);", k, k + 1, k, k + 8);
    for (int k = 0; k < kBrackets; k++) {
        append(s, "bracket br%d=Bracket(P%d,P%d,0.3,0,0,255,", k, k + 8, k + 9);
        if (k < kCaptioned)
            append(s, "caption:{br%d_});", k);
        else
            append(s, "design:%d);", k % 5);
    }
    for (int k = 0; k < kTexts; k++) {
        append(s, "text T%d=Text(P%d=({P%dx}\\,{P%dy}),", k, k, k, k);
        append(s, "%d,%d,14,0,0,0);", 20 + 310 * (k % 3), 10 + 18 * (k / 3));
    }
    c->scriptText = s;
    if (c->const_src2cns(false, true) != 1) return false;
    wxImage picture(200, 150);
    picture.SetRGB(wxRect(0, 0, 200, 150), 40, 160, 90);
    for (int k = 0; k < kPictures; k++) {
        GConst* step = nullptr;
        if (!c->PlaceImage("p.png", picture, 100 + 260 * k, 380, 200, 150, &step)) return false;
    }
    c->ApplyClientSize(950, 600);
    return countSteps(c) == kSteps;
}

void BM_PaintMarks(benchmark::State& state) {
    MyCanvas* c = BenchCanvas();
    if (!buildMarksSheet(c)) {
        state.SkipWithError("the sheet could not be built");
        return;
    }
    const bool moving = state.range(0) != 0;
    GConst* named = nullptr;
    FindNameFromCns(c->cnHead, "P0", &named);
    wxBitmap bmp(950, 600);
    wxMemoryDC dc(bmp);
    dc.SetBackground(*wxWHITE_BRUSH);
    dc.Clear();
    int frame = 0;
    for (auto _ : state) {
        // New values every frame: every text shows lines not measured before.
        if (moving)
            for (GConst* s = named; s; s = s->next)
                if (s->POutput) s->POutput->x = s->POutput->x + CComplex(1e-4, 0);
        c->DrawAngles(c->agHead, dc);
        c->DrawBrackets(c->brHead, dc);
        c->DrawTexts(c->txHead, dc);
        c->DrawImages(c->imHead, dc);
        frame++;
    }
    state.counters["frames"] = frame;
    c->ClearConst();
}
BENCHMARK(BM_PaintMarks)->Arg(0)->Arg(1)->ArgName("moving")->Unit(benchmark::kMillisecond);

void BM_TextPlaceholders(benchmark::State& state) {
    MyCanvas* c = BenchCanvas();
    if (!buildMarksSheet(c)) {
        state.SkipWithError("the sheet could not be built");
        return;
    }
    for (auto _ : state)
        for (GText* t = c->txHead; t; t = t->next) benchmark::DoNotOptimize(c->ShownText(t->text));
    c->ClearConst();
}
BENCHMARK(BM_TextPlaceholders)->Unit(benchmark::kMicrosecond);

// What the hit test of texts pays per mouse move: the 30 boxes as drawn.
void BM_MeasureTexts(benchmark::State& state) {
    MyCanvas* c = BenchCanvas();
    if (!buildMarksSheet(c)) {
        state.SkipWithError("the sheet could not be built");
        return;
    }
    wxBitmap bmp(950, 600);
    wxMemoryDC dc(bmp);
    int w = 0, h = 0;
    for (auto _ : state)
        for (GText* t = c->txHead; t; t = t->next) c->GetMultiTextSize(t, dc, w, h);
    c->ClearConst();
}
BENCHMARK(BM_MeasureTexts)->Unit(benchmark::kMicrosecond);

}  // namespace
