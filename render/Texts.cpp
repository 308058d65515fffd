// Text elements. A text lives in canvas pixels, not in the world: only its
// anchor is tested against the view, and its shown content (live values
// filled in) is computed anew every frame. Document bytes go to the toolkit
// as text only, never as a format.

#include <wx/dc.h>

#include "model/MyCanvas.h"
#include "model/TextValues.h"
#include "render/BGBmp.h"
#include "render/Fade.h"
#include "render/PaintCaches.h"
#include "render/TextLayout.h"

namespace {

// The box of a text's shown lines in its own font, as drawn.
LineExtent shownBox(TextMetrics& metrics, wxDC& dc, const GText& t, const std::string& shown) {
    return BlockExtent(metrics.Measure(dc, TextFontPoints(t.fontSize, t.emphScale), TextLines(shown)));
}

}  // namespace

std::string MyCanvas::ShownText(const std::string& stored) {
    std::string shown;
    EvaluateText(cnHead, stored, shown, false);
    RemoveYenCommaOnText(shown);
    return shown;
}

int MyCanvas::DrawTexts(GText* head, wxDC& dc) {
    if (!head) return 1;
    for (GText* t = head; t; t = t->next) DrawOneText(t, dc);
    return 0;
}

int MyCanvas::DrawOneText(GText* t, wxDC& dc) {
    wxPoint anchor;
    if (!t || t->invisible || !TextAnchor(t->x, t->y, viewRect, &anchor)) return 1;
    const std::string shown = ShownText(t->text);
    DrawMultiText(t, shown, dc, anchor.x, anchor.y);
    if (t->selected) {
        // The block's box at the anchor, whatever the shifts, fade and alignment.
        const LineExtent box = shownBox(Caches().textMetrics, dc, *t, shown);
        dc.SetPen(wxPen(wxColour(highlightColour[0], highlightColour[1], highlightColour[2]), 1));
        dc.SetBrush(*wxTRANSPARENT_BRUSH);
        dc.DrawRectangle(anchor.x - 1, anchor.y, box.width + 2, box.height);
    }
    return 0;
}

int MyCanvas::DrawMultiText(GText* t, const std::string& shown, wxDC& dc, int x, int y) {
    if (t->fade >= kFadeHidden) return 0;
    const int points = TextFontPoints(t->fontSize, t->emphScale);
    const Rgb c = FadeColour(Rgb{t->red, t->green, t->blue}, BackgroundLook().fade, t->fade);
    const std::vector<std::string> lines = TextLines(shown);
    TextMetrics& metrics = Caches().textMetrics;
    DrawTextBlock(dc, metrics, points, wxColour(c.r, c.g, c.b), lines, metrics.Measure(dc, points, lines),
                  wxPoint(x, y), TextShift{t->centred, t->slideX, t->slideY, t->emphScale});
    return 0;
}

int MyCanvas::GetMultiTextSize(std::string text, wxDC& dc, int& width, int& height) {
    const LineExtent box = BlockExtent(MeasureInDcFont(dc, TextLines(text)));
    width = box.width;
    height = box.height;
    return 0;
}

int MyCanvas::GetMultiTextSize(const GText* t, wxDC& dc, int& width, int& height) {
    width = height = 0;
    if (!t) return 0;
    const LineExtent box = shownBox(Caches().textMetrics, dc, *t, ShownText(t->text));
    width = box.width;
    height = box.height;
    return 0;
}
