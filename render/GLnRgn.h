#pragma once

// Line styles. A style is a stack of pattern layers; each layer is a small
// polygon in a tile frame (x along the path from the tile's start, y across
// it, in pixels) with one colour, repeated tile after tile along a line,
// circle or curve. Layer 0 is the selection layer, drawn only while the
// object is selected; its margin and period serve the whole style.

#include <cstdint>

#include "model/DrawnStyles.h"
#include "raster/TileGrowth.h"

// One pattern layer.
class GRgn {
public:
    struct Vertex {
        int32_t x = 0, y = 0;
    };
    static constexpr int kMaxVertices = kMaxTileVertices;

    GRgn() = default;
    // Keeps the low 8 bits of each.
    void SetGRgnBrush(int r, int g, int b) {
        red = static_cast<uint8_t>(r);
        green = static_cast<uint8_t>(g);
        blue = static_cast<uint8_t>(b);
    }
    // Two vertices make a plain line, drawn as a line rather than a polygon.
    bool IsPlainLine() const { return count == 2; }
    // A rectangle as long as the tile: the tiles of a straight piece join
    // into one band, drawn as one.
    bool IsWholeBand() const {
        if (count != 4 || !(period > 0)) return false;
        int atEnd = 0;
        for (int j = 0; j < 4; j++) {
            const Vertex &a = vertices[j], &b = vertices[(j + 1) % 4];
            if (a.x != 0 && a.x != period) return false;
            if ((a.x == b.x) == (a.y == b.y)) return false;  // neither across nor along, or no edge
            atEnd += a.x != 0;
        }
        return atEnd == 2;
    }

    Vertex vertices[kMaxVertices];
    int32_t count = 0;
    uint8_t red = 0, green = 0, blue = 0;
    double margin = 0.0;  // how far a line's ends are pushed past the view's border
    double period = 0.0;  // the tile length
};

// One line style: layers 0 to layerCount - 1 in drawing order.
class GLnRgn {
public:
    static constexpr int kMaxLayers = 10;
    // Built-in styles are 0 to 30.
    static constexpr int kStyles = kLineStyles;

    GLnRgn() = default;
    // Fills this style with built-in style index; any other index, the five
    // user entries 31 to 35 included, gives style 0. Always 0. Layers at and
    // above the new count keep what they held; nothing reads them.
    int SetLnRgn(int index);

    // The style's tile length and border margin (layer 0's).
    double Period() const { return layers[0].period; }
    double Margin() const { return layers[0].margin; }
    // The layers drawn: from 0 when selected, else from 1; up to layerCount.
    int FirstLayer(bool selected) const { return selected ? 0 : 1; }

    GRgn layers[kMaxLayers];
    int32_t layerCount = 0;
    // The built-in style last filled in (what an unknown index became).
    int style = 0;
};
