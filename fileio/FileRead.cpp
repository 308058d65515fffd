#include "fileio/FileRead.h"

#include <fcntl.h>
#include <locale.h>
#include <string.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstring>

namespace {

constexpr int kReadFlags = O_RDONLY | O_NONBLOCK | O_NOCTTY | O_CLOEXEC;

bool sameFile(const struct stat& st, dev_t device, ino_t inode) {
    return S_ISREG(st.st_mode) && st.st_dev == device && st.st_ino == inode;
}

// Reads from the start of fd until its end or until out holds limit bytes,
// telling the waiter of each read answered.
bool readUpTo(int fd, size_t limit, std::string& out, std::string& reason, FileWaiter& waiter) {
    char buf[1 << 16];
    while (out.size() < limit) {
        const ssize_t r = ReadSomeAt(fd, buf, std::min(sizeof buf, limit - out.size()), off_t(out.size()));
        if (r < 0) {
            reason = FileCallFailure("read");
            return false;
        }
        waiter.Answered();
        if (r == 0) break;
        out.append(buf, size_t(r));
    }
    return true;
}

// Opens path and reads it, at most limit bytes and, unless whole, no more
// than that of a larger file.
FileRead readFile(const std::string& path, size_t limit, bool whole, std::string& bytes, std::string& reason,
                  FileWaiter& waiter) {
    struct stat st {};
    FileRead why = FileRead::Read;
    const int fd = OpenRegularToRead(path, st, why, reason);
    if (fd < 0) return why;
    waiter.Answered();
    const uint64_t size = uint64_t(st.st_size);
    if (whole && size > limit) {
        fileCalls.close(fd);
        reason = "larger than " + std::to_string(limit) + " bytes";
        return FileRead::TooLarge;
    }
    std::string out;
    FileRead read = FileRead::Read;
    try {
        out.reserve(size_t(std::min<uint64_t>(size, limit)));
        // Whole, one byte past the limit tells a file that grew while it
        // was read; else a start cut short would be taken as though the
        // rest were not there.
        const off_t wanted = whole || size < limit ? off_t(size) : off_t(limit);
        // A read that failed part way is a file not read to its end.
        if (!readUpTo(fd, whole ? limit + 1 : limit, out, reason, waiter))
            read = FileRead::Unfinished;
        else if (!ReadReachedEnd(fd, wanted, out.size(), reason))
            read = FileRead::Unfinished;
        else if (whole && out.size() > limit) {
            reason = "larger than " + std::to_string(limit) + " bytes";
            read = FileRead::TooLarge;
        }
    } catch (const std::bad_alloc&) {
        errno = ENOMEM;
        reason = FileCallFailure("read");
        read = FileRead::Failed;
    }
    fileCalls.close(fd);
    if (read == FileRead::Read) bytes.swap(out);
    return read;
}

}  // namespace

std::string FileCallFailure(const char* step) {
    static locale_t c = ::newlocale(LC_ALL_MASK, "C", locale_t(0));
    return std::string(step) + ": " + (c ? ::strerror_l(errno, c) : std::strerror(errno));
}

namespace {

// The file held at handle opened with flags, as OpenHeldToRead tells.
int openHeld(int handle, dev_t device, ino_t inode, int folder, const char* name, int flags,
             bool (*guard)(int handle)) {
    const std::string link = "/proc/self/fd/" + std::to_string(handle);
    int fd = fileCalls.openAt(AT_FDCWD, link.c_str(), flags, 0);
    if (fd < 0 && (errno == ENOENT || errno == ENOTDIR)) {
        // No /proc: the name is looked up again, but not followed, and what
        // it opens is believed only if it is the very file found. Opened
        // without blocking, a FIFO swapped in meanwhile gives nothing away.
        struct stat there {};
        if (folder < 0 || fileCalls.stat(handle, &there) != 0 || !sameFile(there, device, inode) ||
            (guard && !guard(handle))) {
            errno = ENOENT;
            return -1;
        }
        fd = fileCalls.openAt(folder, name, flags | O_NOFOLLOW, 0);
    }
    if (fd < 0) return -1;
    struct stat st {};
    if (fileCalls.stat(fd, &st) == 0 && sameFile(st, device, inode)) return fd;
    fileCalls.close(fd);
    errno = ESTALE;
    return -1;
}

}  // namespace

