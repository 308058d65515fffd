#include "app/FileBytes.h"

// Straight system calls: the toolkit's file classes report failures in their
// own log window, and its safe-replace class removes the old file before it
// renames the new one into place. GLib's replace chooses as this file does
// between a temporary file and writing in place, but on a failed write its
// closing renames the cut temporary file over the old one, it writes a new
// file under its own name, and it empties a file it writes in place before
// it knows the new bytes fit.

#include <fcntl.h>
#include <limits.h>
#include <locale.h>
#include <string.h>
#include <sys/random.h>
#include <sys/resource.h>
#include <sys/stat.h>
#include <sys/xattr.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <ctime>
#include <map>
#include <new>
#include <vector>

#include <wx/defs.h>

#include "base/Prompt.h"
#include "base/TextCodec.h"
#include "model/Messages.h"

namespace {

int systemReserve(int fd, off_t length) {
    int done;
    while ((done = ::fallocate(fd, FALLOC_FL_KEEP_SIZE, 0, length)) != 0 && errno == EINTR) {
    }
    return done;
}

int systemSetLength(int fd, off_t length) {
    int done;
    while ((done = ::ftruncate(fd, length)) != 0 && errno == EINTR) {
    }
    return done;
}

int systemSync(int fd) { return ::fsync(fd); }

}  // namespace

FileRoomCalls fileRoomCalls = {systemReserve, systemSetLength, ::pwrite, systemSync};

