// The areas a round pen's pieces cover of a pixel square, against the same
// areas counted on a fine grid of points.

#include <gtest/gtest.h>

#include <cmath>
#include <functional>

#include "raster/PenCoverage.h"

namespace {

// The share of the unit square centred on the origin where inside(x, y)
// holds, counted on a grid fine enough for a thousandth.
double counted(const std::function<bool(double, double)>& inside) {
    constexpr int n = 700;
    int in = 0;
    for (int i = 0; i < n; i++)
        for (int j = 0; j < n; j++) in += inside((i + 0.5) / n - 0.5, (j + 0.5) / n - 0.5);
    return double(in) / (n * n);
}

const double kDirections[][2] = {{1, 0}, {0, 1}, {1, 1}, {3, 1}, {-1, 4}, {10, -1}, {5, 7}};

}  // namespace

TEST(PenCoverage, ASquareCutByALineHasTheAreaOnItsSide) {
    for (const auto& d : kDirections) {
        const double l = std::hypot(d[0], d[1]), nx = d[0] / l, ny = d[1] / l;
        const SquareCut cut(nx, ny);
        for (double t = -0.8; t <= 0.8; t += 0.1) {
            SCOPED_TRACE(testing::Message() << "direction " << d[0] << "," << d[1] << ", t " << t);
            EXPECT_NEAR(cut.Below(t), counted([&](double x, double y) { return x * nx + y * ny <= t; }), 2e-3);
        }
    }
}

TEST(PenCoverage, ABandCoversWhatLiesWithinItsHalfWidth) {
    for (const auto& d : kDirections)
        for (double h : {0.5, 1.0, 1.5}) {
            const double l = std::hypot(d[0], d[1]), nx = d[0] / l, ny = d[1] / l;
            const SquareCut cut(nx, ny);
            for (double s = -2.2; s <= 2.2; s += 0.4) {
                SCOPED_TRACE(testing::Message() << "direction " << d[0] << "," << d[1] << ", h " << h << ", s " << s);
                // The band's middle line passes s from the centre.
                const double expected = counted([&](double x, double y) { return std::fabs(x * nx + y * ny - s) <= h; });
                EXPECT_NEAR(BandCoverage(s, h, cut), expected, 2e-3);
            }
        }
}

TEST(PenCoverage, ADiscCoversWhatLiesWithinItsRadius) {
    for (double h : {1.0, 1.5, 2.5})
        for (double ox = -0.3; ox <= h + 1; ox += 0.45)
            for (double oy = -0.2; oy <= h + 1; oy += 0.55) {
                SCOPED_TRACE(testing::Message() << "h " << h << ", at " << ox << "," << oy);
                const double expected =
                    counted([&](double x, double y) { return std::hypot(x - ox, y - oy) <= h; });
                EXPECT_NEAR(DiscCoverage(ox, oy, h), expected, 2e-3);
            }
}

// Pieces that share a pixel cover their union, not the sum nor the most of
// either: a sharp turn's inside and a crossing.
TEST(PenCoverage, CapsulesCoverTheirUnion) {
    const struct {
        const char* name;
        double ends[8];
        double h;
    } cases[] = {
        {"a sharp turn", {-3, -2.6, 0.3, 0.4, 0.3, 0.4, 3, -2.4}, 1},
        {"a crossing", {-3, -3, 3, 3.2, -3, 3.1, 3, -2.8}, 1},
        {"a thick crossing", {-3, -0.2, 3, 0.9, 0.4, -3, -0.1, 3}, 1.5},
        {"one alone", {-3, 0.6, 3, 1.3, 9, 9, 9.5, 9}, 1},
    };
    auto within = [](const double* e, double h, double x, double y) {
        const double dx = e[2] - e[0], dy = e[3] - e[1];
        const double t = std::clamp(((x - e[0]) * dx + (y - e[1]) * dy) / (dx * dx + dy * dy), 0.0, 1.0);
        return std::hypot(x - e[0] - t * dx, y - e[1] - t * dy) <= h;
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        const double expected = counted([&](double x, double y) {
            return within(c.ends, c.h, x, y) || within(c.ends + 4, c.h, x, y);
        });
        EXPECT_NEAR(CapsulesCoverage(-0.5, -0.5, c.ends, 2, c.h), expected, 1.0 / 255);
    }
}
