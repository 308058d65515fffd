#pragma once

#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <memory>

// Picture files come from anywhere, so their bytes are decoded here alone,
// by GdkPixbuf's loaders, and only as BMP, JPEG, PNG or GIF, known by their
// first bytes. The size the budget is decided on is the one the loader gives
// before it takes any pixel memory: there no picture is allowed larger than
// the memory left, and a JPEG may be decoded at a fraction of its size.
// Nothing here needs a display or the toolkit.

enum class PictureFormat { None, Bmp, Jpeg, Png, Gif };

// The format the first bytes of a file announce; None for any other file.
PictureFormat SniffPictureFormat(const unsigned char* head, size_t n);

struct PixelSize {
    int width = 0, height = 0;
};

// w x h shrunk as a whole, keeping its shape, until neither side is longer
// than longest; at least 1 x 1.
PixelSize ShrunkWithin(int w, int h, int longest);

struct FreeBytes {
    void operator()(unsigned char* p) const { std::free(p); }
};
// Taken with malloc, so that an image may take it over as it is.
using PixelBytes = std::unique_ptr<unsigned char[], FreeBytes>;

struct DecodedPicture {
    int width = 0, height = 0;
    // Three bytes a pixel, rows one after the other.
    PixelBytes rgb;
    // A byte a pixel, or none when every pixel is opaque.
    PixelBytes alpha;
};

enum class PictureDecode {
    Decoded,
    NotAPicture,  // another format, bytes its decoder refused anywhere, or a picture cut short
    TooLarge,     // a picture, but more than the memory left for it
};

// Decodes the file open at fd from its start. Decoding may take at most
// bytesLeft, counted at four bytes a pixel of the size the decoder makes; a
// JPEG too large whole is decoded at a half, a quarter or an eighth. The
// picture given is never longer than longest on either side.
PictureDecode DecodePicture(int fd, uint64_t bytesLeft, int longest, DecodedPicture* out);
