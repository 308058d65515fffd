/*
 * Wrappers fit system calls to the table's signatures by fixing some arguments, and the table
 * lists them beside calls that fit unchanged. One function builds both tables, so they start out
 * equal.
 */
#include "fileio/FileCalls.h"

#include <fcntl.h>
#include <sys/syscall.h>
#include <sys/xattr.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>

namespace {

int openAt(int folder, const char* name, int flags, mode_t mode) { return ::openat(folder, name, flags, mode); }

int statFd(int fd, struct stat* st) { return int(::syscall(SYS_fstat, fd, st)); }

int statName(const char* name, struct stat* st, bool follow) {
    return follow ? ::stat(name, st) : ::lstat(name, st);
}

int mayWrite(int folder, const char* name) { return ::faccessat(folder, name, W_OK, AT_EACCESS); }

int reserve(int fd, off_t length) { return ::fallocate(fd, FALLOC_FL_KEEP_SIZE, 0, length); }

int unlinkAt(int folder, const char* name) { return ::unlinkat(folder, name, 0); }

int duplicate(int fd) { return ::fcntl(fd, F_DUPFD_CLOEXEC, 0); }

int setAttribute(int fd, const char* name, const void* value, size_t n) { return ::fsetxattr(fd, name, value, n, 0); }

// Made at compile time, so that a call made while other files' statics are
// made finds the table already filled.
constexpr FileCalls systemCalls() {
    // Filled by position, in the order of FileCalls' members: fsync and close share a signature,
    // so swapping them would still compile.
    return {openAt,    statFd,   statName,    ::readlinkat, mayWrite,    ::pread,      ::pwrite,
            ::write,   reserve,  ::ftruncate, ::fsync,      ::close,     ::renameat,   unlinkAt,
            duplicate, ::fchown, ::fchmod,    ::flistxattr, ::fgetxattr, setAttribute, ::fremovexattr};
}

}  // namespace

constexpr FileCalls kSystemFileCalls = systemCalls();

// Built anew because FileCall's copy constructor is not constexpr: a copy of kSystemFileCalls
// would be made at run time.
FileCalls fileCalls = systemCalls();

FileWaiter& NoFileWaiter() {
    // Made at the first call, so another file's static initialiser may use it.
    static FileWaiter none;
    return none;
}
