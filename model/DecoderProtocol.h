#pragma once

// What the program and the picture decoder (decoder/) say to each other.
// The program starts the warm decoder once and asks it, over a socket, for
// one picture at a time: a PictureRequest with two descriptors, the picture
// file and the pipe the reply goes to. The warm decoder makes a child for
// the picture, a child of the program's, and answers with its pid in a
// PictureChild. The child writes the reply to the pipe: as soon as it knows
// the picture's size, and before it decodes, a PictureSizeHint, so that the
// program gets memory ready for it meanwhile; then the head below, then
// for a decoded picture its colour plane (three bytes a pixel, rows one
// after the other) and, when the head says so, its alpha plane (a byte a
// pixel), and nothing more. A child the program let lend its rows may
// instead tell where an opaque picture's rows lie in its memory, end its
// reply there and wait: the program copies them out itself, once, rather
// than through the pipe twice, and then ends the child. The program
// believes none of it beyond what it asked for.

#include <cstdint>

constexpr uint32_t kPictureRequestMagic = 0x51445450;  // "PTDQ" in the machine's order
constexpr uint32_t kPictureChildMagic = 0x43445450;    // "PTDC"
constexpr uint32_t kPictureReplyMagic = 0x31445450;    // "PTD1"
constexpr uint32_t kPictureSizeMagic = 0x53445450;     // "PTDS"

struct PictureRequest {
    uint32_t magic = kPictureRequestMagic;
    // The longest side the picture given may have.
    uint32_t longest = 0;
    // What decoding may take, counted at four bytes a pixel.
    uint64_t bytesLeft = 0;
    // The child's address space, and its CPU seconds by its own clock; each
    // the lower of this and what the decoder inherited.
    uint64_t memory = 0;
    uint64_t cpuSeconds = 0;
    // 1: the child may lend its rows rather than send them.
    uint32_t mayLend = 0;
    uint32_t unused = 0;
};

struct PictureChild {
    uint32_t magic = kPictureChildMagic;
    // The child's pid, or no child: -errno.
    int32_t pid = 0;
};

// The size the picture will be given at, if it decodes; the head decides.
struct PictureSizeHint {
    uint32_t magic = kPictureSizeMagic;
    uint32_t width = 0, height = 0;
};

enum class PictureReplyResult : uint32_t { Decoded = 0, NotAPicture = 1, TooLarge = 2 };

struct PictureReplyHead {
    uint32_t magic = kPictureReplyMagic;
    uint32_t result = 0;
    uint32_t width = 0, height = 0;
    // 3: the colour plane alone, 4: with the alpha plane after it.
    uint32_t planes = 0;
    // The distance from one row of the lent colour plane to the next.
    uint32_t lentStride = 0;
    // Where the lent colour plane starts in the child's memory; 0 when the
    // planes follow in the pipe.
    uint64_t lentRows = 0;
};
