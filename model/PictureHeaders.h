#pragma once

#include <wx/gdicmn.h>

#include <cstddef>
#include <cstdint>
#include <functional>

// The size a picture file declares, read from its header before anything is
// decoded: decoding is what takes the memory, so a file too large for the
// document is refused on these few bytes.

// Reads up to n bytes at offset into buf; returns how many were read.
using HeaderReader = std::function<size_t(uint64_t offset, void* buf, size_t n)>;

struct PictureDimensions {
    uint64_t width = 0, height = 0;
    // What the decoder holds besides the picture it makes.
    uint64_t decoderBytes = 0;
};

// The size in the header of a file of type (the image handler's bitmap type
// that will decode it), or false when the header says nothing readable or
// the type's headers are not read here.
bool PictureSizeInHeader(wxBitmapType type, const HeaderReader& read, PictureDimensions* size);
