#include "interaction/Creation.h"

#include "model/PressDragTools.h"

// Taking back the objects of a creation in progress: at a release on the
// start point, and when the toolkit's surplus press of a double click started
// one.

namespace creation {

void DropStep(MyCanvas* c, GConst* s) {
    if (!s) return;
    for (GConst** link = &c->cnHead; *link; link = &(*link)->next)
        if (*link == s) {
            c->UnlinkStep(link);
            return;
        }
}

void DropPoint(MyCanvas* c, GPoint* p) {
    if (!p) return;
    c->DeletePtFromCn(&c->cnHead, p);
    c->Deletehilighted(p);
    p->inuse = false;
}

namespace {
// A line or circle goes with its incidence records.
template <class T>
void dropWithRecords(MyCanvas* c, T* o, GConst* s) {
    DropStep(c, s);
    if (!o) return;
    c->Deletehilighted(o);
    c->DeleteIcs(o);
    o->inuse = false;
}
}  // namespace

void DropLine(MyCanvas* c, GLine* l, GConst* s) { dropWithRecords(c, l, s); }
void DropCircle(MyCanvas* c, GCircle* k, GConst* s) { dropWithRecords(c, k, s); }

void DropBracket(MyCanvas* c, GBracket* b, GConst* s) {
    DropStep(c, s);
    if (!b) return;
    c->Deletehilighted(b);
    b->inuse = false;
}

}  // namespace creation

using namespace creation;

void MyCanvas::CancelCreation() {
    if (!creation.active) return;
    // The object's step names the moving point and the start point: it goes first.
    const PressDragTool* tool = PressDragToolOf(creation.tool);
    switch (tool ? tool->makes : PressDragMakes::Point) {
        case PressDragMakes::Line: DropLine(this, creation.line, curConst); break;
        case PressDragMakes::Midpoint: DropPoint(this, creation.midpoint); break;
        case PressDragMakes::Circle: DropCircle(this, creation.circle, curConst); break;
        case PressDragMakes::Bracket: DropBracket(this, creation.bracket, curConst); break;
        case PressDragMakes::Point: break;
    }
    DropPoint(this, curPoint);
    if (creation.startMade && creation.start) {
        DeletePtFromCn(&cnHead, creation.start);
        DeletePoint(creation.start);
    }
    creation.Reset();
    curPoint = nullptr;
    curConst = nullptr;
}
