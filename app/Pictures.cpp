// Plain stand-ins drawn in code until the drawn art is compiled in: each
// accessor's body is the one line to change then.

#include "app/Pictures.h"

#include <wx/image.h>

namespace {

// A rounded tile of one colour on a clear ground, with a lighter inner mark,
// so that each picture differs from its neighbours and greys out readably.
void drawTile(wxImage& img, int ox, int oy, int w, int h, int r, int g, int b) {
    for (int y = 0; y < h; y++)
        for (int x = 0; x < w; x++) {
            int dx = x < 4 ? 4 - x : x > w - 5 ? x - (w - 5) : 0;
            int dy = y < 4 ? 4 - y : y > h - 5 ? y - (h - 5) : 0;
            bool inside = dx * dx + dy * dy <= 16;
            bool mark = x > w / 3 && x < w - w / 3 && y > h / 3 && y < h - h / 3;
            unsigned char k = mark ? 90 : 0;
            img.SetRGB(ox + x, oy + y, r + (255 - r) * k / 100, g + (255 - g) * k / 100, b + (255 - b) * k / 100);
            img.SetAlpha(ox + x, oy + y, inside ? 255 : 0);
        }
}

wxImage tile(int w, int h, int r, int g, int b) {
    wxImage img(w, h);
    img.InitAlpha();
    drawTile(img, 0, 0, w, h, r, g, b);
    return img;
}

}  // namespace

wxBitmap ToolPicture(int index) {
    // Hues walk round the colour wheel so neighbouring tools differ.
    int h = (index * 47) % 360;
    wxImage::RGBValue c = wxImage::HSVtoRGB(wxImage::HSVValue(h / 360.0, 0.55, 0.85));
    return wxBitmap(tile(24, 24, c.red, c.green, c.blue));
}

wxBitmap WindowIconPicture() { return wxBitmap(tile(32, 32, 200, 80, 120)); }

wxBitmap PanelButtonStrip() {
    wxImage strip(384, 32);
    strip.InitAlpha();
    for (int f = 0; f < 6; f++) {
        bool on = f >= 3;
        drawTile(strip, f * 64, 0, 64, 32, on ? 240 : 200, on ? 150 : 200, on ? 60 : 200);
    }
    return wxBitmap(strip);
}
