#pragma once

// Fills a set of polygons by the nonzero rule, without smoothing, in one
// opaque colour, setting the very pixels cairo sets for the same path with
// CAIRO_ANTIALIAS_NONE: tile layers are drawn here on a plain image target
// and by cairo everywhere else, and both must look the same.
//
// cairo's rules, found by filling with it: vertices are rounded to 1/256
// pixel (ties to even); a row takes the edges whose span [top, bottom)
// holds its centre, each edge's crossing taken at 1/256 above the centre
// and floored; a pixel is inside from the first centre at or right of that
// crossing; a run whose winding falls to zero goes on when the next crossing
// is within one pixel; edges that cross a side of the clip are cut there,
// their outer part moved onto the side; and nothing is drawn outside the
// cut edges' whole-pixel bounds. A set of upright edges only cairo fills by
// another route, which this does not follow.

#include <cstdint>
#include <vector>

#include "render/RasterTarget.h"

class MonoFill {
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
    // The same, its vertices given on cairo's grid already: device space
    // (the translation added) in 1/256 pixel, as a stroker makes them.
    void FixedPolygon(const int32_t* xy, int n);
    // Fills the set in colour (0xRRGGBB). False, and nothing drawn, when
    // the set is one cairo fills by another route (upright edges only) or
    // lies beyond the range the rules are followed in.
    bool Fill(RasterTarget& target, uint32_t colour);

    // A set's crossings, row by row, kept to be given again elsewhere (Rows):
    // row top + i has counts[i] of them, in order, as pixel * 2 plus 1 for a
    // downward edge; bounds across in 1/256.
    struct KeptRows {
        int32_t top = 0, rows = 0;
        const uint8_t* counts = nullptr;
        const int16_t* keys = nullptr;
        int32_t minX = 0, maxX = 0;
    };
    // Adds kept crossings moved right by x pixels and down by y rows, with
    // their bounds. They must lie inside the clip, and come from a set with
    // an edge neither upright nor level. The counts and keys are read by Fill.
    void Rows(const KeptRows& rows, int32_t x, int32_t y);
    // Widens the bounds nothing is drawn beyond by a set filled apart.
    void Widen(int32_t minX, int32_t maxX);
    // A set's crossings: row top + i's are keys[start[i]] to
    // keys[start[i + 1]], in order.
    struct Crossings {
        int32_t top = 0, rows = 0;
        const int32_t* start = nullptr;
        const int32_t* keys = nullptr;
        int32_t minX = 0, maxX = 0;  // bounds across, 1/256
        bool upright = false;        // every edge upright or level
    };
    // Ends the set as Fill does, but gives its crossings in place of filling;
    // false where the set lies beyond the range the rules are followed in.
    // They hold until the next set.
    bool TakeCrossings(Crossings* out);
    // The runs [a, b) of pixels a row's n crossings k (sorted here) set,
    // before any clip, as pairs in runs (room for n); returns their count.
    static int RunsOfRow(int32_t* k, int n, int32_t* runs);

private:
    // Part of an edge over pixel rows [r0, r1), lying on the line through
    // (x, y) (1/256 pixel) with slope dx / dy, dy > 0; dir +1 when the edge
    // runs down.
    struct Piece {
        int32_t x, y, dx, dy, r0, r1, dir;
    };
    template <typename Put>
    static void eachCrossing(const Piece& p, Put put);
    bool toFixed(double x, double y, int32_t* fx, int32_t* fy);
    void edge(int32_t x0, int32_t y0, int32_t x1, int32_t y1);
    void cutEdge(int32_t x0, int32_t y0, int32_t x1, int32_t y1, int dir);
    void piece(int32_t x, int32_t y, int32_t dx, int32_t dy, int32_t top, int32_t bottom, int dir);
    void side(int32_t x, int32_t top, int32_t bottom, int dir);
    void addPiece(int32_t x, int32_t y, int32_t dx, int32_t dy, int32_t r0, int32_t r1, int dir);
    void endSubpath();
    // The closing edge from (x, y), in 1/256, back to the subpath's start.
    void closeFrom(int32_t x, int32_t y);
    bool fillApart(RasterTarget& target, uint32_t pixel, int32_t x0, int32_t x1);
    // Closes the set.
    void finish();
    // Gathers the crossings of rows [ya, ya + h) by row into keys_, row
    // ya + i's from rowStart_[i] to rowStart_[i + 1].
    void gather(int32_t ya, int32_t h);

    // The clip, in pixels and in 1/256.
    int cx0_ = 0, cy0_ = 0, cx1_ = 0, cy1_ = 0;
    int32_t clipX0_ = 0, clipY0_ = 0, clipX1_ = 0, clipY1_ = 0;
    double dx_ = 0, dy_ = 0;
    // The subpath's first and last vertex, in 1/256.
    int32_t startX_ = 0, startY_ = 0, lastX_ = 0, lastY_ = 0;
    bool open_ = false;
    bool upright_ = true;  // every edge so far upright or level
    bool outOfRange_ = false;
    // Bounds of the pieces: across in 1/256, down in rows.
    int32_t minX_ = 0, maxX_ = 0, rowMin_ = 0, rowMax_ = 0;
    std::vector<Piece> pieces_;
    struct Placed {
        KeptRows rows;
        int32_t x, y;
    };
    std::vector<Placed> kept_;
    // Where each subpath's pieces end, and whether every subpath so far
    // runs down once and up once (a row of it has one crossing of each):
    // the current one's first and last direction and its turns.
    std::vector<int32_t> subpathEnds_;
    bool monotone_ = true;
    int firstDir_ = 0, lastDir_ = 0, turns_ = 0;
    std::vector<int32_t> sides_;  // a subpath's crossings, down then up, a row each
    std::vector<int32_t> rowStart_;  // crossings of each row, counted then placed
    std::vector<int32_t> keys_;      // crossing pixel * 2, plus 1 for a downward edge
};
