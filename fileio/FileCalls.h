#pragma once

// The system calls through which every routine of this folder reaches a
// file, in one table: the system's own, which a test replaces, one call or
// all, to play a file system or a device that fails the call it chooses.
// Each is the plain system call, errno set on failure; none retries.

#include <sys/stat.h>
#include <sys/types.h>

struct FileCalls {
    int (*openAt)(int folder, const char* name, int flags, mode_t mode);
    // fstat, as the system call itself, which a picture's filter lets through.
    int (*stat)(int fd, struct stat* st);
    // lstat where follow is false, else stat.
    int (*statName)(const char* name, struct stat* st, bool follow);
    ssize_t (*readLink)(const char* name, char* to, size_t n);
    // Whether the user may write the file at name (faccessat, AT_EACCESS).
    int (*mayWrite)(const char* name);
    ssize_t (*readAt)(int fd, void* to, size_t n, off_t at);
    ssize_t (*writeAt)(int fd, const void* bytes, size_t n, off_t at);
    // A write at the end of a file opened to append.
    ssize_t (*append)(int fd, const void* bytes, size_t n);
    // fallocate keeping the size.
    int (*reserve)(int fd, off_t length);
    int (*setLength)(int fd, off_t length);
    int (*sync)(int fd);
    int (*close)(int fd);
    int (*rename)(const char* from, const char* to);
    int (*unlink)(const char* name);
    int (*duplicate)(int fd);
    int (*own)(int fd, uid_t owner, gid_t group);
    int (*setMode)(int fd, mode_t mode);
    ssize_t (*listAttributes)(int fd, char* names, size_t n);
    ssize_t (*getAttribute)(int fd, const char* name, void* value, size_t n);
    int (*setAttribute)(int fd, const char* name, const void* value, size_t n);
    int (*removeAttribute)(int fd, const char* name);
};

extern FileCalls fileCalls;

// The system's own calls, to put back what a test replaced.
extern const FileCalls kSystemFileCalls;

// What waits for the work on a file, which a share that stopped answering
// may hold in the kernel: told of each call answered, so that a file that
// is slow but answering is not taken for one that is silent; asked, before
// a file's new bytes take the old ones' place, whether they are still
// wanted; and told once they have, false where the wait was given up
// meanwhile, the old bytes then to be put back. Called on the work's thread.
class FileWaiter {
public:
    virtual ~FileWaiter() = default;
    virtual void Answered() {}
    virtual bool Wanted() { return true; }
    virtual bool Settle() { return true; }
};

// A waiter that never gives up, for work nobody waits on.
FileWaiter& NoFileWaiter();
