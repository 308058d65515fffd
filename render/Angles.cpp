// Angle marks, beneath every other object. A mark covers the inner angle at
// its vertex; a selected one is filled (the toolkit fills an arc as a pie
// slice with a solid brush), so the selection shows as a wedge or a disc.

#include <wx/dc.h>

#include "model/MyCanvas.h"
#include "render/AngleMarkGeometry.h"
#include "render/BGBmp.h"
#include "render/Fade.h"
#include "render/MarkPixels.h"

int MyCanvas::DrawAngles(GAngle* head, wxDC& dc) {
    if (!head) return 1;
    for (GAngle* a = head; a; a = a->next) DrawOneAngle(a, dc);
    return 0;
}

int MyCanvas::DrawOneAngle(GAngle* a, wxDC& dc) {
    if (!a || a->invisible || a->fade >= kFadeHidden) return 0;
    const Rgb c = FadeColour(Rgb{a->red, a->green, a->blue}, BackgroundLook().fade, a->fade);
    const wxColour colour(c.r, c.g, c.b);
    // The pen keeps its width through the emphasis pulse.
    dc.SetPen(wxPen(colour, 3));
    dc.SetBrush(a->selected ? wxBrush(colour) : *wxTRANSPARENT_BRUSH);
    if (!a->value.realp() || !a->arm1x.realp() || !a->arm1y.realp() || !a->arm2x.realp() || !a->arm2y.realp())
        return 0;
    wxPoint vertex;
    AngleMarkShape s;
    if (!PixelPlace(View(), a->vx.re, a->vy.re, a->slideX, a->slideY, &vertex) ||
        !AngleMark(vertex.x, vertex.y, a->size * a->emphScale, a->arm1x.re, a->arm1y.re, a->arm2x.re, a->arm2y.re,
                   a->style, &s))
        return 0;
    for (int i = 0; i < s.arcCount; i++) dc.DrawArc(s.arcs[i].from, s.arcs[i].to, s.vertex);
    for (int i = 0; i < s.strokeCount; i++) dc.DrawLine(s.strokes[i].a, s.strokes[i].b);
    if (s.hasCircle) dc.DrawEllipse(s.circle);
    return 0;
}
