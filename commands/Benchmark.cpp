// The developer's timing command: a thousand runs of each stage of a repaint
// of the current sheet. Each figure is the total in milliseconds, so it reads
// as the average of one run in microseconds. It takes seconds, as long work
// the child sees busy and may stop; the showing is kept out of the figures.

#include <wx/dcclient.h>
#include <wx/stopwatch.h>

#include <cstdio>
#include <optional>

#include "base/Prompt.h"
#include "model/Messages.h"
#include "model/MyCanvas.h"
#include "render/Pipeline.h"

namespace {

constexpr int kRuns = 1000;
constexpr int kStages = 4;
// A look at the windows between every run would weigh on a stage of a
// microsecond; ten of the slowest runs still come within a tenth of a second.
constexpr int kRunsBetweenLooks = 10;

// The total of the runs of the stage numbered stage, with the work shown
// between them; nothing once the work was stopped.
template <class Stage>
std::optional<long> timeRuns(BusyWork& work, int stage, Stage run) {
    wxStopWatch watch;
    for (int i = 1; i <= kRuns; i++) {
        run();
        if (i % kRunsBetweenLooks != 0) continue;
        watch.Pause();
        work.Show(stage * kRuns + i, MenuBenchMark);
        if (BusyWorkCancelled()) return std::nullopt;
        watch.Resume();
    }
    return watch.Time();
}

}  // namespace

void MyCanvas::OnBenchMark() {
    EnsureScreenBmp(clientW, clientH);
    std::optional<long> t1, t2, t3, t4;
    {
        BusyWork work(kStages * kRuns);
        work.Show(0, MenuBenchMark);
        t1 = timeRuns(work, 0, [this] { EvaluateConst(cnHead); });
        if (t1)
            t2 = timeRuns(work, 1, [this] {
                backgroundDC.SelectObject(gs_bmpBackGround);
                DrawBackGround(backgroundDC);
            });
        if (t2)
            t3 = timeRuns(work, 2, [this] {
                screenDC.SelectObject(gs_bmpScreen);
                OnDraw(screenDC);
            });
        // A paint DC outside a paint event is refused by the toolkit: the
        // copy goes through a client DC.
        if (t3)
            t4 = timeRuns(work, 3, [this] {
                wxClientDC dc(this);
                PrepareDC(dc);
                if (clientW > 0 && clientH > 0) dc.Blit(0, 0, clientW, clientH, &screenDC, 0, 0);
            });
    }
    // Stopped, the figures are not all there: none is shown.
    if (!t4) return;
    char text[256];
    std::snprintf(text, sizeof text,
                  "evaluate const. = %ld(us)\ndraw background = %ld(us)\ndraw elements= %ld(us)\nblit all = %ld(us)\n",
                  *t1, *t2, *t3, *t4);
    Prompts().Message(text, "Benchmark Test");
}
