#pragma once

// Reading a file whole, for documents and settings, and a picture's file by
// its decoder. What is named is looked at before anything is opened, and
// only a regular file is opened: opening a FIFO takes a writer's line, and
// opening a device may work it. A read that ends before the size the open
// file had is a failure, never the whole file, unless a second look finds
// the file really ends there: a share may answer a read with fewer bytes
// than the file holds, or none, as though it ended there. And "not there"
// is told apart from "not read": only a file not there may be written anew.

#include <sys/stat.h>
#include <sys/types.h>

#include <cstddef>
#include <cstdint>
#include <string>

#include "fileio/FileCalls.h"

enum class FileRead {
    Read,
    // Nothing has the name.
    NotThere,
    // A folder, a FIFO, a device or a socket: not opened.
    NotAFile,
    TooLarge,
    // It could not be opened or a read failed.
    Failed,
    // Its reads ended before its end.
    Unfinished
};

// Opens the file that path names (links followed) to read, without
// blocking and never as a terminal, only where it is a regular file, whose
// kind is looked at first through a handle that opens nothing; st tells
// what it is. -1 otherwise, with why and the reason ("open: No such file
// or directory", "not a regular file").
int OpenRegularToRead(const std::string& path, struct stat& st, FileRead& why, std::string& reason);
// The same, opened with flags (O_WRONLY | O_APPEND, say) in place of those
// of a read; NotThere where nothing has the name.
int OpenRegular(const std::string& path, int flags, struct stat& st, FileRead& why, std::string& reason);

// The regular file held at handle (an O_PATH handle), device and inode as
// found, opened to read without its name looked up again: through the
// kernel's own link to the handle, or where /proc is not to be had, by
// name in the folder held at folder (name without a slash), once guard, if
// any, has made that safe (false keeps it from being opened so), and only if
// it is still the file found. -1 with errno set otherwise (ESTALE: another
// file had taken the name).
int OpenHeldToRead(int handle, dev_t device, ino_t inode, int folder, const char* name,
                   bool (*guard)(int handle) = nullptr);

// What path names (links followed) as the kernel keeps it, looked at
// through a handle that opens nothing; false, with the reason, where
// nothing has the name or it cannot be looked at.
bool LookAtFile(const std::string& path, struct stat& st, std::string& reason);

// Reads at most n bytes at offset at, asking again when a signal broke in;
// what the system's read gives otherwise.
ssize_t ReadSomeAt(int fd, void* to, size_t n, off_t at);

// Whether reads that gave got bytes of the file open at fd, which was size
// bytes long as it was opened, reached its end: at or past size, or a
// second look finds that the file now ends where the reads did. Otherwise
// the reason tells where they ended.
bool ReadReachedEnd(int fd, off_t size, uint64_t got, std::string& reason);

// Reads every byte of the regular file at path into bytes; limit bounds
// what is taken, a larger file TooLarge, found before any byte is read
// where the size tells. bytes change only when it was Read. The waiter is
// told of each read answered.
FileRead ReadFileBytes(const std::string& path, size_t limit, std::string& bytes, std::string& reason,
                       FileWaiter& waiter = NoFileWaiter());

// The first limit bytes of the regular file at path, or all of it when it
// is shorter; what follows is never read. As ReadFileBytes, but a larger
// file is read, not refused.
FileRead ReadFileStart(const std::string& path, size_t limit, std::string& bytes, std::string& reason,
                       FileWaiter& waiter = NoFileWaiter());

// In English whatever the locale, as the log is written: "step: reason",
// from errno.
std::string FileCallFailure(const char* step);