int OpenHeldToRead(int handle, dev_t device, ino_t inode, int folder, const char* name, bool (*guard)(int handle)) {
    return openHeld(handle, device, inode, folder, name, kReadFlags, guard);
}

int OpenRegularToRead(const std::string& path, struct stat& st, FileRead& why, std::string& reason) {
    return OpenRegular(path, kReadFlags, st, why, reason);
}

int OpenRegular(const std::string& path, int flags, struct stat& st, FileRead& why, std::string& reason) {
    // A handle that opens nothing: a FIFO, a device or a folder is told by
    // its kind before anything is done with it.
    const int handle = fileCalls.openAt(AT_FDCWD, path.c_str(), O_PATH | O_CLOEXEC, 0);
    if (handle < 0) {
        why = errno == ENOENT ? FileRead::NotThere : FileRead::Failed;
        reason = FileCallFailure("open");
        return -1;
    }
    if (fileCalls.stat(handle, &st) != 0) {
        why = FileRead::Failed;
        reason = FileCallFailure("open");
        fileCalls.close(handle);
        return -1;
    }
    if (!S_ISREG(st.st_mode)) {
        why = FileRead::NotAFile;
        reason = "not a regular file";
        fileCalls.close(handle);
        return -1;
    }
    int fd = openHeld(handle, st.st_dev, st.st_ino, -1, nullptr, flags, nullptr);
    if (fd < 0 && (errno == ENOENT || errno == ENOTDIR)) {
        // Without /proc the name is looked up again where it lies: in its
        // folder, as a path whose last part is a name.
        const size_t slash = path.rfind('/');
        const std::string folder = slash == std::string::npos ? "." : slash == 0 ? "/" : path.substr(0, slash);
        const std::string name = slash == std::string::npos ? path : path.substr(slash + 1);
        const int in = fileCalls.openAt(AT_FDCWD, folder.c_str(), O_PATH | O_DIRECTORY | O_CLOEXEC, 0);
        if (in >= 0) {
            fd = openHeld(handle, st.st_dev, st.st_ino, in, name.c_str(), flags, nullptr);
            const int error = errno;
            fileCalls.close(in);
            errno = error;
        }
    }
    const int error = errno;
    fileCalls.close(handle);
    if (fd < 0) {
        errno = error;
        why = FileRead::Failed;
        reason = FileCallFailure("open");
    }
    return fd;
}

bool LookAtFile(const std::string& path, struct stat& st, std::string& reason) {
    const int handle = fileCalls.openAt(AT_FDCWD, path.c_str(), O_PATH | O_CLOEXEC, 0);
    if (handle < 0) {
        reason = FileCallFailure("open");
        return false;
    }
    const bool looked = fileCalls.stat(handle, &st) == 0;
    if (!looked) reason = FileCallFailure("stat");
    fileCalls.close(handle);
    return looked;
}

ssize_t ReadSomeAt(int fd, void* to, size_t n, off_t at) {
    for (;;) {
        const ssize_t r = fileCalls.readAt(fd, to, n, at);
        if (r >= 0 || errno != EINTR) return r;
    }
}

bool ReadReachedEnd(int fd, off_t size, uint64_t got, std::string& reason) {
    if (got >= uint64_t(size)) return true;
    struct stat now {};
    if (fileCalls.stat(fd, &now) == 0 && uint64_t(now.st_size) == got) return true;
    reason = "read: ended at byte " + std::to_string(got) + " of " + std::to_string(size);
    return false;
}

FileRead ReadFileBytes(const std::string& path, size_t limit, std::string& bytes, std::string& reason,
                       FileWaiter& waiter) {
    return readFile(path, limit, true, bytes, reason, waiter);
}

FileRead ReadFileStart(const std::string& path, size_t limit, std::string& bytes, std::string& reason,
                       FileWaiter& waiter) {
    return readFile(path, limit, false, bytes, reason, waiter);
}
