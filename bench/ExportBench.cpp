// Export and printing measured the way the File menu reaches them: the CSV of
// 500 selected points and 50 curves of 499 samples (goal: under 20 ms), a
// 950 x 600 BMP of web-200 drawn and saved (goal: under 100 ms), and that
// figure drawn on an A4 page at 300 dpi, 2480 x 3508, in the standard theme,
// so the Lumen look is put on and taken off again (goal: under 300 ms).

#include <benchmark/benchmark.h>

#include <filesystem>
#include <string>

#include <wx/dcmemory.h>

#include "app/CsvExport.h"
#include "app/Printout.h"
#include "bench/BenchCanvas.h"
#include "bench/BenchPrompter.h"
#include "bench/Constructions.h"
#include "model/MyCanvas.h"

namespace {

using namespace bench;

// Chooses name in the working directory and says Yes to everything.
struct Answers : BenchPrompter {
    explicit Answers(const char* name) {
        file = (std::filesystem::current_path() / name).string();
        answer = wxYES;
        quiet = true;
    }
};

// 500 selected points, then 50 selected graphs of 499 samples.
bool buildCsvSheet(MyCanvas* c) {
    Builder b(c);
    for (int i = 0; i < 500; i++) {
        GPoint* p = b.freePoint(i * 0.01, -i * 0.02);
        if (!p) return false;
        p->selected = true;
    }
    for (int k = 0; k < 50; k++) {
        GParaCurve* curve = c->NewCurve();
        GConst* s = c->NewConst(CONST_GRAPH);
        if (!curve || !s) return false;
        c->AssignCurve(curve);
        s->CurveOutput = curve;
        curve->count = 499;
        for (int i = 0; i < curve->count; i++) {
            curve->xs[i] = i * 0.02 - 5;
            curve->ys[i] = (i % 37) * 0.1 * k;
        }
        curve->selected = true;
    }
    return b.ok;
}

bool buildWeb200(MyCanvas* c) {
    c->ClearConst();
    Builder b(c);
    return buildWeb(b, 200) && b.count == 200;
}

}  // namespace

static void BM_SheetCsv(benchmark::State& state) {
    MyCanvas* c = BenchCanvas();
    c->ClearConst();
    if (!buildCsvSheet(c)) state.SkipWithError("the sheet could not be built");
    size_t bytes = 0;
    for (auto _ : state) bytes = SheetCsv(c->cnHead).size();
    state.counters["bytes"] = static_cast<double>(bytes);
    c->ClearConst();
}
BENCHMARK(BM_SheetCsv)->Unit(benchmark::kMillisecond);

// The same through the command: notice, chooser, the question about the
// file of the previous round, and the file written whole.
static void BM_SaveCsv(benchmark::State& state) {
    MyCanvas* c = BenchCanvas();
    Answers prompts("sheet.csv");
    ScopedPrompter answering(prompts);
    c->ClearConst();
    if (!buildCsvSheet(c)) state.SkipWithError("the sheet could not be built");
    for (auto _ : state) c->OnSaveCsv();
    if (prompts.messages) state.SkipWithError("the file was not written");
    state.counters["bytes"] = static_cast<double>(std::filesystem::file_size(prompts.file));
    c->ClearConst();
}
BENCHMARK(BM_SaveCsv)->Unit(benchmark::kMillisecond);

static void BM_SaveBmp(benchmark::State& state) {
    MyCanvas* c = BenchCanvas();
    Answers prompts("web.bmp");
    ScopedPrompter answering(prompts);
    if (!buildWeb200(c)) state.SkipWithError("the construction could not be built");
    c->ApplyClientSize(950, 600);
    c->axisShown = true;
    for (auto _ : state) c->OnSaveBmp();
    if (prompts.messages) state.SkipWithError("the picture was not written");
    state.counters["bytes"] = static_cast<double>(std::filesystem::file_size(prompts.file));
    c->axisShown = false;
    c->ClearConst();
}
BENCHMARK(BM_SaveBmp)->Unit(benchmark::kMillisecond);

static void BM_DrawPageA4(benchmark::State& state) {
    MyCanvas* c = BenchCanvas();
    if (!buildWeb200(c)) state.SkipWithError("the construction could not be built");
    c->ApplyClientSize(950, 600);
    c->axisShown = true;
    c->SetTheme(THM_STANDARD, true);
    wxBitmap page(2480, 3508);
    {
        wxMemoryDC dc(page);
        MyPrintout printout("My printout", c);
        for (auto _ : state) {
            dc.SetDeviceOrigin(0, 0);
            dc.SetUserScale(1, 1);
            printout.DrawPage(&dc);
        }
    }
    if (c->theme != THM_STANDARD) state.SkipWithError("the theme was not put back");
    c->axisShown = false;
    c->ClearConst();
}
BENCHMARK(BM_DrawPageA4)->Unit(benchmark::kMillisecond);
