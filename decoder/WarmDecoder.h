#pragma once

#include <sys/types.h>

#include <cstddef>
#include <cstdint>
#include <functional>

// The warm decoder: started once by the program, with its libraries loaded,
// it makes one child per picture the program asks for (pictureio/DecoderProtocol.h).
// The child takes its limits and its filter, decodes, replies and exits, so
// that whatever a file's bytes make a decoder do costs that picture alone,
// and no picture pays a process start. The warm decoder never reads a
// picture's bytes itself.

// How many children wait, made ahead, for the next pictures.
constexpr size_t kDecoderSpares = 2;

struct PictureAsk;

// Opens the file ask names, as a picture's child does before it takes its
// limits and filter, walking to it a name at a time and telling on replyFd
// of each mount it goes onto (PictureLooking), and then what it found
// (PictureOpened). Only a regular file is opened. The picture file open for
// reading, or -1 when there is none to decode, it lies on a silent share,
// or the telling failed.
int OpenPictureAndTell(const PictureAsk& ask, int replyFd);

// What a child does with its picture.
struct DecoderParts {
    // Finds and opens the file asked for, telling the program as it goes.
    int (*open)(const PictureAsk& ask, int replyFd) = OpenPictureAndTell;
    // Decodes the file open at fd and writes the reply to replyFd, lending
    // the rows when mayLend; false when the reply could not be written whole.
    bool (*decode)(int fd, uint64_t bytesLeft, int longest, int replyFd, bool mayLend) = nullptr;
    // Run by a child while it waits for its picture, so that the pages its
    // decoding touches first are its own before the picture comes; may be
    // none.
    std::function<void()> warmUp;
};

// Serves the program's requests on control until the program goes; program
// is the program's pid. Returns the warm decoder's exit status.
int ServeDecoder(int control, pid_t program, const DecoderParts& parts);

// Whether this process runs one thread: a child is made by copying the one
// that asks, which is sound only when no other holds a lock.
bool SingleThreaded();
