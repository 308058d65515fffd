/*
 * Compares homogeneous points by ratio, and derives, saves and restores the motion terms kept with
 * each point.
 */
#include "model/GPoint.h"

void GPoint::GetAij() {
    double X, Y;
    RealXY(&X, &Y);
    GetAij(X, Y);
}

void GPoint::PushPointData() {
    // PopPointData reads these slots by index, so both orders must match; a second push overwrites
    // the first.
    const double rec[8] = {a11, a12, a21, a22, x0, y0, dx, dy};
    for (int i = 0; i < 8; i++) saved[i] = rec[i];
}

GPoint& GPoint::PopPointData() {
    a11 = saved[0]; a12 = saved[1]; a21 = saved[2]; a22 = saved[3];
    x0 = saved[4]; y0 = saved[5]; dx = saved[6]; dy = saved[7];
    return *this;
}

int GPoint::NumbOfPt() const {
    int n = 0;
    for (const GPoint* p = this; p; p = p->next) n++;
    return n;
}

bool operator==(const GPoint& p, const GPoint& q) {
    if (!p.z.zerop()) {
        return !q.z.zerop() && (p.x / p.z - q.x / q.z).zerop() && (p.y / p.z - q.y / q.z).zerop();
    }
    if (!q.z.zerop()) return false;
    // At infinity only direction counts: (2 : 4 : 0) equals (1 : 2 : 0).
    if (!p.y.zerop()) return !q.y.zerop() && (p.x / p.y - q.x / q.y).zerop();
    return q.y.zerop();
}
