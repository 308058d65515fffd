// What a change of the canvas's size does to the world window. The world
// centre never moves: the pixel origin follows the client centre, and texts,
// laid out in pixels, follow the window-size rule.

#include <wx/event.h>

#include "base/FrameHost.h"
#include "model/MyCanvas.h"
#include "model/ViewTransform.h"

// Texts are laid out in pixels, so when the client area differs from the size
// the figure was laid out at, every text of every sheet moves and grows with
// it and the view zooms by the change of height. The 50 pixels of the heights
// are the toolbar's, which does not scale. Texts and zoom go together: when
// the zoom may not be done (it would leave the zoom commands' range, or the
// sizes give no ratio) neither changes, and the new size is remembered.
void MyCanvas::convert_textsize() {
    SizeRatios r = WindowSizeRatios(clientW, clientH, layoutW, layoutH);
    if (r.action == SizeRatios::Same) return;
    if (r.action == SizeRatios::Scale && WindowZoomAllowed(scale, r.ry)) {
        SyncSheet();
        for (int s = 0; s < sheetCount; s++)
            for (GText* t = sheets[s].txHead; t; t = t->next) {
                t->x *= r.rx;
                t->y *= r.ry;
                t->fontSize *= r.ry;
            }
        OnModeZoomIn(r.ry);
    }
    layoutW = clientW;
    layoutH = clientH;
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
