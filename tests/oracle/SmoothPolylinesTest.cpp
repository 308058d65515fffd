// Plain lines smoothed by our own coverage against cairo's stroke of the same
// polylines. Cairo samples its coverage by sub-rows, ours is the exact area,
// so edge pixels may differ by a few levels, but never by much, and never
// far from the lines.

#include <gtest/gtest.h>

#include <cairo.h>

#include <algorithm>
#include <cmath>
#include <random>
#include <vector>

#include "raster/SmoothPolylines.h"
#include "render/CairoTarget.h"
#include "support/CairoImages.h"
#include "support/Oracle.h"

namespace {

constexpr int kW = 120, kH = 100;
constexpr uint32_t kBackground = 0xf0f0f0;

using Polyline = std::vector<PixelPoint>;

struct Case {
    const char* name;
    std::vector<Polyline> lines;
    int width;
    uint32_t colour;
    int clipX0, clipY0, clipX1, clipY1;  // the context's clip
};

// A circle of centre (xc, yc) and radius r as chords of about step pixels,
// from angle a0 to a1, its vertices rounded to whole pixels as the circle
// painter's are.
Polyline arc(double xc, double yc, double r, double a0, double a1, double step) {
    Polyline p;
    const int n = std::max(1, int(std::ceil(r * std::fabs(a1 - a0) / step)));
    for (int i = 0; i <= n; i++) {
        const double a = a0 + (a1 - a0) * i / n;
        p.push_back({int(std::lround(xc + r * std::cos(a))), int(std::lround(yc + r * std::sin(a)))});
    }
    return p;
}

std::vector<Case> cases() {
    const double pi = M_PI;
    std::vector<Case> c;
    for (int width : {1, 2, 3, 4}) {
        const uint32_t ink = width == 2 ? 0x1a1a1a : 0x2050c0;
        c.push_back({"level", {{{5, 20}, {110, 20}}, {{10, 50}, {100, 51}}}, width, ink, 0, 0, kW, kH});
        c.push_back({"upright", {{{30, 5}, {30, 90}}, {{60, 10}, {61, 80}}}, width, ink, 0, 0, kW, kH});
        c.push_back({"diagonal", {{{5, 5}, {95, 95}}, {{100, 10}, {20, 90}}}, width, ink, 0, 0, kW, kH});
        c.push_back({"shallow", {{{3, 10}, {117, 17}}, {{3, 90}, {117, 70}}, {{10, 40}, {110, 43}}}, width, ink, 0, 0,
                     kW, kH});
        c.push_back({"steep", {{{40, 2}, {47, 98}}, {{90, 2}, {77, 97}}}, width, ink, 0, 0, kW, kH});
        c.push_back({"short pieces", {{{10, 10}, {12, 11}}, {{20, 20}, {20, 20}}, {{30, 30}, {31, 33}}}, width, ink, 0, 0,
                     kW, kH});
        c.push_back({"chords of circles",
                     {arc(60, 50, 40, 0, 2 * pi, 20), arc(30, 30, 12, 0.3, 4, 5), arc(85, 70, 6, 0, 2 * pi, 3)},
                     width,
                     ink,
                     0,
                     0,
                     kW,
                     kH});
        c.push_back({"sharp turns", {{{10, 80}, {60, 10}, {70, 85}, {20, 60}, {110, 62}}, {{90, 10}, {110, 12}, {91, 14}}},
                     width, ink, 0, 0, kW, kH});
        c.push_back({"closed polygon", {{{20, 20}, {100, 30}, {80, 85}, {15, 70}, {20, 20}}}, width, ink, 0, 0, kW, kH});
        c.push_back({"crossing itself", {{{10, 10}, {110, 90}, {110, 10}, {10, 90}, {60, 5}, {60, 95}}}, width, ink, 0, 0,
                     kW, kH});
        c.push_back({"past every edge",
                     {{{-20, 30}, {140, 60}}, {{50, -30}, {70, 130}}, arc(60, 50, 70, 0, 2 * pi, 20), arc(0, 0, 20, 0, 2 * pi, 6)},
                     width,
                     ink,
                     0,
                     0,
                     kW,
                     kH});
        c.push_back({"clipped",
                     {{{-20, 30}, {140, 60}}, {{50, -30}, {70, 130}}, arc(60, 50, 35, 0, 2 * pi, 10)},
                     width,
                     ink,
                     17,
                     13,
                     101,
                     87});
    }
    std::mt19937 random(7);
    std::uniform_int_distribution<int> x(-10, kW + 10), y(-10, kH + 10), vertices(2, 7), width(1, 4);
    for (int k = 0; k < 40; k++) {
        Case r{"random", {}, width(random), 0x305070, 0, 0, kW, kH};
        for (int j = 0; j < 3; j++) {
            Polyline p;
            for (int i = vertices(random); i > 0; i--) p.push_back({x(random), y(random)});
            r.lines.push_back(p);
        }
        c.push_back(r);
    }
    return c;
}

// Starts a context on s as the toolkit strokes a pen of width: its half
// pixel for odd widths, and the case's clip.
cairo_t* begin(cairo_surface_t* s, const Case& c) {
    cairo_t* cr = cairo_create(s);
    cairo_rectangle(cr, c.clipX0, c.clipY0, c.clipX1 - c.clipX0, c.clipY1 - c.clipY0);
    cairo_clip(cr);
    if (c.width % 2) cairo_translate(cr, 0.5, 0.5);
    return cr;
}

cairo_surface_t* background() {
    cairo_surface_t* s = cairoimages::White(kW, kH);
    cairo_t* cr = cairo_create(s);
    cairo_set_source_rgb(cr, 0xf0 / 255.0, 0xf0 / 255.0, 0xf0 / 255.0);
    cairo_paint(cr);
    cairo_destroy(cr);
    return s;
}

void cairoStroke(cairo_surface_t* s, const Case& c) {
    cairo_t* cr = begin(s, c);
    cairo_set_source_rgb(cr, (c.colour >> 16) / 255.0, (c.colour >> 8 & 255) / 255.0, (c.colour & 255) / 255.0);
    cairo_set_line_width(cr, c.width);
    cairo_set_line_cap(cr, CAIRO_LINE_CAP_ROUND);
    cairo_set_line_join(cr, CAIRO_LINE_JOIN_ROUND);
    for (const Polyline& p : c.lines) {
        cairo_move_to(cr, p[0].x, p[0].y);
        for (size_t i = 1; i < p.size(); i++) cairo_line_to(cr, p[i].x, p[i].y);
        cairo_stroke(cr);
    }
    cairo_destroy(cr);
}

// Our stroke; false where it declined the pen.
bool ourStroke(cairo_surface_t* s, const Case& c) {
    cairo_t* cr = begin(s, c);
    CairoTarget taken;
    EXPECT_TRUE(taken.Take(cr));
    const RasterTarget& to = taken.Target();
    std::vector<PixelPoint> points;
    std::vector<int> counts;
    for (const Polyline& p : c.lines) {
        points.insert(points.end(), p.begin(), p.end());
        counts.push_back(int(p.size()));
    }
    static PolylineScratch scratch;  // kept, as the painters keep theirs
    const bool drawn =
        SmoothPolylines(to, c.colour, c.width, to.dx, to.dy, points.data(), counts.data(), int(counts.size()), scratch);
    taken.Release();
    cairo_destroy(cr);
    return drawn;
}

// How far pixel (x, y)'s centre lies from the case's polylines.
double fromLines(const Case& c, int x, int y) {
    const double off = c.width % 2 ? 0.5 : 0;
    const double px = x + 0.5 - off, py = y + 0.5 - off;
    double best = INFINITY;
    for (const Polyline& p : c.lines)
        for (size_t i = 0; i < p.size(); i++) {
            const PixelPoint a = p[i], b = p[std::min(i + 1, p.size() - 1)];
            const double dx = b.x - a.x, dy = b.y - a.y, len2 = dx * dx + dy * dy;
            const double t = len2 > 0 ? std::clamp(((px - a.x) * dx + (py - a.y) * dy) / len2, 0.0, 1.0) : 0;
            best = std::min(best, std::hypot(px - a.x - t * dx, py - a.y - t * dy));
        }
    return best;
}

int channelDifference(uint32_t p, uint32_t q) {
    int most = 0;
    for (int shift = 0; shift < 24; shift += 8) most = std::max(most, std::abs(int(p >> shift & 255) - int(q >> shift & 255)));
    return most;
}

}  // namespace

