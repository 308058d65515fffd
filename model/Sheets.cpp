#include "model/MyCanvas.h"

// Sheets: the pages of a document. Every sheet's lists live in its record;
// the canvas's current lists are those of the sheet shown. A step undone on a
// sheet leaves what it made hidden in that sheet's lists while it waits on the
// redo stack, whichever sheet is shown meanwhile.

namespace {

// Record i + 1 takes record i, for every sheet after the current one, so
// that the record after the current sheet is free for a new sheet.
void shiftUp(GSheet* sheets, int count, int current) {
    for (int i = count - 1; i >= current + 1; i--) {
        sheets[i + 1] = sheets[i];
        sheets[i + 1].number = sheets[i].number + 1;
    }
}

template <class T>
void emptyList(T*& head, T**& tail, T*& recordHead, T**& recordTail) {
    head = recordHead = nullptr;
    tail = recordTail = &head;
}

}  // namespace

void MyCanvas::LeaveSheet() {
    // What the Move tool holds is on this sheet.
    EndGrab();
    // Unlinking steps and objects does not always refresh the record.
    SyncSheet();
}

int MyCanvas::SheetIndexOf(int id) const {
    for (int i = 0; i < sheetCount; i++)
        if (sheets[i].id == id) return i;
    return -1;
}

void MyCanvas::LoadSheetLists() {
    const GSheet& r = sheets[curSheet];
    cnHead = r.cnHead; cnTail = r.cnTail;
    stepListEdits++;
    ptHead = r.ptHead; ptTail = r.ptTail;
    lnHead = r.lnHead; lnTail = r.lnTail;
    ccHead = r.ccHead; ccTail = r.ccTail;
    txHead = r.txHead; txTail = r.txTail;
    pcHead = r.pcHead; pcTail = r.pcTail;
    agHead = r.agHead; agTail = r.agTail;
    imHead = r.imHead; imTail = r.imTail;
    brHead = r.brHead; brTail = r.brTail;
}

bool MyCanvas::OpenSheetAfterCurrent() {
    if (sheetCount >= MAX_SHEETS) return false;
    LeaveSheet();
    shiftUp(sheets, sheetCount, curSheet);
    sheetCount++;
    curSheet++;
    sheets[curSheet].number = sheets[curSheet - 1].number + 1;
    MoveSheet(true);
    return true;
}

void MyCanvas::InsertNewSheet() {
    if (!OpenSheetAfterCurrent()) return;
    Refresh(false);
}

void MyCanvas::ClearSheet() {
    DeleteAllPoints(ptHead);
    for (GLine* l = lnHead; l; l = l->next) DeleteIcs(l);
    DeleteAllLines(lnHead);
    for (GCircle* c = ccHead; c; c = c->next) DeleteIcs(c);
    DeleteAllCircles(ccHead);
    DeleteAllCurves(pcHead);
    // Not DeleteAllTexts: that frees the texts of every sheet.
    for (GText* t = txHead; t; t = t->next) t->inuse = false;
    DeleteAllAngles(agHead);
    DeleteAllImages(imHead);
    // The pictures are gone: no list may still reach them.
    imHead = nullptr;
    imTail = &imHead;
    sheets[curSheet].imHead = nullptr;
    sheets[curSheet].imTail = &imHead;
    DeleteAllBrackets(brHead);
    for (GConst* s = cnHead; s; s = s->next) FreeStepSlot(s);
    stepListEdits++;
}

void MyCanvas::MoveSheet(bool fresh) {
    GSheet& r = sheets[curSheet];
    stepListEdits++;
    if (fresh) {
        emptyList(cnHead, cnTail, r.cnHead, r.cnTail);
        emptyList(ptHead, ptTail, r.ptHead, r.ptTail);
        emptyList(lnHead, lnTail, r.lnHead, r.lnTail);
        emptyList(ccHead, ccTail, r.ccHead, r.ccTail);
        emptyList(txHead, txTail, r.txHead, r.txTail);
        emptyList(pcHead, pcTail, r.pcHead, r.pcTail);
        emptyList(agHead, agTail, r.agHead, r.agTail);
        emptyList(imHead, imTail, r.imHead, r.imTail);
        emptyList(brHead, brTail, r.brHead, r.brTail);
        r.id = nextSheetId++;
        SetTheme(theme, true);
        // A theme id the setter does not know leaves the styles shown; the
        // record must hold them all the same.
        for (int i = 0; i < 5; i++) {
            r.ptStyle[i] = ptStyle[i];
            r.lnStyle[i] = lnStyle[i];
        }
        r.bgIndex = bgIndex;
    } else {
        LoadSheetLists();
        for (int i = 0; i < 5; i++) {
            ptStyle[i] = r.ptStyle[i];
            drawnStyles.SetPoint(i, ptStyle[i]);
            lnStyle[i] = r.lnStyle[i];
            drawnStyles.SetLine(i, lnStyle[i]);
        }
        bgIndex = r.bgIndex;
        drawnStyles.SetBackground(bgIndex);
        backgroundValid = false;
    }
    // Selections may only name objects of the sheet shown.
    DropStaleSelections();
    ResetAllName();
}
