// The 31 built-in line styles, in seven families. The five members of a
// family share their shapes, margins and periods and differ only in the
// colours of some layers.

#include "render/GLnRgn.h"

#include <initializer_list>

namespace {

struct Xy {
    int x, y;
};
struct Colour {
    int r, g, b;
};

struct LayerShape {
    std::initializer_list<Xy> vertices;
    double margin;
    double period;
};

// A family: its layers' shapes, and each layer's colour by position in the
// family (a layer of one colour lists it five times).
struct Family {
    int first;  // index of position 0
    int members;
    std::initializer_list<LayerShape> shapes;
    std::initializer_list<std::initializer_list<Colour>> colours;  // [layer][position]
};

constexpr Colour Same(int r, int g, int b) { return {r, g, b}; }

// Thin lines: a selection band and one plain line.
const LayerShape kThinBand = {{{0, 1}, {20, 1}, {20, -1}, {0, -1}}, 2, 20};
const LayerShape kThinLine = {{{0, 0}, {20, 0}}, 2, 20};

const Family kFamilies[] = {
    // Standard: a coloured band with a short pale dash beside its centre line.
    {0,
     5,
     {{{{0, 5}, {20, 5}, {20, -5}, {0, -5}}, 5, 20},
      {{{0, 3}, {20, 3}, {20, -3}, {0, -3}}, 4, 20},
      {{{0, 0}, {10, 0}, {10, -2}, {0, -2}}, 4, 20}},
     {{Same(255, 64, 255), Same(255, 64, 255), Same(255, 64, 255), Same(255, 64, 255), Same(255, 64, 255)},
      {{64, 255, 64}, {64, 64, 255}, {255, 64, 64}, {255, 64, 255}, {64, 255, 255}},
      {{192, 255, 192}, {192, 192, 255}, {255, 192, 192}, {255, 192, 255}, {192, 255, 255}}}},
    // Cat: a chain of a pentagon, a hexagon and a pentagon; the selection
    // band is 24 long, so neighbouring selection tiles overlap.
    {5,
     5,
     {{{{0, 7}, {24, 7}, {24, -7}, {0, -7}}, 7, 20},
      {{{0, 5}, {3, 5}, {7, 0}, {3, -5}, {0, -5}}, 5, 20},
      {{{3, 0}, {7, 5}, {13, 5}, {17, 0}, {13, -5}, {7, -5}}, 5, 20},
      {{{13, 0}, {17, 5}, {20, 5}, {20, -5}, {17, -5}}, 5, 20}},
     {{Same(255, 128, 128), Same(255, 128, 128), Same(255, 128, 128), Same(255, 128, 128), Same(255, 128, 128)},
      {{160, 120, 120}, {50, 0, 0}, {80, 50, 50}, {255, 200, 0}, {100, 50, 50}},
      {{200, 160, 160}, {200, 160, 160}, {255, 200, 200}, {255, 200, 200}, {255, 200, 150}},
      {{160, 120, 120}, {50, 0, 0}, {255, 150, 50}, {255, 200, 150}, {100, 50, 50}}}},
    // Star: a five-pointed star as one self-crossing outline (the nonzero
    // fill fills its inner pentagon too) with a small spark.
    {10,
     5,
     {{{{0, -3}, {5, 7}, {11, 7}, {16, -3}, {8, -7}}, 7, 24},
      {{{0, -3}, {11, 7}, {8, -7}, {5, 7}, {16, -3}}, 7, 24},
      {{{4, -1}, {5, 0}, {6, -1}, {6, -2}, {5, -3}, {4, -2}}, 7, 15}},
     {{Same(255, 128, 64), Same(255, 128, 64), Same(255, 128, 64), Same(255, 128, 64), Same(255, 128, 64)},
      {{255, 255, 64}, {236, 191, 25}, {198, 230, 78}, {251, 192, 223}, {139, 211, 239}},
      {Same(255, 255, 128), Same(255, 255, 128), Same(255, 255, 128), Same(255, 255, 128), Same(255, 255, 128)}}},
    // Skeleton: a row of bones.
    {15,
     1,
     {{{{5, 0}, {7, 5}, {11, 5}, {13, 0}, {11, -5}, {7, -5}}, 5, 20},
      {{{0, -2},
        {2, 0},
        {0, 2},
        {2, 4},
        {4, 2},
        {14, 2},
        {16, 4},
        {18, 2},
        {16, 0},
        {18, -2},
        {16, -4},
        {14, -2},
        {4, -2},
        {2, -4}},
       4,
       20}},
     {{Same(255, 0, 0)}, {Same(255, 255, 255)}}},
    // Lumen: a thin line; selected, it runs on a white band.
    {16,
     5,
     {kThinBand, kThinLine},
     {{Same(255, 255, 255), Same(255, 255, 255), Same(255, 255, 255), Same(255, 255, 255), Same(255, 255, 255)},
      {{10, 10, 255}, {200, 0, 50}, {50, 200, 255}, {50, 200, 0}, {255, 50, 150}}}},
    // Tarn: the same on a red band.
    {21,
     5,
     {kThinBand, kThinLine},
     {{Same(255, 20, 20), Same(255, 20, 20), Same(255, 20, 20), Same(255, 20, 20), Same(255, 20, 20)},
      {{20, 20, 20}, {80, 20, 20}, {20, 80, 80}, {20, 80, 20}, {20, 20, 80}}}},
    // Pastel: a pastel band; selected, it gets a pale yellow border.
    {26,
     5,
     {{{{0, 5}, {20, 5}, {20, -5}, {0, -5}}, 4, 20}, {{{0, 3}, {20, 3}, {20, -3}, {0, -3}}, 4, 20}},
     {{Same(255, 255, 128), Same(255, 255, 128), Same(255, 255, 128), Same(255, 255, 128), Same(255, 255, 128)},
      {{128, 255, 128}, {236, 191, 25}, {198, 230, 78}, {251, 192, 223}, {139, 211, 239}}}},
};

}  // namespace

int GLnRgn::SetLnRgn(int index) {
    if (index < 0 || index >= kStyles) index = 0;
    const Family* family = nullptr;
    for (const Family& f : kFamilies)
        if (index >= f.first && index < f.first + f.members) family = &f;
    const int position = index - family->first;
    int layer = 0;
    auto colours = family->colours.begin();
    for (const LayerShape& shape : family->shapes) {
        GRgn& g = layers[layer++];
        int n = 0;
        for (const Xy& v : shape.vertices) {
            g.vertices[n].x = v.x;
            g.vertices[n].y = v.y;
            n++;
        }
        g.count = n;
        const Colour& c = colours->begin()[position];
        g.SetGRgnBrush(c.r, c.g, c.b);
        g.margin = shape.margin;
        g.period = shape.period;
        ++colours;
    }
    layerCount = layer;
    style = index;
    return 0;
}
