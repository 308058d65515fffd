/*
 * Checks the table of line styles and the fading of colours. A style is a stack of layers, each a
 * polygon repeated along the line with its own margin, period and colour. The tests fill a style
 * by its index and compare whole stacks, with or without colours, so they pin how styles relate to
 * each other more than the single coordinates. Fading is plain integer arithmetic on each colour
 * channel.
 */
#include <gtest/gtest.h>

#include <algorithm>

#include "render/Fade.h"
#include "render/GLnRgn.h"

namespace {

// Only the first layerCount layers and the first count vertices are compared, because what lies
// beyond them may be left from an earlier style.
bool SameLayers(const GLnRgn& a, const GLnRgn& b, bool colours) {
    if (a.layerCount != b.layerCount) return false;
    for (int k = 0; k < a.layerCount; k++) {
        const GRgn &p = a.layers[k], &q = b.layers[k];
        if (p.count != q.count || p.margin != q.margin || p.period != q.period) return false;
        for (int j = 0; j < p.count; j++)
            if (p.vertices[j].x != q.vertices[j].x || p.vertices[j].y != q.vertices[j].y) return false;
        if (colours && (p.red != q.red || p.green != q.green || p.blue != q.blue)) return false;
    }
    return true;
}

GLnRgn Style(int index) {
    GLnRgn s;
    EXPECT_EQ(s.SetLnRgn(index), 0);
    return s;
}

}  // namespace

TEST(LineStyles, UserEntriesAndUnknownIndexesDrawLikeStandard1) {
    const GLnRgn standard = Style(0);
    // Indexes 31 to 35 are the user entries; -1 and 1000 lie outside the table on either side.
    for (int index : {31, 32, 33, 34, 35, -1, 1000}) {
        SCOPED_TRACE(index);
        EXPECT_TRUE(SameLayers(Style(index), standard, true));
    }
}

TEST(LineStyles, FamiliesShareShapesAndDifferInColourOnly) {
    // Each family is five indexes in a row from first. Style 15 belongs to none and is checked on
    // its own below.
    struct Family {
        int first, layers;
        double margin, period;
    } families[] = {{0, 3, 5, 20}, {5, 4, 7, 20}, {10, 3, 7, 24}, {16, 2, 2, 20}, {21, 2, 2, 20}, {26, 2, 4, 20}};
    for (const Family& f : families) {
        SCOPED_TRACE(f.first);
        const GLnRgn head = Style(f.first);
        EXPECT_EQ(head.layerCount, f.layers);
        EXPECT_EQ(head.Margin(), f.margin);
        EXPECT_EQ(head.Period(), f.period);
        for (int i = 1; i < 5; i++) {
            const GLnRgn member = Style(f.first + i);
            EXPECT_TRUE(SameLayers(member, head, false));
            // The shapes were just found equal, so a difference here can only come from a colour.
            EXPECT_FALSE(SameLayers(member, head, true));
        }
    }
    // The thin styles draw, unselected, a plain line only.
    for (int index = 16; index <= 25; index++) EXPECT_TRUE(Style(index).layers[1].IsPlainLine()) << index;
    EXPECT_FALSE(Style(0).layers[1].IsPlainLine());
    EXPECT_EQ(Style(15).layers[1].count, 14);
}

TEST(LineStyles, OnlyARectangleAsLongAsTheTileJoinsIntoOneBand) {
    struct Case {
        int style, layer;
        bool whole;
    } cases[] = {
        {0, 0, true},    // selection band
        {0, 1, true},    // coloured band
        {0, 2, false},   // half-length dash
        {5, 0, false},   // longer than the tile: neighbours overlap
        {5, 1, false},   // pentagon
        {16, 0, true},   // thin selection band
        {16, 1, false},  // plain line
        {26, 1, true},
    };
    for (const Case& c : cases)
        EXPECT_EQ(Style(c.style).layers[c.layer].IsWholeBand(), c.whole) << c.style << " " << c.layer;
    GRgn slanted;  // a parallelogram: tiles in a row leave notches
    slanted.count = 4;
    slanted.period = 20;
    // At the seam one tile ends spanning -3 to 5 while the next begins spanning -5 to 3, so the
    // edges are 2 apart although the tile is as long as its period.
    const GRgn::Vertex v[] = {{0, 3}, {20, 5}, {20, -3}, {0, -5}};
    std::copy(v, v + 4, slanted.vertices);
    EXPECT_FALSE(slanted.IsWholeBand());
}

TEST(LineStyles, AShorterStyleLeavesTheLayersAboveItsCountAlone) {
    GLnRgn s;
    s.SetLnRgn(5);
    const GLnRgn cat = s;
    // Style 5 has four layers and style 15 two, so layers 2 and 3 still hold those of style 5.
    // Code that reads layers must stop at layerCount.
    s.SetLnRgn(15);
    EXPECT_EQ(s.layerCount, 2);
    for (int k = 2; k < 4; k++) {
        EXPECT_EQ(s.layers[k].count, cat.layers[k].count);
        EXPECT_EQ(s.layers[k].vertices[1].x, cat.layers[k].vertices[1].x);
    }
}

TEST(LineStyles, ColoursKeepTheirLowEightBits) {
    GRgn g;
    g.SetGRgnBrush(256 + 10, -1, 255);
    EXPECT_EQ(g.red, 10);
    EXPECT_EQ(g.green, 255);
    EXPECT_EQ(g.blue, 255);
}

// The result is c + (b - c) * f / 4 with f from 0 (unchanged) to 4 (background). From 64 to 255 at
// level 2 this is 64 + 382 / 4 = 64 + 95 = 159. Going down, 255 + (-30 / 4) is 248, where rounding
// down would give 247.
TEST(Fade, EachLevelMovesAQuarterTowardTheBackgroundTruncatingTowardZero) {
    struct Case {
        int c, b, f, want;
    } cases[] = {
        {64, 255, 2, 159},  // on white
        {0, 240, 2, 120},   {255, 240, 2, 248},  // -30 / 4 is -7
        {0, 189, 2, 94},    {10, 0, 3, 3},       {200, 0, 0, 200}, {0, 255, 4, 255},
    };
    for (const Case& c : cases) EXPECT_EQ(FadeChannel(c.c, c.b, c.f), c.want) << c.c << " " << c.b << " " << c.f;
    EXPECT_EQ(FadeColour(Rgb{0, 0, 0}, Rgb{240, 189, 255}, 2), (Rgb{120, 94, 127}));
}
