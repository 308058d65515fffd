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

int mayWrite(const char* name) { return ::faccessat(AT_FDCWD, name, W_OK, AT_EACCESS); }

int reserve(int fd, off_t length) { return ::fallocate(fd, FALLOC_FL_KEEP_SIZE, 0, length); }

int duplicate(int fd) { return ::fcntl(fd, F_DUPFD_CLOEXEC, 0); }

int setAttribute(int fd, const char* name, const void* value, size_t n) { return ::fsetxattr(fd, name, value, n, 0); }

}  // namespace

const FileCalls kSystemFileCalls = {openAt,    statFd,    statName,        ::readlink,     mayWrite,
                                    ::pread,   ::pwrite,  ::write,         reserve,        ::ftruncate,
                                    ::fsync,   ::close,   ::rename,        ::unlink,       duplicate,
                                    ::fchown,  ::fchmod,  ::flistxattr,    ::fgetxattr,    setAttribute,
                                    ::fremovexattr};

FileCalls fileCalls = kSystemFileCalls;

FileWaiter& NoFileWaiter() {
    static FileWaiter none;
    return none;
}
