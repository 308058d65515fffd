// Plain bands written straight into the pixels against cairo's stroke of the
// same path without smoothing: they may differ only where a pixel's centre
// lies within cairo's flattening tolerance (0.1 pixel) of the band's edge.

#include <gtest/gtest.h>

#include <cairo.h>

#include <cmath>
#include <functional>
#include <random>
#include <vector>

#include "raster/PlainBands.h"
#include "render/CairoTarget.h"
#include "support/CairoImages.h"
#include "support/Oracle.h"

namespace {

constexpr int kW = 160, kH = 120;

struct Band {
    const char* name;
    bool ring;
    double x1, y1, x2, y2;  // a segment's ends; a ring's centre and (x2) radius
    double width;
    double shift;  // the context's translation, as the toolkit's half pixel
};

const Band kBands[] = {
    {"level", false, 10, 40.3, 150, 40.3, 3, 0},
    {"upright", false, 80.2, 5, 80.2, 115, 2, 0},
    {"diagonal", false, 5, 5, 150, 110, 4, 0},
    {"steep", false, 60, -20, 75, 140, 1, 0.5},
    {"short with its caps", false, 70, 60, 74, 63, 6, 0},
    {"crossing the edge", false, -30, 100, 200, 10, 3, 0.5},
    {"a dot", false, 40.5, 40.5, 40.5, 40.5, 5, 0},
    {"ring", true, 80, 60, 45, 0, 2, 0},
    {"thick ring", true, 81.3, 59.7, 30.2, 0, 7, 0.5},
    {"small ring", true, 30, 30, 3, 0, 2, 0},
    {"filled ring", true, 100, 70, 2, 0, 5, 0},
    {"ring round the view", true, 80, 60, 95, 0, 3, 0},
    {"ring mostly outside", true, 300, 60, 230, 0, 4, 0},
};

// How far (x, y) lies from the band's edge.
double fromEdge(const Band& b, double x, double y) {
    const double h = b.width / 2;
    if (b.ring) return std::fabs(std::fabs(std::hypot(x - b.x1, y - b.y1) - b.x2) - h);
    const double dx = b.x2 - b.x1, dy = b.y2 - b.y1, len2 = dx * dx + dy * dy;
    const double t = len2 > 0 ? std::clamp(((x - b.x1) * dx + (y - b.y1) * dy) / len2, 0.0, 1.0) : 0;
    return std::fabs(std::hypot(x - b.x1 - t * dx, y - b.y1 - t * dy) - h);
}

cairo_surface_t* blank() { return cairoimages::White(kW, kH); }

uint32_t at(cairo_surface_t* s, int x, int y) { return cairoimages::At(s, x, y); }

}  // namespace

TEST(PlainBands, DifferFromCairosStrokeOnlyWithinItsToleranceOfTheEdge) {
    for (const Band& b : kBands) {
        SCOPED_TRACE(b.name);
        cairo_surface_t* theirs = blank();
        cairo_surface_t* ours = blank();
        {
            cairo_t* cr = cairo_create(theirs);
            cairo_translate(cr, b.shift, b.shift);
            cairo_set_antialias(cr, CAIRO_ANTIALIAS_NONE);
            cairo_set_source_rgb(cr, 0x12 / 255.0, 0x34 / 255.0, 0x56 / 255.0);
            cairo_set_line_width(cr, b.width);
            cairo_set_line_cap(cr, CAIRO_LINE_CAP_ROUND);
            if (b.ring)
                cairo_arc(cr, b.x1, b.y1, b.x2, 0, 2 * M_PI);
            else {
                cairo_move_to(cr, b.x1, b.y1);
                cairo_line_to(cr, b.x2, b.y2);
            }
            cairo_stroke(cr);
            cairo_destroy(cr);
        }
        {
            cairo_t* cr = cairo_create(ours);
            cairo_translate(cr, b.shift, b.shift);
            CairoTarget taken;
            ASSERT_TRUE(taken.Take(cr));
            if (b.ring)
                FillRing(taken.Target(), b.x1, b.y1, b.x2, b.width / 2, 0x123456);
            else
                FillCapsule(taken.Target(), b.x1, b.y1, b.x2, b.y2, b.width / 2, 0x123456);
            taken.Release();
            cairo_destroy(cr);
        }
        int inked = 0, differing = 0;
        for (int y = 0; y < kH; y++)
            for (int x = 0; x < kW; x++) {
                const uint32_t o = at(ours, x, y), t = at(theirs, x, y);
                inked += o != 0xffffff;
                if (o == t) continue;
                differing++;
                // The centre in the band's own coordinates.
                EXPECT_LT(fromEdge(b, x + 0.5 - b.shift, y + 0.5 - b.shift), 0.15)
                    << "at " << x << "," << y << "; "
                    << oracle::Differs("a pixel is the band's when its centre lies in it, within 0.15 of the edge");
            }
        EXPECT_GT(inked, 0);
        // A band grown or shrunk by less than the tolerance would pass the
        // test above: it would differ all along its edge.
        EXPECT_LE(differing, inked / 10 + 2)
            << oracle::Differs("a pixel is the band's when its centre lies in it: differing all along the edge");
        cairo_surface_destroy(theirs);
        cairo_surface_destroy(ours);
    }
}

