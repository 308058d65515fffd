#pragma once

// Kept pictures (point pictures, disc and name stamps) copied onto a plain
// image target without cairo: cairo's set-up of one small paint costs more
// than the picture's pixels. Each picture's pixels are premultiplied once,
// exactly as cairo hands them to pixman, and blended with pixman's own
// arithmetic for OVER, so the pixels are DrawBitmap's to the bit. Any other
// target gets DrawBitmap.

#include <wx/bitmap.h>

#include <cstdint>
#include <vector>

#include "render/RasterTarget.h"

class wxDC;

// A picture's premultiplied pixels as runs along each row: clear pixels are
// skipped, runs of opaque ones copied, the rest blended one by one.
class SpritePixels {
public:
    SpritePixels() = default;
    // Empty for a picture with a mask (cairo masks it apart) or none at all:
    // such a picture is drawn by DrawBitmap.
    explicit SpritePixels(const wxBitmap& picture);
    bool Empty() const { return rowRuns_.empty(); }
    int Width() const { return width_; }
    int Height() const { return height_; }
    // The picture over the target with its top-left corner at device pixel
    // (x, y), clipped to the target's rectangle.
    void Blend(const RasterTarget& target, int x, int y) const;

private:
    struct Run {
        int16_t x = 0, length = 0;
        bool opaque = false;
        uint32_t first = 0;  // its first pixel in pixels_
    };
    int width_ = 0, height_ = 0;
    std::vector<uint32_t> pixels_;   // the runs' pixels, row after row
    std::vector<Run> runs_;
    std::vector<uint32_t> rowRuns_;  // row y's runs are [rowRuns_[y], rowRuns_[y + 1])
};

// A kept picture and its pixels made ready to blend.
struct KeptSprite {
    KeptSprite() = default;
    explicit KeptSprite(const wxBitmap& p) : picture(p), pixels(p) {}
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
    RasterTarget target_;
    int dx_ = 0, dy_ = 0;
    bool direct_ = false;
};
