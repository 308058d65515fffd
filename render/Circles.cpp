// Circles and arcs. A circle is a whole turn; a clipped circle with three or
// more recorded points is the arc from its first to its third point through
// its second. Tiles are laid clockwise from the arc's start, each where the
// whole arc puts it, and only those near the view are drawn.

#include <wx/dc.h>

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <vector>

#include "model/MyCanvas.h"
#include "render/BGBmp.h"
#include "render/BandGeometry.h"
#include "render/CircleGeometry.h"
#include "render/GLnRgn.h"
#include "render/LineGeometry.h"
#include "render/PaintCaches.h"
#include "render/StrokePaint.h"

namespace {

// Past this radius a band is drawn tile by tile: an outline would need
// thousands of chords for the few tiles such a circle shows.
constexpr double kMaxStrokedRadius = 1e5;

// How far the drawn layers reach across and along a tile, in pixels.
struct LayerReach {
    double across = 0, along = 0;
};

LayerReach reachOf(const GLnRgn& style, int first) {
    LayerReach r;
    for (int k = first; k < style.layerCount; k++)
        for (int j = 0; j < std::min<int>(style.layers[k].count, GRgn::kMaxVertices); j++) {
            r.across = std::max(r.across, std::fabs(double(style.layers[k].vertices[j].y)));
            r.along = std::max(r.along, double(style.layers[k].vertices[j].x));
        }
    return r;
}

// The cosine and sine of each tile vertex's angle, kept for the circle's
// other layers: the angle depends only on the tile and the vertex's place
// along it (its x), and a style's layers share many places (a pentagon's
// two vertices at x = 3, a neighbour's at the same x). Tiles are counted in
// the order they are drawn; none are kept for more than a few thousand.
class TileAngles {
public:
    bool Ready() const { return ready_; }
    // Makes room for count tiles of the places of the layers from first.
    void Keep(const GLnRgn& style, int first, long long count) {
        ready_ = true;
        places_.clear();
        for (int k = first; k < style.layerCount; k++)
            for (int j = 0; j < std::min<int>(style.layers[k].count, GRgn::kMaxVertices); j++)
                if (std::find(places_.begin(), places_.end(), style.layers[k].vertices[j].x) == places_.end())
                    places_.push_back(style.layers[k].vertices[j].x);
        count_ = count * static_cast<long long>(places_.size()) <= kMaxKept ? count : 0;
        kept_.assign(static_cast<size_t>(count_) * places_.size() * 2, NAN);
    }
    int PlaceOf(int32_t x) const {
        return static_cast<int>(std::find(places_.begin(), places_.end(), x) - places_.begin());
    }
    // The cosine and sine kept (NaN until set), or null where none are.
    const double* At(long long tile, int place) const {
        return tile < count_ ? &kept_[static_cast<size_t>(tile * static_cast<long long>(places_.size()) + place) * 2]
                             : nullptr;
    }
    void Set(long long tile, int place, double cosine, double sine) {
        if (tile >= count_) return;
        double* cs = &kept_[static_cast<size_t>(tile * static_cast<long long>(places_.size()) + place) * 2];
        cs[0] = cosine;
        cs[1] = sine;
    }

private:
    static constexpr long long kMaxKept = 1 << 16;
    bool ready_ = false;
    long long count_ = 0;
    std::vector<int32_t> places_;
    std::vector<double> kept_;
};

}  // namespace

int MyCanvas::DrawCircles(GCircle* head, wxDC& dc) {
    if (!head) return 1;
    for (GCircle* k = head; k; k = k->next) DrawOneCircle(k, dc);
    return 0;
}

