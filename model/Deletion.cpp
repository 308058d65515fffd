#include "model/GCalculation.h"
#include "model/MyCanvas.h"

// Single-object deletion from the current sheet. The steps that use the
// object stay, and nothing is evaluated or redrawn: callers do that.

namespace {

// Unlinks obj from the list given by head and tail slot; false when obj is
// not in the list. The slot is freed by the caller.
template <class T>
bool unlinkFrom(T*& head, T**& tail, T* obj) {
    for (T** link = &head; *link; link = &(*link)->next) {
        if (*link != obj) continue;
        if (!obj->next) tail = link;
        *link = obj->next;
        return true;
    }
    return false;
}

// Sets the counter to the kind's first name, or to the first one after it
// that no step of the sheet uses.
void resetCounter(MyCanvas* c, std::string& counter, const char* first) {
    counter = first;
    GConst* found = nullptr;
    if (FindNameFromCns(c->cnHead, counter, &found)) c->next_name(counter);
}
}  // namespace

void MyCanvas::DeletePoint(GPoint* p) {
    if (!p || !ptHead) return;
    DeletePtFromIcs(p);
    if (!unlinkFrom(ptHead, ptTail, p)) return;
    p->inuse = false;
    SyncSheet();
    selPoints.Drop(p);
    resetCounter(this, nextName[NAME_POINT], "A");
}

void MyCanvas::DeleteLine(GLine* l) {
    if (!l || !unlinkFrom(lnHead, lnTail, l)) return;
    l->inuse = false;
    SyncSheet();
    // Nothing reaches the records of a released line any more.
    DeleteIcs(l);
    selLines.Drop(l);
    resetCounter(this, nextName[NAME_LINE], "a");
}

void MyCanvas::DeleteCircle(GCircle* c) {
    if (!c || !unlinkFrom(ccHead, ccTail, c)) return;
    c->inuse = false;
    SyncSheet();
    DeleteIcs(c);
    selCircles.Drop(c);
    resetCounter(this, nextName[NAME_CIRCLE], "C1");
}

void MyCanvas::DeleteText(GText* t) {
    if (!t || !unlinkFrom(txHead, txTail, t)) return;
    t->inuse = false;
    SyncSheet();
    // Nothing lists texts today; this keeps it so should anything start to.
    selTexts.Drop(t);
}

void MyCanvas::DeleteCurve(GParaCurve* c) {
    if (!c || !unlinkFrom(pcHead, pcTail, c)) return;
    // The expression nodes are shared by every curve of the document.
    DeleteGCalc(c->calc1);
    DeleteGCalc(c->calc2);
    c->calc1 = c->calc2 = nullptr;
    c->inuse = false;
    SyncSheet();
    selCurves.Drop(c);
    resetCounter(this, nextName[NAME_CURVE], "x1");
}

void MyCanvas::DeleteAngle(GAngle* a) {
    if (!a || !unlinkFrom(agHead, agTail, a)) return;
    a->inuse = false;
    SyncSheet();
    selAngles.Drop(a);
    resetCounter(this, nextName[NAME_ANGLE], "ag1");
}

void MyCanvas::DeleteImage(GImage* im) {
    if (!im || !unlinkFrom(imHead, imTail, im)) return;
    SyncSheet();
    selImages.Drop(im);
    resetCounter(this, nextName[NAME_IMAGE], "im1");
    delete im;
}

void MyCanvas::DeleteBracket(GBracket* b) {
    if (!b || !unlinkFrom(brHead, brTail, b)) return;
    b->inuse = false;
    SyncSheet();
    selBrackets.Drop(b);
    resetCounter(this, nextName[NAME_BRACKET], "br1");
}

void MyCanvas::DeleteConst(GConst* step) {
    if (!step) return;
    GConst** link = &cnHead;
    while (*link && *link != step) link = &(*link)->next;
    if (!*link) return;

    // The output goes while its step is still listed, so the counter skips
    // the deleted object's own name; ResetAllName gives it again later.
    switch (step->Output_Type()) {
        case OUT_POINT:
            DeletePoint(step->POutput);
            break;
        case OUT_LINE:
            DeleteLine(step->LOutput);
            break;
        case OUT_CIRCLE:
            DeleteCircle(step->COutput);
            break;
        case OUT_TEXT:
            DeleteText(step->TextOutput);
            break;
        case OUT_CURVE:
            DeleteCurve(step->CurveOutput);
            break;
        case OUT_ANGLE:
            DeleteAngle(step->AngleOutput);
            break;
        case OUT_IMAGE:
            DeleteImage(step->ImageOutput);
            break;
        // A bracket left without its step could never be saved or erased.
        case OUT_BRACKET:
            DeleteBracket(step->BracketOutput);
            break;
        default:
            break;
    }

    step->InUse = false;
    if (!step->next) cnTail = link;
    *link = step->next;
    SyncSheet();
}
