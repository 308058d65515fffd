#pragma once

#include "model/Complex.h"
#include "model/GObject.h"

// An angle mark; vertex and arms are copies refreshed by its step.
class GAngle : public GObject {
public:
    CComplex value;
    CComplex vx, vy;
    CComplex arm1x, arm1y;
    CComplex arm2x, arm2y;
    int style = 0;
    int size = 0;
    bool inuse = false;
    int red = 0, green = 0, blue = 0;
    GAngle* next = nullptr;
    // Deselects this object and every later one of its list; selection lists stay.
    void ClearHilight() {
        for (GAngle* o = this; o; o = o->next) o->selected = false;
    }
};
