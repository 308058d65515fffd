// The developer's timing command: a thousand runs of each stage of a repaint
// of the current sheet. Each figure is the total in milliseconds, so it reads
// as the average of one run in microseconds.

#include <wx/dcclient.h>
#include <wx/stopwatch.h>

#include <cstdio>

#include "base/Prompt.h"
#include "model/MyCanvas.h"
#include "render/Pipeline.h"

namespace {

constexpr int kRuns = 1000;

template <class Stage>
long timeRuns(Stage stage) {
    wxStopWatch watch;
    for (int i = 0; i < kRuns; i++) stage();
    return watch.Time();
}

}  // namespace

void MyCanvas::OnBenchMark() {
    EnsureScreenBmp(clientW, clientH);
    const long t1 = timeRuns([this] { EvaluateConst(cnHead); });
    const long t2 = timeRuns([this] {
        backgroundDC.SelectObject(gs_bmpBackGround);
        DrawBackGround(backgroundDC);
    });
    const long t3 = timeRuns([this] {
        screenDC.SelectObject(gs_bmpScreen);
        OnDraw(screenDC);
    });
    // A paint DC outside a paint event is refused by the toolkit: the copy
    // goes through a client DC.
    const long t4 = timeRuns([this] {
        wxClientDC dc(this);
        PrepareDC(dc);
        if (clientW > 0 && clientH > 0) dc.Blit(0, 0, clientW, clientH, &screenDC, 0, 0);
    });
    char text[256];
    std::snprintf(text, sizeof text,
                  "evaluate const. = %ld(us)\ndraw background = %ld(us)\ndraw elements= %ld(us)\nblit all = %ld(us)\n",
                  t1, t2, t3, t4);
    Prompts().Message(text, "Benchmark Test");
}
