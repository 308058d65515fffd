#pragma once

#include "model/MyCanvas.h"
#include "model/PressDragTools.h"
#include "model/ViewTransform.h"

// What the press-drag tools and the point tool share about the objects of a
// creation in progress. Until its release such an object is in the step list
// but in no object list, so the single-object deletions, which work on the
// lists, cannot take it back; these helpers do.

namespace creation {

// The world position of a pixel.
inline void World(const MyCanvas* c, const wxPoint& pt, double* x, double* y) {
    const ViewWindow v = c->View();
    *x = ToWorldX(v, pt.x);
    *y = ToWorldY(v, pt.y);
}

// Whether a release handler of tool may complete the creation in progress
// (model/PressDragTools.h says which): one started by another tool's press
// (the tool changed while the button was held) is taken back instead, and so
// is nothing.
inline bool ReleaseFor(MyCanvas* c, int tool) {
    if (!c->creation.active) return false;
    if (PressDragReleaseTakes(tool, c->creation.tool)) return true;
    c->CancelCreation();
    return false;
}

// Takes the step off the current step list and frees its slot.
void DropStep(MyCanvas* c, GConst* s);
// An unlisted point, with the step that makes it.
void DropPoint(MyCanvas* c, GPoint* p);
// An unlisted line, circle or bracket with its step s.
void DropLine(MyCanvas* c, GLine* l, GConst* s);
void DropCircle(MyCanvas* c, GCircle* k, GConst* s);
void DropBracket(MyCanvas* c, GBracket* b, GConst* s);

// Gives a record of obj's incidence list that names from to to.
template <class T>
void MoveRecord(T* obj, GPoint* from, GPoint* to) {
    for (GIncident* r = obj->icHead; r; r = r->next)
        if (r->point == from) {
            r->point = to;
            return;
        }
}

}  // namespace creation
