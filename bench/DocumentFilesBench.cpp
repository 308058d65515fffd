// Opening and saving a large document the way the File menu does: the
// chooser and the question answered at once, the file read whole, and the
// save written beside the target and renamed over it.

#include <benchmark/benchmark.h>

#include <filesystem>
#include <string>

#include "app/CommandIds.h"
#include "app/FileTelling.h"
#include "app/MyFrame.h"
#include "bench/BenchCanvas.h"
#include "bench/BenchPrompter.h"
#include "bench/ThousandSteps.h"
#include "model/MyCanvas.h"

namespace {

// 1000 steps over three sheets.
std::string threeSheets() {
    return "//Sheet 0;\r\n" + StepBlocks(0, 34) + "//Sheet 1;\r\n" + StepBlocks(34, 33) + "//Sheet 2;\r\n" +
           StepBlocks(67, 33);
}

// Chooses three.qvf in the working directory and says Yes to everything.
struct Answers : BenchPrompter {
    Answers() {
        file = (std::filesystem::current_path() / "three.qvf").string();
        answer = wxYES;
        quiet = true;
    }
};

}  // namespace

static void BM_OpenThreeSheetDocument(benchmark::State& state) {
    MyCanvas* c = BenchCanvas();
    Answers prompts;
    ScopedPrompter answering(prompts);
    std::string reason;
    if (!ReplaceFileBytes(prompts.file, threeSheets(), reason)) state.SkipWithError(reason.c_str());
    wxCommandEvent open(wxEVT_MENU, ToolkitId(CMD_OPEN));
    MyFrame* frame = BenchFrame();
    for (auto _ : state) frame->ProcessWindowEvent(open);
    if (c->sheetCount != 3 || prompts.messages) state.SkipWithError("the document did not read");
    c->SyncSheet();
    int steps = 0;
    for (int i = 0; i < c->sheetCount; i++)
        for (GConst* s = c->sheets[i].cnHead; s; s = s->next) steps++;
    state.counters["steps"] = steps;
    c->ClearConst();
}
BENCHMARK(BM_OpenThreeSheetDocument)->Unit(benchmark::kMillisecond);

static void BM_SaveThreeSheetDocument(benchmark::State& state) {
    MyCanvas* c = BenchCanvas();
    Answers prompts;
    ScopedPrompter answering(prompts);
    c->scriptText = threeSheets();
    if (c->const_src2cns(true, true) != 1) state.SkipWithError("the document did not read");
    for (auto _ : state)
        if (!c->OnSave()) state.SkipWithError("the document was not written");
    state.counters["bytes"] = static_cast<double>(std::filesystem::file_size(prompts.file));
    c->ClearConst();
}
BENCHMARK(BM_SaveThreeSheetDocument)->Unit(benchmark::kMillisecond);