namespace {

// In English whatever the locale: the reason goes to the log, which is code
// page 932.
std::string failure(const char* step) {
    static locale_t c = ::newlocale(LC_ALL_MASK, "C", static_cast<locale_t>(0));
    return std::string(step) + ": " + (c ? ::strerror_l(errno, c) : std::strerror(errno));
}

// What the user is told of a step that failed with error.
WriteFailure kindOf(const char* step, int error) {
    if (error == ENOSPC || error == EDQUOT) return WriteFailure::Full;
    if (error == EIO) return WriteFailure::DeviceError;
    if (error == EFBIG) return WriteFailure::TooLarge;
    // Only a new file fails to be made: an old one is written in place
    // where its folder takes no new file.
    if (std::strcmp(step, "create") == 0 && (error == EACCES || error == EPERM || error == EROFS))
        return WriteFailure::FolderClosed;
    return WriteFailure::Other;
}

// Why a write failed: the reason for the log and what the box says.
struct Trouble {
    std::string reason;
    WriteFailure kind = WriteFailure::Other;
};

// Notes that step failed with errno.
void fail(Trouble& trouble, const char* step) {
    trouble.kind = kindOf(step, errno);
    trouble.reason = failure(step);
}

// Writes n bytes at offset at, whatever the file's offset; done tells how
// many were written, also when a write fails. A write that takes no byte and
// tells no error (a share that takes nothing) fails as the device's error:
// asked again, it would be asked forever.
bool writeAllAt(int fd, const char* p, size_t n, off_t at, size_t& done) {
    for (done = 0; done < n;) {
        const ssize_t w = fileRoomCalls.writeAt(fd, p + done, n - done, at + static_cast<off_t>(done));
        if (w < 0 && errno == EINTR) continue;
        if (w <= 0) {
            if (w == 0) errno = EIO;
            return false;
        }
        done += static_cast<size_t>(w);
    }
    return true;
}

// Reads up to n bytes from the start of the file; got tells how many, fewer
// at its end.
bool readAllAt(int fd, char* p, size_t n, size_t& got) {
    got = 0;
    while (got < n) {
        ssize_t r = ::pread(fd, p + got, n - got, static_cast<off_t>(got));
        if (r == 0) break;
        if (r < 0) {
            if (errno == EINTR) continue;
            return false;
        }
        got += static_cast<size_t>(r);
    }
    return true;
}

// Whether reads that gave got bytes of the file open at fd, whose size was
// size, reached its end. A share may answer a read with fewer bytes than the
// file holds, or none, as though it ended there: only a second look finding
// the file now ends where the reads did tells that it really shrank.
bool readToItsEnd(int fd, off_t size, size_t got, std::string& reason) {
    if (static_cast<unsigned long long>(got) >= static_cast<unsigned long long>(size)) return true;
    struct stat now {};
    if (::fstat(fd, &now) == 0 && now.st_size == static_cast<off_t>(got)) return true;
    reason = "read: ended at byte " + std::to_string(got) + " of " + std::to_string(size);
    return false;
}

// Opens path for reading when it is a regular file; -1, with the reason,
// otherwise. Without blocking, so that a FIFO with no writer cannot hold the
// program.
int openRegular(const std::string& path, struct stat& st, std::string& reason) {
    int fd = ::open(path.c_str(), O_RDONLY | O_NONBLOCK | O_CLOEXEC);
    if (fd < 0) {
        reason = failure("open");
        return -1;
    }
    if (::fstat(fd, &st) != 0 || !S_ISREG(st.st_mode)) {
        reason = "not a regular file";
        ::close(fd);
        return -1;
    }
    return fd;
}

// Reads from fd until its end or until out holds limit bytes.
bool readUpTo(int fd, size_t limit, std::string& out, std::string& reason) {
    char buf[1 << 16];
    while (out.size() < limit) {
        ssize_t r = ::read(fd, buf, std::min(sizeof buf, limit - out.size()));
        if (r == 0) break;
        if (r < 0) {
            if (errno == EINTR) continue;
            reason = failure("read");
            return false;
        }
        out.append(buf, static_cast<size_t>(r));
    }
    return true;
}

// Where the bytes for path go: the file its chain of symbolic links ends
// at, which may not exist yet, so that every link keeps pointing at it.
bool followLinks(std::string& path, std::string& reason) {
    std::vector<char> target(PATH_MAX + 1);
    for (int hop = 0; hop < 40; hop++) {
        struct stat st {};
        if (::lstat(path.c_str(), &st) != 0 || !S_ISLNK(st.st_mode)) return true;
        const ssize_t n = ::readlink(path.c_str(), target.data(), target.size());
        if (n < 0 || static_cast<size_t>(n) == target.size()) {
            if (n >= 0) errno = ENAMETOOLONG;
            reason = failure("open");
            return false;
        }
        const std::string to(target.data(), static_cast<size_t>(n));
        const size_t slash = path.rfind('/');
        path = (!to.empty() && to[0] == '/') || slash == std::string::npos ? to : path.substr(0, slash + 1) + to;
    }
    errno = ELOOP;
    reason = failure("open");
    return false;
}

// Makes a new file beside path, under a short name of its own, so that the
// rename stays within one file system and a long target name cannot make it
// too long; -1 with errno when it cannot be made.
int makeTemporary(const std::string& path, mode_t mode, std::string& name) {
    static const char letters[] = "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789";
    const size_t slash = path.rfind('/');
    const std::string folder = slash == std::string::npos ? std::string() : path.substr(0, slash + 1);
    for (int attempt = 0; attempt < 100; attempt++) {
        unsigned char random[6];
        if (::getrandom(random, sizeof random, GRND_NONBLOCK) != static_cast<ssize_t>(sizeof random)) {
            // Early at boot: the clock and the counter are enough against
            // names of our own.
            const unsigned long long mix = static_cast<unsigned long long>(::time(nullptr)) * 1000003ull +
                                           static_cast<unsigned long long>(::getpid()) * 7919ull + attempt;
            for (size_t i = 0; i < sizeof random; i++) random[i] = static_cast<unsigned char>(mix >> (8 * i));
        }
        name = folder + ".plumtree-";
        for (unsigned char r : random) name += letters[r % (sizeof letters - 1)];
        const int fd = ::open(name.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC, mode);
        if (fd >= 0 || errno != EEXIST) return fd;
    }
    errno = EEXIST;
    return -1;
}

// A file's extended attributes, its access list among them, by name.
using Attributes = std::map<std::string, std::string>;

enum class Kept { Yes, CannotBe, Failed };

// Reads the attributes of the file open at fd; ENOTSUP where the file system
// keeps none is an empty set.
Kept readAttributes(int fd, Attributes& out) {
    std::vector<char> names;
    for (;;) {
        const ssize_t size = ::flistxattr(fd, nullptr, 0);
        if (size < 0) return errno == ENOTSUP ? Kept::Yes : Kept::Failed;
        names.resize(static_cast<size_t>(size) + 1);
        const ssize_t got = ::flistxattr(fd, names.data(), names.size());
        if (got >= 0) {
            names.resize(static_cast<size_t>(got));
            break;
        }
        if (errno != ERANGE) return Kept::Failed;
    }
    for (size_t at = 0; at < names.size();) {
        const std::string name(names.data() + at, ::strnlen(names.data() + at, names.size() - at));
        at += name.size() + 1;
        if (name.empty()) continue;
        std::vector<char> value;
        for (;;) {
            const ssize_t size = ::fgetxattr(fd, name.c_str(), nullptr, 0);
            if (size < 0 && errno == ENODATA) break;
            // One the user may not read cannot be carried.
            if (size < 0) return errno == EACCES || errno == EPERM ? Kept::CannotBe : Kept::Failed;
            value.resize(static_cast<size_t>(size) + 1);
            const ssize_t got = ::fgetxattr(fd, name.c_str(), value.data(), value.size());
            if (got >= 0) {
                out[name].assign(value.data(), static_cast<size_t>(got));
                break;
            }
            if (errno != ERANGE) return Kept::Failed;
        }
    }
    return Kept::Yes;
}

// Whether a failed call says the file system or the user's rights forbid
// it, which a later try would meet again, rather than a passing want.
bool forbidden(int error) {
    return error == EPERM || error == EACCES || error == ENOTSUP || error == EOPNOTSUPP || error == EINVAL ||
           error == EROFS;
}

// Gives the temporary file at made the old file's owner, group, access list,
// extended attributes and permissions, all or none: CannotBe, when the user
// or the file system cannot give one of them, leaves the old file to be
// written in place; Failed, with the reason, is told.
Kept makeLike(int oldFd, const struct stat& old, int made, Trouble& trouble) {
    // Another's file, or a group the user is not in, is refused. The
    // attributes go after the owner, whose change drops some of them.
    if (::fchown(made, old.st_uid, old.st_gid) != 0) {
        if (forbidden(errno)) return Kept::CannotBe;
        fail(trouble, "chown");
        return Kept::Failed;
    }
    Attributes want, have;
    Kept read = readAttributes(oldFd, want);
    if (read == Kept::Yes) read = readAttributes(made, have);
    if (read != Kept::Yes) {
        if (read == Kept::Failed) fail(trouble, "getxattr");
        return read;
    }
    // What the folder's default access list or the system gave the new file
    // and the old one lacks goes first.
    for (const auto& a : have) {
        if (want.count(a.first) || ::fremovexattr(made, a.first.c_str()) == 0) continue;
        if (forbidden(errno) || errno == ENODATA) return Kept::CannotBe;
        fail(trouble, "removexattr");
        return Kept::Failed;
    }
    for (const auto& a : want) {
        const auto there = have.find(a.first);
        if (there != have.end() && there->second == a.second) continue;
        if (::fsetxattr(made, a.first.c_str(), a.second.data(), a.second.size(), 0) == 0) continue;
        if (forbidden(errno)) return Kept::CannotBe;
        fail(trouble, "setxattr");
        return Kept::Failed;
    }
    // The group bits of a file with an access list are its mask, which the
    // access list just set: the same mask again.
    if (::fchmod(made, old.st_mode & 07777) != 0) {
        fail(trouble, "chmod");
        return Kept::Failed;
    }
    // A share may take a change without a word and not keep it; a set group
    // id bit may be dropped.
    struct stat now {};
    Attributes carried;
    if (::fstat(made, &now) != 0 || readAttributes(made, carried) != Kept::Yes) {
        fail(trouble, "stat");
        return Kept::Failed;
    }
    if (now.st_uid != old.st_uid || now.st_gid != old.st_gid || (now.st_mode & 07777) != (old.st_mode & 07777) ||
        carried != want)
        return Kept::CannotBe;
    return Kept::Yes;
}

enum class Beside { Written, Failed, NotHere };

// Writes bytes to a temporary file beside path and renames it over path, so
// that a failure leaves path as it was. old is the file there, open at
// oldFd, whose owner, group, access list, extended attributes and
// permissions the new one takes; NotHere, with nothing changed, for a
// reason a later save would meet again: the folder takes no new file, or
// the new one cannot be made like the old. Without an old file, the new one
// is made as any new file in that folder: rw for all, less the mask or as
// the folder's default access list says.
Beside writeBeside(const std::string& path, int oldFd, const struct stat* old, const std::string& bytes,
                   Trouble& trouble) {
    std::string name;
    const int fd = makeTemporary(path, old ? 0600 : 0666, name);
    if (fd < 0) {
        if (old && (errno == EACCES || errno == EPERM || errno == EROFS)) return Beside::NotHere;
        fail(trouble, "create");
        return Beside::Failed;
    }
    if (old) {
        const Kept kept = makeLike(oldFd, *old, fd, trouble);
        if (kept != Kept::Yes) {
            ::close(fd);
            ::unlink(name.c_str());
            return kept == Kept::CannotBe ? Beside::NotHere : Beside::Failed;
        }
    }
    const char* step = nullptr;
    size_t done = 0;
    if (!writeAllAt(fd, bytes.data(), bytes.size(), 0, done))
        step = "write";
    else if (fileRoomCalls.sync(fd) != 0)
        step = "sync";
    if (step) fail(trouble, step);
    if (::close(fd) != 0 && !step) {
        step = "close";
        fail(trouble, step);
    }
    if (!step && ::rename(name.c_str(), path.c_str()) != 0) {
        step = "rename";
        fail(trouble, step);
    }
    if (step) {
        ::unlink(name.c_str());
        return Beside::Failed;
    }
    return Beside::Written;
}

// A larger old file is not written in place: every byte of it is held in
// memory while the new ones go over it.
constexpr off_t kKeptLimit = off_t(256) << 20;

// What a write in place has changed of the old file, and what it keeps to
// put that back.
struct InPlace {
    int fd;
    off_t oldSize;
    const std::string* old = nullptr;  // every old byte; null where the user may not read them
    off_t size = 0;                    // of the new bytes
    size_t covered = 0;                // of the old bytes, by new ones written over them
    bool reserved = false;             // room past the old end
};

const char* const kNotPutBack = "; the old bytes could not be put back";

// Puts the old length and every old byte that may have changed back, and
// syncs: false where a byte or the length could not be put back.
bool putBack(const InPlace& w) {
    bool whole = true;
    struct stat st {};
    const bool known = ::fstat(w.fd, &st) == 0;
    if (!known || st.st_size != w.oldSize)
        whole = fileRoomCalls.setLength(w.fd, w.oldSize) == 0;
    else if (w.reserved)
        fileRoomCalls.setLength(w.fd, w.oldSize);  // gives the room back
    // What the new bytes covered, and the end if it was cut off.
    const size_t oldSize = static_cast<size_t>(w.oldSize);
    const size_t changed = !known || st.st_size < w.oldSize ? oldSize : std::min(w.covered, oldSize);
    size_t done = 0;
    if (changed > 0) whole = w.old && writeAllAt(w.fd, w.old->data(), changed, 0, done) && whole;
    // A device that fails this sync as well leaves the bytes readable all
    // the same.
    fileRoomCalls.sync(w.fd);
    return whole;
}

// Reads the whole old file, oldSize bytes long, into old; false, nothing
// changed, where it cannot be kept.
bool keepOld(int fd, off_t oldSize, std::string& old, Trouble& trouble) {
    if (oldSize > kKeptLimit) {
        trouble.reason = "read: larger than " + std::to_string(kKeptLimit) + " bytes, too large to keep";
        return false;
    }
    try {
        old.resize(static_cast<size_t>(oldSize));
    } catch (const std::bad_alloc&) {
        errno = ENOMEM;
        fail(trouble, "read");
        return false;
    }
    size_t got = 0;
    if (!readAllAt(fd, &old[0], old.size(), got)) {
        fail(trouble, "read");
        return false;
    }
    // Reads cut short, taken for the whole, would lose the bytes never read:
    // the file would be put back, or left, as far as they went.
    if (!readToItsEnd(fd, oldSize, got, trouble.reason)) {
        trouble.kind = WriteFailure::DeviceError;
        return false;
    }
    old.resize(got);
    return true;
}

// Writes bytes over the file open at w.fd, w.oldSize bytes long, keeping
// its old bytes in old. Every old byte and the old length stay until the new
// bytes are known to be on the device: the room is made first, reserved
// where the file system can, else by writing the part past the old end; then
// the new bytes go over the old and are synced, and only then is the file
// cut to its new length and synced again. Whatever step fails, what changed
// is put back.
bool writeOver(InPlace& w, std::string& old, const std::string& bytes, Trouble& trouble) {
    struct rlimit limit {};
    if (::getrlimit(RLIMIT_FSIZE, &limit) == 0 && limit.rlim_cur != RLIM_INFINITY && bytes.size() > limit.rlim_cur) {
        errno = EFBIG;
        fail(trouble, "write");
        return false;
    }
    const int fd = w.fd;
    // A file the user may write but not read is written without them.
    if ((::fcntl(fd, F_GETFL) & O_ACCMODE) == O_RDWR) {
        if (!keepOld(fd, w.oldSize, old, trouble)) return false;
        w.oldSize = static_cast<off_t>(old.size());
        w.old = &old;
    }
    const off_t oldSize = w.oldSize;
    w.size = static_cast<off_t>(bytes.size());
    const char* step = nullptr;
    // Past the old end, written already or reserved: the front is what the
    // new bytes cover of the old.
    size_t front = bytes.size();
    if (w.size > 0 && fileRoomCalls.reserve(fd, w.size) == 0) {
        w.reserved = w.size > oldSize;
    } else if (w.size > 0) {
        if (errno != EOPNOTSUPP && errno != ENOSYS) {
            fail(trouble, "reserve");
            return false;
        }
        if (w.size > oldSize) {
            // A share may tell a full disk only when the bytes reach it.
            front = static_cast<size_t>(oldSize);
            size_t done = 0;
            if (!writeAllAt(fd, bytes.data() + front, bytes.size() - front, oldSize, done))
                step = "write";
            else if (fileRoomCalls.sync(fd) != 0)
                step = "sync";
        }
    }
    if (!step) {
        if (!writeAllAt(fd, bytes.data(), front, 0, w.covered))
            step = "write";
        else if (fileRoomCalls.sync(fd) != 0)
            step = "sync";
    }
    // Cut to the new length whatever the old was believed to be, so that no
    // old tail stays after the new bytes: the file may have grown meanwhile.
    struct stat now {};
    if (!step && (::fstat(fd, &now) != 0 || now.st_size != w.size)) {
        if (fileRoomCalls.setLength(fd, w.size) != 0)
            step = "truncate";
        else if (fileRoomCalls.sync(fd) != 0)
            step = "sync";
    }
    if (!step) return true;
    fail(trouble, step);
    if (!putBack(w)) trouble.reason += kNotPutBack;
    return false;
}

// Writes bytes in place of the file open at fd, oldSize bytes long, and
// closes it. A share may tell its error only at the close (FUSE asks its
// server at every close; a network drive sends the data then), after every
// new byte went over the old: a descriptor kept open for the file still
// writes past that close, and puts the old bytes back.
bool writeInPlace(int fd, off_t oldSize, const std::string& bytes, Trouble& trouble) {
    const int kept = ::fcntl(fd, F_DUPFD_CLOEXEC, 0);
    if (kept < 0) {
        fail(trouble, "open");
        ::close(fd);
        return false;
    }
    std::string old;
    InPlace w{fd, oldSize};
    bool written = writeOver(w, old, bytes, trouble);
    if (::close(fd) != 0 && written) {
        fail(trouble, "close");
        w.fd = kept;
        if (!putBack(w)) trouble.reason += kNotPutBack;
        written = false;
    }
    // What was written or put back is synced: this last close tells nothing
    // more.
    ::close(kept);
    return written;
}

}  // namespace

