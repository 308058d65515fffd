// Moving to the next or previous sheet. A zoom or a new size samples again
// only the sheet shown; the others keep the samples of the view they were
// last shown in, so a sheet shown again takes the view now shown.

#include "model/MyCanvas.h"

void MyCanvas::TakeShownView() {
    // Shown in the view it was left in, the sheet is as it was: a show's
    // clicks and the script dialog's walks evaluate nothing.
    if (SnapshotsHoldView()) return;
    SnapshotView(true);
    EvaluateConst(cnHead);
}

bool MyCanvas::NextSheet() {
    if (curSheet < 0 || curSheet >= sheetCount - 1) return false;
    LeaveSheet();
    curSheet++;
    MoveSheet(false);
    TakeShownView();
    return true;
}

void MyCanvas::PrevSheet() {
    if (curSheet <= 0 || curSheet > sheetCount - 1) return;
    LeaveSheet();
    curSheet--;
    MoveSheet(false);
    TakeShownView();
}
