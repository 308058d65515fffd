#include <gtest/gtest.h>

#include <cstring>
#include <vector>

#include "render/GLnRgn.h"
#include "render/TileGrowth.h"

namespace {

using Grown = std::vector<wxPoint2DDouble>;

Grown Grow(const std::vector<wxPoint>& v) {
    wxPoint2DDouble out[GRgn::kMaxVertices];
    const int m = GrowTile(v.data(), int(v.size()), out);
    return Grown(out, out + m);
}

bool SameBits(const Grown& a, const Grown& b) {
    if (a.size() != b.size()) return false;
    for (size_t i = 0; i < a.size(); i++)
        if (std::memcmp(&a[i].m_x, &b[i].m_x, sizeof(double)) != 0 || std::memcmp(&a[i].m_y, &b[i].m_y, sizeof(double)) != 0)
            return false;
    return true;
}

}  // namespace

TEST(GrowTile, GrowsByHalfAPixelRoundPixelCentres) {
    // Pixels 0 to 9 square, either turn: a pen round their centres covers 0 to 10.
    const Grown square = {{0, 0}, {11, 0}, {11, 11}, {0, 11}};
    EXPECT_TRUE(SameBits(Grow({{0, 0}, {10, 0}, {10, 10}, {0, 10}}), square));
    EXPECT_TRUE(SameBits(Grow({{0, 0}, {0, 0}, {10, 0}, {10, 10}, {0, 10}, {0, 0}}), square));
    const Grown reversed = Grow({{0, 10}, {10, 10}, {10, 0}, {0, 0}});
    EXPECT_TRUE(SameBits(reversed, Grown({{0, 11}, {11, 11}, {11, 0}, {0, 0}})));
    // No area, or under three vertices once repeats go: nothing to fill.
    EXPECT_TRUE(Grow({{0, 0}, {5, 5}, {10, 10}}).empty());
    EXPECT_TRUE(Grow({{3, 3}, {3, 3}, {7, 3}, {3, 3}}).empty());
}
