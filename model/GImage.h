#pragma once

#include <string>

#include <wx/bitmap.h>
#include <wx/image.h>

#include "model/GObject.h"

// A picture element; unlike the other kinds it lives on the heap.
class GImage : public GObject {
public:
    // The picture's full path as the model keeps it (code page 932).
    std::string path;
    // Its file in the file system's own bytes, in full; empty when it was
    // never known, as for a picture made without a file.
    std::string file;
    // The name it was read by, as its document wrote it: written again
    // where no other name can be written for the file.
    std::string readName;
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
