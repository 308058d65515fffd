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

    CComplex xz() const { return x / z; }
    CComplex yz() const { return y / z; }
    // xz().re and yz().re, without working out the imaginary parts.
    void RealXY(double* X, double* Y) const {
        if (z.re == 0.0 && z.im == 0.0) {
            *X = *Y = 0.0;
            return;
        }
        double d = z.re * z.re + z.im * z.im;
        *X = (x.re * z.re + x.im * z.im) / d;
        *Y = (y.re * z.re + y.im * z.im) / d;
    }
    void GetAij();
    // The same, with the point's real position (X, Y) already worked out.
    void GetAij(double X, double Y);
    void PushPointData();
    GPoint& PopPointData();
    int NumbOfPt() const;
};

bool operator==(const GPoint& p, const GPoint& q);
