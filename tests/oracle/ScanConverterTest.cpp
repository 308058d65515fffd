// The scan converter against cairo itself: the same polygons filled by both
// on image surfaces in memory, with the same clip and translation, must set
// the same pixels. A failure names the rule its first differing pixel points
// to (raster/Rounding.md).

#include <gtest/gtest.h>

#include <cairo.h>

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <random>
#include <string>
#include <vector>

#include "raster/ScanConverter.h"
#include "render/CairoTarget.h"
#include "support/Oracle.h"

namespace {

using Polygon = std::vector<double>;  // x, y pairs
using Polygons = std::vector<Polygon>;

constexpr uint32_t kPaper = 0x204060, kInk = 0xe0a010;

struct Scene {
    int width = 40, height = 40;
    // The clip, in device pixels (set before the translation, as the
    // toolkit sets it); none when clipW is 0.
    int clipX = 0, clipY = 0, clipW = 0, clipH = 0;
    double tx = 0, ty = 0;
    Polygons polygons;
};

// A surface painted with kPaper, and a context on it with the scene's
// translation and clip.
struct Canvas {
    cairo_surface_t* surface;
    cairo_t* cr;
    explicit Canvas(const Scene& s) {
        surface = cairo_image_surface_create(CAIRO_FORMAT_RGB24, s.width, s.height);
        cr = cairo_create(surface);
        cairo_set_source_rgb(cr, 0x20 / 255.0, 0x40 / 255.0, 0x60 / 255.0);
        cairo_paint(cr);
        if (s.clipW > 0) {
            cairo_rectangle(cr, s.clipX, s.clipY, s.clipW, s.clipH);
            cairo_clip(cr);
        }
        cairo_translate(cr, s.tx, s.ty);
    }
    ~Canvas() {
        cairo_destroy(cr);
        cairo_surface_destroy(surface);
    }
    std::vector<uint32_t> Pixels() {
        cairo_surface_flush(surface);
        const auto* data = reinterpret_cast<const uint32_t*>(cairo_image_surface_get_data(surface));
        const int stride = cairo_image_surface_get_stride(surface) / 4;
        const int w = cairo_image_surface_get_width(surface), h = cairo_image_surface_get_height(surface);
        std::vector<uint32_t> out;
        for (int y = 0; y < h; y++)
            for (int x = 0; x < w; x++) out.push_back(data[y * stride + x] & 0xffffff);
        return out;
    }
};

std::vector<uint32_t> ByCairo(const Scene& s) {
    Canvas c(s);
    for (const Polygon& p : s.polygons) {
        cairo_move_to(c.cr, p[0], p[1]);
        for (size_t i = 2; i + 1 < p.size(); i += 2) cairo_line_to(c.cr, p[i], p[i + 1]);
        cairo_close_path(c.cr);
    }
    cairo_set_source_rgb(c.cr, 0xe0 / 255.0, 0xa0 / 255.0, 0x10 / 255.0);
    cairo_set_antialias(c.cr, CAIRO_ANTIALIAS_NONE);
    cairo_set_fill_rule(c.cr, CAIRO_FILL_RULE_WINDING);
    cairo_fill(c.cr);
    return c.Pixels();
}

// Fills with the scan converter; false when it declines the set.
bool ByScanConverter(const Scene& s, std::vector<uint32_t>* pixels) {
    Canvas c(s);
    CairoTarget taken;
    if (!taken.Take(c.cr)) {
        ADD_FAILURE() << "an image surface with a rectangular clip is not taken";
        return false;
    }
    RasterTarget& target = taken.Target();
    static ScanConverter fill;  // kept, as the painters keep theirs
    fill.Begin(target);
    for (const Polygon& p : s.polygons) {
        fill.MoveTo(p[0], p[1]);
        for (size_t i = 2; i + 1 < p.size(); i += 2) fill.LineTo(p[i], p[i + 1]);
        fill.Close();
    }
    const bool filled = fill.Fill(target, kInk);
    taken.Release();
    *pixels = c.Pixels();
    return filled;
}

std::string Describe(const Scene& s) {
    std::string d = "translation " + std::to_string(s.tx) + ", " + std::to_string(s.ty) + "; clip " +
                    std::to_string(s.clipX) + " " + std::to_string(s.clipY) + " " + std::to_string(s.clipW) + " " +
                    std::to_string(s.clipH) + "\n";
    char buf[40];
    for (const Polygon& p : s.polygons) {
        for (double v : p) {
            snprintf(buf, sizeof buf, "%.17g ", v);
            d += buf;
        }
        d += "\n";
    }
    return d;
}

// The rule a pixel that differs points to: the clip's, where it lies on or
// beyond a side of the clip; the gap rule's, where a one-pixel gap of one
// image is filled in the other; the bounds', where it lies beyond the whole
// pixels round the vertices; else the sampling of edges at pixel centres.
std::string RuleAt(const Scene& s, const std::vector<uint32_t>& theirs, const std::vector<uint32_t>& ours, int x,
                   int y) {
    const auto inked = [&](const std::vector<uint32_t>& p, int px) {
        return px >= 0 && px < s.width && p[size_t(y * s.width + px)] == kInk;
    };
    const bool clipped = s.clipW > 0;
    const int cx = clipped ? s.clipX : 0, cy = clipped ? s.clipY : 0;
    const int cr = clipped ? s.clipX + s.clipW - 1 : s.width - 1, cb = clipped ? s.clipY + s.clipH - 1 : s.height - 1;
    if (x <= cx || y <= cy || x >= cr || y >= cb)
        return "edges that cross a side of the clip are cut there, their outer part moved onto the side";
    const std::vector<uint32_t>& unset = inked(theirs, x) ? ours : theirs;
    if (inked(unset, x - 1) && inked(unset, x + 1))
        return "a span whose winding falls to zero goes on when the next intercept is within one pixel";
    double left = INFINITY, right = -INFINITY;
    for (const Polygon& p : s.polygons)
        for (size_t i = 0; i + 1 < p.size(); i += 2) {
            left = std::min(left, p[i] + s.tx);
            right = std::max(right, p[i] + s.tx);
        }
    if (x < std::floor(left) || x >= std::ceil(right)) return "nothing is drawn beyond the edges' whole-pixel bounds";
    return "a row samples the edges whose [top, bottom) holds its centre, each intercept taken 1/256 above the centre "
           "and floored, from vertices on the 1/256 grid (ties to even)";
}

// The pixels that differ, at most a few, as "x,y cairo/ours", and the rule
// the first points to.
::testing::AssertionResult SamePixels(const Scene& s) {
    std::vector<uint32_t> ours;
    if (!ByScanConverter(s, &ours)) return ::testing::AssertionFailure() << "declined\n" << Describe(s);
    const std::vector<uint32_t> theirs = ByCairo(s);
    int differ = 0;
    std::string where, rule;
    for (size_t i = 0; i < theirs.size(); i++) {
        if (theirs[i] == ours[i]) continue;
        const int x = int(i % size_t(s.width)), y = int(i / size_t(s.width));
        if (differ == 0) rule = RuleAt(s, theirs, ours, x, y);
        if (++differ <= 5) where += " " + std::to_string(x) + "," + std::to_string(y) + (theirs[i] == kInk ? " cairo" : " ours");
    }
    if (differ == 0) return ::testing::AssertionSuccess();
    return ::testing::AssertionFailure() << differ << " pixels differ (filled by):" << where << "\n"
                                         << oracle::Differs(rule) << "\n"
                                         << Describe(s);
}

// A tile as the line painters grow it: a rotated bar whose corners stand
// half a pixel out from pixel centres, reaching further at sharp corners.
Polygon Tile(double cx, double cy, double angle, double length, double width) {
    const double ux = std::cos(angle), uy = std::sin(angle);
    const double l = length / 2, w = width / 2;
    return {cx - ux * l - uy * w, cy - uy * l + ux * w, cx + ux * l - uy * w, cy + uy * l + ux * w,
            cx + ux * l + uy * w, cy + uy * l - ux * w, cx - ux * l + uy * w, cy - uy * l - ux * w};
}

Polygon Reversed(Polygon p) {
    Polygon r;
    for (size_t i = p.size(); i >= 2; i -= 2) r.insert(r.end(), {p[i - 2], p[i - 1]});
    return r;
}

// An image of 10 to 10 + span - 1 pixels a side, half the time clipped to
// a random rectangle and half the time shifted by half a pixel.
template <typename Pick>
Scene RandomScene(int span, Pick& pick) {
    Scene s;
    s.width = 10 + pick(span);
    s.height = 10 + pick(span);
    if (pick(2)) {
        s.clipX = pick(s.width / 2);
        s.clipY = pick(s.height / 2);
        s.clipW = 1 + pick(s.width - s.clipX);
        s.clipH = 1 + pick(s.height - s.clipY);
    }
    if (pick(2)) s.tx = s.ty = 0.5;
    return s;
}

}  // namespace

