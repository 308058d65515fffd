#pragma once

// The pixels behind a cairo context, handed to the rasteriser (raster/) as a
// plain target: an image surface of 32-bit pixels, drawn with no transform
// but a translation and clipped to one rectangle. Anything else (a printer's
// page, a scaled or rotated context, a group) is left to cairo.

#include <cairo.h>

#include "raster/Target.h"

class CairoTarget {
public:
    // Takes the target of cr, flushed for writing; false (and nothing
    // taken) when it is not one the rasteriser can write. Its translation
    // is taken as if cr were translated by shift across and down first, as
    // a thin pen's half pixel is: without changing cr, which costs as much
    // as a small fill.
    bool Take(cairo_t* cr, double shift = 0);
    // Gives the pixels back to cairo.
    void Release();
    RasterTarget& Target() { return target_; }

private:
    RasterTarget target_;
    cairo_surface_t* surface_ = nullptr;
};
