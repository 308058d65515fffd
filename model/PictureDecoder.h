#pragma once

#include <cstdint>
#include <cstdlib>
#include <memory>
#include <string>

// A picture file's bytes may make a decoder take any memory or time, crash,
// or abort the process it runs in, so they are decoded in a process of the
// picture decoder's own (app/DecoderMain.cpp), started per picture with its
// address space and CPU time limited and killed past the time limit. What it
// hands back is believed only as far as it was asked: a size within what was
// allowed, and exactly the bytes that size needs.

// What a decoder may hold beyond the budget left: its own code and
// libraries (about 12 MB of address space), the decoder's working memory,
// and the copy of a picture scaled down to the largest size shown. With the
// program's own 120 MB or so, the two stay under 700 MB together.
constexpr uint64_t kPictureDecoderMargin = uint64_t(64) << 20;
// The longest one picture's reading may take, by the clock.
constexpr double kPictureDecodeSeconds = 5.0;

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
    // Another format, bytes its decoder refused anywhere, a picture cut
    // short, or a decoder that died, was killed or answered wrongly.
    NotAPicture,
    TooLarge,  // a picture, but more than the memory left for it
};

// Decodes the file open at fd, read from its start, in a decoder of its
// own. Decoding may take at most bytesLeft, counted at four bytes a pixel of
// the size the decoder makes; the picture given is never longer than longest
// on either side.
PictureDecode DecodePictureApart(int fd, uint64_t bytesLeft, int longest, DecodedPicture* out);

// The decoder run: by default "plumtree-decoder" beside the running program.
// Tests point at another; an empty path restores the default.
void SetPictureDecoder(const std::string& path);
// The time limit in seconds; 0 restores kPictureDecodeSeconds.
void SetPictureDecodeSeconds(double seconds);
