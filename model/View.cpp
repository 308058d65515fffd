// The world window the canvas shows, as the painters and the mouse take it,
// its bounds in world units, and the copy of them every step keeps, which the
// evaluation samples curves against.

#include "model/MyCanvas.h"
#include "model/ViewTransform.h"

ViewWindow MyCanvas::View() const {
    ViewWindow v;
    v.cx = worldCx;
    v.cy = worldCy;
    v.scale = scale;
    v.ox = originX;
    v.oy = originY;
    return v;
}

void MyCanvas::ComputeWorldBounds() {
    ViewBounds b = ComputeViewBounds(View(), viewRect.x, viewRect.y, viewRect.width, viewRect.height);
    xmin = b.xmin;
    xmax = b.xmax;
    ytop = b.ytop;
    ybottom = b.ybottom;
}

void MyCanvas::SnapshotView(bool withScale) {
    for (GConst* c = cnHead; c; c = c->next) {
        if (withScale) c->ViewScale = scale;
        c->ViewXmin = xmin;
        c->ViewXmax = xmax;
        c->ViewYtop = ytop;
        c->ViewYbottom = ybottom;
    }
}

bool MyCanvas::SnapshotsHoldView() const {
    for (const GConst* c = cnHead; c; c = c->next)
        if (c->ViewScale != scale || c->ViewXmin != xmin || c->ViewXmax != xmax || c->ViewYtop != ytop ||
            c->ViewYbottom != ybottom)
            return false;
    return true;
}
