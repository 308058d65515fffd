/*
 * Turns a picture's position and size into pixel rectangles for its frame and corner handles, and
 * adds slide offsets to its position, writing the results only when the inputs pass the range
 * check.
 */
#include "render/PictureGeometry.h"

#include "render/MarkPixels.h"

namespace {

bool fits(long long v) { return v >= -kPixelLimit && v <= kPixelLimit; }

}  // namespace

bool PictureFrameAt(long long x, long long y, long long width, long long height, PictureFrame* out) {
    const long long m = kPictureMargin;
    if (!fits(x) || !fits(y) || !fits(width) || !fits(height)) return false;
    const int left = static_cast<int>(x - m), top = static_cast<int>(y - m);
    // For a 100 x 50 picture at (20, 30), right is 120 and bottom 80, so the last handle ends at
    // (125, 85), exactly where the frame does.
    const int right = static_cast<int>(x + width), bottom = static_cast<int>(y + height);
    out->frame = wxRect(left, top, static_cast<int>(width + 2 * m), static_cast<int>(height + 2 * m));
    out->handles[0] = wxRect(left, top, m, m);
    out->handles[1] = wxRect(left, bottom, m, m);
    out->handles[2] = wxRect(right, top, m, m);
    out->handles[3] = wxRect(right, bottom, m, m);
    return true;
}

bool PicturePlace(int x, int y, int slideX, int slideY, wxPoint* at) {
    // Widened before adding, so the sum of two large ints cannot overflow ahead of the check.
    const long long px = static_cast<long long>(x) + slideX, py = static_cast<long long>(y) + slideY;
    if (!fits(px) || !fits(py)) return false;
    *at = wxPoint(static_cast<int>(px), static_cast<int>(py));
    return true;
}
