#pragma once

// A pattern layer that is an upright rectangle in its tile ([x0, x1] along,
// [y0, y1] across) repeats as dashes of one pen: the tiles, each filled grown
// by half a pixel, cover what one stroke covers whose pen is as wide as the
// rectangle plus a pixel, offset across by the rectangle's middle, dashed
// on for its length plus a pixel and off for the rest of the period. One
// stroke a line or arc costs a fraction of the thousands of tiles of a frame.

#include <vector>

#include "render/GLnRgn.h"

struct BandStroke {
    bool ok = false;      // the layer is such a rectangle
    double across = 0.0;  // the pen's middle, across the path (as tile y)
    double width = 0.0;   // the pen's width
    double lead = 0.0;    // where the first dash starts, along from the tile's start
    double on = 0.0;      // a dash's length
    double period = 0.0;  // from dash to dash
    double trail = 0.0;   // how far the band runs past the end of the last tile
    // Dashes that meet or overlap make one unbroken band.
    bool Solid() const { return on >= period; }
};

// The stroke of layer with its across thickened by emphasis; not ok for a
// layer that is no upright rectangle or has no positive period.
BandStroke BandOf(const GRgn& layer, double emphasis);

// Where the band's stroke ends, from the start of the last of its tiles,
// when that tile is cut to cut (infinity for a whole tile): past the last
// dash that has any length, whether the last tile's or, with previous, the
// tile's before it. NaN when no dash has length.
double BandEndInLastTile(const BandStroke& band, double cut, bool previous);

// The same dashes laid round an arc of radius r whose tiles are the period
// long at r: the pen's middle at r + across, where lengths along scale by
// (r + across) / r, the pixel of growth excepted. Not ok when the pen's
// middle is not outside the centre.
BandStroke ArcBandOf(const BandStroke& band, double r);

// The band round an arc as polygons to fill, grown already: its dashes (or
// one piece, when solid) from angle from to angle to (screen angles,
// clockwise) about (xc, yc), the pen's middle at radius middle, the first
// dash starting at from. Each polygon runs along its outer edge and back
// along its inner one in chords whose sagitta stays under half a pixel;
// their vertices go to xy (x, y pairs), their vertex counts to counts.
void ArcBandOutlines(double xc, double yc, double middle, double from, double to, const BandStroke& band,
                     std::vector<double>& xy, std::vector<int>& counts);