bool PathTaken(const std::string& path) {
    struct stat st {};
    return ::lstat(path.c_str(), &st) == 0;
}

std::string FolderOfPath(const std::string& path) {
    size_t slash = path.rfind('/');
    if (slash == std::string::npos) return std::string();
    return slash == 0 ? std::string("/") : path.substr(0, slash);
}

std::string NameOfPath(const std::string& path) {
    size_t slash = path.rfind('/');
    return slash == std::string::npos ? path : path.substr(slash + 1);
}

FileRead ReadFileBytes(const std::string& path, size_t limit, std::string& bytes, std::string& reason) {
    struct stat st {};
    int fd = openRegular(path, st, reason);
    if (fd < 0) return FileRead::Failed;
    std::string out;
    // Refused before anything is reserved: the size alone may pass memory.
    bool fits = static_cast<unsigned long long>(st.st_size) <= limit;
    if (fits) {
        out.reserve(static_cast<size_t>(st.st_size));
        // One byte past the limit tells a file that grew while it was read.
        if (!readUpTo(fd, limit + 1, out, reason) || !readToItsEnd(fd, st.st_size, out.size(), reason)) {
            ::close(fd);
            return FileRead::Unfinished;
        }
        fits = out.size() <= limit;
    }
    ::close(fd);
    if (!fits) {
        reason = "larger than " + std::to_string(limit) + " bytes";
        return FileRead::TooLarge;
    }
    bytes.swap(out);
    return FileRead::Read;
}

