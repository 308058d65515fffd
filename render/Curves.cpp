// Sampled curves: graphs, parametric curves and loci. One tile of the style
// is stretched over each joined gap between neighbouring samples; while the
// left button is held, a small square marks each sample instead, which is
// cheaper to draw during a drag.

#include <wx/dc.h>

#include <algorithm>
#include <cmath>

#include "model/MyCanvas.h"
#include "render/BGBmp.h"
#include "render/CurveGeometry.h"
#include "render/GLnRgn.h"
#include "render/LineGeometry.h"
#include "render/PaintCaches.h"
#include "render/StrokePaint.h"

namespace {

// A curve's samples on the screen.
struct ScreenCurve {
    double sx[GParaCurve::MaxSamples];
    double sy[GParaCurve::MaxSamples];
    bool inside[GParaCurve::MaxSamples];
    CurveSamples samples;
};

void placeSamples(const MyCanvas& canvas, const GParaCurve* k, ScreenCurve& out) {
    const ViewWindow v = canvas.View();
    const int n = std::clamp(k->count, 0, int(GParaCurve::MaxSamples));
    for (int i = 0; i < n; i++) {
        const double x = k->xs[i], y = k->ys[i];
        out.sx[i] = ToPixelX(v, x);
        out.sy[i] = ToPixelY(v, y);
        out.inside[i] = canvas.xmin < x && x < canvas.xmax && canvas.ybottom < y && y < canvas.ytop;
    }
    out.samples = CurveSamples{out.sx, out.sy, out.inside, k->runStart, n};
}

}  // namespace

int MyCanvas::DrawCurves(GParaCurve* head, wxDC& dc) {
    if (!head) return 1;
    for (GParaCurve* k = head; k; k = k->next) DrawOneCurve(k, dc);
    return 0;
}

bool MyCanvas::IsGraph(GParaCurve* k) {
    GConst* step = nullptr;
    return FindCurveFromCn(cnHead, k, &step) && step->Type == CONST_GRAPH;
}

bool MyCanvas::IsCurveClosed(GParaCurve* k) {
    if (!k) return false;
    ScreenCurve screen;
    placeSamples(*this, k, screen);
    return CurveClosed(screen.samples, IsGraph(k));
}

int MyCanvas::DrawOneCurve(GParaCurve* k, wxDC& dc) {
    if (!k || k->invisible || k->count <= 0) return 0;
    ScreenCurve screen;
    placeSamples(*this, k, screen);
    const CurveSamples& c = screen.samples;
    if (leftHeld) {
        // Drawn with whatever pen and brush the painters before left selected.
        for (int i : CurveMarks(c)) dc.DrawRectangle(ScreenInt(c.sx[i]) - 2, ScreenInt(c.sy[i]) - 2, 5, 5);
        return 0;
    }
    if (k->fade >= kFadeHidden) return 0;
    const GLnRgn& style = LineStyleOf(k->style);
    const double p = style.Period();
    const std::vector<CurveJoin> joins = CurveJoins(c, CurveClosed(c, IsGraph(k)), p);
    StrokeLayer out(dc, Caches().scratch, BackgroundLook().fade, k->fade, k->emphScale);
    for (int layerIndex = style.FirstLayer(k->selected); layerIndex < style.layerCount; layerIndex++) {
        const GRgn& layer = style.layers[layerIndex];
        const int n = std::min<int>(layer.count, GRgn::kMaxVertices);
        out.Begin(layer);
        wxPoint pts[GRgn::kMaxVertices];
        for (const CurveJoin& j : joins) {
            const double x0 = c.sx[j.prev], y0 = c.sy[j.prev];
            if (layer.IsPlainLine()) {
                out.Chord(wxPoint(ScreenInt(x0), ScreenInt(y0)), wxPoint(ScreenInt(c.sx[j.cur]), ScreenInt(c.sy[j.cur])));
                continue;
            }
            // The tile stretched or squeezed to fill the gap exactly; the
            // pattern keeps its width.
            const double theta = std::atan2(c.sy[j.cur] - y0, c.sx[j.cur] - x0);
            const double stretch = std::hypot(c.sx[j.cur] - x0, c.sy[j.cur] - y0) / p;
            const double cs = std::cos(theta), sn = std::sin(theta);
            for (int v = 0; v < n; v++) {
                const double vx = layer.vertices[v].x * stretch, vy = layer.vertices[v].y;
                pts[v] = wxPoint(ScreenInt(x0 + vx * cs - vy * sn), ScreenInt(y0 + vx * sn + vy * cs));
            }
            out.Polygon(pts, n);
        }
        out.End();
    }
    return 0;
}
