// Lines and segments. A line runs across the whole view; a segment (a
// clipped line with two or more recorded points) between its extreme points,
// as far as they are inside. The style's tiles are laid from the left end,
// the last cut at the right end; ends on the border are pushed outward so
// the band never stops short of the window's edge.

#include <wx/dc.h>

#include <algorithm>
#include <cmath>

#include "model/MyCanvas.h"
#include "render/BGBmp.h"
#include "render/BandGeometry.h"
#include "render/GLnRgn.h"
#include "render/LineGeometry.h"
#include "render/PaintCaches.h"
#include "render/StrokePaint.h"

void FindLineends(GIncident* list, GIncident*& lo, GIncident*& hi) {
    for (GIncident* c = list; c; c = c->next) {
        if (!lo || (lo->param.im == 0 && c->param.re < lo->param.re)) lo = c;
        if (!hi || (hi->param.im == 0 && c->param.re > hi->param.re)) hi = c;
    }
}

int MyCanvas::DrawLines(GLine* head, wxDC& dc) {
    if (!head) return 1;
    for (GLine* l = head; l; l = l->next) DrawOneLine(l, dc);
    return 0;
}

bool MyCanvas::GetGeomXY(GLine* l, double* x1, double* y1, double* x2, double* y2) {
    double a, b, c;
    if (!l || !l->realp(&a, &b, &c) || l->invisible) return false;
    Pt cross[2];
    if (LineCrossings(a, b, c, ViewBounds{xmin, xmax, ytop, ybottom}, cross) < 2) return false;
    Pt e0 = cross[0], e1 = cross[1];
    if (l->segment && l->icCount < 0) {
        // An afterimage copy has no list: it shows the piece last drawn.
        e0 = Pt{l->drawX1, l->drawY1};
        e1 = Pt{l->drawX2, l->drawY2};
    } else if (l->segment) {
        // Under two recorded points a segment is drawn as its whole line;
        // its ends are stored all the same, so its afterimages show that
        // line rather than whatever ends the slot last held.
        if (l->icCount >= 2) {
            ResetLineIcPara(l);
            GIncident *lo = nullptr, *hi = nullptr;
            FindLineends(l->icHead, lo, hi);
            if (lo != hi) {
                Pt P, Q;
                lo->point->RealXY(&P.x, &P.y);
                hi->point->RealXY(&Q.x, &Q.y);
                if (!SegmentPiece(cross[0], cross[1], P, Q, &e0, &e1)) return false;
            }
        }
        l->drawX1 = e0.x;
        l->drawY1 = e0.y;
        l->drawX2 = e1.x;
        l->drawY2 = e1.y;
    }
    const ViewWindow v = View();
    Pt s0{ToPixelX(v, e0.x), ToPixelY(v, e0.y)}, s1{ToPixelX(v, e1.x), ToPixelY(v, e1.y)};
    Pt& left = e1.x < e0.x ? s1 : s0;
    Pt& right = e1.x < e0.x ? s0 : s1;
    PushEndsOut(left, right, LineStyleOf(l->style).Margin(),
                PixelRect{viewRect.x, viewRect.y, viewRect.width, viewRect.height});
    *x1 = left.x;
    *y1 = left.y;
    *x2 = right.x;
    *y2 = right.y;
    return true;
}

int MyCanvas::DrawOneLine(GLine* l, wxDC& dc) {
    double x1, y1, x2, y2;
    if (!GetGeomXY(l, &x1, &y1, &x2, &y2)) return 0;
    if (l->fade >= kFadeHidden) return 0;
    const GLnRgn& style = LineStyleOf(l->style);
    const double theta = std::atan2(y2 - y1, x2 - x1);
    const double c = std::cos(theta), s = std::sin(theta);
    const double e = l->emphScale;
    const double p = style.Period();
    const LineTiles tiles = TilesAlong(std::hypot(x2 - x1, y2 - y1), p);
    const int dx = l->slideX, dy = l->slideY;
    StrokeLayer out(dc, Caches().scratch, BackgroundLook().fade, l->fade, e);
    for (int k = style.FirstLayer(l->selected); k < style.layerCount; k++) {
        const GRgn& layer = style.layers[k];
        out.Begin(layer);
        const BandStroke band = BandOf(layer, e);
        if (band.ok && out.Strokes()) {
            // One dashed stroke for the piece: the tiles would draw the same.
            const double from = band.lead,
                         to = (tiles.count - 1) * p + BandEndInLastTile(band, tiles.lastLength, tiles.count > 1);
            const double ox = x1 - s * band.across + dx, oy = y1 + c * band.across + dy;
            if (tiles.count > 0 && to > from) out.Line(ox + c * from, oy + s * from, ox + c * to, oy + s * to, band);
        } else if (layer.IsPlainLine()) {
            // One line for the whole piece: the tiles would draw the same.
            out.Chord(wxPoint(ScreenInt(x1 + dx), ScreenInt(y1 + dy)), wxPoint(ScreenInt(x2 + dx), ScreenInt(y2 + dy)));
        } else if (layer.IsWholeBand()) {
            // One band for the whole piece: the joined tiles would draw the
            // same, their rounded corners aside, at a fraction of the cost.
            const double end = tiles.count > 0 ? (tiles.count - 1) * p + std::min(p, tiles.lastLength) : 0;
            wxPoint pts[4];
            for (int j = 0; j < 4; j++) {
                const double along = layer.vertices[j].x == 0 ? 0 : end, across = layer.vertices[j].y * e;
                pts[j] = wxPoint(ScreenInt(x1 + c * along - s * across) + dx, ScreenInt(y1 + s * along + c * across) + dy);
            }
            if (tiles.count > 0) out.Polygon(pts, 4);
        } else {
            const int n = std::min<int>(layer.count, GRgn::kMaxVertices);
            wxPoint pts[GRgn::kMaxVertices];
            for (int i = 0; i < tiles.count; i++) {
                const bool last = i == tiles.count - 1;
                for (int j = 0; j < n; j++) {
                    const double u = last ? std::min<double>(layer.vertices[j].x, tiles.lastLength) : layer.vertices[j].x;
                    const double along = i * p + u, across = layer.vertices[j].y * e;
                    pts[j] = wxPoint(ScreenInt(x1 + c * along - s * across) + dx, ScreenInt(y1 + s * along + c * across) + dy);
                }
                out.Polygon(pts, n);
            }
        }
        out.End();
    }
    return 0;
}
