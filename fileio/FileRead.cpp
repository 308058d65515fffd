#include "fileio/FileRead.h"

#include <fcntl.h>
#include <limits.h>
#include <locale.h>
#include <string.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstring>
#include <vector>

#include "fileio/FilePaths.h"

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
                  FileWaiter& waiter, FileFound* found) {
    struct stat st {};
    FileRead why = FileRead::Read;
    const int fd = OpenRegular(path, kReadFlags, st, why, reason, found);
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

HeldName::~HeldName() {
    if (handle >= 0) fileCalls.close(handle);
    if (folder >= 0) fileCalls.close(folder);
}

bool HoldName(const std::string& path, HeldName& held) {
    // Links a path may go through before the kernel's ELOOP.
    constexpr int kLinks = 40;
    std::vector<char> target(PATH_MAX + 1);
    std::string at = path;
    int from = AT_FDCWD;  // the folder of the link followed last
    for (int hop = 0; hop <= kLinks; hop++) {
        std::string folder = FolderOfPath(at), name = NameOfPath(at);
        if (name.empty() || name == "." || name == "..") {
            folder = at;
            name = ".";
        }
        const int in =
            fileCalls.openAt(from, folder.empty() ? "." : folder.c_str(), O_PATH | O_DIRECTORY | O_CLOEXEC, 0);
        const int error = errno;
        if (from != AT_FDCWD) fileCalls.close(from);
        errno = error;
        if (in < 0) return false;
        const int handle = fileCalls.openAt(in, name.c_str(), O_PATH | O_NOFOLLOW | O_CLOEXEC, 0);
        struct stat st {};
        if (handle < 0 && errno == ENOENT) {
            held.folder = in;
            held.name = name;
            return true;
        }
        ssize_t n = -1;
        if (handle >= 0 && fileCalls.stat(handle, &st) == 0) {
            if (!S_ISLNK(st.st_mode)) {
                held.folder = in;
                held.name = name;
                held.handle = handle;
                held.st = st;
                return true;
            }
            // The very link looked at is read.
            n = fileCalls.readLinkAt(handle, "", target.data(), target.size());
            if (n == 0 || size_t(n) == target.size()) errno = n == 0 ? ENOENT : ENAMETOOLONG;
        }
        const int failed = errno;
        if (handle >= 0) fileCalls.close(handle);
        if (n <= 0 || size_t(n) == target.size()) {
            fileCalls.close(in);
            errno = failed;
            return false;
        }
        at.assign(target.data(), size_t(n));
        from = in;
    }
    fileCalls.close(from);
    errno = ELOOP;
    return false;
}

int OpenHeld(const HeldName& held, int flags) {
    return openHeld(held.handle, held.st.st_dev, held.st.st_ino, held.folder, held.name.c_str(), flags, nullptr);
}

FileFound FoundAt(const HeldName& held) {
    FileFound found;
    struct stat folder {};
    if (held.folder < 0 || fileCalls.stat(held.folder, &folder) != 0) return found;
    found.folderDevice = folder.st_dev;
    found.folderInode = folder.st_ino;
    found.name = held.name;
    found.kind = held.handle >= 0 ? FileFound::File : FileFound::Nothing;
    if (held.handle >= 0) {
        found.device = held.st.st_dev;
        found.inode = held.st.st_ino;
    }
    return found;
}

bool StillFound(const FileFound& found, const HeldName& held) {
    const FileFound now = FoundAt(held);
    if (found.kind == FileFound::Unknown || now.kind == FileFound::Unknown || now.folderDevice != found.folderDevice ||
        now.folderInode != found.folderInode || now.name != found.name)
        return false;
    return now.kind == FileFound::Nothing ||
           (found.kind == FileFound::File && now.device == found.device && now.inode == found.inode);
}

int OpenRegular(const std::string& path, int flags, struct stat& st, FileRead& why, std::string& reason,
                FileFound* found) {
    // Handles that open nothing: a FIFO, a device or a folder is told by its
    // kind before anything is done with it.
    HeldName held;
    if (found) *found = FileFound();
    if (!HoldName(path, held) || held.handle < 0) {
        if (held.folder >= 0) errno = ENOENT;
        why = errno == ENOENT ? FileRead::NotThere : FileRead::Failed;
        reason = FileCallFailure("open");
        if (found && held.folder >= 0) *found = FoundAt(held);
        return -1;
    }
    st = held.st;
    if (!S_ISREG(st.st_mode)) {
        why = FileRead::NotAFile;
        reason = "not a regular file";
        return -1;
    }
    const int fd = OpenHeld(held, flags);
    if (fd < 0) {
        why = FileRead::Failed;
        reason = FileCallFailure("open");
        return -1;
    }
    if (found) *found = FoundAt(held);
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
                       FileWaiter& waiter, FileFound* found) {
    return readFile(path, limit, true, bytes, reason, waiter, found);
}

FileRead ReadFileStart(const std::string& path, size_t limit, std::string& bytes, std::string& reason,
                       FileWaiter& waiter, FileFound* found) {
    return readFile(path, limit, false, bytes, reason, waiter, found);
}
