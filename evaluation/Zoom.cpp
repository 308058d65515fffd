// Zoom about the canvas centre. Every step keeps a copy of the view it was
// made in, which the evaluation samples curves against, so a zoom brings the
// copies of the current sheet's steps up to date and evaluates again; another
// sheet's are brought up when it is shown (evaluation/ShowSheet.cpp).

#include "base/FrameHost.h"
#include "model/MyCanvas.h"
#include "model/ViewTransform.h"

// Each direction tests only the scale before the change, so the last zoom
// allowed may pass the bound.
bool MyCanvas::ZoomView(double f, bool in) {
    const bool zooms = in ? scale > kZoomMinScale : scale < kZoomMaxScale;
    if (zooms) SetZoom(in ? scale / f : scale * f, in ? snapRadius / f : snapRadius * f);
    if (frame) frame->enableToolbar();
    Refresh(false);
    return zooms;
}

void MyCanvas::SetZoom(double newScale, double newSnapRadius) {
    scale = newScale;
    snapRadius = newSnapRadius;
    snapRadius2 = snapRadius * snapRadius;
    ComputeWorldBounds();
    SnapshotView(true);
    EvaluateConst(cnHead);
}

bool MyCanvas::OnModeZoomIn(double f) { return ZoomView(f, true); }
bool MyCanvas::OnModeZoomOut(double f) { return ZoomView(f, false); }
