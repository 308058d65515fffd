// Marking what the mouse is near. The drag highlight only sets selected
// flags, for the eye, while a new point is dragged; the click selection
// changes the selection lists the builders read. Without additive selection
// every object out of reach is unmarked and a click hit clears the whole
// selection first, so the last object hit in creation order stays selected.

#include "interaction/HitGeometry.h"
#include "interaction/Snapping.h"

namespace {

// Marks each object of the list on whether near(o) holds; out of reach it is
// unmarked unless the selection is additive.
template <class T, class Near>
void markNear(T* head, bool additive, Near near) {
    for (T* o = head; o; o = o->next) {
        if (near(o))
            o->selected = true;
        else if (!additive)
            o->selected = false;
    }
}

// The click walk: every hit clears the selection first (unless additive) and
// is selected; a miss is deselected (unless additive).
template <class T, class Hit, class OnHit>
void selectNear(MyCanvas* c, T* head, Hit hit, OnHit onHit) {
    for (T* o = head; o; o = o->next) {
        if (hit(o)) {
            if (!c->additiveSelection) c->ClearAllHilights();
            c->Sethilighted(o);
            onHit(o);
        } else if (!c->additiveSelection) {
            c->Deletehilighted(o);
        }
    }
}

void nothing(void*) {}

}  // namespace

void MyCanvas::PtDragHilight(GPoint* head, double x, double y) {
    // Hidden points are marked too: the mark tells the child something is there.
    markNear(head, additiveSelection, [&](GPoint* p) { return NearPointAt(p, x, y); });
}

void MyCanvas::PtDragHilight(GLine* head, double x, double y) {
    double fx, fy;
    markNear(head, additiveSelection, [&](GLine* l) { return NearLine(l, x, y, &fx, &fy); });
}

void MyCanvas::PtDragHilight(GCircle* head, double x, double y) {
    markNear(head, additiveSelection, [&](GCircle* k) { return NearCircle(k, x, y); });
}

void MyCanvas::PtDragHilight(GParaCurve* head, double x, double y) {
    double fx, fy;
    markNear(head, additiveSelection, [&](GParaCurve* k) { return !k->invisible && NearCurve(k, x, y, &fx, &fy); });
}

void MyCanvas::SelectHilight(GPoint* head, double x, double y) {
    selectNear(this, head, [&](GPoint* p) { return !p->invisible && NearPointAt(p, x, y); }, nothing);
}

void MyCanvas::SelectHilight(GLine* head, double x, double y) {
    double fx, fy;
    selectNear(this, head, [&](GLine* l) { return NearLine(l, x, y, &fx, &fy); },
               [this](GLine* l) {
                   if (GMode == GMODE_LUMEN) l->segment = defaultClipping;
               });
}

void MyCanvas::SelectHilight(GCircle* head, double x, double y) {
    selectNear(this, head, [&](GCircle* k) { return NearCircle(k, x, y); }, nothing);
}

void MyCanvas::SelectHilight(GParaCurve* head, double x, double y) {
    double fx, fy;
    selectNear(this, head, [&](GParaCurve* k) { return NearCurve(k, x, y, &fx, &fy); }, nothing);
}

bool MyCanvas::SelectHilight(GAngle* head, double x, double y) {
    for (GAngle* a = head; a; a = a->next) {
        if (a->invisible || !OnAngleArc(a->vx.re, a->vy.re, a->arm1x.re, a->arm1y.re, a->arm2x.re, a->arm2y.re, x, y,
                                        scale, a->size))
            continue;
        if (!additiveSelection) ClearAllHilights();
        Sethilighted(a);
        toolAngle = a;
        return true;
    }
    toolAngle = nullptr;
    return false;
}
