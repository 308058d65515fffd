#pragma once

#include <string>

#include "model/Complex.h"
#include "model/GObject.h"

// A curly bracket between two points, with an optional caption at its apex.
class GBracket : public GObject {
public:
    CComplex x1, y1, z1;
    CComplex x2, y2, z2;
    int kind = 0;  // -1 caption, 0 nothing, 1..4 apex marks
    double height = 0.3;
    std::string caption;
    bool inuse = false;
    int red = 0, green = 0, blue = 0;
    GBracket* next = nullptr;
    // Deselects this object and every later one of its list; selection lists stay.
    void ClearHilight() {
        for (GBracket* o = this; o; o = o->next) o->selected = false;
    }
};
