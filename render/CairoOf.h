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
