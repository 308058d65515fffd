#pragma once

// Pixel values as the toolkit's ints. Marks, texts and brackets are computed
// in doubles; a value far outside any screen (or no number at all) must never
// reach an int cast.

#include <cmath>

// Beyond this no drawing of ours can show anything, and sums of a few such
// values still fit an int.
constexpr double kPixelLimit = 1 << 28;

inline bool PixelFits(double v) { return std::fabs(v) <= kPixelLimit; }  // false for NaN

// floor(v), held within the limit.
inline int PixelInt(double v) {
    v = std::floor(v);
    if (!(v > -kPixelLimit)) return static_cast<int>(-kPixelLimit);
    if (v > kPixelLimit) return static_cast<int>(kPixelLimit);
    return static_cast<int>(v);
}

#include <wx/gdicmn.h>

#include "render/ViewTransform.h"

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
