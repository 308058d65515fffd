#include <cmath>

#include "model/MyCanvas.h"
#include "model/StepGeometry.h"
#include "model/StepTypes.h"

// Incident lists: the points known to lie on each line and circle, with a
// parameter that orders them along the line or gives their angle about the
// centre. The painter draws segments and arcs from them.

namespace {

template <class T>
void appendRecord(MyCanvas* canvas, T* obj, GPoint* p, double t) {
    if (!obj || !p) return;
    // A full pool records nothing; callers go on as if it had.
    GIncident* r = canvas->AssignIncident();
    if (!r) return;
    r->point = p;
    r->next = nullptr;
    r->param = CComplex(t, 0);
    *obj->icTail = r;
    obj->icTail = &r->next;
    obj->icCount++;
}

template <class T>
void freeAll(MyCanvas* canvas, T* obj) {
    if (!obj) return;
    if (obj->icHead) {
        canvas->DeleteIcs(obj->icHead);
        obj->icHead->inuse = false;
    }
    obj->icHead = nullptr;
    obj->icTail = &obj->icHead;
    obj->icCount = 0;
}

// Takes the first record of p out of obj's list; true when there was one.
template <class T>
bool removeFirst(T* obj, const GPoint* p) {
    for (GIncident** link = &obj->icHead; *link; link = &(*link)->next) {
        GIncident* r = *link;
        if (r->point != p) continue;
        if (!r->next) obj->icTail = link;
        *link = r->next;
        r->inuse = false;
        obj->icCount--;
        return true;
    }
    return false;
}

// The clockwise angle about the centre (world y grows upward), as the
// evaluation of a point on a circle uses it.
double angleAbout(const GCircle* c, const GPoint* p) {
    return std::atan2(c->cy.re - p->yz().re, p->xz().re - c->cx.re);
}

GPoint* pointIn(const GConst& s, int slot) {
    return slot == SLOT_P1 ? s.PInput1 : slot == SLOT_P2 ? s.PInput2 : slot == SLOT_P3 ? s.PInput3 : nullptr;
}

// Sets every record from r on by f(point).
template <class F>
void setFrom(GIncident* r, F f) {
    for (; r; r = r->next) r->param = f(r->point->xz(), r->point->yz());
}

// Sets every record from r on to its point's parameter on the line of step
// s, the one a point released there records. A step without its inputs
// leaves the records as they are; a line without direction puts them at 0.
void setAlongLine(GIncident* r, const GConst& s, const GLine* l) {
    LinePath path;
    if (!LinePathOf(s, l, &path)) return;
    setFrom(r, [&](CComplex x, CComplex y) {
        CComplex t;
        return ParamOnPath(path, x, y, &t) ? t : CComplex();
    });
}

}  // namespace

void MyCanvas::AssignIncident(GLine* l, GPoint* p, double t) { appendRecord(this, l, p, t); }
void MyCanvas::AssignIncident(GCircle* c, GPoint* p, double t) { appendRecord(this, c, p, t); }

void MyCanvas::DeleteIcs(GIncident* r) {
    if (!r) return;
    // Only flags change, so the order of freeing does not matter.
    for (GIncident* q = r->next; q; q = q->next) q->inuse = false;
}

void MyCanvas::DeleteIcs(GLine* l) { freeAll(this, l); }
void MyCanvas::DeleteIcs(GCircle* c) { freeAll(this, c); }

void MyCanvas::DeletePtFromIcs(GPoint* p) {
    if (!p) return;
    for (GLine* l = lnHead; l; l = l->next) removeFirst(l, p);
    for (GCircle* c = ccHead; c; c = c->next) removeFirst(c, p);
}

// A line or circle undone before the point follows nothing meanwhile, and
// comes back only after the point does: it keeps the point, so that a
// segment or an arc is drawn between the same points again.
void MyCanvas::DeleteUndonePtFromIcs(GPoint* p) {
    if (!p) return;
    auto waiting = [this](const GObject* o) {
        for (int i = 0; i < redoCount; i++)
            if (redoStack[i]->MadeObject() == o) return true;
        return false;
    };
    for (GLine* l = lnHead; l; l = l->next)
        if (!waiting(l)) removeFirst(l, p);
    for (GCircle* c = ccHead; c; c = c->next)
        if (!waiting(c)) removeFirst(c, p);
}

void MyCanvas::ResetCircleIcPara(GCircle* c) {
    if (!c) return;
    for (GIncident* r = c->icHead; r; r = r->next) r->param = CComplex(angleAbout(c, r->point), 0);
}

void MyCanvas::ResetLineIcPara(GLine* l) {
    if (!l) return;
    GConst* s = nullptr;
    // A line with no step of its own keeps the parameters it has.
    if (!FindLnFromCn(cnHead, l, &s)) return;
    const StepType* kind = FindStepType(s->Type);
    if (!kind || !kind->path) return;
    // The defining points keep their places: the two points of a join, the
    // point a line is drawn through.
    GIncident* from = l->icHead;
    if (kind->keeps > 0) {
        if (l->icCount < kind->keeps + 1) return;
        for (int i = 0; i < kind->keeps; i++) from = from->next;
    }
    setAlongLine(from, *s, l);
}

void MyCanvas::ResetIcs(GConst* first, GLine* l) {
    for (GLine* o = l; o; o = o->next) DeleteIcs(o);
    // An intersection lies on a line where the line's own parameters say.
    auto meetOn = [this](GLine* line, GPoint* p) {
        AssignIncident(line, p, 0);
        ResetLineIcPara(line);
    };
    for (GConst* s = first; s; s = s->next) {
        const StepType* kind = FindStepType(s->Type);
        if (!kind) continue;
        if (kind->out == OUT_LINE) {
            double t = 0;
            for (int slot = SLOT_P1; slot <= SLOT_P3; slot <<= 1)
                if (kind->through & slot) AssignIncident(s->LOutput, pointIn(*s, slot), t++);
        }
        if (kind->meets) {
            if (kind->inputs & SLOT_L1) meetOn(s->LInput1, s->POutput);
            if (kind->inputs & SLOT_L2) meetOn(s->LInput2, s->POutput);
        }
        if (kind->moves != Moves::OnLine) continue;
        if (kind->lineParam == 0) {
            AssignIncident(s->LInput1, s->POutput, (s->Param1 / (s->Param1 + s->Param2)).re);
            ResetLineIcPara(s->LInput1);
            continue;
        }
        // A point whose line has no step of its own is left off every list.
        GConst* made = nullptr;
        if (FindLineOfPoint(first, *s, &made)) AssignIncident(made->LOutput, s->POutput, LineParamSlot(*s).re);
    }
}

void MyCanvas::ResetIcs(GConst* first, GCircle* c) {
    for (GCircle* o = c; o; o = o->next) DeleteIcs(o);
    auto add = [this](GCircle* circle, GPoint* p) {
        if (circle && p) AssignIncident(circle, p, angleAbout(circle, p));
    };
    for (GConst* s = first; s; s = s->next) {
        const StepType* kind = FindStepType(s->Type);
        if (!kind) continue;
        if (kind->out == OUT_CIRCLE)
            for (int slot = SLOT_P1; slot <= SLOT_P3; slot <<= 1)
                if (kind->through & slot) add(s->COutput, pointIn(*s, slot));
        if (kind->moves == Moves::OnCircle) AssignIncident(s->CInput1, s->POutput, s->Param1.re);
        if (kind->meets) {
            if (kind->inputs & SLOT_C1) add(s->CInput1, s->POutput);
            if (kind->inputs & SLOT_C2) add(s->CInput2, s->POutput);
        }
    }
}
