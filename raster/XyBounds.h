#pragma once

// The box round points given as x, y pairs.

#include <algorithm>

struct XyBounds {
    double left, top, right, bottom;
};

// The box round the n > 0 points of xy.
inline XyBounds BoundsOf(const double* xy, int n) {
    XyBounds b{xy[0], xy[1], xy[0], xy[1]};
    for (int i = 1; i < n; i++) {
        b.left = std::min(b.left, xy[2 * i]);
        b.right = std::max(b.right, xy[2 * i]);
        b.top = std::min(b.top, xy[2 * i + 1]);
        b.bottom = std::max(b.bottom, xy[2 * i + 1]);
    }
    return b;
}
