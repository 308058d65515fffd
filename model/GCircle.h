#pragma once

#include "model/Complex.h"
#include "model/GIncident.h"
#include "model/GObject.h"

// A circle by its centre and squared radius, both complex.
class GCircle : public GObject {
public:
    CComplex cx, cy, r2{1.0, 0.0};
    bool inuse = false;
    GCircle* next = nullptr;
    // Deselects this object and every later one of its list; selection lists stay.
    void ClearHilight() {
        for (GCircle* o = this; o; o = o->next) o->selected = false;
    }
    bool arc = false;
    GIncident* icHead = nullptr;
    GIncident** icTail = &icHead;
    int icCount = 0;  // -999 marks an afterimage clone
    int style = 0;

    GCircle() = default;
    GCircle(CComplex x, CComplex y, CComplex r) : cx(x), cy(y), r2(r) {}
    GCircle(double x, double y, double r) : cx(x, 0), cy(y, 0), r2(r, 0) {}
    GCircle(const GCircle& o) : GObject(), cx(o.cx), cy(o.cy), r2(o.r2) {}
    GCircle& operator=(const GCircle&) = delete;

    bool realp(double* rx, double* ry, double* rr) const;
    int SetCircle(double x, double y, double r) {
        cx = CComplex(x, 0); cy = CComplex(y, 0); r2 = CComplex(r, 0);
        return 0;
    }
    int NumOfCc() const;
};
