#include "render/SpriteBlend.h"

#include <cairo.h>
#include <wx/dc.h>

#include <cmath>

#include "render/CairoOf.h"
#include "render/KeptPictures.h"

SpritePixels PixelsOf(const wxBitmap& picture) {
    // A mask, a one-bit picture (drawn in the DC's text colours) or a scaled
    // one takes another of the toolkit's routes.
    if (!picture.IsOk() || picture.GetMask() || picture.GetDepth() == 1 || picture.GetScaleFactor() != 1) return {};
    const int w = picture.GetWidth(), h = picture.GetHeight();
    if (w <= 0 || h <= 0) return {};
    // Drawn by the toolkit over clear pixels, which leaves exactly the
    // premultiplied pixels cairo composites.
    cairo_surface_t* surface = cairo_image_surface_create(CAIRO_FORMAT_ARGB32, w, h);
    cairo_t* cr = cairo_create(surface);
    cairo_set_operator(cr, CAIRO_OPERATOR_CLEAR);
    cairo_paint(cr);
    cairo_set_operator(cr, CAIRO_OPERATOR_OVER);
    picture.Draw(cr, 0, 0, true);
    const bool ok = cairo_status(cr) == CAIRO_STATUS_SUCCESS;
    cairo_destroy(cr);
    cairo_surface_flush(surface);
    const uint32_t* data = reinterpret_cast<const uint32_t*>(cairo_image_surface_get_data(surface));
    SpritePixels pixels;
    if (ok && data) pixels = SpritePixels(data, w, h, cairo_image_surface_get_stride(surface) / 4);
    cairo_surface_destroy(surface);
    return pixels;
}

SpriteTarget::SpriteTarget(wxDC& dc) : dc_(dc) {
    // Only a memory DC of one pixel per pixel draws a picture with cairo as
    // blended here; a mirrored layout flips it.
    if (!TakesKeptPictures(dc) || dc.GetLayoutDirection() == wxLayout_RightToLeft) return;
    cairo_t* cr = CairoOf(dc);
    if (!cr || !target_.Take(cr)) return;
    const RasterTarget& t = target_.Target();
    // A translation in whole pixels keeps cairo's copy exact; any other
    // would have cairo resample the picture.
    if (t.dx != std::floor(t.dx) || t.dy != std::floor(t.dy) || std::fabs(t.dx) > 1e9 || std::fabs(t.dy) > 1e9) {
        target_.Release();
        return;
    }
    dx_ = static_cast<int>(t.dx);
    dy_ = static_cast<int>(t.dy);
    direct_ = true;
}

SpriteTarget::~SpriteTarget() {
    if (direct_) target_.Release();
}

void SpriteTarget::Draw(const KeptSprite& sprite, int x, int y) {
    if (direct_ && !sprite.pixels.Empty())
        sprite.pixels.Blend(target_.Target(), x + dx_, y + dy_);
    else
        dc_.DrawBitmap(sprite.picture, x, y, true);
}
