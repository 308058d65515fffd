#pragma once

// What the picture decoder, a program of its own run per picture, hands back
// on its standard output: this head, then for a decoded picture its colour
// plane (three bytes a pixel, rows one after the other) and, when the head
// says so, its alpha plane (a byte a pixel), and nothing more. The program
// believes none of it beyond what it asked for.

#include <cstdint>

constexpr uint32_t kPictureReplyMagic = 0x31445450;  // "PTD1" in the machine's order

enum class PictureReplyResult : uint32_t { Decoded = 0, NotAPicture = 1, TooLarge = 2 };

struct PictureReplyHead {
    uint32_t magic = kPictureReplyMagic;
    uint32_t result = 0;
    uint32_t width = 0, height = 0;
    // 3: the colour plane alone, 4: with the alpha plane after it.
    uint32_t planes = 0;
};
