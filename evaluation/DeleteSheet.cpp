// Deleting the current sheet with everything on it. The sheet shown in its
// place, or the fresh one when it was the only sheet, is evaluated at once.

#include "model/MyCanvas.h"

void MyCanvas::DeleteSheet() {
    LeaveSheet();
    // The sheet's undone steps go with it; those of other sheets still wait.
    ForgetUndoneOfSheet();
    ClearSheet();
    if (sheetCount <= 1) {
        // The only sheet cannot go; it becomes a new, empty sheet instead.
        MoveSheet(true);
        EvaluateConst(cnHead);
        Refresh(false);
        return;
    }
    for (int i = curSheet; i <= sheetCount - 2; i++) {
        sheets[i] = sheets[i + 1];
        sheets[i].number = sheets[i + 1].number - 1;
    }
    sheetCount--;
    if (curSheet >= sheetCount) curSheet--;
    MoveSheet(false);
    // It may have been left in another view.
    SnapshotView(true);
    EvaluateConst(cnHead);
    Refresh(false);
}
