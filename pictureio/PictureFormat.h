#pragma once

#include <cstddef>

// What the program and the picture decoder both know of a picture file
// before it is decoded: the format its first bytes announce, and the size
// a picture is kept at.

enum class PictureFormat { None, Bmp, Jpeg, Png, Gif };

// The format the first bytes of a file announce; None for any other file.
PictureFormat SniffPictureFormat(const unsigned char* head, size_t n);

struct PixelSize {
    int width = 0, height = 0;
};

// w x h shrunk as a whole, keeping its shape, until neither side is longer
// than longest; at least 1 x 1.
PixelSize ShrunkWithin(int w, int h, int longest);
