// Memory after switches of theme: web-500 painted in all seven themes and
// back to the first, ten times over. The heap in use (and the painters'
// scratch memory) after the tenth round should be no more than after the
// first: what one look keeps is given back when the next comes.

#include <benchmark/benchmark.h>
#include <malloc.h>
#include <wx/dcmemory.h>

#include "app/CommandIds.h"
#include "bench/BenchCanvas.h"
#include "bench/Constructions.h"
#include "model/MyCanvas.h"
#include "render/PaintCaches.h"

namespace {

using namespace bench;

const int kThemes[] = {CMD_THEME_STANDARD, CMD_THEME_CAT,    CMD_THEME_STAR,    CMD_THEME_TARN,
                       CMD_THEME_LUMEN,    CMD_THEME_PASTEL, CMD_THEME_SKELETON};

double heapMegabytes() { return double(mallinfo2().uordblks) / (1 << 20); }

void BM_ThemeSwitchMemory(benchmark::State& state) {
    MyCanvas* canvas = BenchCanvas();
    canvas->ClearConst();
    PinStartView(canvas);
    Builder b(canvas);
    if (!buildWeb(b, 500) || b.count != 500) {
        state.SkipWithError("the construction could not be built");
        return;
    }
    wxBitmap window(950, 600);
    for (auto _ : state) {
        wxMemoryDC target(window);
        auto round = [&] {
            for (int theme : kThemes) {
                canvas->SetTheme(theme, true);
                canvas->FigureChanged();
                canvas->PaintFrame(target);
            }
            canvas->SetTheme(kThemes[0], true);
            canvas->FigureChanged();
            canvas->PaintFrame(target);
            malloc_trim(0);
        };
        round();
        state.counters["heap_first_MB"] = heapMegabytes();
        state.counters["scratch_first_MB"] = double(canvas->Caches().scratch.Bytes()) / (1 << 20);
        for (int i = 1; i < 10; i++) round();
        state.counters["heap_tenth_MB"] = heapMegabytes();
        state.counters["scratch_tenth_MB"] = double(canvas->Caches().scratch.Bytes()) / (1 << 20);
    }
    canvas->SetTheme(CMD_THEME_STANDARD, true);
    PinStartView(canvas);
    canvas->ClearConst();
}
BENCHMARK(BM_ThemeSwitchMemory)->Iterations(1)->Unit(benchmark::kMillisecond);

}  // namespace
