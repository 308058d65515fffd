#pragma once

#include <string>

#include <wx/bitmap.h>
#include <wx/image.h>

#include "model/GObject.h"

// A picture element; unlike the other kinds it lives on the heap.
class GImage : public GObject {
public:
    std::string path;
    wxBitmap bitmap;
    wxImage image;
    int x = 0, y = 0, width = 0, height = 0;
    bool loaded = false;
    GImage* next = nullptr;
    // Deselects this object and every later one of its list; selection lists stay.
    void ClearHilight() {
        for (GImage* o = this; o; o = o->next) o->selected = false;
    }
    int grabX = 0, grabY = 0;
};
