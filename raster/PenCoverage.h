#pragma once

// How much of each pixel square a round pen's stroke along a segment covers,
// as the area of the square inside it: the band of the pen's width along the
// segment, and the pen's disc at its ends, each exact (a pixel near an end
// takes the band up to the end's line and the disc beyond it, nearly
// exact). Where a polyline turns, the pixels beyond both segments
// take the disc at the vertex: the stroke's union is taken piece by piece,
// each pixel from its nearest piece.

#include <algorithm>
#include <cmath>
#include <cstdint>

// A direction's slope, for the area of a unit square cut by a line across
// it: a and b are the larger and the smaller of the direction's components'
// magnitudes.
struct SquareCut {
    double a = 1, b = 0;
    double w = 0.5, m = 0.5;  // (a + b) / 2, (a - b) / 2: where the area is 0 or 1, where it stops being linear
    double inverseA = 1, inverseTwoAB = 0;
    SquareCut() = default;
    SquareCut(double ux, double uy) {
        a = std::max(std::fabs(ux), std::fabs(uy));
        b = std::min(std::fabs(ux), std::fabs(uy));
        w = (a + b) / 2;
        m = (a - b) / 2;
        inverseA = 1 / a;
        inverseTwoAB = b > 0 ? 1 / (2 * a * b) : 0;
    }
    // The area of the unit square centred on the origin on the side n.q <= t
    // of the line, for a unit normal n of this slope.
    double Below(double t) const {
        if (t <= -w) return 0;
        if (t >= w) return 1;
        if (t < -m) return (t + w) * (t + w) * inverseTwoAB;
        if (t > m) return 1 - (w - t) * (w - t) * inverseTwoAB;
        return 0.5 + t * inverseA;
    }
    // The length of the line n.q = t inside the square.
    double Chord(double t) const {
        const double e = std::fabs(t);
        if (e >= w) return 0;
        return e <= m ? inverseA : (w - e) * 2 * inverseTwoAB;
    }
};

// The area of a pixel square covered by a band of half width h whose middle
// line passes at distance d from the pixel's centre.
inline double BandCoverage(double d, double h, const SquareCut& cut) {
    d = std::fabs(d);
    return cut.Below(h - d) - cut.Below(-h - d);
}

// The area of a pixel square covered by a disc of radius h centred at
// (ox, oy) from the pixel's centre (h >= 0.71: no smaller pen gets here).
double DiscCoverage(double ox, double oy, double h);

// How far from a disc's centre a pixel's centre may lie and still be
// touched: half a pixel's diagonal, rounded up.
constexpr double kHalfDiagonal = 0.70710679;

// The area of the pixel square with top-left corner (x, y) covered by the
// union of n capsules of radius h (the pen's pieces, from (x0, y0) to
// (x1, y1), as four values each in ends): exact across each of 32 rows
// through the pixel, for the few pixels that pieces share in part.
double CapsulesCoverage(double x, double y, const double* ends, int n, double h);

// The length of (x, y): a plain root, for distances in pixels, far from
// where the squares would overflow, so without std::hypot's care.
inline double Length(double x, double y) { return std::sqrt(x * x + y * y); }

// A pixel area in 0..1 as a coverage of 0..255.
inline int CoverageLevel(double area) { return area <= 0 ? 0 : area >= 1 ? 255 : int(area * 255 + 0.5); }

// The pixels [x0, x1) x [y0, y1) that may be drawn.
struct PixelBox {
    int x0 = 0, y0 = 0, x1 = 0, y1 = 0;
};

// One segment of a polyline stroked by a round pen of half width h, from
// (x0, y0) to (x1, y1) in pixels, and which pixels about its ends are its.
struct PenSegment {
    enum End {
        kCap,    // the polyline's own end: the pen's round cap
        kJoint,  // shared with a neighbour, the pixels parted between them by a line through the vertex
        kWedge,  // an end shared with the next segment: all of the band, and the disc where beyond both
    };
    double x0 = 0, y0 = 0, x1 = 0, y1 = 0;
    double h = 1;
    End start = kCap, end = kCap;
    // kJoint at the start: the pixels with (p - start) . startSide >= 0 are
    // this segment's. kJoint at the end: those with (p - end) . endSide < 0;
    // kWedge: the pixels beyond the end with (p - end) . endSide < 0 take the
    // disc (endSide the next segment's direction).
    double startSideX = 0, startSideY = 0, endSideX = 0, endSideY = 0;
    // A kJoint that turns so little that the band's edge runs on to the
    // parting line, within a few levels of the join's disc there.
    bool startSmooth = false, endSmooth = false;
};

// Gives visit (a sink of raster/CoverageSinks.h) the coverage of each pixel
// of box that the segment's piece of the stroke covers: Pixel(x, y, level)
// with level in 1..255 for a pixel taken alone, Row(y).Four(x, levels) for
// four in a row from (x, y) (Column(x).Four(y, levels) for four in a column
// from there); each pixel once. A steep segment is walked column by column,
// so that the spans are long either way. Defined (raster/SegmentCoverage.cpp)
// for the sinks DirectBlend and CoverageUnion.
template <typename Visit>
void CoverSegment(const PenSegment& g, const PixelBox& box, Visit& visit);

