// Zoom about the canvas centre. Every step keeps a copy of the view it was
// made in, which the evaluation samples curves against, so a zoom brings the
// copies of the current sheet's steps up to date and evaluates again.

#include "app/MyFrame.h"
#include "model/MyCanvas.h"

void MyCanvas::OnModeZoomIn(double f) {
    if (scale > kZoomMinScale) {
        scale /= f;
        snapRadius /= f;
        snapRadius2 = snapRadius * snapRadius;
        ComputeWorldBounds();
        SnapshotView(true);
        EvaluateConst(cnHead);
    }
    if (frame) frame->enableToolbar();
    Refresh(false);
}
