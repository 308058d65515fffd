/*
 * Hands out the drawing's objects from fixed arrays and strings them into the lists of the sheet
 * shown. A New method takes the first free slot and resets it, or gives null when the array is
 * full; the matching Assign method then links the object at the tail of the current list and
 * copies head and tail to the sheet's record. Freeing clears the inuse flag, so a freed slot keeps
 * its links until it is taken again. Pictures are the exception: they are made on the heap and
 * deleted. Clones are separate lists drawn from the same arrays.
 */
#include <cmath>

#include "model/GCalculation.h"
#include "model/MyCanvas.h"

namespace {

// The slot is returned still marked free: the caller must set inuse before the next search, or
// that search finds the same slot again.
template <class T, size_t N>
T* firstFree(T (&pool)[N]) {
    for (T& slot : pool)
        if (!slot.inuse) return &slot;
    return nullptr;
}

// A freed slot keeps what its last object left; a new object must not show
// up selected because its slot's last object was.
void resetDisplay(GObject* o) {
    o->selected = false;
    o->spriteFrame = 0;
    o->fade = 0;
    o->invisible = false;
    o->slideX = 0;
    o->slideY = 0;
    o->emphScale = 1.0;
    o->emphStep = 0.2;
}

// tail holds the address of the last object's next, or of the head when the list is empty, so one
// write serves both cases. head comes by reference because that write may have just changed it.
// obj->next must already be null, and an object appended twice would close the list into a loop.
template <class T>
void append(T* obj, T**& tail, T* const& head, T*& sheetHead, T**& sheetTail) {
    *tail = obj;
    tail = &obj->next;
    sheetHead = head;
    sheetTail = tail;
}

// The links and the caller's head and tail stay as they were; whoever goes on using the list must
// reset them.
template <class T>
void freeList(T* head) {
    // Only the flags change, so the order of freeing does not matter; a loop
    // rather than a recursion, as a list can hold a whole pool.
    for (T* o = head; o; o = o->next) o->inuse = false;
}

// The tail points into the object itself, so it has to be set per slot and never copied from
// another line or circle.
template <class T>
void clearIncidents(T* o) {
    o->icHead = nullptr;
    o->icTail = &o->icHead;
    o->icCount = 0;
}

}  // namespace

GPoint* MyCanvas::NewPoint(CComplex x, CComplex y) { return NewPoint(x, y, CComplex(1, 0)); }

// The point belongs to no list until AssignPoint links it.
GPoint* MyCanvas::NewPoint(CComplex x, CComplex y, CComplex z) {
    GPoint* p = firstFree(points);
    if (!p) return nullptr;
    p->x = x;
    p->y = y;
    p->z = z;
    p->next = nullptr;
    p->inuse = true;
    resetDisplay(p);
    p->name.clear();
    p->labelSize = labelSize;
    p->nametheta = 0.0;
    // The current style is kept as a command number; CMD_POINT_STYLE_0 + 2 gives style 2.
    p->style = curPtStyle - CMD_POINT_STYLE_0;
    return p;
}

GLine* MyCanvas::NewLine(double x1, double y1, double x2, double y2) {
    // The coefficients are placeholders to obtain a reset slot; SetLine replaces them from the two
    // ends.
    GLine* l = NewLine(CComplex(), CComplex(), CComplex(1, 0));
    if (l) l->SetLine(x1, y1, x2, y2);
    return l;
}

GLine* MyCanvas::NewLine(CComplex a, CComplex b, CComplex c) {
    GLine* l = firstFree(lines);
    if (!l) return nullptr;
    l->a = a;
    l->b = b;
    l->c = c;
    l->inuse = true;
    l->next = nullptr;
    // The slot may last have held a segment.
    l->segment = false;
    clearIncidents(l);
    resetDisplay(l);
    l->style = curLnStyle - CMD_LINE_STYLE_0;
    return l;
}

GCircle* MyCanvas::NewCircle(double cx, double cy, double r2) {
    GCircle* c = firstFree(circles);
    if (!c) return nullptr;
    c->SetCircle(cx, cy, r2);
    c->inuse = true;
    c->next = nullptr;
    c->arc = false;
    clearIncidents(c);
    resetDisplay(c);
    c->style = curLnStyle - CMD_LINE_STYLE_0;
    return c;
}

GText* MyCanvas::NewText(const std::string& text) {
    GText* t = firstFree(texts);
    if (!t) return nullptr;
    t->text = text;
    t->inuse = true;
    t->next = nullptr;
    resetDisplay(t);
    t->centred = false;
    t->red = textColour[0];
    t->green = textColour[1];
    t->blue = textColour[2];
    return t;
}

