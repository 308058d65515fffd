#pragma once

// Plain lines (chords of lines and circles) stroked on cairo's own context,
// with the pen the toolkit would apply: the same pixels without the
// toolkit's path copies.

#include <wx/colour.h>
#include <wx/dc.h>

#include "raster/SmoothPolylines.h"

// Strokes each polyline of counts (points taken in turn from points) with a
// round-capped, round-joined pen of width pixels; false, with nothing drawn,
// where dc is not drawn by cairo. Our own stroker keeps its memory in
// scratch.
bool StrokePolylines(wxDC& dc, const wxColour& colour, int width, const PixelPoint* points, const int* counts,
                     int polylines, PolylineScratch& scratch);
