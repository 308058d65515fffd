#include "render/TextMeasure.h"

#include <wx/dc.h>
#include <wx/font.h>

#include <algorithm>

#include "model/MyCanvas.h"
#include "model/TextCodec.h"

static_assert(int(TextMeasures::kSlots) >= int(MAX_TEXTS) && int(TextMeasures::kSlots) >= int(MAX_POINTS),
              "a slot per text and point");

void MeasureMultiText(const wxString& text, wxDC& dc, int* w, int* h) {
    *w = 0;
    *h = 0;
    size_t start = 0;
    const size_t n = text.length();
    for (;;) {
        size_t end = start;
        while (end < n && text[end] != '\r' && text[end] != '\n') end++;
        wxCoord lw = 0, lh = 0, descent = 0;
        // An empty line is as high as any other: the toolkit gives nothing for "".
        if (end > start) {
            dc.GetTextExtent(text.Mid(start, end - start), &lw, &lh, &descent);
        } else {
            dc.GetTextExtent(" ", &lw, &lh, &descent);
            lw = 0;
        }
        *w = std::max(*w, static_cast<int>(lw));
        *h += lh + descent;
        if (end >= n) break;
        start = end + 1;
    }
}

int MyCanvas::GetMultiTextSize(const wxString& text, wxDC& dc, int* w, int* h) {
    MeasureMultiText(text, dc, w, h);
    return 0;
}

wxDC& TextMeasures::Dc() {
    if (!bitmap_.IsOk()) {
        bitmap_.Create(1, 1);
        dc_.SelectObject(bitmap_);
    }
    return dc_;
}

namespace {
// The toolkit refuses fonts below one point.
int usableSize(int size) { return size < 1 ? 1 : size; }
}  // namespace

void TextMeasures::TextBox(int slot, const std::string& text, int size, int* w, int* h) {
    Entry& e = texts_[slot];
    if (e.size != size || e.text != text) {
        wxDC& dc = Dc();
        dc.SetFont(wxFont(usableSize(size), wxFONTFAMILY_DEFAULT, wxFONTSTYLE_NORMAL, wxFONTWEIGHT_BOLD));
        MeasureMultiText(ToWx(text), dc, &e.w, &e.h);
        e.text = text;
        e.size = size;
    }
    *w = e.w;
    *h = e.h;
}

void TextMeasures::NameBox(int slot, const std::string& name, int size, int* w, int* h, int* descent) {
    Entry& e = names_[slot];
    if (e.size != size || e.text != name) {
        wxDC& dc = Dc();
        dc.SetFont(wxFont(usableSize(size), wxFONTFAMILY_DEFAULT, wxFONTSTYLE_NORMAL, wxFONTWEIGHT_NORMAL));
        wxCoord ww = 0, hh = 0, dd = 0;
        if (!name.empty()) dc.GetTextExtent(ToWx(name), &ww, &hh, &dd);
        e.w = ww;
        e.h = hh;
        e.descent = dd;
        e.text = name;
        e.size = size;
    }
    *w = e.w;
    *h = e.h;
    *descent = e.descent;
}
