// Tile layers filled through cached shapes (AddTiles) against the same tiles
// grown and filled as polygons, which the scan converter's own tests hold to
// cairo's pixels: the same pixels wherever the tiles stand, however close
// they come, across the clip, and with shapes cached from earlier layers.

#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>
#include <random>
#include <string>
#include <vector>

#include "raster/ScanConverter.h"
#include "raster/TileGrowth.h"
#include "raster/TileShapes.h"
#include "support/PlainImage.h"

namespace {

constexpr uint32_t kInk = 0xe0a010;

using Shape = std::vector<PixelPoint>;  // x along the path, y across

// The tile themes' shapes, a dot, and a sliver that rounds to nothing.
const std::vector<Shape> kShapes = {
    {{0, 5}, {3, 5}, {7, 0}, {3, -5}, {0, -5}},
    {{3, 0}, {7, 5}, {13, 5}, {17, 0}, {13, -5}, {7, -5}},
    {{0, -3}, {11, 7}, {8, -7}, {5, 7}, {16, -3}},
    {{4, -1}, {5, 0}, {6, -1}, {6, -2}, {5, -3}, {4, -2}},
    {{0, -2}, {2, 0}, {0, 2}, {2, 4}, {4, 2}, {14, 2}, {16, 4}, {18, 2}, {16, 0}, {18, -2}, {16, -4}, {14, -2},
     {4, -2}, {2, -4}},
    {{0, 0}, {1, 0}, {1, 1}},
    {{0, 0}, {9, 0}, {18, 0}},
};

struct Layer {
    std::vector<PixelPoint> v;
    std::vector<int> counts;
    void Add(const Shape& shape, double ox, double oy, double c, double s, double along, double scale) {
        for (const PixelPoint& p : shape) {
            const double u = along + p.x * scale, w = p.y * scale;
            v.push_back({int(std::floor(ox + c * u - s * w + 0.5)), int(std::floor(oy + s * u + c * w + 0.5))});
        }
        counts.push_back(int(shape.size()));
    }
};

// Tiles of shape along a line from (x, y), one every period.
Layer Along(const Shape& shape, double x, double y, double angle, int tiles, double period, double scale) {
    Layer l;
    for (int i = 0; i < tiles; i++) l.Add(shape, x, y, std::cos(angle), std::sin(angle), i * period, scale);
    return l;
}

// Tiles of shape round a circle, each turned to its place.
Layer Around(const Shape& shape, double xc, double yc, double r, int tiles, double scale) {
    Layer l;
    for (int i = 0; i < tiles; i++) {
        const double a = 6.283185307179586 * i / tiles, c = std::cos(a), s = std::sin(a);
        // The tile's start on the circle, its path along the tangent.
        l.Add(shape, xc + r * c, yc + r * s, -s, c, 0, scale);
    }
    return l;
}

// Tiles of shape at random places about (x, y), in no order, rising and
// falling by turns along x: close pairs come anywhere in the list.
template <typename Random>
Layer Scattered(const Shape& shape, double x, double y, double spread, int tiles, Random& random) {
    std::uniform_real_distribution<double> at(-spread, spread), turn(0, 6.3);
    Layer l;
    for (int i = 0; i < tiles; i++) {
        const double a = turn(random);
        l.Add(shape, x + (i % 4 < 2 ? 1 : -1) * std::fabs(at(random)), y + at(random), std::cos(a), std::sin(a), 0, 1);
    }
    return l;
}

struct Scene {
    int width = 120, height = 90;
    int clipX = 0, clipY = 0, clipW = 0, clipH = 0;  // none when clipW is 0
    double tx = 0.5, ty = 0.5;
};

// The shape cache and buffers, kept from layer to layer as the painters'
// caches keep theirs.
TileScratch& scratch() {
    static TileScratch kept;
    return kept;
}

// Fills layer on a fresh image, through cached shapes or as polygons; where
// the scan converter declines what is left, the whole layer is filled as
// polygons, as the painters then leave it all to cairo. False when the
// polygons alone are declined too.
bool Filled(const Scene& s, const Layer& layer, bool cached, std::vector<uint32_t>* out) {
    PlainImage image(s.width, s.height, 0x1a334c);
    const RasterTarget target =
        s.clipW > 0 ? image.Target(s.tx, s.ty, s.clipX, s.clipY, s.clipX + s.clipW, s.clipY + s.clipH)
                    : image.Target(s.tx, s.ty);
    RasterTarget to = target;
    static ScanConverter fill;
    auto asPolygons = [&] {
        fill.Begin(to);
        const PixelPoint* v = layer.v.data();
        double xy[2 * kMaxTileVertices];
        for (int n : layer.counts) {
            const int m = GrowTile(v, n, xy);
            v += n;
            if (m > 0) fill.Polygon(xy, m);
        }
        return fill.Fill(to, kInk);
    };
    bool filled;
    if (cached) {
        fill.Begin(to);
        AddTiles(fill, to, layer.v.data(), layer.counts.data(), int(layer.counts.size()), 0xff000000u | kInk, scratch());
        filled = fill.Fill(to, kInk) || asPolygons();
    } else {
        filled = asPolygons();
    }
    out->clear();
    for (uint32_t p : image.pixels) out->push_back(p & 0xffffff);
    return filled;
}

::testing::AssertionResult SamePixels(const Scene& s, const Layer& layer) {
    std::vector<uint32_t> polygons, kept;
    const bool filled = Filled(s, layer, false, &polygons);
    Filled(s, layer, true, &kept);
    if (!filled) return ::testing::AssertionSuccess();  // left to cairo, both ways
    int differ = 0;
    std::string where;
    for (size_t i = 0; i < kept.size(); i++)
        if (kept[i] != polygons[i] && ++differ <= 5)
            where += " " + std::to_string(i % size_t(s.width)) + "," + std::to_string(i / size_t(s.width));
    if (differ == 0) return ::testing::AssertionSuccess();
    return ::testing::AssertionFailure() << differ << " pixels differ:" << where;
}

}  // namespace

