#include "fileio/FileReplace.h"

// Straight system calls, through the one table: the toolkit's file classes
// report failures in their own log window, and its safe-replace class
// removes the old file before it renames the new one into place. GLib's
// replace chooses as this file does between a temporary file and writing in
// place, but on a failed write its closing renames the cut temporary file
// over the old one, it writes a new file under its own name, and it empties
// a file it writes in place before it knows the new bytes fit.

#include <fcntl.h>
#include <limits.h>
#include <string.h>
#include <sys/random.h>
#include <sys/resource.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstring>
#include <ctime>
#include <map>
#include <new>
#include <vector>

#include "fileio/FileRead.h"

namespace {

int openName(const char* name, int flags, mode_t mode = 0) { return fileCalls.openAt(AT_FDCWD, name, flags, mode); }
int lstatName(const char* name, struct stat* st) { return fileCalls.statName(name, st, false); }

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

const char* const kGivenUp = "given up: the wait for the file ended first";
const char* const kNotPutBack = "; the old bytes could not be put back";

// Why a write failed: the reason for the log and what the box says.
struct Trouble {
    std::string reason;
    WriteFailure kind = WriteFailure::Other;
    FileWaiter& waiter;
};

// Notes that step failed with errno.
void fail(Trouble& trouble, const char* step) {
    trouble.kind = kindOf(step, errno);
    trouble.reason = FileCallFailure(step);
}

// Writes n bytes at offset at, whatever the file's offset; done tells how
// many were written, also when a write fails. A write that takes no byte and
// tells no error (a share that takes nothing) fails as the device's error:
// asked again, it would be asked forever.
bool writeAllAt(int fd, const char* p, size_t n, off_t at, size_t& done, FileWaiter& waiter) {
    for (done = 0; done < n;) {
        const ssize_t w = fileCalls.writeAt(fd, p + done, n - done, at + static_cast<off_t>(done));
        if (w < 0 && errno == EINTR) continue;
        if (w <= 0) {
            if (w == 0) errno = EIO;
            return false;
        }
        waiter.Answered();
        done += static_cast<size_t>(w);
    }
    return true;
}

// Reads up to n bytes from the start of the file; got tells how many, fewer
// at its end.
bool readAllAt(int fd, char* p, size_t n, size_t& got, FileWaiter& waiter) {
    got = 0;
    while (got < n) {
        const ssize_t r = ReadSomeAt(fd, p + got, n - got, static_cast<off_t>(got));
        if (r == 0) break;
        if (r < 0) return false;
        waiter.Answered();
        got += static_cast<size_t>(r);
    }
    return true;
}

// Makes a new file in the folder held, under a short name of its own, so
// that the rename stays within one file system and a long target name
// cannot make it too long; -1 with errno when it cannot be made.
int makeTemporary(int folder, mode_t mode, std::string& name) {
    static const char letters[] = "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789";
    for (int attempt = 0; attempt < 100; attempt++) {
        unsigned char random[6];
        if (::getrandom(random, sizeof random, GRND_NONBLOCK) != static_cast<ssize_t>(sizeof random)) {
            // Early at boot: the clock and the counter are enough against
            // names of our own.
            const unsigned long long mix = static_cast<unsigned long long>(::time(nullptr)) * 1000003ull +
                                           static_cast<unsigned long long>(::getpid()) * 7919ull + attempt;
            for (size_t i = 0; i < sizeof random; i++) random[i] = static_cast<unsigned char>(mix >> (8 * i));
        }
        name = ".plumtree-";
        for (unsigned char r : random) name += letters[r % (sizeof letters - 1)];
        const int fd =
            fileCalls.openAt(folder, name.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC, mode);
        if (fd >= 0 || errno != EEXIST) return fd;
    }
    errno = EEXIST;
    return -1;
}

// What a name in a folder held has now, against the file a save made.
enum class Holds { Made, Other, Unknown };

Holds holding(const HeldName& at, const struct stat& made) {
    const int handle = fileCalls.openAt(at.folder, at.name.c_str(), O_PATH | O_NOFOLLOW | O_CLOEXEC, 0);
    if (handle < 0) return errno == ENOENT ? Holds::Other : Holds::Unknown;
    struct stat st {};
    const bool looked = fileCalls.stat(handle, &st) == 0;
    fileCalls.close(handle);
    if (!looked) return Holds::Unknown;
    return st.st_dev == made.st_dev && st.st_ino == made.st_ino ? Holds::Made : Holds::Other;
}

// A file's extended attributes, its access list among them, by name.
using Attributes = std::map<std::string, std::string>;

enum class Kept { Yes, CannotBe, Failed };

// Reads the attributes of the file open at fd; ENOTSUP where the file system
// keeps none is an empty set.
Kept readAttributes(int fd, Attributes& out) {
    std::vector<char> names;
    for (;;) {
        const ssize_t size = fileCalls.listAttributes(fd, nullptr, 0);
        if (size < 0) return errno == ENOTSUP ? Kept::Yes : Kept::Failed;
        names.resize(static_cast<size_t>(size) + 1);
        const ssize_t got = fileCalls.listAttributes(fd, names.data(), names.size());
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
            const ssize_t size = fileCalls.getAttribute(fd, name.c_str(), nullptr, 0);
            if (size < 0 && errno == ENODATA) break;
            // One the user may not read cannot be carried.
            if (size < 0) return errno == EACCES || errno == EPERM ? Kept::CannotBe : Kept::Failed;
            value.resize(static_cast<size_t>(size) + 1);
            const ssize_t got = fileCalls.getAttribute(fd, name.c_str(), value.data(), value.size());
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
    if (fileCalls.own(made, old.st_uid, old.st_gid) != 0) {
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
        if (want.count(a.first) || fileCalls.removeAttribute(made, a.first.c_str()) == 0) continue;
        if (forbidden(errno) || errno == ENODATA) return Kept::CannotBe;
        fail(trouble, "removexattr");
        return Kept::Failed;
    }
    for (const auto& a : want) {
        const auto there = have.find(a.first);
        if (there != have.end() && there->second == a.second) continue;
        if (fileCalls.setAttribute(made, a.first.c_str(), a.second.data(), a.second.size()) == 0) continue;
        if (forbidden(errno)) return Kept::CannotBe;
        fail(trouble, "setxattr");
        return Kept::Failed;
    }
    // The group bits of a file with an access list are its mask, which the
    // access list just set: the same mask again.
    if (fileCalls.setMode(made, old.st_mode & 07777) != 0) {
        fail(trouble, "chmod");
        return Kept::Failed;
    }
    // A share may take a change without a word and not keep it; a set group
    // id bit may be dropped.
    struct stat now {};
    Attributes carried;
    if (fileCalls.stat(made, &now) != 0 || readAttributes(made, carried) != Kept::Yes) {
        fail(trouble, "stat");
        return Kept::Failed;
    }
    if (now.st_uid != old.st_uid || now.st_gid != old.st_gid || (now.st_mode & 07777) != (old.st_mode & 07777) ||
        carried != want)
        return Kept::CannotBe;
    return Kept::Yes;
}

enum class Beside { Written, Failed, NotHere };

// Whether the file open at fd was opened to be read as well as written.
bool readable(int fd) { return (::fcntl(fd, F_GETFL) & O_ACCMODE) == O_RDWR; }

bool keepOld(int fd, off_t oldSize, std::string& old, Trouble& trouble);

Beside writeBeside(const HeldName& at, int oldFd, const struct stat* old, const std::string& bytes, Trouble& trouble);

// Puts the old file back where the wait for the new one was given up as it
// took the old one's place: its bytes, still open at oldFd, go back the same
// way, or the new file, made, is taken away where there was none, and only
// it: a file another put there meanwhile stays.
void takeBack(const HeldName& at, int oldFd, const struct stat* old, const struct stat& made, Trouble& trouble) {
    trouble.reason = kGivenUp;
    Trouble again{std::string(), WriteFailure::Other, NoFileWaiter()};
    bool back = false;
    if (!old) {
        // An unlink answered with an error may have been made all the same.
        back = holding(at, made) == Holds::Other || fileCalls.unlinkAt(at.folder, at.name.c_str()) == 0 ||
               holding(at, made) == Holds::Other;
    } else if (readable(oldFd)) {
        std::string bytes;
        back =
            keepOld(oldFd, old->st_size, bytes, again) && writeBeside(at, oldFd, old, bytes, again) == Beside::Written;
    }
    if (!back) trouble.reason += kNotPutBack;
}

// Writes bytes to a temporary file in the folder held and renames it over
// the name there, so that a failure leaves the name as it was: every step
// is made in that folder, whatever its own name leads to meanwhile. old is
// the file there, open at oldFd, whose owner, group, access list, extended
// attributes and permissions the new one takes; NotHere, with nothing
// changed, for a reason a later save would meet again: the folder takes no
// new file, or the new one cannot be made like the old. Without an old
// file, the new one is made as any new file in that folder: rw for all,
// less the mask or as the folder's default access list says.
Beside writeBeside(const HeldName& at, int oldFd, const struct stat* old, const std::string& bytes, Trouble& trouble) {
    if (!trouble.waiter.Wanted()) {
        trouble.reason = kGivenUp;
        return Beside::Failed;
    }
    std::string name;
    const int fd = makeTemporary(at.folder, old ? 0600 : 0666, name);
    if (fd < 0) {
        if (old && (errno == EACCES || errno == EPERM || errno == EROFS)) return Beside::NotHere;
        fail(trouble, "create");
        return Beside::Failed;
    }
    trouble.waiter.Answered();
    // What the new file is, to know it again at the name after a rename
    // answered with an error.
    struct stat made {};
    Kept kept = Kept::Yes;
    if (fileCalls.stat(fd, &made) != 0) {
        fail(trouble, "stat");
        kept = Kept::Failed;
    } else if (old) {
        kept = makeLike(oldFd, *old, fd, trouble);
    }
    if (kept != Kept::Yes) {
        fileCalls.close(fd);
        fileCalls.unlinkAt(at.folder, name.c_str());
        return kept == Kept::CannotBe ? Beside::NotHere : Beside::Failed;
    }
    const char* step = nullptr;
    size_t done = 0;
    if (!writeAllAt(fd, bytes.data(), bytes.size(), 0, done, trouble.waiter))
        step = "write";
    else if (fileCalls.sync(fd) != 0)
        step = "sync";
    if (step) fail(trouble, step);
    if (fileCalls.close(fd) != 0 && !step) {
        step = "close";
        fail(trouble, step);
    }
    if (!step && !trouble.waiter.Wanted()) {
        step = "given up";
        trouble.reason = kGivenUp;
    }
    if (!step && fileCalls.renameAt(at.folder, name.c_str(), at.folder, at.name.c_str()) != 0) {
        // A share may make the rename and answer it with an error (a
        // request sent again): the new file at the name is a save done.
        const int error = errno;
        if (holding(at, made) != Holds::Made) {
            errno = error;
            step = "rename";
            fail(trouble, step);
        }
    }
    if (step) {
        fileCalls.unlinkAt(at.folder, name.c_str());
        return Beside::Failed;
    }
    if (!trouble.waiter.Settle()) {
        takeBack(at, oldFd, old, made, trouble);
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
    // The old bytes, from the start, that a write or a cut was asked to
    // touch: a call answered with an error may have been made all the same,
    // in whole or in part, so what it was asked counts, not what it told.
    size_t touched = 0;
    bool reserved = false;  // room past the old end
};

// Whether the first n bytes of the file open at fd read as old's.
bool readsAs(int fd, const std::string& old, size_t n) {
    char buf[1 << 16];
    for (size_t at = 0; at < n;) {
        const ssize_t r = ReadSomeAt(fd, buf, std::min(sizeof buf, n - at), static_cast<off_t>(at));
        if (r <= 0 || old.compare(at, static_cast<size_t>(r), buf, static_cast<size_t>(r)) != 0) return false;
        at += static_cast<size_t>(r);
    }
    return true;
}

// Puts the old length and every old byte that may have changed back, and
// syncs: false where a byte or the length could not be put back. A write
// of the old bytes that fails may have put them back all the same, or had
// nothing to change (a full disk refuses to write into a hole what it reads
// as already): the bytes are read again before it is believed.
bool putBack(const InPlace& w) {
    bool whole = true;
    struct stat st {};
    const bool known = fileCalls.stat(w.fd, &st) == 0;
    if (!known || st.st_size != w.oldSize) {
        // A cut answered with an error may have been made.
        struct stat again {};
        whole = fileCalls.setLength(w.fd, w.oldSize) == 0 ||
                (fileCalls.stat(w.fd, &again) == 0 && again.st_size == w.oldSize);
    } else if (w.reserved) {
        fileCalls.setLength(w.fd, w.oldSize);  // gives the room back
    }
    // What the new bytes were asked to cover, and the end if it was cut off.
    const size_t oldSize = static_cast<size_t>(w.oldSize);
    const size_t changed = !known || st.st_size < w.oldSize ? oldSize : std::min(w.touched, oldSize);
    size_t done = 0;
    if (changed > 0)
        whole = w.old &&
                (writeAllAt(w.fd, w.old->data(), changed, 0, done, NoFileWaiter()) || readsAs(w.fd, *w.old, changed)) &&
                whole;
    // A device that fails this sync as well leaves the bytes readable all
    // the same.
    fileCalls.sync(w.fd);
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
    if (!readAllAt(fd, &old[0], old.size(), got, trouble.waiter)) {
        fail(trouble, "read");
        trouble.kind = WriteFailure::OldNotRead;
        return false;
    }
    // Reads cut short, taken for the whole, would lose the bytes never read:
    // the file would be put back, or left, as far as they went.
    if (!ReadReachedEnd(fd, oldSize, got, trouble.reason)) {
        trouble.kind = WriteFailure::OldNotRead;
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
    if (readable(fd)) {
        if (!keepOld(fd, w.oldSize, old, trouble)) return false;
        w.oldSize = static_cast<off_t>(old.size());
        w.old = &old;
    }
    if (!trouble.waiter.Wanted()) {
        trouble.reason = kGivenUp;
        return false;
    }
    const off_t oldSize = w.oldSize;
    w.size = static_cast<off_t>(bytes.size());
    const char* step = nullptr;
    // Past the old end, written already or reserved: the front is what the
    // new bytes cover of the old.
    size_t front = bytes.size();
    if (w.size > 0 && fileCalls.reserve(fd, w.size) == 0) {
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
            if (!writeAllAt(fd, bytes.data() + front, bytes.size() - front, oldSize, done, trouble.waiter))
                step = "write";
            else if (fileCalls.sync(fd) != 0)
                step = "sync";
        }
    }
    if (!step) {
        w.touched = std::min(front, static_cast<size_t>(oldSize));
        size_t done = 0;
        if (!writeAllAt(fd, bytes.data(), front, 0, done, trouble.waiter))
            step = "write";
        else if (fileCalls.sync(fd) != 0)
            step = "sync";
        else
            trouble.waiter.Answered();
    }
    // Cut to the new length whatever the old was believed to be, so that no
    // old tail stays after the new bytes: the file may have grown meanwhile.
    struct stat now {};
    if (!step && (fileCalls.stat(fd, &now) != 0 || now.st_size != w.size)) {
        w.touched = static_cast<size_t>(oldSize);
        if (fileCalls.setLength(fd, w.size) != 0)
            step = "truncate";
        else if (fileCalls.sync(fd) != 0)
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
    const int kept = fileCalls.duplicate(fd);
    if (kept < 0) {
        fail(trouble, "open");
        fileCalls.close(fd);
        return false;
    }
    std::string old;
    InPlace w{fd, oldSize};
    bool written = writeOver(w, old, bytes, trouble);
    if (fileCalls.close(fd) != 0 && written) {
        fail(trouble, "close");
        w.fd = kept;
        if (!putBack(w)) trouble.reason += kNotPutBack;
        written = false;
    } else if (written && !trouble.waiter.Settle()) {
        trouble.reason = kGivenUp;
        w.fd = kept;
        if (!putBack(w)) trouble.reason += kNotPutBack;
        written = false;
    }
    // What was written or put back is synced: this last close tells nothing
    // more.
    fileCalls.close(kept);
    return written;
}

// ReplaceFileBytes, with why it failed.
bool replace(const std::string& path, const std::string& bytes, Trouble& trouble, const FileFound* expected) {
    // The folder the name leads to is held, and what has the name there
    // looked at through a handle that opens nothing: a FIFO, a device or a
    // folder is refused before it is opened, since opening a FIFO to write
    // would wait, or serve a writer waiting on it.
    HeldName at;
    if (!HoldName(path, at)) {
        // Where a folder on the way is missing, the file is a new one that
        // cannot be made.
        fail(trouble, errno == ENOENT ? "create" : "open");
        return false;
    }
    if (expected && !StillFound(*expected, at)) {
        trouble.reason = "open: not the file that was read";
        return false;
    }
    if (at.handle < 0) return writeBeside(at, -1, nullptr, bytes, trouble) == Beside::Written;
    if (!S_ISREG(at.st.st_mode)) {
        trouble.reason = "not a regular file";
        return false;
    }
    // Only the file looked at is opened, through its handle. To write first,
    // so that a file the user may not write is refused as it stands,
    // whatever the folder allows; to read as well where it may be, so that
    // a write in place can put the old bytes back.
    const int flags = O_NONBLOCK | O_NOCTTY | O_CLOEXEC;
    int fd = OpenHeld(at, O_RDWR | flags);
    if (fd < 0 && errno == EACCES) fd = OpenHeld(at, O_WRONLY | flags);
    if (fd < 0) {
        fail(trouble, "open");
        return false;
    }
    struct stat st {};
    if (fileCalls.stat(fd, &st) != 0) {
        fail(trouble, "open");
        fileCalls.close(fd);
        return false;
    }
    // Every name of a file with several must see the new bytes, which only
    // the file itself can take; one whose last name went meanwhile would
    // take them for nobody.
    if (st.st_nlink <= 1) {
        const Beside beside = writeBeside(at, fd, &st, bytes, trouble);
        if (beside != Beside::NotHere) {
            fileCalls.close(fd);
            return beside == Beside::Written;
        }
    }
    return writeInPlace(fd, st.st_size, bytes, trouble);
}

}  // namespace

bool ReplaceFileBytes(const std::string& path, const std::string& bytes, std::string& reason, WriteFailure& kind,
                      FileWaiter& waiter, const FileFound* expected) {
    Trouble trouble{std::string(), WriteFailure::Other, waiter};
    const bool written = replace(path, bytes, trouble, expected);
    if (!written) {
        reason = trouble.reason;
        kind = trouble.kind;
    }
    return written;
}

bool ReplaceFileBytes(const std::string& path, const std::string& bytes, std::string& reason) {
    WriteFailure kind = WriteFailure::Other;
    return ReplaceFileBytes(path, bytes, reason, kind, NoFileWaiter());
}

WriteRefusal RefusalOf(const std::string& path) {
    HeldName at;
    if (!HoldName(path, at) || at.handle < 0) return WriteRefusal::None;
    if (S_ISDIR(at.st.st_mode)) return WriteRefusal::Folder;
    if (!S_ISREG(at.st.st_mode)) return WriteRefusal::NotAFile;
    if (fileCalls.mayWrite(at.folder, at.name.c_str()) != 0 && (errno == EACCES || errno == EROFS || errno == EPERM))
        return WriteRefusal::ReadOnly;
    return WriteRefusal::None;
}

bool PathTaken(const std::string& path) {
    struct stat st {};
    return lstatName(path.c_str(), &st) == 0;
}

namespace {

// The regular file at path opened to append, or made where nothing has the
// name; -1 otherwise. A link left dangling is not followed to make a file.
int openToAppend(const std::string& path) {
    const int flags = O_WRONLY | O_APPEND | O_NONBLOCK | O_NOCTTY | O_CLOEXEC;
    for (int attempt = 0; attempt < 2; attempt++) {
        struct stat st {};
        FileRead why = FileRead::Read;
        std::string reason;
        const int fd = OpenRegular(path, flags, st, why, reason);
        if (fd >= 0 || why != FileRead::NotThere) return fd;
        const int made = openName(path.c_str(), flags | O_CREAT | O_EXCL | O_NOFOLLOW, 0666);
        // Made by another meanwhile: looked at again.
        if (made >= 0 || errno != EEXIST) return made;
    }
    return -1;
}

}  // namespace

bool AppendToFile(const std::string& path, const std::string& text) {
    const int fd = openToAppend(path);
    if (fd < 0) return false;
    const size_t n = std::strlen(text.c_str());
    size_t done = 0;
    while (done < n) {
        const ssize_t w = fileCalls.append(fd, text.data() + done, n - done);
        if (w < 0 && errno == EINTR) continue;
        // One that takes no byte is not asked again: it would be for ever.
        if (w <= 0) break;
        done += size_t(w);
    }
    const bool closed = fileCalls.close(fd) == 0;
    return done == n && closed;
}
