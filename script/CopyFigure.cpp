// A new sheet after the current one with a copy of its figure, made as a
// document would make it: the figure's script is written and read back.

#include "model/MyCanvas.h"

void MyCanvas::InsertCopyFigure(bool withTexts) {
    GConst* copied = cnHead;
    if (!OpenSheetAfterCurrent()) return;
    // Reading the copy empties the redo stack, as every new step does.
    scriptText = SetConstSrc(copied);
    const_src2cns(false, withTexts);
    EvaluateConst(cnHead);
    Refresh(false);
}
