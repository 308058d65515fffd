#include "bench/Constructions.h"

#include <cmath>
#include <cstdint>

namespace bench {

namespace {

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

}  // namespace

// chain-N: two free points, then each step the midpoint of the two before it.
GPoint* buildChain(Builder& b, int n) {
    GPoint* pts[MAX_POINTS];
    pts[0] = b.freePoint(0, 0);
    pts[1] = b.freePoint(4, 2);
    for (int k = 2; k < n && b.ok; k++) pts[k] = b.mid(pts[k - 2], pts[k - 1]);
    return b.ok ? pts[n - 1] : nullptr;
}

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

}  // namespace bench