TEST(ScanConverter, SetsThePixelsCairoSets) {
    const double c = 1.0 / 256;  // cairo's own step
    struct Case {
        const char* name;
        Scene scene;
    } cases[] = {
        {"a triangle", {40, 40, 0, 0, 0, 0, 0, 0, {{3.2, 4.7, 30.9, 12.1, 11.4, 35.6}}}},
        {"vertices on pixel centres and corners",
         {40, 40, 0, 0, 0, 0, 0, 0, {{2.5, 2.5, 20.5, 6.5, 10, 30}, {25, 5, 35.5, 5, 30, 20.5}}}},
        {"edges through pixel centres", {40, 40, 0, 0, 0, 0, 0, 0, {{0.5, 0.5, 30.5, 15.5, 5.5, 38.5}}}},
        {"horizontal edges on centre rows", {40, 40, 0, 0, 0, 0, 0, 0, {{4, 10.5, 30, 10.5, 34.3, 20.5, 2.2, 20.5}}}},
        {"vertices a step either side of a centre",
         {40, 40, 0, 0, 0, 0, 0, 0,
          {{5.5 - c, 5.5 - c, 20.5 + c, 5.5 + c, 12.5, 20.5 - c}, {25.5 + c, 10.5, 35.5 - c, 10.5 - c, 30, 30.5 + c}}}},
        {"vertices halfway between steps round to even",
         {40, 40, 0, 0, 0, 0, 0, 0,
          {{5.5 + c / 2, 2, 5.5 + c / 2, 30, 20, 30}, {25, 5.5 + c / 2, 35, 5.5 + c / 2, 30, 15.5 + 3 * c / 2}}}},
        {"thin slivers",
         {40, 40, 0, 0, 0, 0, 0, 0,
          {{1, 3.5, 38, 3.52, 1, 3.53}, {2, 10.49, 37, 10.51, 37, 10.6}, {20.4, 1, 20.6, 39, 20.45, 39}}}},
        {"a flat edge whose top is on a centre row",
         {60, 30, 0, 0, 0, 0, 0, 0, {{50, 10.5, 10, 10.5 + 5 * c, 40, 12.5}, {30.3, 20.5, 5, 20.5 + 3 * c, 20, 22}}}},
        {"a run going on over a gap of one pixel",
         {60, 20, 0, 0, 0, 0, 0, 0, {{5, 5, 20, 5.2, 20.4, 15, 5, 15}, {21.6, 5, 40, 5, 40, 15, 21.3, 15.1}}}},
        {"overlapping tiles of either turn",
         {40, 40, 0, 0, 0, 0, 0, 0,
          {Tile(15, 15, 0.3, 20, 3), Reversed(Tile(18, 17, 0.35, 20, 3)), Tile(20, 20, 2.0, 25, 4),
           Reversed(Tile(20, 21, 2.05, 25, 4))}}},
        {"a self-crossing polygon", {40, 40, 0, 0, 0, 0, 0, 0, {{3, 3, 35, 30, 35, 5, 4, 36, 20, 1.5}}}},
        {"tiles grown from pixel centres",
         {40, 40, 0, 0, 0, 0, 0.5, 0.5,
          {{9.5, 4.5, 21.5, 9.5, 20.5, 11.5, 8.5, 6.5}, {3, 20, 10.353553390593273, 17.25, 11, 19, 4, 21.7}}}},
        {"partly outside the surface",
         {40, 30, 0, 0, 0, 0, 0, 0, {{-10, 5, 50, 7.3, 45, 25.5, -7, 22}, {20, -5, 35, 40, 5, 33}}}},
        {"flat edges across the clip's sides",
         {50, 40, 7, 5, 30, 28, 0, 0,
          {{-5, 10.5, 60, 10.52, 55, 12, -3, 11.8}, {2.1, 20.5, 48.7, 20.49, 40, 25.5},
           {36.9, 30, 36.99, 8, 37.2, 9}}}},
        {"a flat edge cut at the clip's side near a centre row",
         {31, 55, 0, 23, 15, 21, 0, 0, {{46.6318699, 26.5, 47, 26.5, -3.04296875, 26.5039062, 4.02734375, 26.515625}}}},
        {"a flat edge coming in at the clip's left side",
         {44, 33, 6, 10, 7, 16, 0, 0,
          {{13.4296875, 18.5039062, -3.88267713, 18.5, 44.8425906, 18.5692511, 37.4986831, 18.4381042, 24.2624953,
            18.4638489}}}},
        {"a flat edge coming in at the clip's right side",
         {34, 57, 9, 16, 11, 24, 0, 0, {{19.5, 23.5, -3.8696653, 23.5056337, 40.5, 23.5}}}},
        {"a translated clip", {50, 50, 3, 4, 20, 25, 7.5, 2.25, {{-3, -2, 30, 6, 25.7, 40, 1, 20.4}}}},
        {"nothing inside the clip", {30, 30, 0, 0, 10, 10, 0, 0, {{15, 15, 25, 16, 20, 27}}}},
    };
    for (const Case& k : cases) {
        SCOPED_TRACE(k.name);
        EXPECT_TRUE(SamePixels(k.scene));
    }
}

