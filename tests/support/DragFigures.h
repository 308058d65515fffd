#pragma once

// The two constructions a drag is measured on, chain-N and web-N, built
// through the canvas's own pools and step list as the tools build them, and
// the path the first free point walks: a circle of radius 0.5 about its
// start, 97 positions a lap, two laps. The benchmark times one evaluation per
// position; the evaluation test compares every point along the path with the
// record kept in tests/data.

#include <cmath>
#include <algorithm>
#include <cstdint>
#include <cstring>
#include <string>
#include <vector>

#include <wx/wfstream.h>
#include <wx/zstream.h>

#include "model/MyCanvas.h"

namespace dragfigures {

inline CComplex R(double v) { return CComplex(v, 0); }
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
inline GPoint* BuildChain(Builder& b, int n) {
    std::vector<GPoint*> pts(n > 2 ? n : 2);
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

inline double PosX(const GPoint* p) { return p->xz().re; }
inline double PosY(const GPoint* p) { return p->yz().re; }

// web-N: 20 free points on a circle, then rounds of lines, circles, their
// intersections and midpoints picked by a fixed pseudo-random sequence.
inline GPoint* BuildWeb(Builder& b, int n) {
    std::vector<GPoint*> pts, lineStart;
    std::vector<GLine*> lines;
    std::vector<GCircle*> circles;
    for (int k = 0; k < 20; k++) {
        double t = 2 * M_PI * k / 20;
        pts.push_back(b.freePoint(3 * std::cos(t), 3 * std::sin(t)));
    }
    XorShift g;
    GPoint* last = pts.back();
    while (b.ok && b.count < n) {
        const uint32_t np = static_cast<uint32_t>(pts.size());
        uint32_t i = g.rnd(np), j = g.other(np, i), k = g.other(np, i);
        GPoint *pa = pts[i], *pb = pts[j], *pc = pts[k];
        lineStart.push_back(pa);
        lines.push_back(b.line(pa, pb));
        if (b.count >= n) break;
        circles.push_back(b.circle(pa, pc));
        if (b.count >= n || !b.ok) break;
        GLine* L = lines.back();
        GCircle* C = circles.back();
        if (lines.size() >= 2) {
            GLine* m = lines[g.rnd(static_cast<uint32_t>(lines.size() - 1))];
            if (b.count < n) pts.push_back(last = b.meet(L, m));
        }
        // The circle is centred on the line's first point p: the two common
        // points are p + r*u and p - r*u with u the line's unit direction.
        GPoint* p = lineStart.back();
        double ux = PosX(pb) - PosX(p), uy = PosY(pb) - PosY(p);
        double len = std::hypot(ux, uy);
        double r = std::sqrt(C->r2.re);
        ux *= r / len;
        uy *= r / len;
        GPoint* first = nullptr;
        if (b.count < n) pts.push_back(last = first = b.meetlc(L, C, PosX(p) + ux, PosY(p) + uy, nullptr));
        if (b.count < n) pts.push_back(last = b.meetlc(L, C, PosX(p) - ux, PosY(p) - uy, first));
        const uint32_t nq = static_cast<uint32_t>(pts.size());
        uint32_t d = g.rnd(nq), e = g.other(nq, d);
        if (b.count < n) pts.push_back(last = b.mid(pts[d], pts[e]));
    }
    return b.ok ? last : nullptr;
}

// ---- the drag path

constexpr int kLapPositions = 97;
constexpr int kPathPositions = 2 * kLapPositions;

// Position k of the path about the start (x0, y0).
inline void PathPosition(int k, double x0, double y0, double* x, double* y) {
    double t = 2 * M_PI * (k % kLapPositions) / kLapPositions;
    *x = x0 + 0.5 * std::cos(t);
    *y = y0 + 0.5 * std::sin(t);
}

// Moves the first free point of the canvas to position k of the path about
// (x0, y0) and evaluates the whole step list, as one mouse move of a drag does.
inline void DragTo(MyCanvas* canvas, int k, double x0, double y0) {
    GPoint* p0 = canvas->ptHead;
    double x, y;
    PathPosition(k, x0, y0, &x, &y);
    p0->x = R(x);
    p0->y = R(y);
    canvas->EvaluateConst(canvas->cnHead);
}

// ---- the record of a walk along the path

// For each point of the list, in list order, its x and y at every position
// of the path, and after the last position its motion record (a11, a12, a21,
// a22, x0, y0, dx, dy).
struct Walk {
    int points = 0;
    std::vector<double> positions;  // [point][x, y][position]
    std::vector<double> motion;     // [point][8]

    double X(int point, int k) const { return positions[(2 * point) * kPathPositions + k]; }
    double Y(int point, int k) const { return positions[(2 * point + 1) * kPathPositions + k]; }
};

// Walks the construction on the canvas along the whole path, the first free
// point being the moved point, and records it.
inline Walk WalkPath(MyCanvas* canvas) {
    Walk w;
    std::vector<GPoint*> pts;
    for (GPoint* p = canvas->ptHead; p; p = p->next) pts.push_back(p);
    w.points = static_cast<int>(pts.size());
    w.positions.assign(static_cast<size_t>(w.points) * 2 * kPathPositions, 0.0);
    GPoint* p0 = canvas->ptHead;
    const double x0 = PosX(p0), y0 = PosY(p0);
    canvas->grab.movedPoint = p0;
    for (int k = 0; k < kPathPositions; k++) {
        DragTo(canvas, k, x0, y0);
        for (int i = 0; i < w.points; i++) {
            w.positions[(2 * i) * kPathPositions + k] = PosX(pts[i]);
            w.positions[(2 * i + 1) * kPathPositions + k] = PosY(pts[i]);
        }
    }
    canvas->grab.movedPoint = nullptr;
    for (GPoint* p : pts)
        for (double v : {p->a11, p->a12, p->a21, p->a22, p->x0, p->y0, p->dx, p->dy}) w.motion.push_back(v);
    return w;
}

// The record file: gzip of a sequence of walks, each its point count (32
// bits) and then its doubles as 64-bit patterns, little-endian. Each pattern
// is stored exclusive-or the one before it in its row (the same position of
// the lap before on the second lap), which leaves the long runs of zero bytes
// that gzip folds away.
namespace detail {
inline uint64_t bits(double v) {
    uint64_t u;
    std::memcpy(&u, &v, 8);
    return u;
}
inline double value(uint64_t u) {
    double v;
    std::memcpy(&v, &u, 8);
    return v;
}
// The element of a row of n the element at k is stored against; k itself for the first.
inline int reference(int k, int n) {
    if (n == kPathPositions && k >= kLapPositions) return k - kLapPositions;
    return k > 0 ? k - 1 : k;
}
inline void encodeRows(std::vector<double>& v, int n, std::string& out) {
    for (size_t row = 0; row + n <= v.size(); row += n)
        for (int k = 0; k < n; k++) {
            uint64_t u = bits(v[row + k]);
            if (k != reference(k, n)) u ^= bits(v[row + reference(k, n)]);
            for (int b = 0; b < 8; b++) out += static_cast<char>((u >> (8 * b)) & 0xff);
        }
}
inline bool decodeRows(const std::string& in, size_t* at, size_t count, int n, std::vector<double>& v) {
    if (in.size() - *at < count * 8) return false;
    v.resize(count);
    for (size_t row = 0; row + n <= count; row += n)
        for (int k = 0; k < n; k++) {
            uint64_t u = 0;
            for (int b = 0; b < 8; b++) u |= uint64_t(static_cast<unsigned char>(in[*at + b])) << (8 * b);
            *at += 8;
            if (k != reference(k, n)) u ^= bits(v[row + reference(k, n)]);
            v[row + k] = value(u);
        }
    return true;
}
}  // namespace detail

inline bool SaveWalks(const std::string& path, std::vector<Walk> walks) {
    std::string raw;
    for (Walk& w : walks) {
        for (int b = 0; b < 4; b++) raw += static_cast<char>((static_cast<uint32_t>(w.points) >> (8 * b)) & 0xff);
        detail::encodeRows(w.positions, kPathPositions, raw);
        detail::encodeRows(w.motion, 8, raw);
    }
    wxFileOutputStream file(path);
    if (!file.IsOk()) return false;
    wxZlibOutputStream z(file, 9, wxZLIB_GZIP);
    z.WriteAll(raw.data(), raw.size());
    return z.Close() && file.Close();
}

// The walks of the file, or none when it cannot be read whole.
inline std::vector<Walk> LoadWalks(const std::string& path) {
    wxFileInputStream file(path);
    if (!file.IsOk()) return {};
    wxZlibInputStream z(file, wxZLIB_GZIP);
    std::string raw;
    char buf[65536];
    while (!z.Eof()) {
        z.Read(buf, sizeof buf);
        raw.append(buf, z.LastRead());
        if (z.LastRead() == 0) break;
    }
    std::vector<Walk> walks;
    size_t at = 0;
    while (raw.size() - at >= 4) {
        Walk w;
        uint32_t n = 0;
        for (int b = 0; b < 4; b++) n |= uint32_t(static_cast<unsigned char>(raw[at + b])) << (8 * b);
        at += 4;
        w.points = static_cast<int>(n);
        if (n > MAX_POINTS || !detail::decodeRows(raw, &at, size_t(n) * 2 * kPathPositions, kPathPositions,
                                                  w.positions) ||
            !detail::decodeRows(raw, &at, size_t(n) * 8, 8, w.motion))
            return {};
        walks.push_back(std::move(w));
    }
    if (at != raw.size()) return {};
    return walks;
}

// Where got differs from want by more than tolerance times the larger of the
// two values, or of 1 near zero; empty when nowhere.
inline std::string Difference(const Walk& got, const Walk& want, double tolerance) {
    if (got.points != want.points)
        return std::to_string(got.points) + " points where the record has " + std::to_string(want.points);
    auto differ = [tolerance](double a, double b) {
        return !(std::fabs(a - b) <= tolerance * std::max({1.0, std::fabs(a), std::fabs(b)}));
    };
    for (int i = 0; i < got.points; i++)
        for (int k = 0; k < kPathPositions; k++)
            if (differ(got.X(i, k), want.X(i, k)) || differ(got.Y(i, k), want.Y(i, k)))
                return "point " + std::to_string(i) + " at position " + std::to_string(k) + " is (" +
                       std::to_string(got.X(i, k)) + ", " + std::to_string(got.Y(i, k)) + "), recorded (" +
                       std::to_string(want.X(i, k)) + ", " + std::to_string(want.Y(i, k)) + ")";
    for (size_t j = 0; j < got.motion.size(); j++)
        if (differ(got.motion[j], want.motion[j]))
            return "the motion record of point " + std::to_string(j / 8) + " differs in field " +
                   std::to_string(j % 8);
    return "";
}

}  // namespace dragfigures