// Tiles apart, tiles that overlap, and tiles a pixel or two apart (where
// the scan converter carries a span across the gap), along lines and round
// circles small enough to crowd them, half a pixel off or not, and running
// past the clip.
TEST(TileShapes, SetThePixelsTheScanConverterSets) {
    scratch().Clear();
    struct Case {
        const char* what;
        Layer layer;
        Scene scene;
    };
    Scene clipped;
    clipped.clipX = 20;
    clipped.clipY = 10;
    clipped.clipW = 70;
    clipped.clipH = 60;
    Scene whole;
    whole.tx = whole.ty = 0;
    const Case cases[] = {
        {"pentagons apart", Along(kShapes[0], 5, 40, 0.3, 6, 20, 1), Scene{}},
        {"hexagons overlapping", Along(kShapes[1], 5, 40, -0.7, 10, 9, 1), Scene{}},
        {"bones a pixel or two apart", Along(kShapes[4], 2, 20, 0.45, 6, 20, 1), Scene{}},
        {"bones end to end", Along(kShapes[4], 2, 60, -0.2, 6, 19, 1), Scene{}},
        {"stars round a small circle", Around(kShapes[2], 60, 45, 12, 9, 1), Scene{}},
        {"hexagons round a circle", Around(kShapes[1], 60, 45, 30, 14, 1), Scene{}},
        {"sparks, doubled", Along(kShapes[3], 3, 50, 1.2, 12, 4, 2), Scene{}},
        {"dots and slivers", Along(kShapes[5], 3, 30, 0.1, 30, 2.5, 1), Scene{}},
        {"past the clip", Along(kShapes[0], -10, 5, 0.6, 9, 14, 1.5), clipped},
        {"round the clip", Around(kShapes[4], 55, 40, 35, 12, 1), clipped},
        {"on whole pixels", Along(kShapes[2], 0, 45, 0, 8, 17, 1), whole},
        {"vertical and horizontal edges", Along({{0, 0}, {6, 0}, {6, 4}, {0, 4}}, 4, 30, 0, 8, 8, 1), Scene{}},
    };
    for (const Case& c : cases) EXPECT_TRUE(SamePixels(c.scene, c.layer)) << c.what;
}

