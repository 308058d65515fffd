#pragma once

// Drawing helpers shared by the picture maker: an RGBA sheet with a graphics
// context, colours, a few shapes, and the steps that turn a soft drawing into
// a point frame whose only transparency is pure black.

#include <wx/brush.h>
#include <wx/graphics.h>
#include <wx/image.h>

#include <memory>
#include <string>
#include <vector>

#include "pictures/Pictures.h"

namespace maker {

struct Rgb {
    int r, g, b;
};

wxColour col(Rgb c, int alpha = 255);
Rgb mix(Rgb a, Rgb b, double t);  // t = 0 gives a, 1 gives b
Rgb lighter(Rgb c, double t);     // toward white
Rgb darker(Rgb c, double t);      // toward a deep tint of itself, never black

// One picture made by the maker, ready to be written out.
struct Made {
    std::string name;
    wxImage image;
    pictures::Kind kind;
    int frames;
};

// An RGBA image being drawn on; finish() ends the drawing and gives the image.
class Sheet {
public:
    Sheet(int w, int h);                // fully transparent
    Sheet(int w, int h, Rgb fill);      // opaque, filled
    ~Sheet();
    wxGraphicsContext& gc() { return *gc_; }
    wxImage finish();

private:
    wxImage image_;
    std::unique_ptr<wxGraphicsContext> gc_;
};

// Shapes.
wxGraphicsBrush solid(wxGraphicsContext& gc, Rgb c, int alpha = 255);
void fillCircle(wxGraphicsContext& gc, double x, double y, double r, const wxGraphicsBrush& brush);
void fillCircle(wxGraphicsContext& gc, double x, double y, double r, Rgb c, int alpha = 255);
void ringCircle(wxGraphicsContext& gc, double x, double y, double r, Rgb c, double width, int alpha = 255);
wxGraphicsPath starPath(wxGraphicsContext& gc, double cx, double cy, double outer, double inner, int points,
                        double turn);
wxGraphicsPath roundRectPath(wxGraphicsContext& gc, double x, double y, double w, double h, double r);
void line(wxGraphicsContext& gc, double x0, double y0, double x1, double y1, Rgb c, double width,
          int alpha = 255);
void setPen(wxGraphicsContext& gc, Rgb c, double width, int alpha = 255);  // round caps and joins
// A glossy ball: light from the upper left, a rim a little darker, a shine spot.
void ball(wxGraphicsContext& gc, double x, double y, double r, Rgb base, double outline = 1.2);

// Point frames. The drawing's soft edge is laid onto the fade colour the
// frame is meant for (pictures are never blended when drawn), pixels less than
// a third covered go transparent, and no shown pixel is pure black.
wxImage toFrame(const wxImage& drawn, Rgb fade);
// Fade level 1 to 3: colours a quarter, half, three quarters of the way to the
// fade colour and the same share of the pixels made transparent by an ordered dither.
wxImage fadeFrame(const wxImage& frame, Rgb fade, int level);
// Frames side by side.
wxImage strip(const std::vector<wxImage>& frames);
// White where the strip shows, black where it does not.
wxImage maskOf(const wxImage& strip);

// At most `colours` colours besides pure black, which stays exactly where it
// was; keeps the compiled-in pictures small as palette PNGs.
wxImage limitColours(const wxImage& image, int colours);

// Tiles: draws a motif at the place given and wherever the wrap of a w x h
// tile would show a piece of it, so the tile repeats without seams.
template <class F>
void wrapped(double x, double y, int w, int h, F draw) {
    for (int i = -1; i <= 1; i++)
        for (int j = -1; j <= 1; j++) draw(x + i * w, y + j * h);
}

// A small deterministic random source, so the maker makes the same bytes each run.
class Dice {
public:
    explicit Dice(unsigned seed) : s_(seed * 2654435761u + 12345u) {}
    unsigned next() {
        s_ ^= s_ << 13;
        s_ ^= s_ >> 17;
        s_ ^= s_ << 5;
        return s_;
    }
    double uniform(double lo, double hi) { return lo + (hi - lo) * (next() % 100000) / 100000.0; }

private:
    unsigned s_;
};

// The makers, one per family of pictures.
void makePoints(std::vector<Made>& out);
void makeTiles(std::vector<Made>& out);
void makeTools(std::vector<Made>& out);
void makePanel(std::vector<Made>& out);

}  // namespace maker
