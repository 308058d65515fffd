// The afterimage layer: the copies that trail a point dragged by the Move
// tool, beneath the live figure. A copy is drawn as a plain band in its
// style's body colour, paler by its fade level: three generations of
// patterned tiles would cost three times the live figure on every frame of
// the drag, and a faint trail needs no pattern. A copy that stands where its
// object stands now is hidden beneath it and not drawn at all.

#include <wx/dc.h>
#include <wx/graphics.h>

#include <algorithm>
#include <cmath>

#include "model/MyCanvas.h"
#include "render/BGBmp.h"
#include "render/CairoOf.h"
#include "render/Fade.h"
#include "render/GLnRgn.h"
#include "raster/PlainBands.h"
#include "render/CairoTarget.h"

namespace {

// The band a copy of a line or circle of style is drawn as.
struct CopyBand {
    Rgb colour;
    int width;
    wxPen Pen() const { return wxPen(wxColour(colour.r, colour.g, colour.b), width); }
    uint32_t Pixel() const { return uint32_t(colour.r) << 16 | uint32_t(colour.g) << 8 | uint32_t(colour.b); }
};
CopyBand copyBand(const GLnRgn& style, const Rgb& fadeTo, int fade) {
    // Layer 0 is the selection band; the next one is the style's body.
    const GRgn& body = style.layers[style.layerCount > 1 ? 1 : 0];
    int across = 0;
    for (int j = 0; j < std::min<int>(body.count, GRgn::kMaxVertices); j++)
        across = std::max(across, std::abs(body.vertices[j].y));
    return {FadeColour(Rgb{body.red, body.green, body.blue}, fadeTo, fade), std::max(1, 2 * across)};
}

// Strokes without smoothing where the device context has a graphics context
// (smoothing a window-wide circle costs several times as much); into the
// pixels themselves where they are plain (raster/PlainBands.h), the same
// bands at a fraction of cairo's cost.
class PlainStroke {
public:
    explicit PlainStroke(wxDC& dc) : dc_(dc), gc_(dc.GetGraphicsContext()) {
        if (!gc_) return;
        smoothing_ = gc_->GetAntialiasMode();
        gc_->SetAntialiasMode(wxANTIALIAS_NONE);
        gc_->SetBrush(*wxTRANSPARENT_BRUSH);
        if (cairo_t* cr = CairoOf(gc_)) direct_ = pixels_.Take(cr);
    }
    ~PlainStroke() {
        if (direct_) {
            bands_.Write(pixels_.Target());
            pixels_.Release();
        }
        if (gc_) gc_->SetAntialiasMode(smoothing_);
    }
    void Line(const CopyBand& band, double x1, double y1, double x2, double y2) {
        if (direct_) {
            const double o = offset(band);
            bands_.Capsule(x1 + o, y1 + o, x2 + o, y2 + o, band.width / 2.0, band.Pixel());
        } else if (gc_) {
            gc_->SetPen(band.Pen());
            gc_->StrokeLine(x1, y1, x2, y2);
        } else {
            dc_.SetPen(band.Pen());
            dc_.DrawLine(wxRound(x1), wxRound(y1), wxRound(x2), wxRound(y2));
        }
    }
    void Circle(const CopyBand& band, double x, double y, double r) {
        if (direct_) {
            const double o = offset(band);
            bands_.Ring(x + o, y + o, r, band.width / 2.0, band.Pixel());
        } else if (gc_) {
            gc_->SetPen(band.Pen());
            wxGraphicsPath path = gc_->CreatePath();
            path.AddCircle(x, y, r);
            gc_->StrokePath(path);
        } else {
            dc_.SetPen(band.Pen());
            dc_.SetBrush(*wxTRANSPARENT_BRUSH);
            dc_.DrawCircle(wxRound(x), wxRound(y), wxRound(r));
        }
    }

private:
    // The toolkit's half pixel for a pen of odd width, asked of the context
    // once for each width: setting a pen for every band cost more than
    // writing many of them.
    double offset(const CopyBand& band) {
        if (band.width != offsetWidth_) {
            gc_->SetPen(band.Pen());
            offsetWidth_ = band.width;
            offset_ = gc_->ShouldOffset() ? 0.5 : 0;
        }
        return offset_;
    }