// A target that is not plain pixels is left to cairo.
TEST(PlainBands, TakeRefusesAScaledContextOrAClipOfManyRectangles) {
    cairo_surface_t* s = blank();
    cairo_t* cr = cairo_create(s);
    CairoTarget taken;
    cairo_scale(cr, 2, 2);
    EXPECT_FALSE(taken.Take(cr));
    cairo_identity_matrix(cr);
    cairo_rectangle(cr, 0, 0, 10, 10);
    cairo_rectangle(cr, 20, 20, 10, 10);
    cairo_clip(cr);
    EXPECT_FALSE(taken.Take(cr));
    cairo_reset_clip(cr);
    cairo_rectangle(cr, 5, 6, 50, 40);
    cairo_clip(cr);
    ASSERT_TRUE(taken.Take(cr));
    EXPECT_EQ(taken.Target().x0, 5);
    EXPECT_EQ(taken.Target().y1, 46);
    // Spans stop at the clip.
    taken.Target().Span(10, 0, kW, 0x00ff00);
    taken.Release();
    EXPECT_EQ(at(s, 4, 10), 0xffffffu);
    EXPECT_EQ(at(s, 5, 10), 0x00ff00u);
    EXPECT_EQ(at(s, 54, 10), 0x00ff00u);
    EXPECT_EQ(at(s, 55, 10), 0xffffffu);
    cairo_destroy(cr);
    cairo_surface_destroy(s);
}

// The batch writes each pixel once, by the last band over it: the same bytes
// as the bands written one by one. Random heaps of bands, one over another,
// of a few colours, under clips across the row's 64-pixel words.
TEST(PlainBands, ABatchWritesTheBytesOfItsBandsOneByOne) {
    std::mt19937 random(32);
    auto uniform = [&](double a, double b) { return std::uniform_real_distribution<double>(a, b)(random); };
    auto pick = [&](int n) { return int(random() % unsigned(n)); };
    constexpr int w = 200, h = 70;
    const uint32_t colours[] = {0x123456, 0xabcdef, 0x00ff00, 0xfedcba};
    for (int round = 0; round < 300; round++) {
        struct Shape {
            bool ring;
            double x1, y1, x2, y2, h;
            uint32_t colour;
        };
        std::vector<Shape> shapes;
        const int n = 1 + pick(12);
        for (int k = 0; k < n; k++) {
            Shape b{pick(3) == 0, uniform(-40, w + 40), uniform(-20, h + 20), 0, 0, uniform(0.2, 6),
                    colours[pick(4)]};
            if (b.ring) {
                b.x2 = pick(4) == 0 ? uniform(0, 3) : uniform(0, w);
            } else if (pick(3) == 0) {
                // Three generations of one band, a pixel or less apart.
                b.x2 = b.x1 + uniform(-w, w), b.y2 = b.y1 + uniform(-h, h);
                for (int g = 0; g < 2; g++, k++) {
                    shapes.push_back(b);
                    const double sx = uniform(-1, 1), sy = uniform(-1, 1);
                    b.x1 += sx, b.x2 += sx, b.y1 += sy, b.y2 += sy, b.colour = colours[pick(4)];
                }
            } else {
                b.x2 = b.x1 + uniform(-w, w), b.y2 = b.y1 + uniform(-h, h);
                if (pick(4) == 0) b.y2 = b.y1;
            }
            if (pick(4) == 0) b.x1 = std::round(b.x1 * 2) / 2, b.y1 = std::round(b.y1 * 2) / 2;
            shapes.push_back(b);
        }
        const double shift = pick(2) ? 0.5 : 0;
        const int cx = pick(70), cy = pick(20), cw = 1 + pick(w - cx), ch = 1 + pick(h - cy);
        const bool clipped = pick(2);
        std::vector<uint32_t> bytes[2];
        for (int batched = 0; batched < 2; batched++) {
            cairo_surface_t* s = cairoimages::White(w, h);
            cairo_t* cr = cairo_create(s);
            cairo_translate(cr, shift, shift);
            if (clipped) {
                cairo_rectangle(cr, cx - shift, cy - shift, cw, ch);
                cairo_clip(cr);
            }
            CairoTarget taken;
            ASSERT_TRUE(taken.Take(cr));
            RasterTarget& to = taken.Target();
            BandBatch batch;
            for (const Shape& b : shapes) {
                if (batched && b.ring)
                    batch.Ring(b.x1, b.y1, b.x2, b.h, b.colour);
                else if (batched)
                    batch.Capsule(b.x1, b.y1, b.x2, b.y2, b.h, b.colour);
                else if (b.ring)
                    FillRing(to, b.x1, b.y1, b.x2, b.h, b.colour);
                else
                    FillCapsule(to, b.x1, b.y1, b.x2, b.y2, b.h, b.colour);
            }
            batch.Write(to);
            taken.Release();
            for (int y = 0; y < h; y++)
                for (int x = 0; x < w; x++) bytes[batched].push_back(at(s, x, y));
            cairo_destroy(cr);
            cairo_surface_destroy(s);
        }
        ASSERT_EQ(bytes[0], bytes[1]) << "round " << round;
    }
}
