/*
 * Tells a picture's format from its leading bytes and works out the reduced size that fits a
 * longest side; both functions are pure and share no state.
 */
#include "pictureio/PictureFormat.h"

#include <algorithm>
#include <cmath>
#include <cstring>

PictureFormat SniffPictureFormat(const unsigned char* head, size_t n) {
    auto starts = [&](const char* magic, size_t len) { return n >= len && std::memcmp(head, magic, len) == 0; };
    if (starts("\x89PNG\r\n\x1A\n", 8)) return PictureFormat::Png;
    if (starts("\xFF\xD8\xFF", 3)) return PictureFormat::Jpeg;
    if (starts("GIF87a", 6) || starts("GIF89a", 6)) return PictureFormat::Gif;
    if (starts("BM", 2)) return PictureFormat::Bmp;
    return PictureFormat::None;
}

PixelSize ShrunkWithin(int w, int h, int longest) {
    w = std::max(w, 1);
    h = std::max(h, 1);
    if (std::max(w, h) <= longest) return {w, h};
    // One factor serves both sides: 4000 x 3000 within 1000 gives 1000 x 750, while 5000 x 2
    // within 100 rounds its height to 0, lifted to 1.
    const double f = static_cast<double>(longest) / std::max(w, h);
    return {std::clamp(static_cast<int>(std::lround(w * f)), 1, longest),
            std::clamp(static_cast<int>(std::lround(h * f)), 1, longest)};
}
