#pragma once

#include <cstdint>

// A document may ask for any number of pictures of any size, so all the
// pictures of a document together get one budget of memory, decided before
// a picture is decoded or its bitmap made. What a picture of a size holds,
// and whether memory can be had, are known alike to the program and to the
// picture decoder, which knows nothing of the toolkit or the canvas.

constexpr uint64_t kPictureBudgetBytes = uint64_t(512) << 20;

// What a decoded picture of that size may hold before it is seen.
uint64_t PictureImageBytes(uint64_t width, uint64_t height);
// What a shown picture holds: its bitmap, and the copy the screen draws from.
uint64_t PictureBitmapBytes(uint64_t width, uint64_t height);

// Whether bytes more memory can be had now.
bool PictureMemoryAvailable(uint64_t bytes);
// Tests stand in for the memory with their own answer; null restores it.
using PictureMemoryProbe = bool (*)(uint64_t bytes);
void SetPictureMemoryProbe(PictureMemoryProbe probe);