bool ReadFileStart(const std::string& path, size_t limit, std::string& bytes, std::string& reason) {
    struct stat st {};
    int fd = openRegular(path, st, reason);
    if (fd < 0) return false;
    std::string out;
    out.reserve(std::min(static_cast<size_t>(st.st_size), limit));
    // A start cut short would be scanned as though the rest were not there.
    const off_t wanted = static_cast<unsigned long long>(st.st_size) < limit ? st.st_size : static_cast<off_t>(limit);
    bool read = readUpTo(fd, limit, out, reason) && readToItsEnd(fd, wanted, out.size(), reason);
    ::close(fd);
    if (!read) return false;
    bytes.swap(out);
    return true;
}

namespace {

// ReplaceFileBytes, with why it failed.
bool replace(const std::string& given, const std::string& bytes, Trouble& trouble) {
    std::string path = given;
    if (!followLinks(path, trouble.reason)) return false;
    struct stat st {};
    if (::lstat(path.c_str(), &st) != 0) {
        if (errno != ENOENT) {
            fail(trouble, "open");
            return false;
        }
        return writeBeside(path, -1, nullptr, bytes, trouble) == Beside::Written;
    }
    // Refused before it is opened: opening a FIFO to write would wait.
    if (!S_ISREG(st.st_mode)) {
        trouble.reason = "not a regular file";
        return false;
    }
    // Opened to write first, so that a file the user may not write is
    // refused as it stands, whatever the folder allows; to read as well
    // where it may be, so that a write in place can put the old bytes back.
    const int flags = O_NOFOLLOW | O_NONBLOCK | O_NOCTTY | O_CLOEXEC;
    int fd = ::open(path.c_str(), O_RDWR | flags);
    if (fd < 0 && errno == EACCES) fd = ::open(path.c_str(), O_WRONLY | flags);
    if (fd < 0) {
        fail(trouble, "open");
        return false;
    }
    if (::fstat(fd, &st) != 0 || !S_ISREG(st.st_mode)) {
        trouble.reason = "not a regular file";
        ::close(fd);
        return false;
    }
    // Every name of a file with several must see the new bytes, which only
    // the file itself can take.
    if (st.st_nlink == 1) {
        const Beside beside = writeBeside(path, fd, &st, bytes, trouble);
        if (beside != Beside::NotHere) {
            ::close(fd);
            return beside == Beside::Written;
        }
    }
    return writeInPlace(fd, st.st_size, bytes, trouble);
}

}  // namespace