TEST(SmoothPolylines, StayWithinAFewLevelsOfCairosStrokeAndTouchNothingFarFromTheLines) {
    long touched = 0, sum = 0;
    int worst = 0;
    for (const Case& c : cases()) {
        SCOPED_TRACE(testing::Message() << c.name << ", width " << c.width);
        cairo_surface_t* theirs = background();
        cairo_surface_t* ours = background();
        cairoStroke(theirs, c);
        if (!ourStroke(ours, c)) {
            // Only a hairline is left to cairo.
            EXPECT_LT(c.width, 2);
            cairo_surface_destroy(theirs);
            cairo_surface_destroy(ours);
            continue;
        }
        for (int y = 0; y < kH; y++)
            for (int x = 0; x < kW; x++) {
                const uint32_t o = cairoimages::At(ours, x, y), t = cairoimages::At(theirs, x, y);
                const int d = channelDifference(o, t);
                worst = std::max(worst, d);
                EXPECT_LE(d, 20) << "at " << x << "," << y << "; "
                                 << oracle::Differs("each pixel takes the exact area the round pen covers, within 20 "
                                                    "levels of cairo's sampled coverage, blended as lerp8x4");
                if (t != kBackground) {
                    touched++;
                    sum += d;
                }
                const bool outside = x < c.clipX0 || y < c.clipY0 || x >= c.clipX1 || y >= c.clipY1;
                if (outside || fromLines(c, x, y) > c.width / 2.0 + 2) {
                    EXPECT_EQ(o, kBackground) << "at " << x << "," << y;
                }
            }
        cairo_surface_destroy(theirs);
        cairo_surface_destroy(ours);
    }
    const double mean = double(sum) / std::max(1L, touched);
    // Near half a level on average is sampling against area; a mean of
    // several levels would be a bias (a band too wide or too light).
    EXPECT_LT(mean, 2.0) << "most " << worst << " levels over " << touched << " pixels; "
                         << oracle::Differs("coverage as area against cairo's sampling: a mean bias, not noise");
}