// Small polygons of every kind the rules have a case for: flat ones,
// vertices on centre rows or on half and 1/256 steps, tiles, sets running
// past the clip, each of either turn.
TEST(ScanConverter, SetsThePixelsCairoSetsForRandomSets) {
    std::mt19937 random(20261215);
    auto uniform = [&](double a, double b) { return std::uniform_real_distribution<double>(a, b)(random); };
    auto pick = [&](int n) { return int(random() % unsigned(n)); };
    for (int round = 0; round < 400; round++) {
        Scene s = RandomScene(50, pick);
        const int n = 1 + pick(10);
        for (int k = 0; k < n; k++) {
            const double cx = uniform(-8, s.width + 8), cy = uniform(-8, s.height + 8);
            Polygon p;
            if (pick(3) == 0) {
                p = Tile(std::floor(cx) + 0.5, std::floor(cy) + 0.5, uniform(0, 6.3), uniform(1, 20), 1 + uniform(0, 2));
            } else {
                const bool flat = pick(4) == 0;
                const double rx = uniform(0.3, s.width), ry = flat ? uniform(0.001, 0.1) : uniform(0.3, s.height);
                const int m = 3 + pick(5);
                for (int i = 0; i < m; i++) {
                    double x = cx + uniform(-rx, rx), y = cy + uniform(-ry, ry);
                    switch (pick(4)) {
                        case 0: x = std::round(x * 2) / 2, y = std::round(y * 2) / 2; break;
                        case 1: x = std::round(x * 256) / 256, y = std::round(y * 256) / 256; break;
                        case 2: y = std::floor(y) + 0.5; break;
                        default: break;
                    }
                    p.insert(p.end(), {x, y});
                }
            }
            s.polygons.push_back(pick(2) ? p : Reversed(p));
        }
        ASSERT_TRUE(SamePixels(s)) << "round " << round;
    }
}

