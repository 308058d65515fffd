/*
 * Answers box requests from per-slot entries, measuring through one shared memory DC when the
 * slot's text, size or font no longer matches the request.
 */
#include "render/TextMeasure.h"

#include <wx/dc.h>
#include <wx/font.h>

#include "base/TextCodec.h"
#include "model/MyCanvas.h"
#include "render/TextLayout.h"
#include "render/TextMetrics.h"

// Pool indices go into the entry arrays unchecked, so both pools must fit.
static_assert(int(TextMeasures::kSlots) >= int(MAX_TEXTS) && int(TextMeasures::kSlots) >= int(MAX_POINTS),
              "a slot per text and point");

wxDC& TextMeasures::Dc() {
    // A memory DC needs a bitmap selected before it can measure; one pixel is enough, as nothing
    // is drawn here.
    if (!bitmap_.IsOk()) {
        bitmap_.Create(1, 1);
        dc_.SelectObject(bitmap_);
    }
    return dc_;
}

void TextMeasures::TextBox(int slot, const std::string& text, int size, int* w, int* h) {
    Entry& e = texts_[slot];
    if (e.size != size || e.text != text) {
        wxDC& dc = Dc();
        dc.SetFont(wxFont(TextFontPoints(size, 1.0), wxFONTFAMILY_DEFAULT, wxFONTSTYLE_NORMAL, wxFONTWEIGHT_BOLD));
        const LineExtent box = BlockExtent(MeasureInDcFont(dc, TextLines(text)));
        e.w = box.width;
        e.h = box.height;
        e.text = text;
        e.size = size;
    }
    *w = e.w;
    *h = e.h;
}

void TextMeasures::NameBox(int slot, const std::string& name, const wxFont& font, int* w, int* h, int* descent) {
    Entry& e = names_[slot];
    // Here size only marks the entry as filled, -1 before the first measure and 0 after; comparing
    // the fonts covers the point size.
    if (e.size < 0 || e.text != name || !e.font.IsSameAs(font)) {
        wxDC& dc = Dc();
        dc.SetFont(font);
        wxCoord ww = 0, hh = 0, dd = 0;
        // An empty name keeps zero width, height and descent.
        if (!name.empty()) dc.GetTextExtent(ToWx(name), &ww, &hh, &dd);
        e.w = ww;
        e.h = hh;
        e.descent = dd;
        e.text = name;
        e.font = font;
        e.size = 0;
    }
    *w = e.w;
    *h = e.h;
    *descent = e.descent;
}