GParaCurve* MyCanvas::NewCurve() {
    GParaCurve* c = firstFree(curves);
    if (!c) return nullptr;
    c->inuse = true;
    c->next = nullptr;
    resetDisplay(c);
    // The trees of a slot freed with the whole document went back to the
    // expression pool, where other curves may hold them by now.
    c->text1.clear();
    c->text2.clear();
    c->calc1 = c->calc2 = nullptr;
    c->count = 0;
    c->style = curLnStyle - CMD_LINE_STYLE_0;
    return c;
}

// The curve's first text is y's expression, its second x's.
GParaCurve* MyCanvas::NewParaCurve(const std::string& f, const std::string& g) {
    // Only the texts are stored here: calc1 and calc2 are still null when the curve is returned.
    GParaCurve* k = NewCurve();
    if (!k) return nullptr;
    k->text1 = g;
    k->text2 = f;
    return k;
}

GParaCurve* MyCanvas::NewGraphCurve(const std::string& f) { return NewParaCurve(f, f); }

GAngle* MyCanvas::NewAngle(double theta) { return NewAngle(CComplex(theta, 0)); }

// The vertex starts at the origin with the first arm at (1, 0) and the second turned by the real
// part of theta: a quarter turn puts it at about (0, 1).
GAngle* MyCanvas::NewAngle(CComplex theta) {
    GAngle* a = firstFree(angles);
    if (!a) return nullptr;
    a->value = theta;
    a->vx = a->vy = CComplex();
    a->arm1x = CComplex(1, 0);
    a->arm1y = CComplex();
    a->arm2x = CComplex(std::cos(theta.re), 0);
    a->arm2y = CComplex(std::sin(theta.re), 0);
    a->inuse = true;
    a->next = nullptr;
    resetDisplay(a);
    // Shown by the first evaluation of its step.
    a->invisible = true;
    a->size = 40;
    a->style = curAgStyle - CMD_ANGLE_STYLE_0;
    // A style outside 0 to 4 takes the colours of style 0 but is itself kept: style 7 stays 7.
    int s = (a->style >= 0 && a->style < 5) ? a->style : 0;
    a->red = angleR[s];
    a->green = angleG[s];
    a->blue = angleB[s];
    return a;
}

// The bracket copies the coordinates and keeps no pointer to the points, so moving a point later
// does not move the bracket by itself. A missing point is refused before a slot is looked for.
GBracket* MyCanvas::NewBracket(GPoint* p1, GPoint* p2) {
    if (!p1 || !p2) return nullptr;
    GBracket* b = firstFree(brackets);
    if (!b) return nullptr;
    b->x1 = p1->x; b->y1 = p1->y; b->z1 = p1->z;
    b->x2 = p2->x; b->y2 = p2->y; b->z2 = p2->z;
    b->kind = 0;
    b->height = 0.3;
    b->caption.clear();
    b->red = bracketColour[0];
    b->green = bracketColour[1];
    b->blue = bracketColour[2];
    b->inuse = true;
    b->next = nullptr;
    resetDisplay(b);
    return b;
}

// No array limits the pictures, which is why HasRoom does not count them and DeleteAllImages has
// to delete each one.
GImage* MyCanvas::NewImage() { return new GImage(); }

void MyCanvas::AssignPoint(GPoint* p) { append(p, ptTail, ptHead, sheets[curSheet].ptHead, sheets[curSheet].ptTail); }
void MyCanvas::AssignLine(GLine* l) { append(l, lnTail, lnHead, sheets[curSheet].lnHead, sheets[curSheet].lnTail); }
void MyCanvas::AssignCircle(GCircle* c) {
    append(c, ccTail, ccHead, sheets[curSheet].ccHead, sheets[curSheet].ccTail);
}
void MyCanvas::AssignText(GText* t) { append(t, txTail, txHead, sheets[curSheet].txHead, sheets[curSheet].txTail); }
void MyCanvas::AssignCurve(GParaCurve* c) {
    append(c, pcTail, pcHead, sheets[curSheet].pcHead, sheets[curSheet].pcTail);
}
void MyCanvas::AssignAngle(GAngle* a) { append(a, agTail, agHead, sheets[curSheet].agHead, sheets[curSheet].agTail); }
void MyCanvas::AssignImage(GImage* im) {
    append(im, imTail, imHead, sheets[curSheet].imHead, sheets[curSheet].imTail);
}
void MyCanvas::AssignBracket(GBracket* b) {
    append(b, brTail, brHead, sheets[curSheet].brHead, sheets[curSheet].brTail);
}

