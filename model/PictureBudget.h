#pragma once

#include <cstdint>

class wxImage;

// A document may ask for any number of pictures of any size, so all the
// pictures of a document together get one budget of memory, decided before
// a picture is decoded or its bitmap made. A picture beyond it is left out
// and named; a picture that fits but whose memory cannot be had is left out
// the same way, never a crash.

constexpr uint64_t kPictureBudgetBytes = uint64_t(512) << 20;

// What a decoded picture holds: three bytes a pixel, four with transparency.
uint64_t PictureImageBytes(const wxImage& image);
// What a decoded picture of that size may hold before it is seen.
uint64_t PictureImageBytes(uint64_t width, uint64_t height);
// What a shown picture holds: its bitmap, and the copy the screen draws from.
uint64_t PictureBitmapBytes(uint64_t width, uint64_t height);

// Whether bytes more memory can be had now.
bool PictureMemoryAvailable(uint64_t bytes);
// Tests stand in for the memory with their own answer; null restores it.
using PictureMemoryProbe = bool (*)(uint64_t bytes);
void SetPictureMemoryProbe(PictureMemoryProbe probe);
