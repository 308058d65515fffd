// Painting points: discs or one frame of a picture strip, then the name. A
// point that is not real, at infinity or hidden draws nothing, not even its
// name; a selected picture point steps its animation by one frame per
// frame the canvas paints (an export, a page or a benchmark draw steps none).
// Discs and names are copied from kept pictures where a pixel is a pixel
// (blended straight into a plain image target); a printed page gets them
// drawn as shapes and text. The area a point covers is found by the same
// steps, adding up the boxes of what they would draw.

#include <wx/brush.h>
#include <wx/dc.h>
#include <wx/pen.h>

#include <optional>
#include <utility>

#include "base/TextCodec.h"
#include "model/MyCanvas.h"
#include "render/BGBmp.h"
#include "render/KeptPictures.h"
#include "render/MarkPixels.h"
#include "render/PaintCaches.h"
#include "render/PtBmp.h"
#include "render/SpriteBlend.h"

namespace {

// Discs drawn anew, for a page: each as the ellipse a solid pen and brush of
// its colour make around the point.
void drawDiscs(wxDC& dc, int px, int py, const DiscSet& d) {
    for (int i = 0; i < d.count; i++) {
        const Disc& disc = d.discs[i];
        const wxColour colour(disc.colour.r & 255, disc.colour.g & 255, disc.colour.b & 255);
        dc.SetPen(wxPen(colour, 1, wxPENSTYLE_SOLID));
        dc.SetBrush(wxBrush(colour, wxBRUSHSTYLE_SOLID));
        dc.DrawEllipse(px - disc.radius, py - disc.radius, 2 * disc.radius, 2 * disc.radius);
    }
}

// What holds for every point of a list: dc's target for kept pictures taken
// once, whether dc takes them, and the names' ink. Without a dc nothing is
// drawn: the pass adds up the boxes of the kept pictures a point would show.
struct PointPass {
    PointPass(const MyCanvas& canvas, wxDC& dc)
        : dc(&dc), sprites(std::in_place, dc), kept(TakesKeptPictures(dc)), ink(inkOf(canvas)) {}
    PointPass(const MyCanvas& canvas, wxRect* area) : area(area), kept(true), ink(inkOf(canvas)) {}
    static wxColour inkOf(const MyCanvas& c) {
        return wxColour(c.pointNameColour[0] & 255, c.pointNameColour[1] & 255, c.pointNameColour[2] & 255);
    }
    void Put(const KeptSprite& sprite, int x, int y) {
        if (area)
            *area = area->Union(wxRect(x, y, sprite.picture.GetWidth(), sprite.picture.GetHeight()));
        else
            sprites->Draw(sprite, x, y);
    }
    wxDC* dc = nullptr;
    wxRect* area = nullptr;
    std::optional<SpriteTarget> sprites;
    const bool kept;
    const wxColour ink;
};

void drawPoint(MyCanvas& canvas, GPoint* p, PointPass& pass) {
    if (!p || p->invisible || p->z.zerop()) return;
    const CComplex x = p->xz(), y = p->yz();
    if (!x.realp() || !y.realp()) return;
    wxPoint at;
    if (!PixelPlace(canvas.View(), x.re, y.re, p->slideX, p->slideY, &at)) return;
    const int px = at.x, py = at.y;
    const PtBmp& look = canvas.PointStyleOf(p->style);
    const bool kept = pass.kept;
    PaintCaches& caches = canvas.Caches();

    if (look.hasPicture) {
        const int selFrames = look.selStrip.FrameCount();
        const SpriteChoice s =
            ChooseSprite(p->selected, p->spriteFrame, selFrames, look.fadeStrip.FrameCount(), p->fade, p->emphScale);
        const PointStrip& strip = s.strip == SpriteChoice::Fade ? look.fadeStrip : look.selStrip;
        if (s.strip != SpriteChoice::None && s.frame >= 0 && s.frame < int(strip.frames.size()))
            pass.Put(strip.frames[s.frame], px - strip.height / 2, py - strip.height / 2);
        if (!pass.area) {
            p->frameCount = selFrames;
            if (canvas.animateFrame) canvas.StepPointPicture(p);
        }
    } else {
        const DiscSet d = PlainDiscs(look.plain, p->selected, p->fade, p->emphScale, canvas.BackgroundLook().fade);
        if (d.count > 0 && kept) {
            const DiscStamps::Stamp& stamp = caches.discStamps.Get(d);
            pass.Put(stamp.sprite, px - stamp.half, py - stamp.half);
        } else if (d.count > 0) {
            drawDiscs(*pass.dc, px, py, d);
        }
    }

    if (p->fade >= kFadeHidden) return;
    wxDC* dc = pass.dc;
    // Selecting the font the DC holds already would cost as much as the label.
    const wxFont& font = caches.labelFonts.Get(p->labelSize);
    if (dc && !dc->GetFont().IsSameAs(font)) dc->SetFont(font);
    int lx = 0, ly = 0;
    if (p->name.empty() || !LabelPlace(px, py, p->labelSize, p->nametheta, &lx, &ly)) return;
    const wxColour& ink = pass.ink;
    if (dc && dc->GetTextForeground() != ink) dc->SetTextForeground(ink);
    if (kept)
        pass.Put(caches.labelFonts.Stamp(p->name, p->labelSize, ink), lx, ly);
    else
        dc->DrawText(ToWx(p->name), lx, ly);
}

}  // namespace

void MyCanvas::DrawPoints(GPoint* head, wxDC& dc) {
    PointPass pass(*this, dc);
    for (GPoint* p = head; p; p = p->next) drawPoint(*this, p, pass);
}

void MyCanvas::DrawOnePoint(GPoint* p, wxDC& dc) {
    PointPass pass(*this, dc);
    drawPoint(*this, p, pass);
}

void MyCanvas::StepPointPicture(GPoint* p) {
    const PtBmp& look = PointStyleOf(p->style);
    if (!look.hasPicture) return;
    const int selFrames = look.selStrip.FrameCount();
    p->frameCount = selFrames;
    if (p->selected) p->spriteFrame = static_cast<int16_t>(NextSpriteFrame(p->spriteFrame, selFrames));
}

wxRect MyCanvas::PointArea(GPoint* p) {
    wxRect area;
    PointPass pass(*this, &area);
    drawPoint(*this, p, pass);
    return area;
}
