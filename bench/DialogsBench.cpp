// The script and appearance dialogs' work without their modal runs: applying
// an edited 1000-step sheet (read through, or failing at its last statement
// and put back), filling the editor, and the appearance dialog's Ok.

#include <benchmark/benchmark.h>

#include <string>

#include "bench/BenchCanvas.h"
#include "bench/BenchPrompter.h"
#include "bench/ThousandSteps.h"
#include "commands/AppearanceDialog.h"
#include "commands/ScriptDialog.h"
#include "model/MyCanvas.h"

namespace {

// The first sheet of the 1000-step document, as the script dialog shows it.
// Applied once first: the document puts some intersections onto existing
// points, which the first reading keeps and a second one drops, so only the
// second text reads back to itself.
std::string thousandStepSheet(MyCanvas* c) {
    c->scriptText = ThousandStepDocument();
    if (c->const_src2cns(true, true) != 1) return std::string();
    ApplySheetScript(*c, SheetScript(*c));
    return SheetScript(*c);
}

int steps(MyCanvas* c) {
    int n = 0;
    for (GConst* s = c->cnHead; s; s = s->next) n++;
    return n;
}

}  // namespace

static void BM_ApplyThousandStepSheet(benchmark::State& state) {
    MyCanvas* c = BenchCanvas();
    const std::string text = thousandStepSheet(c);
    for (auto _ : state)
        if (!ApplySheetScript(*c, text)) state.SkipWithError("the sheet did not apply");
    state.counters["steps"] = steps(c);
    c->ClearConst();
}
BENCHMARK(BM_ApplyThousandStepSheet)->Unit(benchmark::kMillisecond);

static void BM_ApplyThousandStepSheetFailingAtItsEnd(benchmark::State& state) {
    MyCanvas* c = BenchCanvas();
    const std::string good = thousandStepSheet(c);
    const std::string bad = good + "point Z=Pt(1);\r\n";
    const int before = steps(c);
    // The error boxes of the failing apply are counted, not printed.
    BenchPrompter quiet;
    quiet.quiet = true;
    {
        ScopedPrompter answering(quiet);
        for (auto _ : state)
            if (ApplySheetScript(*c, bad) || steps(c) != before) state.SkipWithError("the sheet was not put back");
    }
    state.counters["steps"] = steps(c);
    c->ClearConst();
}
BENCHMARK(BM_ApplyThousandStepSheetFailingAtItsEnd)->Unit(benchmark::kMillisecond);

static void BM_FillScriptEditorWithThousandSteps(benchmark::State& state) {
    MyCanvas* c = BenchCanvas();
    thousandStepSheet(c);
    {
        ScriptDialog dialog(c, c);
        for (auto _ : state) dialog.ShowSheet();
    }
    c->ClearConst();
}
BENCHMARK(BM_FillScriptEditorWithThousandSteps)->Unit(benchmark::kMillisecond);

static void BM_AppearanceOk(benchmark::State& state) {
    MyCanvas* c = BenchCanvas();
    // Every slot and the background named: all of them reloaded.
    AppearanceChoice choice;
    for (int s = 0; s < 5; s++) {
        choice.point[s] = StyleNames[5 + s];
        choice.line[s] = StyleNames[26 + s];
    }
    choice.background = BackgroundNames[3];
    for (auto _ : state) ApplyAppearance(*c, choice);
}
BENCHMARK(BM_AppearanceOk)->Unit(benchmark::kMicrosecond);
