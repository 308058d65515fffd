/*
 * Checks how the polygon layers of a line style become pens, and how such a pen is bent round a
 * circle. BandOf reduces an upright rectangle to a BandStroke with its offset, width and dash
 * lengths, ArcBandOf rescales that stroke for a given radius, and ArcBandOutlines turns the
 * rescaled stroke into polygon vertices. The arc tests chain these calls in that order, starting
 * from layers built by hand, while one test runs BandOf over built-in styles.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <initializer_list>
#include <vector>

#include "render/BandGeometry.h"

namespace {

// The count doubles as the write index, so this relies on a fresh GRgn starting with a count of
// zero.
GRgn Layer(std::initializer_list<GRgn::Vertex> vertices, double period) {
    GRgn g;
    for (const GRgn::Vertex& v : vertices) g.vertices[g.count++] = v;
    g.period = period;
    return g;
}

}  // namespace

TEST(BandOf, UprightRectanglesBecomeOneDashedPen) {
    // The pen is one unit larger than the rectangle both ways. The pale dash spans 0 to 10 along
    // and 0 to -2 across, giving middle -1, width 2 + 1 = 3, lead 0 - 0.5 and on 10 + 1 = 11.
    // Emphasis scales only across: at 2, the tile from 4 to 8 and 1 to 3 has middle 4 and width 5,
    // but still lead 3.5 and on 5.
    struct Case {
        const char* what;
        GRgn layer;
        double emphasis;
        bool ok;
        double across, width, lead, on;
        bool solid;
    } cases[] = {
        {"the standard pale dash", Layer({{0, 0}, {10, 0}, {10, -2}, {0, -2}}, 20), 1, true, -1, 3, -0.5, 11, false},
        {"the same, anticlockwise", Layer({{0, 0}, {0, -2}, {10, -2}, {10, 0}}, 20), 1, true, -1, 3, -0.5, 11, false},
        {"a whole band", Layer({{0, 3}, {20, 3}, {20, -3}, {0, -3}}, 20), 1, true, 0, 7, -0.5, 21, true},
        {"a band longer than its period", Layer({{0, 7}, {24, 7}, {24, -7}, {0, -7}}, 20), 1, true, 0, 15, -0.5, 25, true},
        {"a dash inside its tile, emphasised", Layer({{4, 1}, {8, 1}, {8, 3}, {4, 3}}, 20), 2, true, 4, 5, 3.5, 5, false},
        {"a pentagon", Layer({{0, 5}, {3, 5}, {7, 0}, {3, -5}, {0, -5}}, 20), 1, false, 0, 0, 0, 0, false},
        {"a plain line", Layer({{0, 0}, {20, 0}}, 20), 1, false, 0, 0, 0, 0, false},
        {"a zigzag on two rows", Layer({{0, 0}, {10, 0}, {10, 0}, {0, 0}}, 20), 1, false, 0, 0, 0, 0, false},
        {"a bow tie", Layer({{0, 0}, {10, 0}, {0, -2}, {10, -2}}, 20), 1, false, 0, 0, 0, 0, false},
        {"no period", Layer({{0, 0}, {10, 0}, {10, -2}, {0, -2}}, 0), 1, false, 0, 0, 0, 0, false},
        {"emphasis not a number", Layer({{0, 0}, {10, 0}, {10, -2}, {0, -2}}, 20), NAN, false, 0, 0, 0, 0, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        const BandStroke b = BandOf(c.layer, c.emphasis);
        ASSERT_EQ(b.ok, c.ok);
        // Refused layers carry zeros as fillers in the table, so their measures are not compared.
        if (!c.ok) continue;
        EXPECT_DOUBLE_EQ(b.across, c.across);
        EXPECT_DOUBLE_EQ(b.width, c.width);
        EXPECT_DOUBLE_EQ(b.lead, c.lead);
        EXPECT_DOUBLE_EQ(b.on, c.on);
        EXPECT_DOUBLE_EQ(b.period, c.layer.period);
        EXPECT_DOUBLE_EQ(b.trail, 0.5);
        EXPECT_EQ(b.Solid(), c.solid);
    }
}

TEST(BandOf, EveryBuiltInStyleTakesItsRectanglesOnly) {
    // Standard, Lumen and Pastel are all rectangles; a cat's chain, a star's
    // outline and bones are not, and stay tiles.
    for (int style : {0, 16, 26}) {
        GLnRgn s;
        s.SetLnRgn(style);
        for (int k = 0; k < s.layerCount; k++)
            EXPECT_EQ(BandOf(s.layers[k], 1).ok, s.layers[k].count == 4) << style << " layer " << k;
    }
    for (int style : {5, 10, 15}) {
        GLnRgn s;
        s.SetLnRgn(style);
        // Starts at 1, so the first layer of these styles is left unchecked here.
        for (int k = 1; k < s.layerCount; k++) EXPECT_FALSE(BandOf(s.layers[k], 1).ok) << style << " layer " << k;
    }
}

TEST(ArcBandOf, LengthsScaleToThePensMiddleButNotItsGrowth) {
    const BandStroke dash = BandOf(Layer({{0, 0}, {10, 0}, {10, -2}, {0, -2}}, 20), 1);
    // Radius 101: the pen's middle at 100, lengths along at 100/101.
    const BandStroke b = ArcBandOf(dash, 101);
    ASSERT_TRUE(b.ok);
    const double k = 100.0 / 101.0;
    EXPECT_DOUBLE_EQ(b.lead, -0.5);
    // The extra unit is added after scaling: 10 * 100/101 + 1 is about 10.90.
    EXPECT_DOUBLE_EQ(b.on, 10 * k + 1);
    EXPECT_DOUBLE_EQ(b.period, 20 * k);
    EXPECT_DOUBLE_EQ(b.width, 3);
    // A pen whose middle comes within half its width of the centre cannot go round.
    EXPECT_TRUE(ArcBandOf(dash, 2.6).ok);
    // Here the middle lies at 2.5 - 1 = 1.5, exactly half the width of 3, and that limit is
    // already refused; 2.6 leaves 1.6 and passes.
    EXPECT_FALSE(ArcBandOf(dash, 2.5).ok);
    EXPECT_FALSE(ArcBandOf(dash, 0).ok);
    EXPECT_FALSE(ArcBandOf(BandStroke{}, 100).ok);
}

TEST(ArcBandOutlines, DashesRoundTheArcBetweenTheTwoEdges) {
    // The dash lies 1 inside its radius and the band lies on its own, so radii 101 and 100 put
    // both middles at 100.
    const BandStroke dash = ArcBandOf(BandOf(Layer({{0, 0}, {10, 0}, {10, -2}, {0, -2}}, 20), 1), 101);
    const BandStroke band = ArcBandOf(BandOf(Layer({{0, 3}, {20, 3}, {20, -3}, {0, -3}}, 20), 1), 100);
    struct Case {
        const char* what;
        BandStroke band;
        double middle, from, to;
        int pieces;
    } cases[] = {
        {"a whole solid turn is one piece", band, 100, 0, 2 * M_PI, 1},
        {"a quarter turn of dashes, one per period", dash, 100, 0, M_PI / 2, int(std::ceil(M_PI / 2 / (dash.period / 100)))},
        {"an empty range", dash, 100, 1, 1, 0},
        {"a range run backward", dash, 100, 1, 0.5, 0},
        {"no pen's middle", dash, 0, 0, 1, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        std::vector<double> xy;
        std::vector<int> counts;
        ArcBandOutlines(10, 20, c.middle, c.from, c.to, c.band, xy, counts);
        ASSERT_EQ(static_cast<int>(counts.size()), c.pieces);
        size_t total = 0;
        for (int n : counts) total += n;
        // Two doubles per vertex; asserted first because the loop below indexes by total.
        ASSERT_EQ(xy.size(), 2 * total);
        // Every vertex on one of the two edges, half the pen's width from the middle.
        for (size_t i = 0; i < total; i++) {
            const double d = std::hypot(xy[2 * i] - 10, xy[2 * i + 1] - 20);
            EXPECT_NEAR(std::fabs(d - c.middle), c.band.width / 2, 1e-9) << i;
        }
    }
}

TEST(ArcBandOutlines, ChordsStayWithinHalfAPixelOfTheArc) {
    const BandStroke band = ArcBandOf(BandOf(Layer({{0, 3}, {20, 3}, {20, -3}, {0, -3}}, 20), 1), 400);
    std::vector<double> xy;
    std::vector<int> counts;
    ArcBandOutlines(0, 0, 400, 0, 2 * M_PI, band, xy, counts);
    ASSERT_EQ(counts.size(), 1u);
    const int half = counts[0] / 2;  // the outer edge, then the inner one back
    const double outer = 400 + band.width / 2;
    // Stops before the chord that would join the outer edge to the inner one.
    for (int i = 0; i + 1 < half; i++) {
        const double chord = std::hypot(xy[2 * i + 2] - xy[2 * i], xy[2 * i + 3] - xy[2 * i + 1]);
        // The gap between chord and arc at the chord's middle. With an outer radius of 403.5, half
        // a pixel allows chords of about 40 pixels.
        const double sagitta = outer - std::sqrt(outer * outer - chord * chord / 4);
        EXPECT_LE(sagitta, 0.5 + 1e-9) << i;
    }
    // A range of many turns draws little more than one.
    xy.clear();
    counts.clear();
    ArcBandOutlines(0, 0, 400, 0, 1e9, band, xy, counts);
    ASSERT_EQ(counts.size(), 1u);
    // Leaves room for two more vertices on each edge than the single turn had.
    EXPECT_LE(counts[0], 2 * half + 4);
}
