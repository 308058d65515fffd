#pragma once

// Every cap on what the rasteriser keeps between frames, in one place. Its
// memory belongs to one RasterScratch (raster/Scratch.h), which its owner
// trims on a change of theme and when the window shrinks.

#include <cstddef>
#include <cstdint>

namespace rasterlimits {

// The tile shape cache's hash table: slots, a power of two.
constexpr uint32_t kShapeSlots = 1 << 14;
// Cached shapes at most: a frame of the largest test figure has 2 to 6
// thousand; beyond, they are forgotten before the next layer. Half the
// slots, so that a probe meets an empty slot soon.
constexpr size_t kMaxShapes = kShapeSlots / 2;
// The shapes' records are allocated in chunks of this many bytes (a chunk's
// offset fits 16 bits).
constexpr size_t kShapeChunk = 1 << 16;
// A cached shape lies within this many pixels of its first vertex: its
// records hold offsets in a byte.
constexpr int kShapeReach = 120;

// A buffer of a layer's tiles, edges or intercepts keeps this many elements
// at most across a trim; a larger one is given back and grows again when
// needed.
constexpr size_t kKeptElements = 1 << 14;

}  // namespace rasterlimits