// Random layers of every shape, along lines, round circles and scattered,
// one after another with the shapes cached from the layers before (so each
// is set from intercepts worked out elsewhere), some reversed, at three
// fractions of a pixel.
TEST(TileShapes, SetThePixelsTheScanConverterSetsForRandomLayers) {
    scratch().Clear();
    std::mt19937 random(11);
    auto uniform = [&](double a, double b) { return std::uniform_real_distribution<double>(a, b)(random); };
    auto pick = [&](int n) { return int(random() % unsigned(n)); };
    const double fractions[] = {0.5, 0.5, 0.5, 0, 0.25};
    for (int round = 0; round < 400; round++) {
        Scene s;
        s.tx = s.ty = fractions[pick(5)];
        if (pick(3) == 0) {
            s.clipX = pick(40);
            s.clipY = pick(30);
            s.clipW = 1 + pick(s.width - s.clipX);
            s.clipH = 1 + pick(s.height - s.clipY);
        }
        Shape shape = kShapes[size_t(pick(int(kShapes.size())))];
        if (pick(4) == 0)
            for (PixelPoint& p : shape) p.y = -p.y;  // the other turn
        const double scale = pick(3) ? 1 : uniform(0.5, 2);
        const int path = pick(3);
        const Layer layer = path == 0   ? Along(shape, uniform(-20, 60), uniform(-10, 90), uniform(0, 6.3), 1 + pick(12),
                                                uniform(2, 26), scale)
                            : path == 1 ? Around(shape, uniform(20, 100), uniform(20, 70), uniform(4, 50), 1 + pick(20),
                                                 scale)
                                        : Scattered(shape, uniform(30, 90), uniform(20, 70), uniform(5, 40), 2 + pick(30),
                                                    random);
        ASSERT_TRUE(SamePixels(s, layer)) << "round " << round;
    }
}

// Layers at a side of the clip, where the scan converter moves what lies
// outside onto the side: tiles wholly outside still end spans there, or
// carry them on.
TEST(TileShapes, SetThePixelsTheScanConverterSetsAtTheClip) {
    scratch().Clear();
    std::mt19937 random(5);
    auto uniform = [&](double a, double b) { return std::uniform_real_distribution<double>(a, b)(random); };
    auto pick = [&](int n) { return int(random() % unsigned(n)); };
    for (int round = 0; round < 1500; round++) {
        Scene s;
        s.clipX = 20 + pick(20);
        s.clipY = 15 + pick(15);
        s.clipW = 30 + pick(s.width - s.clipX - 30);
        s.clipH = 20 + pick(s.height - s.clipY - 20);
        const Shape& shape = kShapes[size_t(pick(5))];
        // A side, and a path along it or across it.
        const int side = pick(4);
        const double at = side == 0 ? s.clipX : side == 1 ? s.clipX + s.clipW : side == 2 ? s.clipY : s.clipY + s.clipH;
        const double across = at + uniform(-12, 12), along = uniform(0, 60);
        const double angle = (side < 2 ? 1.5708 : 0) + (pick(2) ? uniform(-0.3, 0.3) : uniform(0, 6.3));
        const double x = side < 2 ? across : along, y = side < 2 ? along : across;
        const Layer layer = Along(shape, x - 40 * std::cos(angle), y - 40 * std::sin(angle), angle, 6 + pick(6),
                                  uniform(12, 24), 1);
        ASSERT_TRUE(SamePixels(s, layer)) << "round " << round;
    }
}
