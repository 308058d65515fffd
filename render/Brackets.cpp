// Brackets between two points: an arc bulging by the bracket's height, or a
// straight stroke when the height is near 0, with a mark or a caption at its
// middle. Painting only reads the bracket: a near-zero height is drawn
// straight but kept as it is.

#include <wx/dc.h>

#include "model/MyCanvas.h"
#include "render/BGBmp.h"
#include "render/BracketGeometry.h"
#include "render/Fade.h"
#include "render/MarkPixels.h"
#include "render/PaintCaches.h"
#include "render/TextLayout.h"

namespace {

// Captions have a font of their own, whatever the painters before left in
// the drawing context.
constexpr int kCaptionPoints = 16;

// A bracket end in the plane, when it is a real, finite point.
bool endOf(const CComplex& x, const CComplex& y, const CComplex& z, double* px, double* py) {
    if (z.zerop()) return false;
    const CComplex X = x / z, Y = y / z;
    if (!X.realp() || !Y.realp()) return false;
    *px = X.re;
    *py = Y.re;
    return true;
}

}  // namespace

int MyCanvas::DrawBrackets(GBracket* head, wxDC& dc) {
    if (!head) return 1;
    for (GBracket* b = head; b; b = b->next) DrawOneBracket(b, dc);
    return 0;
}

int MyCanvas::DrawOneBracket(GBracket* b, wxDC& dc) {
    if (!b || b->invisible || b->fade >= kFadeHidden) return 0;
    const Rgb c = FadeColour(Rgb{b->red, b->green, b->blue}, BackgroundLook().fade, b->fade);
    const wxColour colour(c.r, c.g, c.b);
    dc.SetBrush(*wxTRANSPARENT_BRUSH);
    dc.SetPen(wxPen(colour, b->selected ? 6 : 3));
    double X1, Y1, X2, Y2;
    if (!endOf(b->x1, b->y1, b->z1, &X1, &Y1) || !endOf(b->x2, b->y2, b->z2, &X2, &Y2)) return 0;
    const ViewWindow v = View();
    wxPoint e1, e2;
    BracketShape s;
    if (!PixelPlace(v, X1, Y1, b->slideX, b->slideY, &e1) || !PixelPlace(v, X2, Y2, b->slideX, b->slideY, &e2) ||
        !Bracket(e1, e2, b->height, b->kind, &s))
        return 0;
    if (s.straight)
        dc.DrawLine(s.from, s.to);
    else
        dc.DrawArc(s.from, s.to, s.centre);
    for (int i = 0; i < s.strokeCount; i++) dc.DrawLine(s.strokes[i].a, s.strokes[i].b);
    if (s.hasRing) dc.DrawEllipse(s.ring);
    if (b->kind != kBracketCaption) return 0;
    // The caption: a block of centred lines, centred on the mark point.
    const std::vector<std::string> lines = TextLines(ShownText(b->caption));
    TextMetrics& metrics = Caches().textMetrics;
    const std::vector<LineExtent> extents = metrics.Measure(dc, kCaptionPoints, lines);
    const LineExtent box = BlockExtent(extents);
    DrawTextBlock(dc, metrics, kCaptionPoints, colour, lines, extents, CaptionCorner(s, box.width, box.height),
                  TextShift{true, 0, 0, 1.0});
    return 0;
}
