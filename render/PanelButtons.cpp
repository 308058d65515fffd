// The three buttons of Panel style along the bottom-left edge of the canvas:
// additive selection, create, move. Each shows its on or off picture; the
// mouse tests releases against the same 64 x 32 boxes.

#include <wx/dc.h>

#include "model/MyCanvas.h"

namespace {
constexpr int kButtonW = 64, kButtonH = 32;
}

int MyCanvas::DrawPanelButton(wxDC& dc) {
    const bool on[3] = {panel.additive, panel.create, panel.move};
    const int y = viewRect.height - kButtonH;
    for (int i = 0; i < 3; i++) {
        const wxBitmap& picture = panelBitmaps[i + (on[i] ? 3 : 0)];
        if (picture.IsOk()) dc.DrawBitmap(picture, i * kButtonW, y, true);
    }
    return 0;
}
