#pragma once

// Sizes of multi-line texts and point names as the painters lay them out.
// The hit tests of the mouse ask for hundreds of them on every press, so the
// sizes they measured are kept per object slot and measured again only when
// the text or its size changed.

#include <string>

#include <wx/bitmap.h>
#include <wx/dcmemory.h>

class wxDC;
class wxString;

// The width of the widest line and the sum of the line heights (height plus
// descent, an empty line as high as any) of text cut at every CR and every
// LF, in the font dc holds.
void MeasureMultiText(const wxString& text, wxDC& dc, int* w, int* h);

class TextMeasures {
public:
    enum { kSlots = 1000 };
    // The box of a stored text (CP932) in a bold font of size points; slot is
    // the text's pool index.
    void TextBox(int slot, const std::string& text, int size, int* w, int* h);
    // A point's name in a label font of size points: width, height, descent.
    void NameBox(int slot, const std::string& name, int size, int* w, int* h, int* descent);

private:
    struct Entry {
        std::string text;
        int size = -1;
        int w = 0, h = 0, descent = 0;
    };
    Entry texts_[kSlots];
    Entry names_[kSlots];
    wxBitmap bitmap_;
    wxMemoryDC dc_;
    // The measuring DC, made on first use.
    wxDC& Dc();
};
