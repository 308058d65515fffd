#pragma once

// Reading a file whole, for documents and settings, and a picture's file by
// its decoder. What is named is looked at before anything is opened, a
// symbolic link at a time, each looked up in the folder the last one lay
// in, and only a regular file is opened, through the handle that looked at
// it: opening a FIFO takes a writer's line, and opening a device may work
// it. A read that ends before the size the open file had is a failure,
// never the whole file, unless a second look finds the file really ends
// there: a share may answer a read with fewer bytes than the file holds, or
// none, as though it ended there; a read that fails is a failure, even at
// the end. And "not there" is told apart from "not read": only a file not
// there may be written anew.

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

// What a name leads to, its symbolic links followed one at a time: the
// folder its last name lies in, held (an O_PATH handle), that name, and
// what has it, held by a handle that opens nothing (O_PATH, not followed)
// and looked at (st), or no handle where nothing has the name. A name
// ending in a slash, "." or ".." names the folder itself, held as "." in
// it. Its handles close with it.
struct HeldName {
    int folder = -1;
    std::string name;
    int handle = -1;
    struct stat st {};
    HeldName() = default;
    ~HeldName();
    HeldName(const HeldName&) = delete;
    HeldName& operator=(const HeldName&) = delete;
};

// Holds what path leads to; false, errno set, where it cannot be followed
// (a folder on the way missing, ENOENT, or no folder; a link too many).
bool HoldName(const std::string& path, HeldName& held);

// The regular file held, opened with flags (O_NONBLOCK among them), as
// OpenHeldToRead opens it, by name in the folder held where there is no
// /proc.
int OpenHeld(const HeldName& held, int flags);

// Where a name led as it was looked at, so that a later write is made only
// there: the folder its last name lies in (device and inode) and that name,
// and what had it, a file (device and inode) or nothing. Unknown where the
// look failed before the folder was found.
struct FileFound {
    enum Kind { Unknown, File, Nothing } kind = Unknown;
    dev_t folderDevice = 0;
    ino_t folderInode = 0;
    std::string name;
    dev_t device = 0;
    ino_t inode = 0;
};

FileFound FoundAt(const HeldName& held);
// Whether held is where found was, the same name in the same folder, and
// holds there the same file or none: what another file took the name
// meanwhile, or where a link put there since leads, is not.
bool StillFound(const FileFound& found, const HeldName& held);

// Opens the file that path names (links followed) to read, without
// blocking and never as a terminal, only where it is a regular file, whose
// kind is looked at first through a handle that opens nothing; st tells
// what it is. -1 otherwise, with why and the reason ("open: No such file
// or directory", "not a regular file").
int OpenRegularToRead(const std::string& path, struct stat& st, FileRead& why, std::string& reason);
// The same, opened with flags (O_WRONLY | O_APPEND | O_NONBLOCK, say) in
// place of those of a read; NotThere where nothing has the name. found,
// if given, takes where the name led.
int OpenRegular(const std::string& path, int flags, struct stat& st, FileRead& why, std::string& reason,
                FileFound* found = nullptr);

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
// told of each read answered; found, if given, takes where the name led.
FileRead ReadFileBytes(const std::string& path, size_t limit, std::string& bytes, std::string& reason,
                       FileWaiter& waiter = NoFileWaiter(), FileFound* found = nullptr);

// The first limit bytes of the regular file at path, or all of it when it
// is shorter; what follows is never read. As ReadFileBytes, but a larger
// file is read, not refused.
FileRead ReadFileStart(const std::string& path, size_t limit, std::string& bytes, std::string& reason,
                       FileWaiter& waiter = NoFileWaiter(), FileFound* found = nullptr);

// In English whatever the locale, as the log is written: "step: reason",
// from errno.
std::string FileCallFailure(const char* step);
