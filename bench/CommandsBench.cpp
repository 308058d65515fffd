// The graph command on a full sheet, and a switch of the interaction style
// with the toolbar laid out anew: each is one click of the child's.

#include <benchmark/benchmark.h>

#include <string>

#include <wx/app.h>
#include <wx/dialog.h>
#include <wx/textctrl.h>

#include "app/CommandIds.h"
#include "app/MyFrame.h"
#include "bench/BenchCanvas.h"
#include "bench/BenchPrompter.h"
#include "bench/ThousandSteps.h"
#include "commands/GraphDialog.h"
#include "commands/ToolCommands.h"
#include "model/MyCanvas.h"

namespace {

// Types the function into the graph dialog and presses OK.
class GraphAnswer : public BenchPrompter {
public:
    int RunModal(wxDialog& d) override {
        if (auto* e = dynamic_cast<wxTextCtrl*>(d.FindWindow(ID_GRAPH_EXPRESSION))) e->SetValue("x^2-3x+1");
        return wxID_OK;
    }
};

int countSteps(MyCanvas* c) {
    int n = 0;
    for (GConst* s = c->cnHead; s; s = s->next) n++;
    return n;
}

// Blocks of steps, 49 graphs and free points up to 999 steps: the next
// graph is the sheet's 1000th step and the pool's 50th curve.
bool fullSheet(MyCanvas* c) {
    c->scriptText = "//Sheet 0;\r\n" + StepBlocks(0, 95);
    if (c->const_src2cns(true, true) != 1) return false;
    for (int i = 0; i < MAX_CURVES - 1; i++)
        if (c->AddGraph("0.1x^2-" + std::to_string(i % 7) + "x+" + std::to_string(i % 5), -5, 5) != 0) return false;
    for (int n = countSteps(c); n < MAX_CONSTS - 1; n++) {
        GPoint* p = c->NewPoint(CComplex(n * 0.001, 0), CComplex(-3, 0));
        GConst* s = c->NewConst(CONST_FREE);
        if (!p || !s) return false;
        s->PInput1 = s->POutput = p;
        c->AssignPoint(p);
        c->SetPointName(p);
    }
    c->EvaluateConst(c->cnHead);
    return countSteps(c) == MAX_CONSTS - 1;
}

// Takes the last step and its curve back off the sheet.
void dropLastCurve(MyCanvas* c) {
    GConst** link = &c->cnHead;
    while (*link && (*link)->next) link = &(*link)->next;
    GParaCurve* k = (*link)->CurveOutput;
    c->UnlinkStep(link);
    c->DeleteCurve(k);
}

template <class Command>
void runGraph(benchmark::State& state, Command command) {
    MyCanvas* c = BenchCanvas();
    if (!fullSheet(c)) {
        state.SkipWithError("the sheet could not be built");
        return;
    }
    for (auto _ : state) {
        command(c);
        state.PauseTiming();
        if (countSteps(c) != MAX_CONSTS) {
            state.SkipWithError("no graph was made");
            break;
        }
        dropLastCurve(c);
        state.ResumeTiming();
    }
    c->ClearConst();
}

}  // namespace

// After OK: parsing, the step and one evaluation of the whole list.
static void BM_GraphAfterOkOnFullSheet(benchmark::State& state) {
    runGraph(state, [](MyCanvas* c) { c->AddGraph("x^2-3x+1", -5, 5); });
}
BENCHMARK(BM_GraphAfterOkOnFullSheet)->Unit(benchmark::kMillisecond);

// The whole command, the dialog made and answered at once.
static void BM_GraphCommandOnFullSheet(benchmark::State& state) {
    GraphAnswer answer;
    answer.quiet = true;
    ScopedPrompter scoped(answer);
    runGraph(state, [](MyCanvas*) {
        wxCommandEvent e(wxEVT_MENU, ToolkitId(CMD_GRAPH));
        BenchFrame()->OnModeGraph(e);
    });
}
BENCHMARK(BM_GraphCommandOnFullSheet)->Unit(benchmark::kMillisecond);

// The style, its flags and the toolbar's tools and rows; the toolkit paints
// the new toolbar afterwards, as after any change.
static void BM_StyleSwitch(benchmark::State& state) {
    MyFrame* frame = BenchFrame();
    const int styles[] = {GMODE_TARN, GMODE_PANEL, GMODE_LUMEN};
    int i = 0;
    for (auto _ : state) SwitchInteractionStyle(*frame->canvas, styles[i++ % 3]);
    SwitchInteractionStyle(*frame->canvas, GMODE_LUMEN);
}
BENCHMARK(BM_StyleSwitch)->Unit(benchmark::kMillisecond);

// The same on the shown window, with the toolbar and the canvas painted
// before the switch counts as done.
static void BM_StyleSwitchPainted(benchmark::State& state) {
    MyFrame* frame = BenchFrame();
    frame->Show();
    wxTheApp->Yield(true);
    const int styles[] = {GMODE_TARN, GMODE_PANEL, GMODE_LUMEN};
    int i = 0;
    for (auto _ : state) {
        SwitchInteractionStyle(*frame->canvas, styles[i++ % 3]);
        frame->Update();
    }
    SwitchInteractionStyle(*frame->canvas, GMODE_LUMEN);
    frame->Hide();
    wxTheApp->Yield(true);
}
BENCHMARK(BM_StyleSwitchPainted)->Unit(benchmark::kMillisecond);