// Brings the record up to date after edits that changed the current lists without going through
// append. The tail of an empty list is the address of the canvas's own head, so a record's tails
// are only good for loading back into this canvas.
void MyCanvas::SyncSheet() {
    GSheet& s = sheets[curSheet];
    s.cnHead = cnHead; s.cnTail = cnTail;
    s.ptHead = ptHead; s.ptTail = ptTail;
    s.lnHead = lnHead; s.lnTail = lnTail;
    s.txHead = txHead; s.txTail = txTail;
    s.ccHead = ccHead; s.ccTail = ccTail;
    s.pcHead = pcHead; s.pcTail = pcTail;
    s.agHead = agHead; s.agTail = agTail;
    s.imHead = imHead; s.imTail = imTail;
    s.brHead = brHead; s.brTail = brTail;
}

void MyCanvas::DeleteAllPoints(GPoint* head) { freeList(head); }
void MyCanvas::DeleteAllLines(GLine* head) { freeList(head); }
void MyCanvas::DeleteAllCircles(GCircle* head) { freeList(head); }
// Gives both trees back before the slot is freed and forgets them, so the slot cannot reach nodes
// that another curve takes over. The next link is left alone, as DeleteAllCurves steps along it
// afterwards.
void MyCanvas::ReleaseCurve(GParaCurve* c) {
    // The expression pool is shared by every curve of the document.
    DeleteGCalc(c->calc1);
    DeleteGCalc(c->calc2);
    c->calc1 = c->calc2 = nullptr;
    c->inuse = false;
}
void MyCanvas::DeleteAllCurves(GParaCurve* head) {
    for (GParaCurve* c = head; c; c = c->next) ReleaseCurve(c);
}
// toolAngle is dropped first, since its slot may soon hold a different angle.
void MyCanvas::DeleteAllAngles(GAngle* head) {
    for (GAngle* a = head; a; a = a->next)
        if (a == toolAngle) toolAngle = nullptr;
    freeList(head);
}
void MyCanvas::DeleteAllBrackets(GBracket* head) { freeList(head); }

void MyCanvas::DeleteAllTexts(GText*) {
    // Texts of every sheet go at once; only the whole-document clear calls this.
    for (GText& t : texts) t.inuse = false;
}

// The next link is read before the object is deleted. The caller's head and tail point into freed
// memory afterwards and must be reset, as ClearSheet does.
void MyCanvas::DeleteAllImages(GImage* head) {
    while (head) {
        GImage* next = head->next;
        if (head == curImage) curImage = nullptr;
        delete head;
        head = next;
    }
}

// Recolours the angles of the sheet shown; those in the lists of other sheets keep their colours.
void MyCanvas::SetAllAngleColor() {
    for (GAngle* a = agHead; a; a = a->next) {
        int s = (a->style >= 0 && a->style < 5) ? a->style : 0;
        a->red = angleR[s];
        a->green = angleG[s];
        a->blue = angleB[s];
    }
}

void MyCanvas::SetAllBracketColor() {
    for (GBracket* b = brHead; b; b = b->next) {
        b->red = bracketColour[0];
        b->green = bracketColour[1];
        b->blue = bracketColour[2];
    }
}

// The copies keep the order of the source, on which copyToPClone relies to pair them again. When
// the array runs out the clone is cut short: five points with three free slots give the first
// three.
GPoint* MyCanvas::makePClone(GPoint* list) {
    GPoint* head = nullptr;
    GPoint** tail = &head;
    for (GPoint* s = list; s; s = s->next) {
        GPoint* p = firstFree(points);
        if (!p) break;
        p->x = s->x; p->y = s->y; p->z = s->z;
        p->next = nullptr;
        p->inuse = true;
        // The reset comes before the fields taken from the source, as it would wipe fade,
        // invisible and emphScale.
        resetDisplay(p);
        p->name.clear();
        p->style = s->style;
        // Each generation of clones is one step further faded: a source at 0 gives 1, and a clone
        // of that clone gives 2.
        p->fade = s->fade + 1;
        p->invisible = s->invisible;
        p->emphScale = s->emphScale;
        *tail = p;
        tail = &p->next;
    }
    return head;
}

GLine* MyCanvas::makeLClone(GLine* list) {
    GLine* head = nullptr;
    GLine** tail = &head;
    for (GLine* s = list; s; s = s->next) {
        GLine* l = firstFree(lines);
        if (!l) break;
        l->a = s->a; l->b = s->b; l->c = s->c;
        l->next = nullptr;
        l->inuse = true;
        resetDisplay(l);
        l->name.clear();
        // The clone gets an empty incidence list of its own and shares none of the source's
        // incidents.
        clearIncidents(l);
        l->icCount = -999;
        l->style = s->style;
        l->fade = s->fade + 1;
        l->segment = s->segment;
        l->drawX1 = s->drawX1; l->drawY1 = s->drawY1; l->drawX2 = s->drawX2; l->drawY2 = s->drawY2;
        l->invisible = s->invisible;
        l->emphScale = s->emphScale;
        *tail = l;
        tail = &l->next;
    }
    return head;
}

