#pragma once

#include "model/Complex.h"

class GPoint;

// One point known to lie on a line or circle, with its parameter along it.
struct GIncident {
    GPoint* point = nullptr;
    GIncident* next = nullptr;
    CComplex param;
    bool inuse = false;
};
