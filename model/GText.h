#pragma once

#include <string>

#include "model/GObject.h"

// A text element; it may embed live values such as {Ax}.
class GText : public GObject {
public:
    std::string text;
    double x = 0.0, y = 0.0;
    double fontSize = 0.0;
    int red = 0, green = 0, blue = 0;
    bool inuse = false;
    bool centred = false;
    GText* next = nullptr;
    // Deselects this object and every later one of its list; selection lists stay.
    void ClearHilight() {
        for (GText* o = this; o; o = o->next) o->selected = false;
    }
    int grabX = 0, grabY = 0;
};
