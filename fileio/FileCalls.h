#pragma once

// The system calls through which every routine of this folder reaches a
// file, in one table: the system's own, which a test replaces, one call or
// all, to play a file system or a device that fails the call it chooses.
// Each is the plain system call, errno set on failure; none retries. Each
// entry is swapped and read whole (an atomic pointer), so that a test may
// replace one while a work it gave up still calls through the table.

#include <sys/stat.h>
#include <sys/types.h>

#include <atomic>

template <class Signature>
class FileCall;

template <class R, class... A>
class FileCall<R(A...)> {
public:
    using Function = R (*)(A...);
    constexpr FileCall(Function f) : function(f) {}
    FileCall(const FileCall& other) : function(other.Get()) {}
    FileCall& operator=(const FileCall& other) { return *this = other.Get(); }
    FileCall& operator=(Function f) {
        function.store(f, std::memory_order_release);
        return *this;
    }
    R operator()(A... a) const { return Get()(a...); }
    Function Get() const { return function.load(std::memory_order_acquire); }

private:
    std::atomic<Function> function;
};

struct FileCalls {
    FileCall<int(int folder, const char* name, int flags, mode_t mode)> openAt;
    // fstat, as the system call itself, which a picture's filter lets through.
    FileCall<int(int fd, struct stat* st)> stat;
    // lstat where follow is false, else stat.
    FileCall<int(const char* name, struct stat* st, bool follow)> statName;
    // readlinkat: "" for name reads the link held at folder (O_PATH).
    FileCall<ssize_t(int folder, const char* name, char* to, size_t n)> readLinkAt;
    // Whether the user may write the file at name in folder (faccessat,
    // AT_EACCESS).
    FileCall<int(int folder, const char* name)> mayWrite;
    FileCall<ssize_t(int fd, void* to, size_t n, off_t at)> readAt;
    FileCall<ssize_t(int fd, const void* bytes, size_t n, off_t at)> writeAt;
    // A write at the end of a file opened to append.
    FileCall<ssize_t(int fd, const void* bytes, size_t n)> append;
    // fallocate keeping the size.
    FileCall<int(int fd, off_t length)> reserve;
    FileCall<int(int fd, off_t length)> setLength;
    FileCall<int(int fd)> sync;
    FileCall<int(int fd)> close;
    // renameat and unlinkat, by names in folders held.
    FileCall<int(int fromFolder, const char* from, int toFolder, const char* to)> renameAt;
    FileCall<int(int folder, const char* name)> unlinkAt;
    FileCall<int(int fd)> duplicate;
    FileCall<int(int fd, uid_t owner, gid_t group)> own;
    FileCall<int(int fd, mode_t mode)> setMode;
    FileCall<ssize_t(int fd, char* names, size_t n)> listAttributes;
    FileCall<ssize_t(int fd, const char* name, void* value, size_t n)> getAttribute;
    FileCall<int(int fd, const char* name, const void* value, size_t n)> setAttribute;
    FileCall<int(int fd, const char* name)> removeAttribute;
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
