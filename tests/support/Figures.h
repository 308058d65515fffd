#pragma once

#include "model/MyCanvas.h"

// Small constructions made the way the tools make them: object, step, list.
namespace figures {

inline CComplex R(double v) { return CComplex(v, 0); }

inline GPoint* FreePoint(MyCanvas* c, double x, double y, const char* name) {
    GPoint* p = c->NewPoint(R(x), R(y));
    p->name = name;
    GConst* s = c->NewConst(CONST_FREE);
    s->PInput1 = s->POutput = p;
    c->AssignPoint(p);
    return p;
}

inline GLine* Join(MyCanvas* c, GPoint* p1, GPoint* p2, const char* name) {
    GLine* l = c->NewLine(p1->xz().re, p1->yz().re, p2->xz().re, p2->yz().re);
    l->name = name;
    GConst* s = c->NewConst(CONST_JOIN);
    s->PInput1 = p1;
    s->PInput2 = p2;
    s->LOutput = l;
    c->AssignLine(l);
    return l;
}

inline GCircle* CircleThrough(MyCanvas* c, GPoint* centre, GPoint* on, const char* name) {
    double dx = on->xz().re - centre->xz().re, dy = on->yz().re - centre->yz().re;
    GCircle* k = c->NewCircle(centre->xz().re, centre->yz().re, dx * dx + dy * dy);
    k->name = name;
    GConst* s = c->NewConst(CONST_MULTI_CIRCLE);
    s->PInput1 = centre;
    s->PInput2 = on;
    s->COutput = k;
    c->AssignCircle(k);
    return k;
}

// A line a*x + b*y + c = 0 made by a step of the given type.
inline GLine* LineBy(MyCanvas* c, int type, double a, double b, double cc) {
    GLine* l = c->NewLine(R(a), R(b), R(cc));
    GConst* s = c->NewConst(type);
    s->LOutput = l;
    c->AssignLine(l);
    return l;
}

inline GConst* StepOf(MyCanvas* c, GLine* l) {
    GConst* s = nullptr;
    FindLnFromCn(c->cnHead, l, &s);
    return s;
}

inline GConst* StepOf(MyCanvas* c, GPoint* p) {
    GConst* s = nullptr;
    FindPtFromCn(c->cnHead, p, &s);
    return s;
}

// A point made by a step of the given type from two inputs of its kind.
inline GPoint* PointBy(MyCanvas* c, int type, GPoint* p1, GPoint* p2, GLine* l1, GLine* l2, const char* name) {
    GPoint* m = c->NewPoint(R(0), R(0));
    m->name = name;
    GConst* s = c->NewConst(type);
    s->PInput1 = p1;
    s->PInput2 = p2;
    s->LInput1 = l1;
    s->LInput2 = l2;
    s->POutput = m;
    c->AssignPoint(m);
    return m;
}

inline GPoint* Mid(MyCanvas* c, GPoint* a, GPoint* b, const char* name) {
    return PointBy(c, CONST_MID, a, b, nullptr, nullptr, name);
}

inline GPoint* MeetLines(MyCanvas* c, GLine* l1, GLine* l2, const char* name) {
    return PointBy(c, CONST_MEET, nullptr, nullptr, l1, l2, name);
}

// A line-circle intersection that follows the root nearest (x, y).
inline GPoint* MeetCircleLine(MyCanvas* c, GCircle* k, GLine* l, double x, double y, const char* name) {
    GPoint* m = PointBy(c, CONST_MEET_CL, nullptr, nullptr, l, nullptr, name);
    GConst* s = StepOf(c, m);
    s->CInput1 = k;
    s->Param1 = R(x);
    s->Param2 = R(y);
    s->Param3 = s->Param4 = CComplex(999, 999);
    m->x = R(x);
    m->y = R(y);
    return m;
}

}  // namespace figures
