#include "model/MyCanvas.h"

// Single-object deletion from the current sheet. The steps that use the
// object stay, and nothing is evaluated or redrawn: callers do that.

namespace {

// Unlinks obj from the list given by head and tail slot; false when obj is
// not in the list.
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

// Takes obj out of the current sheet: off its list (the sheet record follows)
// and off its selection list. Its slot stays the caller's to free; false when
// obj is not listed.
template <class T>
bool takeOut(MyCanvas* c, T*& head, T**& tail, Selection<T>& sel, T* obj) {
    if (!obj || !unlinkFrom(head, tail, obj)) return false;
    c->SyncSheet();
    sel.Drop(obj);
    return true;
}

// Sets the counter to the kind's first name, or to the first one after it
// that no step of the sheet uses.
void resetCounter(MyCanvas* c, std::string& counter, const char* first) {
    if (c->holdNameCounters) return;
    counter = first;
    GConst* found = nullptr;
    if (FindNameFromCns(c->cnHead, counter, &found)) c->next_name(counter);
}
}  // namespace

void MyCanvas::DeletePoint(GPoint* p) {
    if (!p || !ptHead) return;
    DeletePtFromIcs(p);
    if (!takeOut(this, ptHead, ptTail, selPoints, p)) return;
    p->inuse = false;
    resetCounter(this, nextName[NAME_POINT], "A");
}

void MyCanvas::DeleteLine(GLine* l) {
    if (!takeOut(this, lnHead, lnTail, selLines, l)) return;
    l->inuse = false;
    // Nothing reaches the records of a released line any more.
    DeleteIcs(l);
    resetCounter(this, nextName[NAME_LINE], "a");
}

void MyCanvas::DeleteCircle(GCircle* c) {
    if (!takeOut(this, ccHead, ccTail, selCircles, c)) return;
    c->inuse = false;
    DeleteIcs(c);
    resetCounter(this, nextName[NAME_CIRCLE], "C1");
}

void MyCanvas::DeleteText(GText* t) {
    // Nothing lists texts today; the selection list is kept so should anything start to.
    if (takeOut(this, txHead, txTail, selTexts, t)) t->inuse = false;
}

void MyCanvas::DeleteCurve(GParaCurve* c) {
    if (!takeOut(this, pcHead, pcTail, selCurves, c)) return;
    ReleaseCurve(c);
    resetCounter(this, nextName[NAME_CURVE], "x1");
}

void MyCanvas::DeleteAngle(GAngle* a) {
    // The line-at-an-angle tool must not keep a mark that is gone, however it went.
    if (a && a == toolAngle) toolAngle = nullptr;
    if (!takeOut(this, agHead, agTail, selAngles, a)) return;
    a->inuse = false;
    resetCounter(this, nextName[NAME_ANGLE], "ag1");
}

void MyCanvas::DeleteImage(GImage* im) {
    if (!takeOut(this, imHead, imTail, selImages, im)) return;
    resetCounter(this, nextName[NAME_IMAGE], "im1");
    // The Move tool must not keep a picture that is gone, however it went.
    if (im == curImage) curImage = nullptr;
    delete im;
}

void MyCanvas::DeleteBracket(GBracket* b) {
    if (!takeOut(this, brHead, brTail, selBrackets, b)) return;
    b->inuse = false;
    resetCounter(this, nextName[NAME_BRACKET], "br1");
}

void MyCanvas::DeleteConst(GConst* step) {
    if (!step) return;
    GConst** link = &cnHead;
    while (*link && *link != step) link = &(*link)->next;
    if (!*link) return;

    // The output goes while its step is still listed, so the counter skips
    // the deleted object's own name; ResetAllName gives it again later.
    DeleteOutputOf(step);
    UnlinkStep(link);
    SyncSheet();
}
