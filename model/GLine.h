#pragma once

#include "model/Complex.h"
#include "model/GIncident.h"
#include "model/GObject.h"

// A line (a : b : c) of the equation a*x + b*y + c*z = 0.
class GLine : public GObject {
public:
    CComplex a, b, c{1.0, 0.0};
    bool inuse = false;
    bool segment = false;
    GLine* next = nullptr;
    // Deselects this object and every later one of its list; selection lists stay.
    void ClearHilight() {
        for (GLine* o = this; o; o = o->next) o->selected = false;
    }
    GIncident* icHead = nullptr;
    GIncident** icTail = &icHead;
    int icCount = 0;  // -999 marks an afterimage clone
    double drawX1 = 0, drawY1 = 0, drawX2 = 0, drawY2 = 0;
    int style = 0;

    GLine() = default;
    GLine(CComplex la, CComplex lb, CComplex lc) : a(la), b(lb), c(lc) {}
    GLine(double x1, double y1, double x2, double y2, int, int, int, int) { SetLine(x1, y1, x2, y2); }
    GLine(const GLine& o) : GObject(), a(o.a), b(o.b), c(o.c), segment(o.segment) {}
    GLine& operator=(const GLine&) = delete;

    CComplex xy() const { return a / b; }
    CComplex xz() const { return a / c; }
    CComplex yz() const { return b / c; }
    bool realp(double* ra, double* rb, double* rc) const;
    int SetLine(double x1, double y1, double x2, double y2);
    int NumOfLn() const;
};
