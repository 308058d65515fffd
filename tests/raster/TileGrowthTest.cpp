#include <gtest/gtest.h>

#include <cstring>
#include <vector>

#include "raster/TileGrowth.h"

namespace {

using Grown = std::vector<double>;  // x, y pairs

Grown Grow(const std::vector<PixelPoint>& v) {
    double xy[2 * kMaxTileVertices];
    const int m = GrowTile(v.data(), int(v.size()), xy);
    return Grown(xy, xy + 2 * m);
}

bool SameBits(const Grown& a, const Grown& b) {
    return a.size() == b.size() && std::memcmp(a.data(), b.data(), a.size() * sizeof(double)) == 0;
}

}  // namespace

TEST(GrowTile, GrowsByHalfAPixelRoundPixelCentres) {
    // Pixels 0 to 9 square, either turn: a pen round their centres covers 0 to 10.
    const Grown square = {0, 0, 11, 0, 11, 11, 0, 11};
    EXPECT_TRUE(SameBits(Grow({{0, 0}, {10, 0}, {10, 10}, {0, 10}}), square));
    EXPECT_TRUE(SameBits(Grow({{0, 0}, {0, 0}, {10, 0}, {10, 10}, {0, 10}, {0, 0}}), square));
    const Grown reversed = Grow({{0, 10}, {10, 10}, {10, 0}, {0, 0}});
    EXPECT_TRUE(SameBits(reversed, Grown({0, 11, 11, 11, 11, 0, 0, 0})));
    // No area, or under three vertices once repeats go: nothing to fill.
    EXPECT_TRUE(Grow({{0, 0}, {5, 5}, {10, 10}}).empty());
    EXPECT_TRUE(Grow({{3, 3}, {3, 3}, {7, 3}, {3, 3}}).empty());
}
