// The rasteriser's primitives one by one, on a plain 950 x 600 image with no
// toolkit and no cairo: the scan converter on N tiles (as polygons, and
// through the tile shape cache), a smooth stroke's coverage of one
// horizontal, steep and diagonal segment, and an OVER blend of 4 and 64
// pixels. The whole frame is measured by bench/PaintBench.cpp.

#include <benchmark/benchmark.h>

#include <cmath>
#include <cstdint>
#include <vector>

#include "raster/ScanConverter.h"
#include "raster/SmoothPolylines.h"
#include "raster/SpritePixels.h"
#include "raster/TileGrowth.h"
#include "raster/TileShapes.h"

namespace {

constexpr int kW = 950, kH = 600;

struct Image {
    std::vector<uint32_t> pixels = std::vector<uint32_t>(size_t(kW) * kH, 0xfff0f0f0u);
    RasterTarget Target(double shift) {
        RasterTarget t;
        t.pixels = pixels.data();
        t.stride = kW;
        t.dx = t.dy = shift;
        t.x1 = kW;
        t.y1 = kH;
        return t;
    }
};

// n hexagonal tiles, 12 pixels long, along circles across the image, as a
// tile theme lays them round a figure's circles: a few hundred shapes.
struct Tiles {
    std::vector<PixelPoint> v;
    std::vector<int> counts;
    explicit Tiles(int n) {
        const int shape[][2] = {{3, 0}, {7, 5}, {13, 5}, {17, 0}, {13, -5}, {7, -5}};
        for (int i = 0; i < n; i++) {
            const int circle = i / 60;
            const double r = 40 + (circle % 5) * 25, xc = 120 + (circle * 97) % 720, yc = 120 + (circle * 53) % 360;
            const double a = 6.283185307179586 * (i % 60) / 60, c = std::cos(a), s = std::sin(a);
            for (const auto& p : shape)
                v.push_back({int(std::floor(xc + r * c - s * p[0] * 0.7 - c * p[1] * 0.7)),
                             int(std::floor(yc + r * s + c * p[0] * 0.7 - s * p[1] * 0.7))});
            counts.push_back(6);
        }
    }
};

void BM_ScanConvertTiles(benchmark::State& state) {
    const Tiles tiles(int(state.range(0)));
    Image image;
    RasterTarget target = image.Target(0.5);
    ScanConverter fill;
    double xy[2 * kMaxTileVertices];
    for (auto _ : state) {
        fill.Begin(target);
        const PixelPoint* v = tiles.v.data();
        for (int n : tiles.counts) {
            const int m = GrowTile(v, n, xy);
            v += n;
            if (m > 0) fill.Polygon(xy, m);
        }
        benchmark::DoNotOptimize(fill.Fill(target, 0x204080));
    }
    state.SetItemsProcessed(state.iterations() * state.range(0));
}
BENCHMARK(BM_ScanConvertTiles)->Arg(100)->Arg(1000)->Arg(10000)->Unit(benchmark::kMicrosecond);

// The same tiles through the shape cache, its shapes kept from the first
// layer on, as from frame to frame.
void BM_CachedTiles(benchmark::State& state) {
    const Tiles tiles(int(state.range(0)));
    Image image;
    RasterTarget target = image.Target(0.5);
    ScanConverter fill;
    TileScratch scratch;
    for (auto _ : state) {
        fill.Begin(target);
        AddTiles(fill, target, tiles.v.data(), tiles.counts.data(), int(tiles.counts.size()), 0xff204080u, scratch);
        benchmark::DoNotOptimize(fill.Fill(target, 0x204080));
    }
    state.SetItemsProcessed(state.iterations() * state.range(0));
}
BENCHMARK(BM_CachedTiles)->Arg(100)->Arg(1000)->Arg(10000)->Unit(benchmark::kMicrosecond);

// One segment of about 500 pixels, stroked 2 pixels wide: horizontal (0),
// steep (1), diagonal (2). Items are the segment's pixels along.
void BM_SegmentCoverage(benchmark::State& state) {
    const PixelPoint ends[3][2] = {{{200, 300}, {700, 305}}, {{470, 50}, {490, 550}}, {{250, 50}, {600, 400}}};
    const PixelPoint* p = ends[state.range(0)];
    const int count = 2;
    Image image;
    const RasterTarget target = image.Target(0);
    PolylineScratch scratch;
    for (auto _ : state) benchmark::DoNotOptimize(SmoothPolylines(target, 0x204080, 2, 0, 0, p, &count, 1, scratch));
    state.SetItemsProcessed(state.iterations() * int64_t(std::hypot(p[1].x - p[0].x, p[1].y - p[0].y)));
}
BENCHMARK(BM_SegmentCoverage)->Arg(0)->Arg(1)->Arg(2)->Unit(benchmark::kNanosecond);

// A row of n half-transparent premultiplied pixels OVER the image.
void BM_Over(benchmark::State& state) {
    const int n = int(state.range(0));
    std::vector<uint32_t> row;
    for (int i = 0; i < n; i++) row.push_back(uint32_t(0x80 + i % 64) << 24 | 0x00203040u);
    const SpritePixels sprite(row.data(), n, 1, n);
    Image image;
    const RasterTarget target = image.Target(0);
    int y = 0;
    for (auto _ : state) {
        sprite.Blend(target, 100, y);
        y = (y + 1) % kH;
    }
    benchmark::DoNotOptimize(image.pixels.data());
    state.SetItemsProcessed(state.iterations() * n);
}
BENCHMARK(BM_Over)->Arg(4)->Arg(64)->Unit(benchmark::kNanosecond);

}  // namespace
