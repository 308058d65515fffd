// What a change of the canvas's size does to the world window. The world
// centre never moves: the pixel origin follows the client centre, and texts,
// laid out in pixels, follow the window-size rule.

#include <vector>

#include <wx/event.h>

#include "base/FrameHost.h"
#include "model/MyCanvas.h"
#include "model/ViewTransform.h"

namespace {

std::vector<GText*> everyText(const MyCanvas& c) {
    std::vector<GText*> out;
    for (int s = 0; s < c.sheetCount; s++)
        for (GText* t = c.sheets[s].txHead; t; t = t->next) out.push_back(t);
    return out;
}

// Whether texts and zoom are still as the rule left them.
bool asLeft(const MyCanvas& c, const std::vector<GText*>& texts) {
    const MyCanvas::LayoutAnchor& a = c.layoutAnchor;
    if (!a.valid || c.layoutW != a.shownW || c.layoutH != a.shownH || c.scale != a.shownScale ||
        c.snapRadius != a.shownSnapRadius || texts.size() != a.texts.size())
        return false;
    for (size_t i = 0; i < texts.size(); i++) {
        const MyCanvas::LayoutAnchor::Text& k = a.texts[i];
        const GText* t = texts[i];
        if (t != k.text || t->x != k.shownX || t->y != k.shownY || t->fontSize != k.shownSize) return false;
    }
    return true;
}

void anchorAt(MyCanvas& c, const std::vector<GText*>& texts) {
    MyCanvas::LayoutAnchor& a = c.layoutAnchor;
    a.valid = true;
    a.w = c.layoutW;
    a.h = c.layoutH;
    a.scale = c.scale;
    a.snapRadius = c.snapRadius;
    a.snapRadius2 = c.snapRadius2;
    a.texts.clear();
    for (GText* t : texts) a.texts.push_back({t, t->x, t->y, t->fontSize, t->x, t->y, t->fontSize});
}

}  // namespace

// Texts are laid out in pixels, so when the client area differs from the size
// the figure was laid out at, every text of every sheet moves and grows with
// it and the view zooms by the change of height. The 50 pixels of the heights
// are the toolbar's, which does not scale. Texts and zoom go together: when
// the zoom may not be done (it would leave the zoom commands' range) neither
// changes, and neither does the layout size, so that it still says which
// size the texts are laid out at.
void MyCanvas::convert_textsize() {
    switch (WindowSizeRatios(clientW, clientH, layoutW, layoutH).action) {
        case SizeRatios::Same:
        case SizeRatios::NoCanvas: return;
        case SizeRatios::RecordOnly:
            layoutW = clientW;
            layoutH = clientH;
            return;
        case SizeRatios::Scale: break;
    }
    SyncSheet();
    const std::vector<GText*> texts = everyText(*this);
    if (!asLeft(*this, texts)) anchorAt(*this, texts);
    LayoutAnchor& a = layoutAnchor;
    const SizeRatios r = WindowSizeRatios(clientW, clientH, a.w, a.h);
    if (!WindowZoomAllowed(a.scale, r.ry)) return;
    for (LayoutAnchor::Text& k : a.texts) {
        k.text->x = k.shownX = k.x * r.rx;
        k.text->y = k.shownY = k.y * r.ry;
        k.text->fontSize = k.shownSize = k.size * r.ry;
    }
    SetZoom(a.scale / r.ry, a.snapRadius / r.ry);
    // Back at the anchor's size the view is the anchor's to the bit; the
    // start view's squared snap radius is 0.01, not 0.1 * 0.1.
    if (r.ry == 1.0) snapRadius2 = a.snapRadius2;
    if (frame) frame->enableToolbar();
    layoutW = a.shownW = clientW;
    layoutH = a.shownH = clientH;
    a.shownScale = scale;
    a.shownSnapRadius = snapRadius;
}

void MyCanvas::ApplyClientSize(int w, int h) {
    clientW = w;
    clientH = h;
    convert_textsize();
    originX = w / 2;
    originY = h / 2;
    viewRect.width = w;
    viewRect.height = h;
    ComputeWorldBounds();
    SnapshotView(false);
    backgroundValid = false;
    if (frame) frame->SetToolbarRows(ToolbarRowsFor(w));
    EvaluateConst(cnHead);
    Refresh(false);
}

void MyCanvas::OnSize(wxSizeEvent& event) {
    wxSize size = GetClientSize();
    ApplyClientSize(size.x, size.y);
    event.Skip();
}
