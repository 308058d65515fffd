// Afterimages: three generations of copies of the points, lines and circles
// that trail a dragged point, each a fade level paler than the one it was
// copied from. They take slots from the object pools but belong to no sheet
// and no step, so whoever ends a grab gives them back.

#include "model/MyCanvas.h"

void MyCanvas::OnCloneOn() {
    // Copies of an earlier grab that somehow survived would keep their slots.
    OnCloneOff();
    ptClone[0] = makePClone(ptHead);
    ptClone[1] = makePClone(ptClone[0]);
    ptClone[2] = makePClone(ptClone[1]);
    lnClone[0] = makeLClone(lnHead);
    lnClone[1] = makeLClone(lnClone[0]);
    lnClone[2] = makeLClone(lnClone[1]);
    ccClone[0] = makeCClone(ccHead);
    ccClone[1] = makeCClone(ccClone[0]);
    ccClone[2] = makeCClone(ccClone[1]);
}

void MyCanvas::ShiftAfterimages() {
    copyToPClone(ptClone[2], ptClone[1]);
    copyToPClone(ptClone[1], ptClone[0]);
    copyToPClone(ptClone[0], ptHead);
    copyToLClone(lnClone[2], lnClone[1]);
    copyToLClone(lnClone[1], lnClone[0]);
    copyToLClone(lnClone[0], lnHead);
    copyToCClone(ccClone[2], ccClone[1]);
    copyToCClone(ccClone[1], ccClone[0]);
    copyToCClone(ccClone[0], ccHead);
}

void MyCanvas::OnCloneOff() {
    for (GPoint*& g : ptClone) {
        deletePClone(g);
        g = nullptr;
    }
    for (GLine*& g : lnClone) {
        deleteLClone(g);
        g = nullptr;
    }
    for (GCircle*& g : ccClone) {
        deleteCClone(g);
        g = nullptr;
    }
}
