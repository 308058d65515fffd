// One full evaluation of the step list after the first free point moved: what
// every mouse move of a drag costs. The constructions are built through the
// canvas's own pools and step list, as the tools build them.

#include <benchmark/benchmark.h>

#include <atomic>
#include <cmath>
#include <cstdint>
#include <cstdlib>
#include <new>

#include "bench/BenchCanvas.h"
#include "model/MyCanvas.h"

// Replacement allocation functions pair malloc with free on purpose.
#pragma GCC diagnostic ignored "-Wmismatched-new-delete"

// Every allocation of the process is counted, so that the benchmark can prove
// that the evaluation allocates nothing.
static std::atomic<long> g_allocations{0};

void* operator new(std::size_t n) {
    g_allocations.fetch_add(1, std::memory_order_relaxed);
    if (void* p = std::malloc(n ? n : 1)) return p;
    throw std::bad_alloc();
}
void operator delete(void* p) noexcept { std::free(p); }
void operator delete(void* p, std::size_t) noexcept { std::free(p); }

namespace {

CComplex R(double v) { return CComplex(v, 0); }
const CComplex kNone(999, 999);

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

// chain-N: two free points, then each step the midpoint of the two before it.
GPoint* buildChain(Builder& b, int n) {
    GPoint* pts[MAX_POINTS];
    pts[0] = b.freePoint(0, 0);
    pts[1] = b.freePoint(4, 2);
    for (int k = 2; k < n && b.ok; k++) pts[k] = b.mid(pts[k - 2], pts[k - 1]);
    return b.ok ? pts[n - 1] : nullptr;
}

struct XorShift {
    uint32_t x = 1;
    uint32_t rnd(uint32_t m) {
        x ^= x << 13;
        x ^= x >> 17;
        x ^= x << 5;
        return x % m;
    }
    uint32_t other(uint32_t m, uint32_t i) {
        uint32_t j = rnd(m - 1);
        return j >= i ? j + 1 : j;
    }
};

double px(const GPoint* p) { return p->xz().re; }
double py(const GPoint* p) { return p->yz().re; }

// web-N: 20 free points on a circle, then rounds of lines, circles, their
// intersections and midpoints picked by a fixed pseudo-random sequence.
GPoint* buildWeb(Builder& b, int n) {
    GPoint* pts[MAX_CONSTS];
    GLine* lines[MAX_CONSTS];
    GPoint* lineStart[MAX_CONSTS];
    GCircle* circles[MAX_CONSTS];
    int np = 0, nl = 0, nc = 0;
    for (int k = 0; k < 20; k++) {
        double t = 2 * M_PI * k / 20;
        pts[np++] = b.freePoint(3 * std::cos(t), 3 * std::sin(t));
    }
    XorShift g;
    GPoint* last = pts[np - 1];
    while (b.ok && b.count < n) {
        uint32_t i = g.rnd(np), j = g.other(np, i), k = g.other(np, i);
        GPoint *pa = pts[i], *pb = pts[j], *pc = pts[k];
        lineStart[nl] = pa;
        lines[nl++] = b.line(pa, pb);
        if (b.count >= n) break;
        circles[nc++] = b.circle(pa, pc);
        if (b.count >= n) break;
        GLine* L = lines[nl - 1];
        GCircle* C = circles[nc - 1];
        if (nl >= 2) {
            GLine* m = lines[g.rnd(nl - 1)];
            if (b.count < n) last = pts[np++] = b.meet(L, m);
        }
        // The circle is centred on the line's first point p: the two common
        // points are p + r*u and p - r*u with u the line's unit direction.
        GPoint* p = lineStart[nl - 1];
        double ux = px(pb) - px(p), uy = py(pb) - py(p);
        double len = std::hypot(ux, uy);
        double r = std::sqrt(C->r2.re);
        ux *= r / len;
        uy *= r / len;
        GPoint* first = nullptr;
        if (b.count < n) last = first = pts[np++] = b.meetlc(L, C, px(p) + ux, py(p) + uy, nullptr);
        if (b.count < n) last = pts[np++] = b.meetlc(L, C, px(p) - ux, py(p) - uy, first);
        uint32_t d = g.rnd(np), e = g.other(np, d);
        if (b.count < n) last = pts[np++] = b.mid(pts[d], pts[e]);
    }
    return b.ok ? last : nullptr;
}

struct Expected {
    int n;
    double x, y;
};

template <class Build>
void runEvaluation(benchmark::State& state, Build build, const Expected* expected, int nExpected) {
    MyCanvas* canvas = BenchCanvas();
    canvas->ClearConst();
    int n = static_cast<int>(state.range(0));
    Builder b(canvas);
    GPoint* last = build(b, n);
    if (!last || b.count != n) {
        state.SkipWithError("the construction could not be built");
        return;
    }
    for (int i = 0; i < nExpected; i++)
        if (expected[i].n == n &&
            !(std::fabs(px(last) - expected[i].x) <= 1e-5 && std::fabs(py(last) - expected[i].y) <= 1e-5)) {
            state.SkipWithError("the last point is not where the construction puts it");
            return;
        }

    GPoint* p0 = canvas->ptHead;
    const double x0 = px(p0), y0 = py(p0);
    canvas->movedPoint = p0;
    double angle = 0;
    long before = g_allocations.load();
    for (auto _ : state) {
        angle += 0.01;
        p0->x = R(x0 + 0.5 * std::cos(angle));
        p0->y = R(y0 + 0.5 * std::sin(angle));
        canvas->EvaluateConst(canvas->cnHead);
        benchmark::DoNotOptimize(last->x);
    }
    long allocations = g_allocations.load() - before;
    canvas->movedPoint = nullptr;
    state.counters["allocations"] = static_cast<double>(allocations);
    if (allocations != 0) state.SkipWithError("the evaluation allocated memory");
    if (!std::isfinite(px(last)) || !std::isfinite(py(last))) state.SkipWithError("the last point became undefined");
}

void BM_EvaluateChain(benchmark::State& state) {
    static const Expected expected[] = {{100, 8.0 / 3, 4.0 / 3}, {500, 8.0 / 3, 4.0 / 3}, {1000, 8.0 / 3, 4.0 / 3}};
    runEvaluation(state, buildChain, expected, 3);
}

void BM_EvaluateWeb(benchmark::State& state) {
    static const Expected expected[] = {
        {100, -2.370983, 1.298680}, {500, -3.973262, 0.149306}, {1000, 1.519128, 2.141045}};
    runEvaluation(state, buildWeb, expected, 3);
}

}  // namespace

BENCHMARK(BM_EvaluateChain)->Arg(100)->Arg(500)->Arg(1000)->Unit(benchmark::kMicrosecond)->Repetitions(9)
    ->ReportAggregatesOnly(true);
BENCHMARK(BM_EvaluateWeb)->Arg(100)->Arg(500)->Arg(1000)->Unit(benchmark::kMicrosecond)->Repetitions(9)
    ->ReportAggregatesOnly(true);
