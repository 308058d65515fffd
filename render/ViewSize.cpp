#include "model/MyCanvas.h"

// The window-size rule: texts are laid out in pixels, so when the client
// area differs from the size the figure was laid out at, every text of every
// sheet moves and grows with it and the view zooms by the change of height.
// The 50 pixels of the heights are the toolbar's, which does not scale.

void MyCanvas::convert_textsize() {
    if (clientW == layoutW && clientH == layoutH) return;
    // Sizes that give no ratio (a layout of no width, heights of 50 pixels
    // or less) are only remembered.
    if (layoutW > 0 && clientW > 0 && layoutH > 50 && clientH > 50) {
        double rx = static_cast<double>(clientW) / layoutW;
        double ry = static_cast<double>(clientH - 50) / (layoutH - 50);
        SyncSheet();
        for (int s = 0; s < sheetCount; s++)
            for (GText* t = sheets[s].txHead; t; t = t->next) {
                t->x *= rx;
                t->y *= ry;
                t->fontSize *= ry;
            }
        // Until the zoom command exists, the rule zooms the view itself, as
        // zooming in by ry does, and never past the zoom command's range: a
        // document saved at an absurd size must not blow the view up a little
        // more at every opening.
        double zoomed = scale / ry;
        if (scale > 0.001 && zoomed >= 0.001 / 1.2 && zoomed <= 0.1 * 1.2) {
            scale = zoomed;
            snapRadius /= ry;
            snapRadius2 = snapRadius * snapRadius;
            ComputeWorldBounds();
            for (GConst* c = cnHead; c; c = c->next) {
                c->ViewScale = scale;
                c->ViewXmin = xmin;
                c->ViewXmax = xmax;
                c->ViewYtop = ytop;
                c->ViewYbottom = ybottom;
            }
            EvaluateConst(cnHead);
        }
        Refresh(false);
    }
    layoutW = clientW;
    layoutH = clientH;
}