    wxDC& dc_;
    wxGraphicsContext* gc_;
    wxAntialiasMode smoothing_ = wxANTIALIAS_DEFAULT;
    CairoTarget pixels_;
    BandBatch bands_;
    bool direct_ = false;
    int offsetWidth_ = 0;  // the width offset_ was asked for; none yet
    double offset_ = 0;
};

// Whether a copy stands where its object (the source it was copied from,
// pairwise along the lists) stands now.
bool samePlace(const GLine* copy, const GLine* l) {
    if (!l || copy->a.re != l->a.re || copy->b.re != l->b.re || copy->c.re != l->c.re || copy->a.im != l->a.im ||
        copy->b.im != l->b.im || copy->c.im != l->c.im)
        return false;
    return !l->segment || (copy->drawX1 == l->drawX1 && copy->drawY1 == l->drawY1 && copy->drawX2 == l->drawX2 &&
                           copy->drawY2 == l->drawY2);
}
bool samePlace(const GCircle* copy, const GCircle* k) {
    return k && copy->cx.re == k->cx.re && copy->cy.re == k->cy.re && copy->r2.re == k->r2.re &&
           copy->cx.im == k->cx.im && copy->cy.im == k->cy.im && copy->r2.im == k->r2.im;
}
bool samePlace(const GPoint* copy, const GPoint* p) {
    return p && copy->x.re == p->x.re && copy->y.re == p->y.re && copy->z.re == p->z.re && copy->x.im == p->x.im &&
           copy->y.im == p->y.im && copy->z.im == p->z.im;
}

}  // namespace

void MyCanvas::DrawAfterimages(wxDC& dc) {
    {
        PlainStroke out(dc);
        for (int g = 2; g >= 0; g--)
            for (GLine *l = lnClone[g], *live = lnHead; l; l = l->next, live = live ? live->next : nullptr) {
                double x1, y1, x2, y2;
                if (l->fade >= kFadeHidden || samePlace(l, live) || !GetGeomXY(l, &x1, &y1, &x2, &y2)) continue;
                out.Line(copyBand(LineStyleOf(l->style), BackgroundLook().fade, l->fade), x1, y1, x2, y2);
            }
        for (int g = 2; g >= 0; g--)
            for (GCircle *k = ccClone[g], *live = ccHead; k; k = k->next, live = live ? live->next : nullptr) {
                if (k->invisible || k->fade >= kFadeHidden || samePlace(k, live) || !k->cx.realp() || !k->cy.realp() || !k->r2.realp() ||
                    !(k->r2.re > 0))
                    continue;
                const double r = std::sqrt(k->r2.re) / scale;
                const double x = originX + (k->cx.re - worldCx) / scale, y = originY - (k->cy.re - worldCy) / scale;
                // Wholly outside the view, or round it: nothing of it shows.
                const double dx = std::max({viewRect.x - x, 0.0, x - (viewRect.x + viewRect.width)});
                const double dy = std::max({viewRect.y - y, 0.0, y - (viewRect.y + viewRect.height)});
                const double far = std::hypot(std::max(x - viewRect.x, viewRect.x + viewRect.width - x),
                                              std::max(y - viewRect.y, viewRect.y + viewRect.height - y));
                if (std::hypot(dx, dy) > r + 10 || r > far + 10) continue;
                out.Circle(copyBand(LineStyleOf(k->style), BackgroundLook().fade, k->fade), x, y, r);
            }
    }
    for (int g = 2; g >= 0; g--)
        for (GPoint *p = ptClone[g], *live = ptHead; p; p = p->next, live = live ? live->next : nullptr)
            if (!samePlace(p, live)) DrawOnePoint(p, dc);
}
