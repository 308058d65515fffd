#pragma once

#include "model/Complex.h"
#include "model/GObject.h"

// A point in homogeneous complex coordinates (x : y : z).
class GPoint : public GObject {
public:
    CComplex x, y, z{1.0, 0.0};
    bool inuse = false;
    GPoint* next = nullptr;
    // Deselects this object and every later one of its list; selection lists stay.
    void ClearHilight() {
        for (GPoint* o = this; o; o = o->next) o->selected = false;
    }
    int style = 0;
    int frameCount = 0;
    double nametheta = 0.0;
    // How the point moved over its last two evaluations; see GetAij.
    double a11 = 0, a12 = 0, a21 = 0, a22 = 0, x0 = 0, y0 = 0, dx = 0, dy = 0;
    double saved[8] = {0, 0, 0, 0, 0, 0, 0, 0};

    GPoint() = default;
    GPoint(CComplex px, CComplex py, CComplex pz) : x(px), y(py), z(pz) {}
    GPoint(CComplex px, CComplex py) : x(px), y(py) {}
    GPoint(double px, double py, int, int, int, int) : x(px, 0), y(py, 0) {}
    GPoint(const GPoint& o) : GObject(), x(o.x), y(o.y), z(o.z) {}
    GPoint& operator=(const GPoint& o) {
        x = o.x; y = o.y; z = o.z;
        return *this;
    }

    // Most points stand at z = 1 (evaluations bring them back there), where
    // the quotient needs no division: z.re * z.re + z.im * z.im is 1 and the
    // products by z.re are exact, so these give exactly what x / z gives.
    CComplex xz() const { return unitZ() ? CComplex(x.re + x.im * z.im, x.im - x.re * z.im) : x / z; }
    CComplex yz() const { return unitZ() ? CComplex(y.re + y.im * z.im, y.im - y.re * z.im) : y / z; }
    // xz().re and yz().re, without working out the imaginary parts.
    void RealXY(double* X, double* Y) const {
        if (unitZ()) {
            *X = x.re + x.im * z.im;
            *Y = y.re + y.im * z.im;
            return;
        }
        if (z.re == 0.0 && z.im == 0.0) {
            *X = *Y = 0.0;
            return;
        }
        double d = z.re * z.re + z.im * z.im;
        Divide2(x.re * z.re + x.im * z.im, y.re * z.re + y.im * z.im, d, X, Y);
    }
    void GetAij();
    // The same, with the point's real position (X, Y) already worked out.
    // Inline: every point of every evaluation runs it.
    void GetAij(double X, double Y) {
        if (dx == 0.0) dx = 0.01;
        double n = dx * dx + dy * dy;
        Divide2((X - x0) * dx + (Y - y0) * dy, (Y - y0) * dx - (X - x0) * dy, n, &a11, &a21);
        a12 = -a21;
        a22 = a11;
    }
    void PushPointData();
    GPoint& PopPointData();
    int NumbOfPt() const;

private:
    bool unitZ() const { return z.re == 1.0 && z.im == 0.0; }
};

bool operator==(const GPoint& p, const GPoint& q);
