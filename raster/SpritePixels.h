#pragma once

// A kept picture's premultiplied pixels, made ready to blend OVER a target
// as pixman blends them: clear pixels skipped, spans of opaque ones copied,
// the rest blended (raster/PixelMath.h).

#include <cstdint>
#include <vector>

#include "raster/Target.h"

class SpritePixels {
public:
    SpritePixels() = default;
    // From w x h premultiplied pixels, rows stride pixels apart. Empty for
    // no pixels, or a picture too wide for its spans' 16-bit places.
    SpritePixels(const uint32_t* pixels, int w, int h, int stride);
    bool Empty() const { return rowSpans_.empty(); }
    int Width() const { return width_; }
    int Height() const { return height_; }
    // The picture OVER the target with its top-left corner at device pixel
    // (x, y), clipped to the target's rectangle.
    void Blend(const RasterTarget& target, int x, int y) const;

private:
    struct Span {
        int16_t x = 0, length = 0;
        bool opaque = false;
        uint32_t first = 0;  // its first pixel in pixels_
    };
    void addRow(const uint32_t* row, int w);
    int width_ = 0, height_ = 0;
    std::vector<uint32_t> pixels_;  // the spans' pixels, row after row
    std::vector<Span> spans_;
    std::vector<uint32_t> rowSpans_;  // row y's spans are [rowSpans_[y], rowSpans_[y + 1])
};
