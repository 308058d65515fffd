#pragma once

#include <wx/gdicmn.h>

#include <ostream>

// Pixel positions and boxes print as their numbers in failures.
inline void PrintTo(const wxPoint& p, std::ostream* os) { *os << "(" << p.x << ", " << p.y << ")"; }
inline void PrintTo(const wxRect& r, std::ostream* os) {
    *os << "(" << r.x << ", " << r.y << ", " << r.width << " x " << r.height << ")";
}
