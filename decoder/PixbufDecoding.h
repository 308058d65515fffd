#pragma once

#include <cstddef>
#include <cstdint>

// The decoding itself, in the child the warm decoder makes for a picture
// (decoder/WarmDecoder.h): GdkPixbuf's loaders, and only as BMP, JPEG, PNG
// or GIF, known by their first bytes. The size the budget is decided on is
// the one the loader gives before it takes any pixel memory: there no
// picture is allowed larger than the memory left, and a JPEG may be decoded
// at a fraction of its size. Nothing here needs a display or the toolkit.

#include <string>
#include <vector>

// Makes the four loaders once, so that a child made afterwards finds them
// ready and loads nothing.
void PreparePixbufLoaders();

// Small pictures of the decoder's own making, in the formats GdkPixbuf
// writes, which a child decodes while it waits for its picture: the pages
// decoding touches first become its own then, not while a picture waits.
class WarmUpPictures {
public:
    // Made by GdkPixbuf itself, from pixels of its own; no file is read.
    WarmUpPictures();
    // Decodes each, the replies going to replyFd.
    void DecodeEach(int replyFd) const;

private:
    std::vector<std::string> encoded;
};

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

// Whether bytes, the start of a JPEG file and then the rest in pieces, reach
// the mark that ends its picture (EOI) as its decoder reads the marks: a
// marker segment is passed by its length; what follows a segment (a scan's
// coded data after its header, or stray bytes) up to the next FF that
// begins a mark, FF 00 being a stuffed byte, fill bytes (FF) coming before
// a mark, and a restart (RST) and the start carrying no length; each scan
// of a progressive picture so. A JPEG cut short does not, though its
// decoder completes the picture with grey.
class JpegEndWatch {
public:
    void Take(const unsigned char* bytes, size_t n);
    bool Ended() const { return ended; }

private:
    // Looking for a mark; past its FF; the two bytes of a segment's length;
    // within a segment.
    enum class At : uint8_t { Between, Mark, LengthHigh, LengthLow, Segment };
    At at = At::Between;
    unsigned char lengthHigh = 0;
    uint64_t skip = 0;
    bool ended = false;
};

// Decodes the file open at fd from its start and writes the reply
// (pictureio/DecoderProtocol.h) to replyFd. Decoding may take at most bytesLeft,
// counted at four bytes a pixel of the size the decoder makes; a JPEG too
// large whole is decoded at a half, a quarter or an eighth. The picture
// given is never longer than longest on either side. When mayLend, an
// opaque picture kept at its size has its rows lent: the reply tells where
// they lie, ends, and the process waits to be ended by the program, which
// copies them. A file whose reads end, or fail, before the size it has is
// told as not read whole, whatever the bytes read were. False when the reply
// could not be written whole.
bool DecodeAndReply(int fd, uint64_t bytesLeft, int longest, int replyFd, bool mayLend = false);
