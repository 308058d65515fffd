// Snapping a world position onto the points, lines, circles and curves of the
// current sheet. The first object in creation order within reach wins, except
// in the two-object forms, where the latest one does: they are asked at the
// release of a new point, whose latest neighbours decide what it becomes.
// Hidden objects and objects whose values are not real (not drawn) never
// snap; a walk steps over them and goes on.

#include "interaction/Snapping.h"

#include "interaction/HitGeometry.h"
#include "model/Meet.h"

bool PlanePosition(const GPoint* p, double* x, double* y) {
    if (p->z.zerop()) return false;
    CComplex px = p->xz(), py = p->yz();
    if (!px.realp() || !py.realp()) return false;
    *x = px.re;
    *y = py.re;
    return true;
}

bool MyCanvas::NearLine(GLine* l, double x, double y, double* fx, double* fy) const {
    double a, b, c;
    if (!l->realp(&a, &b, &c) || !LineFoot(a, b, c, x, y, fx, fy)) return false;
    const double dx = *fx - x, dy = *fy - y;
    return dx * dx + dy * dy < snapRadius2;
}

bool MyCanvas::NearCircle(GCircle* k, double x, double y) const {
    double cx, cy, r2;
    return k->realp(&cx, &cy, &r2) && InCircleBand(cx, cy, r2, x, y, snapRadius);
}

bool MyCanvas::NearCurve(GParaCurve* k, double x, double y, double* fx, double* fy) const {
    const int n = k->count < GParaCurve::MaxSamples ? k->count : GParaCurve::MaxSamples;
    double param;
    return n >= 2 && CurveFoot(k->xs, k->ys, k->runStart, n, x, y, snapRadius2, fx, fy, &param);
}

bool MyCanvas::NearPointAt(GPoint* p, double x, double y) const {
    double px, py;
    if (!PlanePosition(p, &px, &py)) return false;
    const double dx = px - x, dy = py - y;
    return dx * dx + dy * dy < snapRadius2;
}

bool MyCanvas::NearPoint(GPoint* head, double* x, double* y, GPoint** found) {
    for (GPoint* p = head; p; p = p->next)
        if (!p->invisible && NearPointAt(p, *x, *y)) {
            *found = p;
            return true;
        }
    *found = nullptr;
    return false;
}

bool MyCanvas::Snapping(GPoint* head, double* x, double* y, GPoint** found) {
    if (!NearPoint(head, x, y, found)) return false;
    PlanePosition(*found, x, y);
    return true;
}

bool MyCanvas::Snap2Line(GLine* head, double* x, double* y) {
    double fx, fy;
    for (GLine* l = head; l; l = l->next)
        if (!l->invisible && NearLine(l, *x, *y, &fx, &fy)) {
            *x = fx;
            *y = fy;
            return true;
        }
    return false;
}

bool MyCanvas::Snap2Circle(GCircle* head, double* x, double* y) {
    for (GCircle* k = head; k; k = k->next)
        if (SnapsToCircle(k, *x, *y)) {
            Proj2Circle(k, x, y);
            return true;
        }
    return false;
}

bool MyCanvas::Snap2Curve(GParaCurve* head, double* x, double* y) {
    double fx, fy;
    for (GParaCurve* k = head; k; k = k->next)
        if (!k->invisible && NearCurve(k, *x, *y, &fx, &fy)) {
            *x = fx;
            *y = fy;
            return true;
        }
    return false;
}

bool MyCanvas::SnapsToCircle(GCircle* k, double x, double y) const {
    // The circle being drawn would catch its own moving point.
    return !k->invisible && k != creation.circle && NearCircle(k, x, y);
}

namespace {

// The two-object snap over a list walked from its tail: the first object hit
// takes the position onto itself (onFirst), the next one hit at that position
// moves it to where both meet (onSecond, which may refuse, as parallel lines
// do); earlier objects do not count.
template <class T, class Hit, class OnSecond>
int snapTwo(T* head, double* x, double* y, T** first, T** second, Hit hit, OnSecond onSecond) {
    T* order[1000];
    int n = 0;
    for (T* o = head; o && n < 1000; o = o->next) order[n++] = o;
    *first = *second = nullptr;
    int k = 0;
    for (int i = n - 1; i >= 0 && k < 2; i--) {
        double fx, fy;
        if (!hit(order[i], *x, *y, &fx, &fy)) continue;
        if (k == 0) {
            *x = fx;
            *y = fy;
            *first = order[i];
            k = 1;
        } else if (onSecond(order[i], *first, fx, fy, x, y)) {
            *second = order[i];
            k = 2;
        }
    }
    return k;
}

}  // namespace

int MyCanvas::Snap2LineEx(GLine* head, double* x, double* y, GLine** first, GLine** second) {
    auto hit = [this](GLine* l, double px, double py, double* fx, double* fy) {
        return !l->invisible && NearLine(l, px, py, fx, fy);
    };
    // Parallel (or equal) lines meet at infinity: the position stays on the later one.
    auto meet = [](GLine* l, GLine* on, double, double, double* px, double* py) {
        GPoint m = Meet(l, on);
        return PlanePosition(&m, px, py);
    };
    return snapTwo(head, x, y, first, second, hit, meet);
}

int MyCanvas::Snap2CircleEx(GCircle* head, double* x, double* y, GCircle** first, GCircle** second) {
    auto hit = [this](GCircle* k, double px, double py, double* fx, double* fy) {
        if (!SnapsToCircle(k, px, py)) return false;
        *fx = px;
        *fy = py;
        Proj2Circle(k, fx, fy);
        return true;
    };
    // Alternate projections, the last onto the first circle found.
    auto meet = [](GCircle* k, GCircle* on, double, double, double* px, double* py) {
        Meet(k, on, px, py);
        return true;
    };
    return snapTwo(head, x, y, first, second, hit, meet);
}

int MyCanvas::Snap2CurveEx(GParaCurve* head, double* x, double* y, GParaCurve** first, GParaCurve** second) {
    auto hit = [this](GParaCurve* k, double px, double py, double* fx, double* fy) {
        return !k->invisible && NearCurve(k, px, py, fx, fy);
    };
    auto foot = [](GParaCurve*, GParaCurve*, double fx, double fy, double* px, double* py) {
        *px = fx;
        *py = fy;
        return true;
    };
    return snapTwo(head, x, y, first, second, hit, foot);
}
