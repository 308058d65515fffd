#pragma once

#include <cstdint>

#include "pictureio/PictureSizes.h"

class wxImage;

// A picture beyond the pictures' budget is left out and named; a picture
// that fits but whose memory cannot be had is left out the same way, never
// a crash. The canvas counts what its pictures hold (model/MyCanvas.h).

// What a decoded picture holds: three bytes a pixel, four with transparency.
uint64_t PictureImageBytes(const wxImage& image);
