#pragma once

// Bands of one colour without anti-aliasing, written straight into the pixels
// of a RasterTarget: a pixel is the band's when its centre lies in it. The
// afterimages' copies are such bands; cairo would stroke them much the same
// way, from a flattened path (raster/Rounding.md says how they differ).

#include <cstdint>
#include <vector>

struct RasterTarget;

// Where the row of centre height cy crosses the band: [left, right], or
// false when it misses it. Plain geometry, for the tests' tables.
struct BandRow {
    double left = 0, right = 0;
};
// The points within h of the segment (x1, y1)-(x2, y2): a line drawn with
// round caps.
bool CapsuleRow(double x1, double y1, double x2, double y2, double h, double cy, BandRow* out);
// The points whose distance from (xc, yc) lies within h of r: up to two
// spans, the left one first; how many.
int RingRow(double xc, double yc, double r, double h, double cy, BandRow out[2]);

// Fill the band, in user coordinates of the target, with colour 0xRRGGBB:
// one band alone, the rule BandBatch keeps to.
void FillCapsule(RasterTarget& to, double x1, double y1, double x2, double y2, double h, uint32_t colour);
void FillRing(RasterTarget& to, double xc, double yc, double r, double h, uint32_t colour);

// Bands gathered in order, then written row by row: the pixels FillCapsule
// and FillRing would leave, one band after another, each row written by
// every band crossing it before the next row (the afterimages' three
// generations lie almost on one another).
class BandBatch {
public:
    BandBatch();
    ~BandBatch();
    void Capsule(double x1, double y1, double x2, double y2, double h, uint32_t colour);
    void Ring(double xc, double yc, double r, double h, uint32_t colour);
    // Writes the bands gathered, in user coordinates of the target, and
    // forgets them.
    void Write(RasterTarget& to);

    struct Given;  // defined with the writer
    struct Band;

private:
    std::vector<Given> given_;
    std::vector<Band> bands_;
};
