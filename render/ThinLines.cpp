#include "render/ThinLines.h"

#include "render/CairoOf.h"
#include "render/CairoTarget.h"

// One stroke a polyline, as the toolkit strokes it: a polyline's joins are
// its own, while polylines that cross blend over each other (one path for
// all would blend a crossing once, and cost more). On a plain image target
// our own stroker draws them (raster/SmoothPolylines.h): cairo's scan
// converter and blending are nearly all of a plain-line frame.
bool StrokePolylines(wxDC& dc, const wxColour& colour, int width, const PixelPoint* points, const int* counts,
                     int polylines, PolylineScratch& scratch) {
    wxGraphicsContext* gc = dc.GetGraphicsContext();
    cairo_t* cr = CairoOf(gc);
    if (!cr) return false;
    // The toolkit's offset for odd widths, which centre on pixel middles.
    const bool offset = OffsetsPen(*gc, width);
    double surfaceX = 0, surfaceY = 0;
    cairo_surface_get_device_offset(cairo_get_target(cr), &surfaceX, &surfaceY);
    CairoTarget taken;
    if (surfaceX == 0 && surfaceY == 0 && taken.Take(cr, offset ? 0.5 : 0)) {
        const RasterTarget& target = taken.Target();
        const bool drawn =
            SmoothPolylines(target, uint32_t(colour.Red()) << 16 | uint32_t(colour.Green()) << 8 | colour.Blue(), width,
                            target.dx, target.dy, points, counts, polylines, scratch);
        taken.Release();
        if (drawn) return true;
    }
    cairo_save(cr);
    if (offset) cairo_translate(cr, 0.5, 0.5);
    cairo_new_path(cr);
    cairo_set_source_rgb(cr, colour.Red() / 255.0, colour.Green() / 255.0, colour.Blue() / 255.0);
    cairo_set_line_width(cr, width);
    cairo_set_line_cap(cr, CAIRO_LINE_CAP_ROUND);
    cairo_set_line_join(cr, CAIRO_LINE_JOIN_ROUND);
    cairo_set_dash(cr, nullptr, 0, 0);
    for (int k = 0; k < polylines; k++) {
        const int n = counts[k];
        cairo_move_to(cr, points[0].x, points[0].y);
        for (int i = 1; i < n; i++) cairo_line_to(cr, points[i].x, points[i].y);
        cairo_stroke(cr);
        points += n;
    }
    cairo_restore(cr);
    return true;
}
