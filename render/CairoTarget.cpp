/*
 * Gives direct access to the pixels behind a cairo context when its state is simple enough for
 * plain memory writes. Take checks that state and fills target_ with the pixel pointer, row
 * stride, clip bounds and translation; Release then tells cairo the pixels changed. surface_ is
 * set only between a successful Take and its Release, and target_ may be half filled after a
 * failed one.
 */
#include "render/CairoTarget.h"

#include <algorithm>
#include <cmath>

bool CairoTarget::Take(cairo_t* cr, double shift) {
    RasterTarget& t = target_;
    surface_ = nullptr;
    if (!cr || cairo_status(cr) != CAIRO_STATUS_SUCCESS || cairo_get_operator(cr) != CAIRO_OPERATOR_OVER) return false;
    cairo_surface_t* s = cairo_get_target(cr);
    // An open group would send drawing to a surface other than the target.
    if (cairo_get_group_target(cr) != s || cairo_surface_get_type(s) != CAIRO_SURFACE_TYPE_IMAGE) return false;
    const cairo_format_t format = cairo_image_surface_get_format(s);
    if (format != CAIRO_FORMAT_RGB24 && format != CAIRO_FORMAT_ARGB32) return false;
    cairo_matrix_t m;
    cairo_get_matrix(cr, &m);
    if (m.xx != 1 || m.yy != 1 || m.xy != 0 || m.yx != 0) return false;
    double ox = 0, oy = 0, sx = 1, sy = 1;
    cairo_surface_get_device_offset(s, &ox, &oy);
    cairo_surface_get_device_scale(s, &sx, &sy);
    if (sx != 1 || sy != 1) return false;
    // The clip, in user space, must be one whole-pixel rectangle.
    cairo_rectangle_list_t* clips = cairo_copy_clip_rectangle_list(cr);
    // The first rectangle is copied out before the list is destroyed, which must happen on every
    // path.
    const bool one = clips->status == CAIRO_STATUS_SUCCESS && clips->num_rectangles == 1;
    cairo_rectangle_t clip{};
    if (one) clip = clips->rectangles[0];
    cairo_rectangle_list_destroy(clips);
    if (!one) return false;
    const double left = clip.x + (m.x0 + ox), top = clip.y + (m.y0 + oy);
    const double right = left + clip.width, bottom = top + clip.height;
    if (left != std::floor(left) || top != std::floor(top) || right != std::floor(right) ||
        bottom != std::floor(bottom))
        return false;
    // As cairo_translate would add it to the matrix.
    t.dx = (m.x0 + shift) + ox;
    t.dy = (m.y0 + shift) + oy;
    const int w = cairo_image_surface_get_width(s), h = cairo_image_surface_get_height(s);
    // A clip wholly off the surface still succeeds but leaves an empty range: columns 120 to 150
    // on a width of 100 give x0 = 120, x1 = 100.
    t.x0 = std::max(0, int(left));
    t.y0 = std::max(0, int(top));
    t.x1 = std::min(w, int(right));
    t.y1 = std::min(h, int(bottom));
    // Pending drawing must reach memory before the pixels are touched directly.
    cairo_surface_flush(s);
    t.pixels = reinterpret_cast<uint32_t*>(cairo_image_surface_get_data(s));
    // Cairo's stride is in bytes; both accepted formats use four per pixel.
    t.stride = cairo_image_surface_get_stride(s) / 4;
    if (!t.pixels) return false;
    surface_ = s;
    return true;
}

// No reference is held, so the surface must outlive this call. A repeated call does nothing.
void CairoTarget::Release() {
    if (surface_) cairo_surface_mark_dirty(surface_);
    surface_ = nullptr;
}
