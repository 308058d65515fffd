// The rasteriser's one scratch object: what a look kept is given back when
// the next comes, and a smaller window keeps no more than it needs.

#include <gtest/gtest.h>

#include <vector>

#include "raster/Scratch.h"
#include "raster/TileGrowth.h"
#include "support/PlainImage.h"

namespace {

// Hexagonal tiles along a row, and a sharply turning polyline, which the
// stroker measures through its coverage union: what a tile theme and a
// plain-line theme keep.
void drawBoth(RasterScratch& scratch, PlainImage& image) {
    RasterTarget target = image.Target(0.5, 0.5);
    std::vector<PixelPoint> v;
    std::vector<int> counts;
    for (int i = 0; i < 40; i++) {
        for (PixelPoint p : {PixelPoint{3, 0}, PixelPoint{7, 5}, PixelPoint{13, 5}, PixelPoint{17, 0},
                             PixelPoint{13, -5}, PixelPoint{7, -5}})
            v.push_back({p.x + 20 * (i % 10), p.y + 30 + 25 * (i / 10) + i % 3});
        counts.push_back(6);
    }
    scratch.fill.Begin(target);
    AddTiles(scratch.fill, target, v.data(), counts.data(), int(counts.size()), 0xff204080u, scratch.tiles);
    ASSERT_TRUE(scratch.fill.Fill(target, 0x204080));
    const PixelPoint zigzag[] = {{10, 150}, {100, 20}, {110, 160}, {30, 90}, {190, 95}};
    const int n = 5;
    ASSERT_TRUE(SmoothPolylines(image.Target(), 0x802010, 3, 0, 0, zigzag, &n, 1, scratch.polylines));
}

}  // namespace

TEST(RasterScratch, GivesBackWhatANewLookOrASmallerWindowNoLongerNeeds) {
    RasterScratch scratch;
    PlainImage image(200, 180, 0xffffffffu);
    drawBoth(scratch, image);
    const size_t drawn = scratch.Bytes();
    // The union keeps a cell and an owner for each pixel of the target.
    EXPECT_GE(drawn, size_t(200) * 180 * 8);

    scratch.Fit(100, 60);
    EXPECT_LE(scratch.polylines.Bytes(), size_t(100) * 60 * 8);
    EXPECT_LT(scratch.Bytes(), drawn);

    scratch.Forget();
    EXPECT_EQ(scratch.tiles.Bytes(), 0u);
    EXPECT_EQ(scratch.polylines.Bytes(), 0u);

    // Drawn again from nothing, the same pixels.
    PlainImage again(200, 180, 0xffffffffu);
    drawBoth(scratch, again);
    RasterScratch fresh;
    PlainImage first(200, 180, 0xffffffffu);
    drawBoth(fresh, first);
    EXPECT_EQ(again.pixels, first.pixels);
    EXPECT_EQ(again.pixels, image.pixels);
}
