#pragma once

// A scan converter without anti-aliasing: fills a set of polygons by the
// nonzero winding rule in one opaque colour, setting the very pixels cairo's
// mono scan converter sets for the same path (CAIRO_ANTIALIAS_NONE). Tile
// layers are filled here on a plain image target and by cairo everywhere
// else, and both must look the same. The sampling and rounding rules, and
// the cairo version they were checked against, are in raster/Rounding.md.
//
// In short: vertices go onto the 1/256 grid (ties to even); a row samples
// at its pixel centres the edges whose span [top, bottom) holds its centre,
// each edge's intercept taken 1/256 above the centre and floored; a span
// starts at the first centre at or right of an intercept; a span whose
// winding falls to zero goes on when the next intercept is within one
// pixel; edges that cross a side of the clip are cut there, their outer part
// moved onto the side; and nothing is drawn outside the cut edges' whole-
// pixel bounds. A set of vertical and horizontal edges only cairo fills by
// another route (its rectilinear converter), which this does not follow.

#include <cstdint>
#include <vector>

#include "raster/Target.h"

class ScanConverter {
public:
    // Starts an empty set for target: its clip, and its translation from
    // user space, which the vertices are given in. The translation is
    // added in one step: a surface with an offset of its own, which cairo
    // adds in a second, may round otherwise.
    void Begin(const RasterTarget& target);
    // Subpaths, as cairo_move_to, cairo_line_to and cairo_close_path build
    // them; each is closed, as a fill closes it.
    void MoveTo(double x, double y);
    void LineTo(double x, double y);
    void Close();
    // A closed subpath of n vertices, as x, y pairs: MoveTo, LineTo and
    // Close in one call.
    void Polygon(const double* xy, int n);
    // The same, its vertices given on the 1/256 grid already: device space
    // (the translation added), as a stroker makes them.
    void FixedPolygon(const int32_t* xy, int n);
    // Marks the set as beyond the range the rules are followed in: Fill
    // then declines it.
    void Decline() { outOfRange_ = true; }
    // Fills the set in colour (0xRRGGBB). False, and nothing drawn, when
    // the set is one cairo fills by another route (vertical and horizontal
    // edges only) or lies beyond the range the rules are followed in.
    bool Fill(RasterTarget& target, uint32_t colour);

    // A set's edge intercepts, row by row, kept to be added again elsewhere
    // (AddInterceptRows): row top + i has counts[i] of them, in order, as
    // pixel * 2 plus 1 for a downward edge; bounds across in 1/256.
    struct InterceptRows {
        int32_t top = 0, rows = 0;
        const uint8_t* counts = nullptr;
        const int16_t* keys = nullptr;
        int32_t minX = 0, maxX = 0;
    };
    // Adds kept intercepts moved right by x pixels and down by y rows, with
    // their bounds. They must lie inside the clip, and come from a set with
    // an edge neither vertical nor horizontal. Fill reads the counts and
    // keys, which must live until then.
    void AddInterceptRows(const InterceptRows& rows, int32_t x, int32_t y);
    // Extends the bounds nothing is drawn beyond by those of a set filled
    // elsewhere, as if its edges were in this one.
    void ExtendBounds(int32_t minX, int32_t maxX);
    // A set's edge intercepts: row top + i's are keys[start[i]] to
    // keys[start[i + 1]], sorted.
    struct Intercepts {
        int32_t top = 0, rows = 0;
        const int32_t* start = nullptr;
        const int32_t* keys = nullptr;
        int32_t minX = 0, maxX = 0;  // bounds across, 1/256
        bool vertical = false;       // every edge vertical or horizontal
    };
    // Ends the set as Fill does, but gives its intercepts in place of
    // filling; false where the set lies beyond the range the rules are
    // followed in. They hold until the next set.
    bool TakeIntercepts(Intercepts* out);
    // The spans [a, b) of pixels that a row's n intercepts k (sorted here)
    // set, before any clip, as pairs in spans (room for n); returns their
    // count.
    static int SpansOfRow(int32_t* k, int n, int32_t* spans);

    // Gives back what the buffers hold beyond what a set of the given size
    // (edges, rows and intercepts) needs.
    void Trim(size_t edges, size_t rows, size_t intercepts);
    // The bytes its buffers hold.
    size_t Bytes() const;

private:
    // An edge over pixel rows [r0, r1), lying on the line through (x, y)
    // (1/256 pixel) with slope dx / dy, dy > 0; dir +1 when the edge runs
    // down.
    struct Edge {
        int32_t x, y, dx, dy, r0, r1, dir;
    };
    template <typename Put>
    static void eachIntercept(const Edge& e, Put put);
    bool toFixed(double x, double y, int32_t* fx, int32_t* fy);
    void line(int32_t x0, int32_t y0, int32_t x1, int32_t y1);
    void clipLine(int32_t x0, int32_t y0, int32_t x1, int32_t y1, int dir);
    void edgeBetween(int32_t x, int32_t y, int32_t dx, int32_t dy, int32_t top, int32_t bottom, int dir);
    void sideEdge(int32_t x, int32_t top, int32_t bottom, int dir);
    void pushEdge(int32_t x, int32_t y, int32_t dx, int32_t dy, int32_t r0, int32_t r1, int dir);
    void endSubpath();
    // The closing line from (x, y), in 1/256, back to the subpath's start.
    void closeFrom(int32_t x, int32_t y);
    bool fillMonotone(RasterTarget& target, uint32_t pixel, int32_t x0, int32_t x1);
    // Closes the set.
    void finish();
    // Sorts the intercepts of rows [ya, ya + h) into buckets by row, in
    // keys_: row ya + i's from rowStart_[i] to rowStart_[i + 1].
    void bucket(int32_t ya, int32_t h);

    // The clip, in pixels and in 1/256.
    int cx0_ = 0, cy0_ = 0, cx1_ = 0, cy1_ = 0;
    int32_t clipX0_ = 0, clipY0_ = 0, clipX1_ = 0, clipY1_ = 0;
    double dx_ = 0, dy_ = 0;
    // The subpath's first and last vertex, in 1/256.
    int32_t startX_ = 0, startY_ = 0, lastX_ = 0, lastY_ = 0;
    bool open_ = false;
    bool vertical_ = true;  // every edge so far vertical or horizontal
    bool outOfRange_ = false;
    // Bounds of the edges: across in 1/256, down in rows.
    int32_t minX_ = 0, maxX_ = 0, rowMin_ = 0, rowMax_ = 0;
    std::vector<Edge> edges_;
    struct Placed {
        InterceptRows rows;
        int32_t x, y;
    };
    std::vector<Placed> kept_;
    // Where each subpath's edges end, and whether every subpath so far is
    // monotone in y, running down once and up once (a row of it has one
    // intercept of each): the current one's first and last direction and
    // its turns.
    std::vector<int32_t> subpathEnds_;
    bool monotone_ = true;
    int firstDir_ = 0, lastDir_ = 0, turns_ = 0;
    std::vector<int32_t> monotoneSides_;  // a subpath's intercepts, down then up, a row each
    std::vector<int32_t> rowStart_;       // intercepts of each row, counted then placed
    std::vector<int32_t> keys_;           // intercept pixel * 2, plus 1 for a downward edge
};