GCircle* MyCanvas::makeCClone(GCircle* list) {
    GCircle* head = nullptr;
    GCircle** tail = &head;
    for (GCircle* s = list; s; s = s->next) {
        // NewCircle has already reset the slot and marked it taken, so only the fields that differ
        // from a new circle follow.
        GCircle* c = NewCircle(s->cx.re, s->cy.re, s->r2.re);
        if (!c) break;
        c->name.clear();
        c->icCount = -999;
        c->fade = s->fade + 1;
        c->invisible = s->invisible;
        c->emphScale = s->emphScale;
        *tail = c;
        tail = &c->next;
    }
    return head;
}

// Refreshes an existing clone without taking slots. Objects are paired by position and the walk
// ends with the shorter list, so a clone cut short by a full array stays short.
void MyCanvas::copyToPClone(GPoint* clone, GPoint* source) {
    for (; clone && source; clone = clone->next, source = source->next) {
        clone->x = source->x; clone->y = source->y; clone->z = source->z;
        clone->fade = source->fade + 1;
        clone->invisible = source->invisible;
        clone->emphScale = source->emphScale;
    }
}

// The style is not refreshed: it stays as makeLClone found it.
void MyCanvas::copyToLClone(GLine* clone, GLine* source) {
    for (; clone && source; clone = clone->next, source = source->next) {
        clone->a = source->a; clone->b = source->b; clone->c = source->c;
        clone->segment = source->segment;
        clone->drawX1 = source->drawX1; clone->drawY1 = source->drawY1;
        clone->drawX2 = source->drawX2; clone->drawY2 = source->drawY2;
        clone->fade = source->fade + 1;
        clone->invisible = source->invisible;
        clone->emphScale = source->emphScale;
    }
}

void MyCanvas::copyToCClone(GCircle* clone, GCircle* source) {
    for (; clone && source; clone = clone->next, source = source->next) {
        clone->cx = source->cx; clone->cy = source->cy; clone->r2 = source->r2;
        clone->fade = source->fade + 1;
        clone->invisible = source->invisible;
        clone->emphScale = source->emphScale;
    }
}

// The slots are free for new objects at once, so the caller must forget its pointer to the clone.
void MyCanvas::deletePClone(GPoint* clone) { DeleteAllPoints(clone); }
void MyCanvas::deleteLClone(GLine* clone) { DeleteAllLines(clone); }
void MyCanvas::deleteCClone(GCircle* clone) { DeleteAllCircles(clone); }

// Takes a slot and resets it, but links it nowhere: putting it into the incidence list of a line
// or circle is up to the caller.
GIncident* MyCanvas::AssignIncident() {
    GIncident* r = firstFree(incidents);
    if (!r) return nullptr;
    r->inuse = true;
    r->next = nullptr;
    r->point = nullptr;
    r->param = CComplex();
    return r;
}

namespace {
// Counting stops at wanted, so the result is the smaller of the two numbers: ten free slots with
// three wanted give 3. It serves for comparing with wanted, not as the number of free slots.
template <class T, size_t N>
int freeSlots(const T (&pool)[N], int wanted) {
    int n = 0;
    if (wanted <= 0) return 0;
    for (const T& slot : pool)
        if (!slot.inuse && ++n >= wanted) break;
    return n;
}
}  // namespace

// Tells whether every kind asked for fits at the same time, so that a construction of several
// objects can be refused before it takes its first slot. Nothing is reserved: the answer holds
// until the next slot is taken.
bool MyCanvas::HasRoom(const Room& need) const {
    int steps = 0;
    // Steps mark their slots with InUse instead of inuse, so freeSlots cannot count them. With no
    // step needed the count ends at 0 or 1, and both pass.
    for (const GConst& s : consts)
        if (!s.InUse && ++steps >= need.steps) break;
    return steps >= need.steps && freeSlots(points, need.points) >= need.points &&
           freeSlots(lines, need.lines) >= need.lines && freeSlots(circles, need.circles) >= need.circles &&
           freeSlots(curves, need.curves) >= need.curves && freeSlots(angles, need.angles) >= need.angles &&
           freeSlots(brackets, need.brackets) >= need.brackets && freeSlots(incidents, need.incidents) >= need.incidents &&
           freeSlots(texts, need.texts) >= need.texts;
}