TEST(ScanConverter, SetsThePixelsCairoSetsForThousandsOfTiles) {
    std::mt19937 random(7);
    auto uniform = [&](double a, double b) { return std::uniform_real_distribution<double>(a, b)(random); };
    Scene s;
    s.width = 300;
    s.height = 200;
    s.tx = s.ty = 0.5;
    for (int k = 0; k < 3000; k++) {
        const Polygon p = Tile(std::floor(uniform(-10, 310)), std::floor(uniform(-10, 210)), uniform(0, 6.3),
                               uniform(1, 12), 1 + uniform(0, 2));
        s.polygons.push_back(k % 3 ? p : Reversed(p));
    }
    EXPECT_TRUE(SamePixels(s));
}

// Bands as the stroke painters give them: a quad for each dash of a line,
// or one for the whole line, steep or flat, of either turn, running past
// the clip. Dashes of a steep line share no row and are filled one by one;
// those of a flat one share rows and go the general way.
TEST(ScanConverter, SetsThePixelsCairoSetsForDashedBands) {
    std::mt19937 random(31);
    auto uniform = [&](double a, double b) { return std::uniform_real_distribution<double>(a, b)(random); };
    auto pick = [&](int n) { return int(random() % unsigned(n)); };
    for (int round = 0; round < 400; round++) {
        Scene s = RandomScene(60, pick);
        double x = uniform(-5, s.width + 5), y = uniform(-5, s.height + 5);
        const double angle = uniform(0, 6.3), ux = std::cos(angle), uy = std::sin(angle);
        // Vertical sets are cairo's own (DeclinesVerticalSetsAndFarCoordinates).
        if (std::fabs(ux) < 0.02 || std::fabs(uy) < 0.02) continue;
        const double half = 0.5 + uniform(0, 2), on = uniform(0.2, 8), off = pick(3) ? uniform(0.5, 6) : 0;
        const int dashes = off > 0 ? 1 + pick(12) : 1;
        const bool reversed = pick(2);
        for (int k = 0; k < dashes; k++) {
            const double length = off > 0 ? on : uniform(1, 80);
            const double bx = x + ux * length, by = y + uy * length;
            const Polygon p = {x + uy * half, y - ux * half, x - uy * half, y + ux * half,
                               bx - uy * half, by + ux * half, bx + uy * half, by - ux * half};
            s.polygons.push_back(reversed ? Reversed(p) : p);
            x = bx + ux * off;
            y = by + uy * off;
        }
        ASSERT_TRUE(SamePixels(s)) << "round " << round;
    }
}

// cairo fills a set of vertical and horizontal edges by another route; such a
// set, and one beyond cairo's fixed point, is left to it, with nothing drawn.
TEST(ScanConverter, DeclinesVerticalSetsAndFarCoordinates) {
    Scene vertical;
    vertical.polygons = {{2.3, 2.3, 10.6, 2.3, 10.6, 10.6, 2.3, 10.6}, {5, 5, 5, 15.5, 15.5, 15.5, 15.5, 5}};
    Scene far;
    far.polygons = {{2, 2, 1e8, 3, 5, 20}};
    for (const Scene* s : {&vertical, &far}) {
        std::vector<uint32_t> pixels;
        EXPECT_FALSE(ByScanConverter(*s, &pixels));
        EXPECT_EQ(pixels, std::vector<uint32_t>(pixels.size(), kPaper));
    }
}
