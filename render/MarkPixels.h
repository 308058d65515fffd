#pragma once

// Pixel values as the toolkit's ints. Marks, texts and brackets are computed
// in doubles; a value far outside any screen (or no number at all) must never
// reach an int cast: such shapes are left out, and single values go through
// ScreenInt.

#include <wx/gdicmn.h>

#include <cmath>

#include "model/ViewTransform.h"
#include "render/LineGeometry.h"

// Beyond this (the reach of ScreenInt) no drawing of ours can show anything,
// and sums of a few such values still fit an int.
constexpr double kPixelLimit = 1 << 22;

inline bool PixelFits(double v) { return std::fabs(v) <= kPixelLimit; }  // false for NaN

// A world position as the point painter places it, ox + floor((x - cx) / s)
// and oy - floor((y - cy) / s), plus the slide offsets. False when that lies
// beyond the limit (nothing there could show) or is no number.
inline bool PixelPlace(const ViewWindow& v, double x, double y, int slideX, int slideY, wxPoint* at) {
    const double px = v.ox + std::floor((x - v.cx) / v.scale) + slideX;
    const double py = v.oy - std::floor((y - v.cy) / v.scale) + slideY;
    if (!PixelFits(px) || !PixelFits(py)) return false;
    *at = wxPoint(static_cast<int>(px), static_cast<int>(py));
    return true;
}
