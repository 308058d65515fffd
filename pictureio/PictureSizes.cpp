#include "pictureio/PictureSizes.h"

#include <algorithm>
#include <cstdint>
#include <cstdlib>

namespace {

bool mallocProbe(uint64_t bytes) {
    // Taken and given back at once: what matters is whether the address
    // space has room, which is where a capped process fails.
    if (bytes > SIZE_MAX) return false;
    void* p = std::malloc(static_cast<size_t>(std::max<uint64_t>(bytes, 1)));
    if (!p) return false;
    std::free(p);
    return true;
}

PictureMemoryProbe probeInUse = nullptr;

}  // namespace

uint64_t PictureImageBytes(uint64_t width, uint64_t height) {
    const uint64_t limit = UINT64_MAX / 16;
    if (width && height && width > limit / height) return UINT64_MAX;
    return width * height * 4;
}

uint64_t PictureBitmapBytes(uint64_t width, uint64_t height) {
    const uint64_t limit = UINT64_MAX / 16;
    if (width && height && width > limit / height) return UINT64_MAX;
    return width * height * 8;
}

bool PictureMemoryAvailable(uint64_t bytes) { return probeInUse ? probeInUse(bytes) : mallocProbe(bytes); }

void SetPictureMemoryProbe(PictureMemoryProbe probe) { probeInUse = probe; }
