// Zoom about the canvas centre. Every step keeps a copy of the view it was
// made in, which the evaluation samples curves against, so a zoom brings the
// copies of the current sheet's steps up to date and evaluates again.

#include "app/MyFrame.h"
#include "model/MyCanvas.h"

// Each direction tests only the scale before the change, so the last zoom
// allowed may pass the bound.
void MyCanvas::ZoomView(double f, bool in) {
    if (in ? scale > kZoomMinScale : scale < kZoomMaxScale) {
        if (in) {
            scale /= f;
            snapRadius /= f;
        } else {
            scale *= f;
            snapRadius *= f;
        }
        snapRadius2 = snapRadius * snapRadius;
        ComputeWorldBounds();
        SnapshotView(true);
        EvaluateConst(cnHead);
    }
    if (frame) frame->enableToolbar();
    Refresh(false);
}

void MyCanvas::OnModeZoomIn(double f) { ZoomView(f, true); }
void MyCanvas::OnModeZoomOut(double f) { ZoomView(f, false); }
