#pragma once

// cairo's own context behind a toolkit context, when the toolkit draws it
// with cairo; null otherwise (the painters then take the toolkit's route).

#include <cairo.h>
#include <wx/dc.h>
#include <wx/graphics.h>

inline cairo_t* CairoOf(wxGraphicsContext* gc) {
    if (!gc || gc->GetRenderer() != wxGraphicsRenderer::GetCairoRenderer()) return nullptr;
    return static_cast<cairo_t*>(gc->GetNativeContext());
}

inline cairo_t* CairoOf(wxDC& dc) { return CairoOf(dc.GetGraphicsContext()); }

// Whether the toolkit moves a pen of width pixels (0 stands for 1) by half a
// pixel on gc, as it does for odd widths: what gc->ShouldOffset() says with
// that pen selected, without selecting it (or trusting the one selected).
inline bool OffsetsPen(const wxGraphicsContext& gc, int width) {
    return gc.OffsetEnabled() && (width == 0 || width % 2 != 0);
}
