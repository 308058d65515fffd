#pragma once

// The benchmarks' constructions, built through the canvas's own pools and
// step list as the tools build them: chain-N (each point the midpoint of the
// two before it) and web-N (lines, circles, their intersections and
// midpoints over 20 free points on a circle).

#include "model/MyCanvas.h"

namespace bench {

inline CComplex R(double v) { return CComplex(v, 0); }
inline const CComplex kNone(999, 999);

// Appends steps to the canvas's list, evaluating each new one so that the
// positions an intersection is released at are known.
class Builder {
public:
    explicit Builder(MyCanvas* c) : canvas(c) {}

    bool ok = true;
    int count = 0;

    GPoint* freePoint(double x, double y) {
        GConst* s = step(CONST_FREE);
        GPoint* p = point(s);
        if (!p) return nullptr;
        p->x = R(x);
        p->y = R(y);
        s->PInput1 = p;
        return done(s, p);
    }
    GPoint* mid(GPoint* a, GPoint* b) {
        GConst* s = step(CONST_MID);
        if (!s) return nullptr;
        s->PInput1 = a;
        s->PInput2 = b;
        return done(s, point(s));
    }
    GLine* line(GPoint* a, GPoint* b) {
        GConst* s = step(CONST_JOIN);
        GLine* l = canvas->NewLine(R(0), R(0), R(1));
        if (!s || !l) return fail<GLine>();
        canvas->AssignLine(l);
        s->PInput1 = a;
        s->PInput2 = b;
        s->LOutput = l;
        return done(s, l);
    }
    GCircle* circle(GPoint* centre, GPoint* through) {
        GConst* s = step(CONST_MULTI_CIRCLE);
        GCircle* c = canvas->NewCircle(0, 0, 1);
        if (!s || !c) return fail<GCircle>();
        canvas->AssignCircle(c);
        s->PInput1 = centre;
        s->PInput2 = through;
        s->COutput = c;
        return done(s, c);
    }
    GPoint* meet(GLine* l, GLine* m) {
        GConst* s = step(CONST_MEET);
        if (!s) return nullptr;
        s->LInput1 = l;
        s->LInput2 = m;
        return done(s, point(s));
    }
    // Released at (x, y); the second point of a pair names the first.
    GPoint* meetlc(GLine* l, GCircle* c, double x, double y, GPoint* partner) {
        GConst* s = step(CONST_MEET_CL);
        if (!s) return nullptr;
        s->LInput1 = l;
        s->CInput1 = c;
        s->PInput1 = partner;
        s->Param1 = R(x);
        s->Param2 = R(y);
        s->Param3 = s->Param4 = kNone;
        return done(s, point(s));
    }

private:
    MyCanvas* canvas;

    template <class T>
    T* fail() {
        ok = false;
        return nullptr;
    }
    GConst* step(int type) {
        GConst* s = canvas->NewConst(type);
        if (!s) ok = false;
        return s;
    }
    GPoint* point(GConst* s) {
        if (!s) return nullptr;
        GPoint* p = canvas->NewPoint(R(0), R(0));
        if (!p) return fail<GPoint>();
        canvas->AssignPoint(p);
        s->POutput = p;
        return p;
    }
    template <class T>
    T* done(GConst* s, T* out) {
        if (!s || !out) return fail<T>();
        canvas->EvaluateConst(s);
        count++;
        return out;
    }
};

inline double px(const GPoint* p) { return p->xz().re; }
inline double py(const GPoint* p) { return p->yz().re; }

// Each gives the last point made, or null when the pools ran out.
GPoint* buildChain(Builder& b, int n);
GPoint* buildWeb(Builder& b, int n);

}  // namespace bench