int MyCanvas::DrawOneCircle(GCircle* k, wxDC& dc) {
    if (!k || k->invisible) return 0;
    if (!k->cx.realp() || !k->cy.realp() || !k->r2.realp() || !(k->r2.re >= 0)) return 0;
    // Kept in doubles: a zoomed circle's centre and radius may lie beyond
    // any int.
    double xc = originX + std::floor((k->cx.re - worldCx) / scale);
    double yc = originY - std::floor((k->cy.re - worldCy) / scale);
    const double r = std::floor(std::sqrt(k->r2.re) / scale);
    if (!(r > 0)) return 0;  // under a pixel: nothing to see, and no period to tile by
    const double left = viewRect.x, top = viewRect.y;
    const double right = left + viewRect.width - 1, bottom = top + viewRect.height - 1;
    if (xc + r < left || xc - r > right || yc + r < top || yc - r > bottom) return 0;
    xc += k->slideX;
    yc += k->slideY;
    double A = 0, B = 0, C = 0;
    if (k->arc && k->icCount >= 3) {
        ResetCircleIcPara(k);
        A = k->icHead->param.re;
        B = k->icHead->next->param.re;
        C = k->icHead->next->next->param.re;
    }
    const ArcRange arc = CircleArc(k->arc, k->icCount, A, B, C);
    if (arc.empty() || k->fade >= kFadeHidden) return 0;

    const GLnRgn& style = LineStyleOf(k->style);
    const int first = style.FirstLayer(k->selected);
    const double e = k->emphScale;
    const double p = style.Period();
    const LayerReach reach = reachOf(style, first);
    // The band round the view in which a tile may still leave a pixel: its
    // width across the path, a chord's sagitta (under a period) and the pens.
    const double band = reach.across * std::fabs(e) + p + PlainLineWidth(e);
    const CircleTiles tiles = TileCircle(arc, r, p, reach.along / r,
                                         VisibleAngles(xc, yc, r, left - band, top - band, right + band, bottom + band));
    StrokeLayer out(dc, Caches().scratch, BackgroundLook().fade, k->fade, e);
    TileAngles angles;
    for (int layerIndex = first; layerIndex < style.layerCount; layerIndex++) {
        const GRgn& layer = style.layers[layerIndex];
        const int n = std::min<int>(layer.count, GRgn::kMaxVertices);
        out.Begin(layer);
        const BandStroke band = r <= kMaxStrokedRadius ? ArcBandOf(BandOf(layer, e), r) : BandStroke{};
        if (band.ok && out.Strokes()) {
            // One outline for each run of visible tiles, or one for each of
            // its dashes: rounder than the tiles' chords, and a fraction of
            // their cost.
            const double m = r + band.across;
            for (const TileSpan& span : tiles.spans) {
                const double cut = span.last == tiles.full ? tiles.rem * m : INFINITY;
                const double from = arc.start + span.first * tiles.delta + band.lead / m;
                const double to = arc.start + span.last * tiles.delta +
                                  BandEndInLastTile(band, cut, span.last > span.first) / m;
                if (to > from) out.Arc(xc, yc, m, from, to, band);
            }
            out.End();
            continue;
        }
        if (!angles.Ready()) angles.Keep(style, first, tiles.Count());
        int place[GRgn::kMaxVertices];
        for (int j = 0; j < n; j++) place[j] = angles.PlaceOf(layer.vertices[j].x);
        wxPoint pts[GRgn::kMaxVertices];
        long long ordinal = 0;
        for (const TileSpan& span : tiles.spans)
            for (long long t = span.first; t <= span.last; t++, ordinal++) {
                const double theta = arc.start + t * tiles.delta;
                for (int j = 0; j < n; j++) {
                    const double* cs = angles.At(ordinal, place[j]);
                    double cosine, sine;
                    if (cs && !std::isnan(cs[0])) {
                        cosine = cs[0];
                        sine = cs[1];
                    } else {
                        double turn = layer.vertices[j].x / r;
                        if (t == tiles.full) turn = std::min(tiles.rem, turn);
                        const double phi = theta + turn;
                        cosine = std::cos(phi);
                        sine = std::sin(phi);
                        angles.Set(ordinal, place[j], cosine, sine);
                    }
                    const double rho = r + layer.vertices[j].y * e;
                    pts[j] = wxPoint(ScreenInt(xc + rho * cosine), ScreenInt(yc + rho * sine));
                }
                if (layer.IsPlainLine())
                    out.Chord(pts[0], pts[1]);
                else
                    out.Polygon(pts, n);
            }
        out.End();
    }
    return 0;
}
