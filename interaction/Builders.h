#pragma once

#include "model/MyCanvas.h"

// What the construction builders share. A builder reads its inputs from the
// front of the selection lists, checks that the pools hold every object and
// step it will make, and only then makes anything: a step is never left half
// made. Steps are taken before the objects are named, because a new step
// empties the redo stack, and the deletions that brings reset the counters.

namespace builders {

// The plane position of a point: the real parts of its affine coordinates.
inline double X(const GPoint* p) { return p->xz().re; }
inline double Y(const GPoint* p) { return p->yz().re; }

// Makes the new object the whole selection, then drops it for an equal
// existing object or records (and, with announce, tells) what lies on it.
// False when it was dropped.
template <class T>
bool SelectAndTest(MyCanvas* c, T* obj, bool announce) {
    c->ClearAllHilights();
    c->Sethilighted(obj);
    if (c->CheckCoincidency(obj)) return false;
    c->CheckIncidency(obj, announce);
    return true;
}

// Every builder that made something ends so.
inline void Finish(MyCanvas* c) {
    c->UpdateToolbar();
    c->Refresh(false);
}

// A named line in the sheet through (x1, y1) and (x2, y2), made the output of
// a new step of type. The caller has made sure of the room for both.
inline GLine* NewLineStep(MyCanvas* c, int type, double x1, double y1, double x2, double y2, GConst** step) {
    GConst* s = c->NewConst(type);
    GLine* l = c->NewLine(x1, y1, x2, y2);
    c->GiveName(l, c->nextName[MyCanvas::NAME_LINE]);
    c->AssignLine(l);
    s->LOutput = l;
    *step = s;
    return l;
}

// The lines through a point that their step then turns the right way
// (parallels, perpendiculars, bisectors, tangents, lines at an angle): a
// start through the point, evaluated once the caller has filled the step.
inline GLine* NewLineThrough(MyCanvas* c, int type, GPoint* p, GConst** step) {
    return NewLineStep(c, type, X(p), Y(p), X(p) + 0.01, Y(p) + 0.01, step);
}

// Logs and evaluates such a line's step, records the point it was started
// through (unless null) and settles it.
inline void EndLineThrough(MyCanvas* c, GConst* s, GPoint* through, bool announce) {
    c->WriteConst(s);
    c->EvaluateConst(c->cnHead);
    if (through) c->AssignIncident(s->LOutput, through, 0.0);
    SelectAndTest(c, s->LOutput, announce);
    Finish(c);
}

inline bool HasLineRoom(MyCanvas* c) {
    MyCanvas::Room room;
    room.lines = 1;
    return c->HasRoom(room);
}

// The angle mark of three points at the second, made, selected and shown;
// null when the pools are full.
GAngle* NewAngleMark(MyCanvas* c, GPoint* p1, GPoint* vertex, GPoint* p3);

}  // namespace builders
