// What a selection click costs when it hits a line of web-900 on the start
// view (goal: under 1 ms): the walks over the points, marks, brackets and
// lines it takes to get there, and the selection of the line.

#include <benchmark/benchmark.h>

#include <cmath>

#include "bench/BenchCanvas.h"
#include "bench/Constructions.h"
#include "model/MyCanvas.h"
#include "model/ViewTransform.h"

namespace {

using namespace bench;

bool nearAnyPoint(MyCanvas* c, double x, double y) {
    for (GPoint* p = c->ptHead; p; p = p->next)
        if (std::hypot(px(p) - x, py(p) - y) < 0.3) return true;
    return false;
}

// A pixel on the last line, well inside the view and away from every point;
// false when there is none.
bool clickOnALine(MyCanvas* c, wxPoint* at) {
    GLine* l = c->lnHead;
    while (l && l->next) l = l->next;
    if (!l) return false;
    const double a = l->a.re, b = l->b.re, n = std::hypot(a, b);
    if (!(n > 0)) return false;
    // Along the line from the foot of the origin.
    const double ox = -a * l->c.re / (n * n), oy = -b * l->c.re / (n * n);
    const ViewWindow v = c->View();
    for (double t = -6; t <= 6; t += 0.05) {
        const double x = ox - b / n * t, y = oy + a / n * t;
        if (std::fabs(x) > 4 || std::fabs(y) > 2.5 || nearAnyPoint(c, x, y)) continue;
        *at = wxPoint(static_cast<int>(std::lround(ToPixelX(v, x))), static_cast<int>(std::lround(ToPixelY(v, y))));
        return true;
    }
    return false;
}

void BM_SelectClickOnALine(benchmark::State& state) {
    MyCanvas* c = BenchCanvas();
    c->ClearConst();
    PinStartView(c);
    Builder b(c);
    if (!buildWeb(b, 900)) {
        state.SkipWithError("the construction could not be built");
        return;
    }
    wxPoint at;
    if (!clickOnALine(c, &at)) {
        state.SkipWithError("no place on a line away from the points");
        return;
    }
    c->GMode = GMODE_LUMEN;
    c->additiveSelection = false;
    c->LUp_Select(at);
    if (c->selLines.count != 1 || c->selPoints.count != 0 || c->selCircles.count != 0) {
        state.SkipWithError("the click did not select one line alone");
        return;
    }
    for (auto _ : state) c->LUp_Select(at);
    c->ClearConst();
}

}  // namespace

BENCHMARK(BM_SelectClickOnALine)->Unit(benchmark::kMicrosecond);
