#pragma once

#include <sys/types.h>
#include <sys/uio.h>

#include <cstdint>
#include <cstdlib>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

// A picture file's bytes may make a decoder take any memory or time, crash,
// or abort the process it runs in, so they are decoded in a child of the
// picture decoder's (decoder/), a process per picture with its address
// space, CPU time and system calls limited. The decoder is started once,
// warm, and each picture's child is the program's own: the program judges
// it by the CPU time it used, kills it when that passes the limit, when it
// goes long without working at all, or when its picture passes a ceiling
// of time no honest one nears, and always kills it once its picture is
// done and waits for it once it has ended. What it hands back is believed
// only as far as it was asked: a size within what was allowed, and exactly
// the bytes that size needs. The processes are model/DecoderProcesses.*,
// the reply model/DecoderClient.cpp.

// What a picture's child may hold beyond the budget left: the decoder's own
// code and libraries (about 10 MB of address space), the decoder's working
// memory and a band of the picture scaled down. With the program's own
// 120 MB or so, the two stay under 700 MB together.
constexpr uint64_t kPictureDecoderMargin = uint64_t(64) << 20;
// The CPU time one picture's decoding may take, by the decoder's own clock,
// so that a busy machine changes no answer.
constexpr double kPictureDecodeCpuSeconds = 5.0;
// How long a decoder may go without using any CPU time or replying: it is
// stuck, whatever else the machine is doing.
constexpr double kPictureDecodeStallSeconds = 10.0;
// How long one picture may take by the wall clock, whatever its decoder
// does: a child that trickles its reply, or a warm decoder that keeps a
// request without handing it on, uses too little CPU to meet the limit.
constexpr double kPictureDecodeCeilingSeconds = 60.0;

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

// How reading a picture file went.
enum class PictureLoad {
    Loaded,
    Unreadable,  // missing, not permitted, not a regular file, or a name too long
    // Another format, bytes its decoder refused anywhere, a picture cut
    // short, or a decoder that died or answered wrongly.
    NotAPicture,
    TooLarge,   // a picture, but more than the memory left for it
    TooSlow,    // its decoder passed its CPU time, or stopped working
    NoDecoder,  // the picture decoder could not be started
    // The program, or the decoder for it, lacked what reading it needs:
    // descriptors, processes or memory. Neither the picture nor
    // the decoder is to blame, and the next picture may find them.
    NoResources,
    Cancelled,  // the long work it belongs to was stopped before it
    // The file system it lies on, or one the way to it passes, left its
    // child unanswered, opening or reading it: killed, the child has not
    // ended, as one on a share whose server went away. Or it left another
    // picture's child of the reading so, and this one was not tried there.
    Unanswered,
    // Its reads ended, or failed, before the size the file had: a share
    // that answers a read short. Neither the file nor its decoder is to
    // blame.
    NotReadWhole,
};

// Which file a picture's child found at the name it was given.
struct OpenedFile {
    dev_t device = 0;
    ino_t inode = 0;
    // Whether the name without its "." and ".." names the same file.
    bool sameShortest = false;
};

// Told once the child has opened a regular file: nothing to decode it on,
// or the answer to give at once, the child then let go.
using OnOpened = std::function<std::optional<PictureLoad>(const OpenedFile&)>;

// What one reading of pictures keeps from one picture's child to the next,
// and what the last child showed of where it stood.
struct ChildrenOfReading {
    // The killed children a wait for a process to be had came to nothing
    // with, and those a file system left unanswered, so that while the same
    // are still held no wait is made for them, and a later picture that
    // finds no process and nothing else to wait for is told so at once.
    std::vector<pid_t> outlasting;
    // The mount points and devices of the file systems that left a child
    // unanswered: no child looks in a folder under one or on one, and a
    // picture it would have to is Unanswered at once.
    std::vector<std::string> silentPoints;
    std::vector<dev_t> silentDevices;
    // Of the last picture: whether its child was left unanswered, killed
    // and not ending, and the last folder it told it looked in ("" when it
    // told none).
    bool stalled = false;
    std::string lastFolder;
};

// Decodes the file at name (the file system's bytes) in a child of the
// decoder's: the program makes no call on the file, nor reads any of it,
// itself; the child opens it, and only a regular file is read (else
// Unreadable). shortest, when not empty, is the name without its "." and
// "..", which the child tells the same file or not. Decoding may take at
// most bytesLeft, counted at four bytes a pixel of the size the decoder
// makes; the picture given is never longer than longest on either side.
// reading, when given, is what one reading keeps across its pictures.
PictureLoad DecodePictureApart(const std::string& name, const std::string& shortest, uint64_t bytesLeft, int longest,
                               DecodedPicture* out, const OnOpened& onOpened = {},
                               ChildrenOfReading* reading = nullptr);

// How the program copies the rows a child lent it: the kernel's
// process_vm_readv. Tests stand in for it to see a refusal met; none
// restores it. Each call forgets an earlier refusal.
using ChildMemoryRead = ssize_t (*)(pid_t, const iovec*, unsigned long, const iovec*, unsigned long, unsigned long);
void SetChildMemoryRead(ChildMemoryRead read);
