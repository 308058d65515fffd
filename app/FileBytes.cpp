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
#include <sys/resource.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <vector>

#include <wx/defs.h>

#include "base/Prompt.h"
#include "base/TextCodec.h"
#include "model/Messages.h"

namespace {

// In English whatever the locale: the reason goes to the log, which is code
// page 932.
std::string failure(const char* step) {
    static locale_t c = ::newlocale(LC_ALL_MASK, "C", static_cast<locale_t>(0));
    return std::string(step) + ": " + (c ? ::strerror_l(errno, c) : std::strerror(errno));
}

bool writeAll(int fd, const char* p, size_t n) {
    while (n > 0) {
        ssize_t w = ::write(fd, p, n);
        if (w < 0) {
            if (errno == EINTR) continue;
            return false;
        }
        p += w;
        n -= static_cast<size_t>(w);
    }
    return true;
}

// The same from the start of the file, whatever its offset.
bool writeAllAt(int fd, const char* p, size_t n) {
    off_t at = 0;
    while (n > 0) {
        ssize_t w = ::pwrite(fd, p, n, at);
        if (w < 0) {
            if (errno == EINTR) continue;
            return false;
        }
        p += w;
        at += w;
        n -= static_cast<size_t>(w);
    }
    return true;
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

// The mask is read from the process's status; where that cannot be had it is
// set and put back, which only start-up may do, before any thread could make
// a file under the passing mask.
mode_t readUmask() {
    std::string status, reason;
    mode_t mask = 0;
    if (ReadFileStart("/proc/self/status", 1 << 16, status, reason) && UmaskInStatus(status, mask)) return mask;
    mask = ::umask(0);
    ::umask(mask);
    return mask;
}

const mode_t startUmask = readUmask();

// The permissions a file made anew gets: rw for all, less the mask.
mode_t newFileMode() { return 0666 & ~startUmask; }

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

enum class Beside { Written, Failed, NotHere };

// Writes bytes to a temporary file beside path and renames it over path, so
// that a failure leaves path as it was. old is the file there, whose owner,
// group and permissions the new one takes; NotHere, with nothing changed,
// when the folder takes no new file or the new one could not be made like
// the old (another's file in a shared folder): the file is then written in
// place. Without an old file, the new one gets the usual permissions.
Beside writeBeside(const std::string& path, const struct stat* old, const std::string& bytes, std::string& reason) {
    // Beside the target, so the rename stays within one file system; a short
    // fixed name, so a long target name cannot make it too long.
    const size_t slash = path.rfind('/');
    std::string tmp = (slash == std::string::npos ? std::string() : path.substr(0, slash + 1)) + ".plumtree-XXXXXX";
    std::vector<char> name(tmp.begin(), tmp.end());
    name.push_back('\0');
    const int fd = ::mkostemp(name.data(), O_CLOEXEC);
    if (fd < 0) {
        if (old) return Beside::NotHere;
        reason = failure("create");
        return Beside::Failed;
    }
    if (old) {
        // Another's file, or a group the user is not in, is refused; a set
        // group id bit may be dropped without a word.
        const bool owned = ::fchown(fd, old->st_uid, old->st_gid) == 0;
        const bool moded = ::fchmod(fd, old->st_mode & 07777) == 0;
        struct stat made {};
        if (!owned || !moded || ::fstat(fd, &made) != 0 || made.st_uid != old->st_uid || made.st_gid != old->st_gid ||
            (made.st_mode & 07777) != (old->st_mode & 07777)) {
            ::close(fd);
            ::unlink(name.data());
            return Beside::NotHere;
        }
    }
    const char* step = nullptr;
    if (!old && ::fchmod(fd, newFileMode()) != 0)
        step = "chmod";
    else if (!writeAll(fd, bytes.data(), bytes.size()))
        step = "write";
    else if (::fsync(fd) != 0)
        step = "sync";
    if (step) reason = failure(step);
    if (::close(fd) != 0 && !step) {
        step = "close";
        reason = failure(step);
    }
    if (!step && ::rename(name.data(), path.c_str()) != 0) {
        step = "rename";
        reason = failure(step);
    }
    if (step) {
        ::unlink(name.data());
        return Beside::Failed;
    }
    return Beside::Written;
}

// Writes bytes over the file open at fd and closes it. Whatever can be
// known to fail is found before the old bytes are touched: a size past the
// user's file size limit, and a disk or quota without room, the room being
// reserved first where the file system can. What remains is a failure of
// the device itself, which leaves the file cut.
bool writeInPlace(int fd, const std::string& bytes, std::string& reason) {
    const char* step = nullptr;
    struct rlimit limit {};
    if (::getrlimit(RLIMIT_FSIZE, &limit) == 0 && limit.rlim_cur != RLIM_INFINITY && bytes.size() > limit.rlim_cur) {
        errno = EFBIG;
        step = "write";
    }
    if (!step && !bytes.empty()) {
        int reserved;
        while ((reserved = ::fallocate(fd, FALLOC_FL_KEEP_SIZE, 0, static_cast<off_t>(bytes.size()))) != 0 &&
               errno == EINTR) {
        }
        if (reserved != 0 && errno != EOPNOTSUPP && errno != ENOSYS) step = "reserve";
    }
    if (!step && !writeAllAt(fd, bytes.data(), bytes.size()))
        step = "write";
    else if (!step && ::ftruncate(fd, static_cast<off_t>(bytes.size())) != 0)
        step = "truncate";
    else if (!step && ::fsync(fd) != 0)
        step = "sync";
    if (step) reason = failure(step);
    if (::close(fd) != 0 && !step) {
        step = "close";
        reason = failure(step);
    }
    return !step;
}

}  // namespace

bool UmaskInStatus(const std::string& status, mode_t& mask) {
    size_t at = status.compare(0, 6, "Umask:") == 0 ? 0 : status.find("\nUmask:");
    if (at == std::string::npos) return false;
    const char* p = status.c_str() + status.find(':', at) + 1;
    while (*p == '\t' || *p == ' ') p++;
    char* end = nullptr;
    unsigned long value = std::strtoul(p, &end, 8);
    if (end == p || value > 0777) return false;
    mask = static_cast<mode_t>(value);
    return true;
}

mode_t StartUmask() { return startUmask; }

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
        if (!readUpTo(fd, limit + 1, out, reason)) {
            ::close(fd);
            return FileRead::Failed;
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
    bool read = readUpTo(fd, limit, out, reason);
    ::close(fd);
    if (!read) return false;
    bytes.swap(out);
    return true;
}

bool ReplaceFileBytes(const std::string& given, const std::string& bytes, std::string& reason) {
    std::string path = given;
    if (!followLinks(path, reason)) return false;
    struct stat st {};
    if (::lstat(path.c_str(), &st) != 0) {
        if (errno != ENOENT) {
            reason = failure("open");
            return false;
        }
        return writeBeside(path, nullptr, bytes, reason) == Beside::Written;
    }
    // Refused before it is opened: opening a FIFO to write would wait.
    if (!S_ISREG(st.st_mode)) {
        reason = "not a regular file";
        return false;
    }
    // Opened to write first, so that a file the user may not write is
    // refused as it stands, whatever the folder allows.
    const int fd = ::open(path.c_str(), O_WRONLY | O_NOFOLLOW | O_NONBLOCK | O_NOCTTY | O_CLOEXEC);
    if (fd < 0) {
        reason = failure("open");
        return false;
    }
    if (::fstat(fd, &st) != 0 || !S_ISREG(st.st_mode)) {
        reason = "not a regular file";
        ::close(fd);
        return false;
    }
    // Every name of a file with several must see the new bytes, which only
    // the file itself can take.
    if (st.st_nlink == 1) {
        const Beside beside = writeBeside(path, &st, bytes, reason);
        if (beside != Beside::NotHere) {
            ::close(fd);
            return beside == Beside::Written;
        }
    }
    return writeInPlace(fd, bytes, reason);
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
    return !PathTaken(path) || MakeSure(FillName(OverwriteMakeSure, NameOfPath(PathToModel(path))));
}
