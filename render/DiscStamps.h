#pragma once

// A plain point's discs, drawn once into a small picture with a transparent
// ground and kept: copying it costs a twentieth of drawing the smoothed discs
// again for every point of every frame.

#include <wx/bitmap.h>

#include <array>
#include <map>

#include "render/PointGeometry.h"

class DiscStamps {
public:
    // The discs of d drawn concentric, outermost first, as DrawEllipse would
    // draw them around a centre at (half, half) of the picture.
    const wxBitmap& Get(const DiscSet& d, int* half);
    int Count() const { return int(stamps_.size()); }

private:
    struct Stamp {
        wxBitmap picture;
        int half = 0;
    };
    using Key = std::array<int, 13>;
    std::map<Key, Stamp> stamps_;
};
