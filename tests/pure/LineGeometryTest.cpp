/*
 * Checks the arithmetic behind drawing a line, from the view's mathematical coordinates to whole
 * pixels. A line is cut at the view's borders, narrowed to the part between two points, lengthened
 * a little past the pixel area and divided into pattern tiles. Each test calls one of these steps
 * alone with fixed input, so a failure points to a single step. The choice of end points from a
 * linked list and the tiling of the background are checked in the same way.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <limits>

#include "model/GIncident.h"
#include "render/BGBmp.h"
#include "render/LineGeometry.h"

namespace {

// The start view: 950 x 600 pixels at 0.01 units a pixel.
const ViewBounds kView{-4.75, 4.74, 3.0, -2.99};
// The view bounds are the first and last pixels themselves, not the outer edge: column 949 is at
// -4.75 + 949 * 0.01 = 4.74, and row 599 is at 3.0 - 599 * 0.01 = -2.99.
const PixelRect kPixels{0, 0, 950, 600};

}  // namespace

// A line is a*x + b*y + c = 0. Crossings come in the order left, right, top, bottom. A corner
// belongs to no border: x + y + 1.75 = 0 meets the corner (-4.75, 3), which is not counted, and
// then the bottom at x = 1.24, which gives the count of 1.
TEST(LineCrossings, KeepsCrossingsStrictlyInsideEachBorder) {
    struct Case {
        const char* what;
        double a, b, c;
        int count;
        Pt first, second;
    } cases[] = {
        {"horizontal: left and right only", 0, 1, -1, 2, {-4.75, 1}, {4.74, 1}},
        {"vertical: top and bottom only", 1, 0, -2, 2, {2, 3.0}, {2, -2.99}},
        {"shallow: left, then right", -0.5, 1, 0, 2, {-4.75, -2.375}, {4.74, 2.37}},
        {"steep: top, then bottom", -2, 1, 0, 2, {1.5, 3}, {-1.495, -2.99}},
        {"through the top-left corner only", 1, 1, 1.75, 1, {}, {}},
        {"outside", 0, 1, -5, 0, {}, {}},
        {"the line at infinity", 0, 0, 1, 0, {}, {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        Pt out[2];
        ASSERT_EQ(LineCrossings(c.a, c.b, c.c, kView, out), c.count);
        if (c.count < 2) continue;
        EXPECT_NEAR(out[0].x, c.first.x, 1e-9);
        EXPECT_NEAR(out[0].y, c.first.y, 1e-9);
        EXPECT_NEAR(out[1].x, c.second.x, 1e-9);
        EXPECT_NEAR(out[1].y, c.second.y, 1e-9);
    }
}

TEST(LineCrossings, OfThreeCrossingsTheTwoFarthestApartAreKept) {
    // A line through the bottom-left corner whose rounding puts both its left
    // and its bottom crossing a hair inside the view; it also crosses the top.
    const ViewBounds v{-2.97, 10, 10, -0.42};
    // Here y is about 1.79 * x + 4.896, so the top is crossed near x = 2.85, about 11.9 from the
    // corner. That is why a distance over 10 proves the top crossing was kept.
    const double a = -1.79, b = 1, c = -(a * v.xmin + b * v.ybottom);
    Pt out[2];
    ASSERT_EQ(LineCrossings(a, b, c, v, out), 2);
    // Not the two corner crossings, which would leave nothing to draw.
    EXPECT_GT(std::hypot(out[1].x - out[0].x, out[1].y - out[0].y), 10);
}

TEST(SegmentPiece, IsThePartOfPQInsideTheView) {
    // P and Q on the x axis at 0 and 10; crossings at positions t0, t1 along it.
    const Pt P{0, 0}, Q{10, 0};
    // The ends are not sorted along PQ: with c0 at 0.4 and c1 at -0.5 the result is c0, then P. A
    // position counts as on PQ from 0 inclusive to 1 exclusive, so a crossing exactly at Q is
    // replaced by Q.
    struct Case {
        double t0, t1;
        bool drawn;
        const char* end0;  // "c0", "c1", "P" or "Q"
        const char* end1;
    } cases[] = {
        {-0.5, -0.2, false, "", ""}, {-0.5, 0.4, true, "P", "c1"}, {-0.5, 1.5, true, "P", "Q"},
        {0.4, -0.5, true, "c0", "P"}, {0.2, 0.7, true, "c0", "c1"}, {0.4, 1.5, true, "c0", "Q"},
        {1.5, -0.5, true, "P", "Q"},  {1.5, 0.4, true, "c1", "Q"},  {1.2, 1.5, false, "", ""},
        {0.0, 1.0, true, "c0", "Q"},  // 0 lies on PQ, 1 is past it
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.t0 << ", " << c.t1);
        const Pt c0{10 * c.t0, 0}, c1{10 * c.t1, 0};
        auto named = [&](const char* n) { return std::string(n) == "c0" ? c0 : std::string(n) == "c1" ? c1 : std::string(n) == "P" ? P : Q; };
        Pt e0{-99, -99}, e1{-99, -99};
        ASSERT_EQ(SegmentPiece(c0, c1, P, Q, &e0, &e1), c.drawn);
        if (!c.drawn) {
            EXPECT_EQ(e0.x, -99);  // untouched
            continue;
        }
        // Exact equality is meant: an end is one of the four given points, not a recomputed one.
        EXPECT_EQ(e0.x, named(c.end0).x);
        EXPECT_EQ(e1.x, named(c.end1).x);
    }
    // A vertical segment is measured in y.
    Pt e0, e1;
    // The crossings lie at -0.5 and 0.5 along PQ, so the piece runs from P to the second crossing.
    ASSERT_TRUE(SegmentPiece(Pt{3, -5}, Pt{3, 5}, Pt{3, 0}, Pt{3, 10}, &e0, &e1));
    EXPECT_EQ(e0.y, 0);
    EXPECT_EQ(e1.y, 5);
    // Coincident extreme points give no direction: nothing, and no division.
    EXPECT_FALSE(SegmentPiece(Pt{-5, 1}, Pt{5, 1}, Pt{2, 1}, Pt{2, 1}, &e0, &e1));
}

// Pixel rows grow downward. At 45 degrees a push of 5 is about 3.54 in each direction, so (0, 100)
// becomes (-3.54, 96.46) and (300, 599) becomes (296.46, 602.54). Pieces parallel to an axis keep
// their ends.
TEST(PushEndsOut, EndsOnTheBorderMoveOutwardAlongTheLine) {
    const double m = 5;
    struct Case {
        const char* what;
        Pt left, right;
        Pt wantLeft, wantRight;
    } cases[] = {
        {"horizontal: the left and right ends stay", {0, 300}, {949, 300}, {0, 300}, {949, 300}},
        {"vertical: the top and bottom ends stay", {400, 0}, {400, 599}, {400, 0}, {400, 599}},
        {"45 degrees: m along the line, outward", {0, 100}, {200, 300}, {-m * std::sqrt(0.5), 100 - m * std::sqrt(0.5)}, {200, 300}},
        {"45 degrees at the bottom row", {300, 599}, {500, 399}, {300 - m * std::sqrt(0.5), 599 + m * std::sqrt(0.5)}, {500, 399}},
        {"ends inside stay", {100, 100}, {200, 250}, {100, 100}, {200, 250}},
        {"within half a pixel counts", {0.4, 100}, {949, 100}, {0.4, 100}, {949, 100}},
        {"a horizontal piece on the top row is not pushed", {100, 0}, {300, 0}, {100, 0}, {300, 0}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        Pt l = c.left, r = c.right;
        PushEndsOut(l, r, m, kPixels);
        EXPECT_NEAR(l.x, c.wantLeft.x, 1e-9);
        EXPECT_NEAR(l.y, c.wantLeft.y, 1e-9);
        EXPECT_NEAR(r.x, c.wantRight.x, 1e-9);
        EXPECT_NEAR(r.y, c.wantRight.y, 1e-9);
    }
    // A steep line across the right column is pushed no further than the
    // view is long, and stays finite.
    Pt l{900, 599}, r{949, -1e6 + 5};
    // The distance is measured from where r started, and may be at most 950 + 600 + 2 * 5 = 1560.
    PushEndsOut(l, r, m, kPixels);
    EXPECT_TRUE(std::isfinite(r.y));
    EXPECT_LE(std::hypot(r.x - 949, r.y + 1e6 - 5), 950 + 600 + 2 * m + 1e-6);
}

// The count is the number of whole periods plus one, so an exact multiple ends in an empty tile:
// 40 / 20 gives 3 tiles, the last of length 0. The last length loses its fraction, 19.9 becoming
// 19, and a period of 0 gives no tiles instead of a division by zero.
TEST(LineTiles, TilesRunFromTheLeftEndAndTheLastIsCut) {
    struct Case {
        double length, period;
        int count;
        double last;
    } cases[] = {
        {45, 20, 3, 5}, {40, 20, 3, 0}, {19.9, 20, 1, 19}, {0, 20, 1, 0}, {45, 0, 0, 0}, {950, 24, 40, 14},
    };
    for (const Case& c : cases) {
        const LineTiles t = TilesAlong(c.length, c.period);
        EXPECT_EQ(t.count, c.count) << c.length << " / " << c.period;
        EXPECT_EQ(t.lastLength, c.last) << c.length << " / " << c.period;
    }
}

TEST(ScreenValues, AreFlooredAndNeverOverflowAnInt) {
    EXPECT_EQ(ScreenInt(-0.5), -1);
    EXPECT_EQ(ScreenInt(12.9), 12);
    EXPECT_GT(ScreenInt(1e300), 1000000);
    EXPECT_LT(ScreenInt(-1e300), -1000000);
    // NaN must land on the far negative side, since converting it directly to an int is undefined.
    EXPECT_LT(ScreenInt(std::numeric_limits<double>::quiet_NaN()), -1000000);
    // Plain lines: 2 pixels, thickened by the emphasis pulse.
    EXPECT_EQ(PlainLineWidth(1.0), 2);
    // The factors lie a rounding error above 1.2 and below 2.2, so the widths also pin how such
    // near-steps are cut to whole pixels.
    EXPECT_EQ(PlainLineWidth(1.2000000000000002), 3);
    EXPECT_EQ(PlainLineWidth(2.1999999999999997), 7);
}

TEST(FindLineends, PicksTheSmallestAndLargestRealParameter) {
    GIncident r[4];
    auto list = [&](std::initializer_list<CComplex> params) {
        int i = 0;
        for (CComplex p : params) {
            r[i].param = p;
            // The nodes are reused by every call, so the last one must be ended explicitly;
            // otherwise a list of one would still lead into the nodes of the list before it.
            r[i].next = i + 1 < int(params.size()) ? &r[i + 1] : nullptr;
            i++;
        }
        GIncident *lo = nullptr, *hi = nullptr;
        FindLineends(&r[0], lo, hi);
        return std::pair{lo - r, hi - r};
    };
    EXPECT_EQ(list({CComplex(0.5, 0), CComplex(-1, 0), CComplex(2, 0)}), (std::pair<long, long>{1, 2}));
    EXPECT_EQ(list({CComplex(1, 0)}), (std::pair<long, long>{0, 0}));
    EXPECT_EQ(list({CComplex(1, 0), CComplex(1, 0)}), (std::pair<long, long>{0, 0}));  // ties keep the first
    // A complex parameter, once chosen, stays.
    EXPECT_EQ(list({CComplex(1, 1), CComplex(-5, 0), CComplex(5, 0)}), (std::pair<long, long>{0, 0}));
}

// A size that is an exact multiple gets one tile more than it needs: 1024 / 256 is 4 but 5 columns
// are expected, while 950 gives 4. An empty client gets none.
TEST(BackgroundTiles, CoverTheClientFromTheTopLeftCorner) {
    struct Case {
        int w, h, columns, rows;
    } cases[] = {{950, 600, 4, 4}, {1024, 768, 5, 5}, {255, 191, 1, 1}, {1700, 1000, 7, 6}, {0, 0, 0, 0}};
    for (const Case& c : cases) {
        const TileGrid g = BackgroundTiles(c.w, c.h, 256, 192);
        EXPECT_EQ(g.columns, c.columns) << c.w;
        EXPECT_EQ(g.rows, c.rows) << c.h;
    }
}
