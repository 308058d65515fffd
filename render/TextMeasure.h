#pragma once

// Boxes of texts and point names as the hit tests of the mouse take them.
// A press asks for hundreds of them, so what was measured is kept per object
// slot and measured again only when the text or its size changed.

#include <string>

#include <wx/bitmap.h>
#include <wx/dcmemory.h>
#include <wx/font.h>

class TextMeasures {
public:
    enum { kSlots = 1000 };
    // The box of a stored text (CP932, placeholders as they stand) in a bold
    // font of size points, by the multi-line rule of the text painter; slot
    // is the text's pool index.
    void TextBox(int slot, const std::string& text, int size, int* w, int* h);
    // A point's name in its label font: width, height, descent; slot is the
    // point's pool index.
    void NameBox(int slot, const std::string& name, const wxFont& font, int* w, int* h, int* descent);

private:
    struct Entry {
        std::string text;
        int size = -1;
        wxFont font;
        int w = 0, h = 0, descent = 0;
    };
    Entry texts_[kSlots];
    Entry names_[kSlots];
    wxBitmap bitmap_;
    wxMemoryDC dc_;
    // The measuring DC, made on first use.
    wxDC& Dc();
};
