#pragma once

// Kept pictures (point pictures, disc and name stamps) copied onto a plain
// image target without cairo: cairo's set-up of one small paint costs more
// than the picture's pixels. Each picture's pixels are premultiplied once,
// exactly as cairo hands them to pixman, and blended with pixman's own
// arithmetic for OVER, so the pixels are DrawBitmap's to the bit. Any other
// target gets DrawBitmap.

#include <wx/bitmap.h>

#include "raster/SpritePixels.h"
#include "render/CairoTarget.h"

class wxDC;

// A picture's premultiplied pixels, exactly as cairo hands them to pixman;
// empty for a picture with a mask (cairo masks it apart), a one-bit or a
// scaled one, or none at all: such a picture is drawn by DrawBitmap.
SpritePixels PixelsOf(const wxBitmap& picture);

// A kept picture and its pixels made ready to blend.
struct KeptSprite {
    KeptSprite() = default;
    explicit KeptSprite(const wxBitmap& p) : picture(p), pixels(PixelsOf(p)) {}
    wxBitmap picture;
    SpritePixels pixels;
};

// Draws kept pictures on one DC, taking its plain target once for them all.
// While it lives, nothing but it may draw on the DC.
class SpriteTarget {
public:
    explicit SpriteTarget(wxDC& dc);
    ~SpriteTarget();
    SpriteTarget(const SpriteTarget&) = delete;
    SpriteTarget& operator=(const SpriteTarget&) = delete;
    // Whether pictures are blended here rather than drawn by the DC.
    bool Direct() const { return direct_; }
    // The sprite's picture with its top-left corner at logical (x, y), as
    // dc.DrawBitmap(picture, x, y, true) draws it.
    void Draw(const KeptSprite& sprite, int x, int y);

private:
    wxDC& dc_;
    CairoTarget target_;
    int dx_ = 0, dy_ = 0;
    bool direct_ = false;
};
