#pragma once

#include <cstddef>
#include <cstdint>

// Picture files come from anywhere, so their bytes are decoded only in the
// picture decoder, a program of its own (app/DecoderMain.cpp) that the
// program runs per picture under limits (model/PictureDecoder.h). It decodes
// them by GdkPixbuf's loaders, and only as BMP, JPEG, PNG or GIF, known by
// their first bytes. The size the budget is decided on is the one the loader
// gives before it takes any pixel memory: there no picture is allowed larger
// than the memory left, and a JPEG may be decoded at a fraction of its size.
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

// Whether bytes, the start of a PNG file and then the rest in pieces, reach
// the chunk that ends the picture: a PNG cut short does not, though its
// decoder may have told every row (each pass of an interlaced one does).
class PngEndWatch {
public:
    void Take(const unsigned char* bytes, size_t n);
    bool Ended() const { return ended; }

private:
    uint64_t skip = 8;  // the signature
    unsigned char head[8] = {};
    size_t headHeld = 0;
    bool ended = false;
};

// Decodes the file open at fd from its start and writes the reply
// (model/PictureReply.h) to replyFd. Decoding may take at most bytesLeft,
// counted at four bytes a pixel of the size the decoder makes; a JPEG too
// large whole is decoded at a half, a quarter or an eighth. The picture
// given is never longer than longest on either side. False when the reply
// could not be written whole.
bool DecodeAndReply(int fd, uint64_t bytesLeft, int longest, int replyFd);
