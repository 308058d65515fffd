#pragma once

#include <sys/types.h>

#include <cstdint>

// The warm decoder: started once by the program, with its libraries loaded,
// it makes one child per picture the program asks for (model/DecoderProtocol.h).
// The child takes its limits and its filter, decodes, replies and exits, so
// that whatever a file's bytes make a decoder do costs that picture alone,
// and no picture pays a process start. The warm decoder never reads a
// picture's bytes itself.

// Decodes the file open at fd and writes the reply to replyFd; false when
// the reply could not be written whole.
using DecodeOne = bool (*)(int fd, uint64_t bytesLeft, int longest, int replyFd);

// Serves the program's requests on control until the program goes; program
// is the program's pid. Returns the warm decoder's exit status.
int ServeDecoder(int control, pid_t program, DecodeOne decode);

// Whether this process runs one thread: a child is made by copying the one
// that asks, which is sound only when no other holds a lock.
bool SingleThreaded();
