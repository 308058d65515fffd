// Straight bands, solid and dashed, filled from our quads against cairo's
// own stroke of the same line without anti-aliasing: the very same pixels.

#include <gtest/gtest.h>

#include <cairo.h>

#include <cstdint>
#include <random>
#include <string>

#include "raster/DashedBands.h"
#include "raster/ScanConverter.h"
#include "render/CairoTarget.h"
#include "support/CairoImages.h"
#include "support/Oracle.h"

namespace {

constexpr int kW = 300, kH = 200;

struct Line {
    double ax, ay, bx, by, width, on, off, shift;
};

cairo_surface_t* blank() { return cairoimages::White(kW, kH); }

// The rule a band's differing pixels point to: the corners' rounding for a
// solid band, else the dash steps (the scan converter's own rules have
// tests of their own).
std::string ruleOf(const Line& l) {
    return oracle::Differs(l.off > 0 ? "the dash steps: a dash ends with less than 1/512 of it left, each end "
                                       "rounded to 1/256 from the start along the direction"
                                     : "the quad's corners: ends and half-width offsets each rounded to 1/256");
}

// Pixels that differ between cairo's stroke of line and ours.
int differing(const Line& l) {
    cairo_surface_t* theirs = blank();
    cairo_surface_t* ours = blank();
    {
        cairo_t* cr = cairo_create(theirs);
        cairo_translate(cr, l.shift, l.shift);
        cairo_set_antialias(cr, CAIRO_ANTIALIAS_NONE);
        cairo_set_source_rgb(cr, 0, 0, 0);
        cairo_set_line_width(cr, l.width);
        cairo_set_line_cap(cr, CAIRO_LINE_CAP_BUTT);
        const double dashes[2] = {l.on, l.off};
        cairo_set_dash(cr, dashes, l.off > 0 ? 2 : 0, 0);
        cairo_move_to(cr, l.ax, l.ay);
        cairo_line_to(cr, l.bx, l.by);
        cairo_stroke(cr);
        cairo_destroy(cr);
    }
    bool filled = true;
    {
        cairo_t* cr = cairo_create(ours);
        cairo_translate(cr, l.shift, l.shift);
        CairoTarget taken;
        EXPECT_TRUE(taken.Take(cr));
        RasterTarget& to = taken.Target();
        ScanConverter fill;
        fill.Begin(to);
        AddDashedBand(fill, to, l.ax, l.ay, l.bx, l.by, l.width, l.on, l.off);
        filled = fill.Fill(to, 0);
        taken.Release();
        cairo_destroy(cr);
    }
    int n = 0;
    if (filled)
        for (int y = 0; y < kH; y++)
            for (int x = 0; x < kW; x++) n += cairoimages::At(theirs, x, y) != cairoimages::At(ours, x, y);
    cairo_surface_destroy(theirs);
    cairo_surface_destroy(ours);
    return n;
}

}  // namespace

TEST(DashedBands, SetTheVeryPixelsOfCairosStroke) {
    const Line table[] = {
        {10.5, 20.5, 290.5, 180.5, 3, 0, 0, 0},      // solid
        {10.5, 20.5, 290.5, 180.5, 3, 6, 4, 0},      // dashed
        {-40, 190, 340, 3.7, 2, 5, 5, 0.5},          // beyond both sides
        {150.25, 10, 151.75, 190, 4, 8, 2, 0},       // nearly upright
        {5, 100.5, 295, 101.5, 6, 3, 2, 0},          // nearly level
        {20, 30, 23, 34, 5, 1, 1, 0},                // shorter than a period
        {100, 100, 101, 101, 1, 0.5, 0.25, 0.5},     // a dot of dashes
        {5, 100.5, 295, 101.5, 6, 3.5, 1.5, 0},      // a last dash far shorter than a pixel
    };
    for (const Line& l : table) {
        SCOPED_TRACE(testing::Message() << l.ax << "," << l.ay << " -> " << l.bx << "," << l.by << " on " << l.on);
        EXPECT_EQ(differing(l), 0) << ruleOf(l);
    }
    std::mt19937 random(7);
    std::uniform_real_distribution<double> x(-50, kW + 50), y(-50, kH + 50), width(1, 8), dash(0.5, 12);
    for (int i = 0; i < 2000; i++) {
        const Line l{x(random), y(random), x(random), y(random), width(random), dash(random), i % 3 ? dash(random) : 0, i % 2 ? 0.5 : 0};
        const int n = differing(l);
        EXPECT_EQ(n, 0) << "line " << i << "; " << ruleOf(l);
    }
}