bool ReplaceFileBytes(const std::string& given, const std::string& bytes, std::string& reason, WriteFailure& kind) {
    Trouble trouble;
    const bool written = replace(given, bytes, trouble);
    if (!written) {
        reason = trouble.reason;
        kind = trouble.kind;
    }
    return written;
}

bool ReplaceFileBytes(const std::string& path, const std::string& bytes, std::string& reason) {
    WriteFailure kind = WriteFailure::Other;
    return ReplaceFileBytes(path, bytes, reason, kind);
}

WriteRefusal RefusalOf(const std::string& given) {
    std::string path = given, reason;
    struct stat st {};
    if (!followLinks(path, reason) || ::stat(path.c_str(), &st) != 0) return WriteRefusal::None;
    if (S_ISDIR(st.st_mode)) return WriteRefusal::Folder;
    if (!S_ISREG(st.st_mode)) return WriteRefusal::NotAFile;
    if (::faccessat(AT_FDCWD, path.c_str(), W_OK, AT_EACCESS) != 0 &&
        (errno == EACCES || errno == EROFS || errno == EPERM))
        return WriteRefusal::ReadOnly;
    return WriteRefusal::None;
}

void TellNotWritten(const std::string& path, WriteFailure kind) {
    const char* text = FileNotWritten;
    switch (kind) {
        case WriteFailure::Full: text = FullNotWritten; break;
        case WriteFailure::FolderClosed: text = FolderClosedNotWritten; break;
        case WriteFailure::DeviceError: text = DeviceNotWritten; break;
        case WriteFailure::TooLarge: text = TooLargeNotWritten; break;
        case WriteFailure::Other:
            switch (RefusalOf(path)) {
                case WriteRefusal::ReadOnly: text = ReadOnlyNotWritten; break;
                case WriteRefusal::Folder: text = FolderNotWritten; break;
                case WriteRefusal::NotAFile: text = NotAFileNotWritten; break;
                case WriteRefusal::None: break;
            }
            break;
    }
    TellFileError(text, NameOfPath(PathToModel(path)));
}

std::string WithExtension(const std::string& path, const char* ext) {
    const size_t n = std::strlen(ext);
    if (path.size() >= n && path.compare(path.size() - n, n, ext) == 0) return path;
    return path + "." + ext;
}

std::string FillName(const char* text, const std::string& name) {
    // '%' is never the second byte of a double-byte character.
    std::string message = text;
    size_t at = message.find("%s");
    if (at != std::string::npos) message.replace(at, 2, name);
    return message;
}

void TellFileError(const char* text, const std::string& name) { Prompts().Message(FillName(text, name), "File error"); }

bool MakeSure(const std::string& question) {
    return Prompts().Ask(question, "Are you sure?", wxYES_NO | wxICON_INFORMATION) == wxYES;
}

bool MayReplace(const std::string& path) {
    // Refused at once, without the question about replacing it.
    if (RefusalOf(path) != WriteRefusal::None) {
        TellNotWritten(path);
        return false;
    }
    return !PathTaken(path) || MakeSure(FillName(OverwriteMakeSure, NameOfPath(PathToModel(path))));
}
