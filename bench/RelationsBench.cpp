// The checks that run once per new object: a new circle compared with every
// point, line and circle of a sheet of 50 free points and 300 objects.

#include <benchmark/benchmark.h>

#include <cmath>

#include "bench/BenchCanvas.h"
#include "model/MyCanvas.h"

namespace {

CComplex R(double v) { return CComplex(v, 0); }

GPoint* freePoint(MyCanvas* c, double x, double y) {
    GPoint* p = c->NewPoint(R(x), R(y));
    GConst* s = c->NewConst(CONST_FREE);
    s->PInput1 = s->POutput = p;
    c->AssignPoint(p);
    return p;
}

GLine* join(MyCanvas* c, GPoint* a, GPoint* b) {
    GLine* l = c->NewLine(0, 0, 1, 0);
    GConst* s = c->NewConst(CONST_JOIN);
    s->PInput1 = a;
    s->PInput2 = b;
    s->LOutput = l;
    c->AssignLine(l);
    return l;
}

GCircle* circle(MyCanvas* c, GPoint* centre, GPoint* on) {
    GCircle* k = c->NewCircle(0, 0, 1);
    GConst* s = c->NewConst(CONST_MULTI_CIRCLE);
    s->PInput1 = centre;
    s->PInput2 = on;
    s->COutput = k;
    c->AssignCircle(k);
    return k;
}

GPoint* mid(MyCanvas* c, GPoint* a, GPoint* b) {
    GPoint* m = c->NewPoint(R(0), R(0));
    GConst* s = c->NewConst(CONST_MID);
    s->PInput1 = a;
    s->PInput2 = b;
    s->POutput = m;
    c->AssignPoint(m);
    return m;
}

GPoint* meet(MyCanvas* c, GLine* l1, GLine* l2) {
    GPoint* m = c->NewPoint(R(0), R(0));
    GConst* s = c->NewConst(CONST_MEET);
    s->LInput1 = l1;
    s->LInput2 = l2;
    s->POutput = m;
    c->AssignPoint(m);
    return m;
}

void buildSheet(MyCanvas* c) {
    c->ClearConst();
    c->logSwitch = false;
    GPoint* pts[400];
    GLine* lns[200];
    int np = 0, nl = 0;
    for (int k = 0; k < 50; k++) {
        double a = 2 * M_PI * k / 50 + 0.013 * k;
        pts[np++] = freePoint(c, 3 * std::cos(a) + 0.07 * k, 3 * std::sin(a) - 0.05 * k);
    }
    // 300 objects: joins, circles, midpoints and meets in turn.
    for (int k = 0; k < 300; k++) {
        GPoint* a = pts[(k * 7) % np];
        GPoint* b = pts[(k * 13 + 5) % np];
        if (a == b) b = pts[(k + 1) % np];
        switch (k % 4) {
            case 0: lns[nl++] = join(c, a, b); break;
            case 1: circle(c, a, b); break;
            case 2: pts[np++] = mid(c, a, b); break;
            default:
                if (nl >= 2) pts[np++] = meet(c, lns[nl - 1], lns[nl - 2]);
                else lns[nl++] = join(c, a, b);
        }
    }
    c->EvaluateConst(c->cnHead);
}

void BM_NewCircleChecks(benchmark::State& state) {
    MyCanvas* c = BenchCanvas();
    buildSheet(c);
    GPoint* centre = c->ptHead->next->next;
    GPoint* on = c->ptHead->next->next->next->next->next;
    for (auto _ : state) {
        GCircle* k = circle(c, centre, on);
        c->EvaluateConst(c->cnHead);
        if (!c->CheckCoincidency(k)) {
            c->CheckIncidency(k, false);
            c->DeleteCiFromCn(&c->cnHead, k);
            c->DeleteCircle(k);
        }
    }
    c->ClearConst();
}
BENCHMARK(BM_NewCircleChecks)->Unit(benchmark::kMillisecond);

}  // namespace
