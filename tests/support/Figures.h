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

// The point at angle t on a circle (clockwise on the screen).
inline GPoint* PointOnCircle(MyCanvas* c, GCircle* k, double t, const char* name) {
    GPoint* p = PointBy(c, CONST_PT_ON_CIRCLE, nullptr, nullptr, nullptr, nullptr, name);
    GConst* s = StepOf(c, p);
    s->CInput1 = k;
    s->Param1 = R(t);
    return p;
}

// The point w1 : w2 of the way from p1 to p2 (at t when w1 = t, w2 = 1 - t).
inline GPoint* PointOnLine(MyCanvas* c, GPoint* p1, GPoint* p2, double w1, double w2, const char* name) {
    GPoint* p = PointBy(c, CONST_ON_LINE, p1, p2, nullptr, nullptr, name);
    GConst* s = StepOf(c, p);
    s->Param1 = R(w1);
    s->Param2 = R(w2);
    return p;
}

// The locus (CONST_ORBIT1 or CONST_ORBIT2) of traced while driver runs, over
// the view of world units per pixel scale centred on the origin.
inline GConst* LocusStep(MyCanvas* c, int type, GPoint* driver, GPoint* traced, double scale, double halfWidth,
                         double halfHeight) {
    GParaCurve* k = c->NewCurve();
    k->count = 0;
    GConst* s = c->NewConst(type);
    s->PInput1 = driver;
    s->PInput2 = traced;
    s->CurveOutput = k;
    s->ViewScale = scale;
    s->ViewXmin = -halfWidth;
    s->ViewXmax = halfWidth;
    s->ViewYbottom = -halfHeight;
    s->ViewYtop = halfHeight;
    c->AssignCurve(k);
    return s;
}

// A 10 x 10 picture element placed with its step; no file behind it.
inline GImage* Picture(MyCanvas* c, const char* name) {
    GImage* im = c->PlaceImage("none.png", wxImage(10, 10), 0, 0, 10, 10, nullptr);
    im->name = name;
    return im;
}

inline GBracket* Bracket(MyCanvas* c, GPoint* p1, GPoint* p2, const char* name) {
    GBracket* b = c->NewBracket(p1, p2);
    b->name = name;
    GConst* s = c->NewConst(CONST_BRACKET);
    s->PInput1 = p1;
    s->PInput2 = p2;
    s->BracketOutput = b;
    c->AssignBracket(b);
    return b;
}

// A slide-show effect (CONST_EFFECT_POINT ...) on the object target makes.
inline GConst* Effect(MyCanvas* c, int type, GConst* target) {
    GConst* s = c->NewConst(type);
    s->target = target;
    return s;
}

}  // namespace figures
