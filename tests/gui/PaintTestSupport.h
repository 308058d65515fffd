#pragma once

#include <wx/bitmap.h>
#include <wx/dcmemory.h>
#include <wx/image.h>

#include <algorithm>
#include <functional>

// Drawing on a white memory bitmap and reading back its pixels.
namespace painttest {

inline wxImage DrawOn(int w, int h, const std::function<void(wxDC&)>& draw) {
    wxBitmap bmp(w, h);
    {
        wxMemoryDC dc(bmp);
        dc.SetBackground(*wxWHITE_BRUSH);
        dc.Clear();
        draw(dc);
    }
    return bmp.ConvertToImage();
}

inline bool Inked(const wxImage& im, int x, int y) {
    return x >= 0 && y >= 0 && x < im.GetWidth() && y < im.GetHeight() &&
           (im.GetRed(x, y) != 255 || im.GetGreen(x, y) != 255 || im.GetBlue(x, y) != 255);
}

inline wxColour At(const wxImage& im, int x, int y) { return wxColour(im.GetRed(x, y), im.GetGreen(x, y), im.GetBlue(x, y)); }

// The smallest box holding every pixel that is not white; empty when none is.
inline wxRect InkBox(const wxImage& im) {
    int x0 = im.GetWidth(), y0 = im.GetHeight(), x1 = -1, y1 = -1;
    for (int y = 0; y < im.GetHeight(); y++)
        for (int x = 0; x < im.GetWidth(); x++)
            if (Inked(im, x, y)) {
                x0 = std::min(x0, x);
                y0 = std::min(y0, y);
                x1 = std::max(x1, x);
                y1 = std::max(y1, y);
            }
    return x1 < 0 ? wxRect() : wxRect(x0, y0, x1 - x0 + 1, y1 - y0 + 1);
}

// The darkest grey of a black drawing faded toward white (255 when blank).
inline int Darkest(const wxImage& im) {
    int least = 255;
    for (int y = 0; y < im.GetHeight(); y++)
        for (int x = 0; x < im.GetWidth(); x++) least = std::min(least, int(im.GetRed(x, y)));
    return least;
}

// Pixels that differ between two images of one size.
inline int Differences(const wxImage& a, const wxImage& b) {
    int n = 0;
    for (int y = 0; y < a.GetHeight(); y++)
        for (int x = 0; x < a.GetWidth(); x++)
            if (At(a, x, y) != At(b, x, y)) n++;
    return n;
}

}  // namespace painttest
