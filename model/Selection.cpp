/*
 * Keeps two records of the selection, the flag in each object and a short list per kind, as
 * objects are selected, deselected or leave the sheet. The overloads turn away null and hand the
 * rest to selectIn and deselect, which change both records. DropStaleSelections trims the lists
 * alone, against the current heads, so a sheet's lists must be loaded before it is called.
 */
#include "model/MyCanvas.h"

// Per kind, the canvas lists the first nine selected objects in the order of
// selection; the builders take their operands from there. The selected flag
// is the truth for drawing: later objects are selected by flag alone.

namespace {

// The flag is set before the list is looked at, so an object that finds the list full is still
// drawn selected. Selecting a listed object again keeps its place.
template <class T>
void selectIn(Selection<T>& sel, T* obj) {
    obj->selected = true;
    for (int i = 0; i < sel.count; i++)
        if (sel.items[i] == obj) return;
    if (sel.count < MAX_SELECTED) sel.items[sel.count++] = obj;
}

template <class T>
void deselect(Selection<T>& sel, T* obj) {
    obj->selected = false;
    sel.Drop(obj);
}

// Compares addresses and never reads through obj, so it can be asked about a picture that has been
// deleted.
template <class T>
bool inList(const T* head, const T* obj) {
    for (const T* o = head; o; o = o->next)
        if (o == obj) return true;
    return false;
}

// Closes the gaps in place and keeps the order of selection: A, B, C with B gone becomes A, C.
// kept never passes i, so no entry is overwritten before it is read. The flags of dropped objects
// are not touched, as the objects may no longer exist.
template <class T>
void keepListed(Selection<T>& sel, const T* head) {
    int kept = 0;
    for (int i = 0; i < sel.count; i++)
        if (inList(head, sel.items[i])) sel.items[kept++] = sel.items[i];
    sel.count = kept;
}

template <class T>
void clearFlags(T* head) {
    if (head) head->ClearHilight();
}

}  // namespace

void MyCanvas::Sethilighted(GPoint* p) {
    if (!p) return;
    // The picture of a selected point animates from this frame.
    p->spriteFrame = 3;
    selectIn(selPoints, p);
}
void MyCanvas::Sethilighted(GLine* l) {
    if (l) selectIn(selLines, l);
}
void MyCanvas::Sethilighted(GCircle* c) {
    if (c) selectIn(selCircles, c);
}
void MyCanvas::Sethilighted(GParaCurve* c) {
    if (c) selectIn(selCurves, c);
}
void MyCanvas::Sethilighted(GAngle* a) {
    if (a) selectIn(selAngles, a);
}
void MyCanvas::Sethilighted(GImage* im) {
    if (im) selectIn(selImages, im);
}
void MyCanvas::Sethilighted(GBracket* b) {
    if (b) selectIn(selBrackets, b);
}

void MyCanvas::Deletehilighted(GPoint* p) {
    if (p) deselect(selPoints, p);
}
void MyCanvas::Deletehilighted(GLine* l) {
    if (l) deselect(selLines, l);
}
void MyCanvas::Deletehilighted(GCircle* c) {
    if (c) deselect(selCircles, c);
}
void MyCanvas::Deletehilighted(GParaCurve* c) {
    if (c) deselect(selCurves, c);
}
void MyCanvas::Deletehilighted(GAngle* a) {
    if (a) deselect(selAngles, a);
}
void MyCanvas::Deletehilighted(GImage* im) {
    if (im) deselect(selImages, im);
}
void MyCanvas::Deletehilighted(GBracket* b) {
    if (b) deselect(selBrackets, b);
}

void MyCanvas::ClearAllHilights() {
    // Objects of other sheets keep their flags.
    clearFlags(ptHead);
    clearFlags(lnHead);
    clearFlags(ccHead);
    clearFlags(pcHead);
    clearFlags(txHead);
    clearFlags(agHead);
    clearFlags(imHead);
    clearFlags(brHead);
    // Setting the count is enough to empty a list, since entries past it are not read.
    selLines.count = 0;
    selPoints.count = 0;
    selCircles.count = 0;
    selCurves.count = 0;
    selTexts.count = 0;
    selAngles.count = 0;
    selImages.count = 0;
    selBrackets.count = 0;
}

void MyCanvas::DropStaleSelections() {
    keepListed(selPoints, ptHead);
    keepListed(selLines, lnHead);
    keepListed(selCircles, ccHead);
    keepListed(selCurves, pcHead);
    keepListed(selTexts, txHead);
    keepListed(selAngles, agHead);
    keepListed(selImages, imHead);
    keepListed(selBrackets, brHead);
}
