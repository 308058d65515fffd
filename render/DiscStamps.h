#pragma once

// A plain point's discs, drawn once into a small picture with a transparent
// ground and kept: copying it costs a twentieth of drawing the smoothed discs
// again for every point of every frame.

#include <wx/bitmap.h>

#include <array>
#include <map>

#include "render/PointGeometry.h"
#include "render/SpriteBlend.h"

class DiscStamps {
public:
    struct Stamp {
        KeptSprite sprite;
        int half = 0;
    };
    // The discs of d drawn concentric, outermost first, as DrawEllipse would
    // draw them around a centre at (half, half) of the picture.
    const Stamp& Get(const DiscSet& d);
    int Count() const { return int(stamps_.size()); }

private:
    using Key = std::array<int, 13>;
    std::map<Key, Stamp> stamps_;
};
