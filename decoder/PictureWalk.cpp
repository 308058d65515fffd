#include "decoder/PictureWalk.h"

// Each step opens one name in the folder reached, without following it
// (O_PATH | O_NOFOLLOW, which makes no mount that waits there), so that the
// lookup asks only that folder's file system; what it found is told by its
// kind as the kernel keeps it, without asking the file system it lies on
// (AT_STATX_DONT_SYNC). A folder is then entered anew, told first, as the
// kernel enters it: a share mounted there, or to be mounted on the way, is
// asked only once the program knows to blame it.

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <deque>

#include "pictureio/DecoderProtocol.h"

namespace {

class Descriptor {
public:
    explicit Descriptor(int fd = -1) : fd(fd) {}
    ~Descriptor() { Reset(-1); }
    Descriptor(const Descriptor&) = delete;
    Descriptor& operator=(const Descriptor&) = delete;
    int Get() const { return fd; }
    void Reset(int other) {
        if (fd >= 0) ::close(fd);
        fd = other;
    }
    int Release() {
        const int had = fd;
        fd = -1;
        return had;
    }

private:
    int fd;
};

// The names between the slashes of path, without the empty ones.
std::deque<std::string> namesOf(const std::string& path) {
    std::deque<std::string> names;
    for (size_t from = 0; from < path.size();) {
        size_t end = path.find('/', from);
        if (end == std::string::npos) end = path.size();
        if (end > from) names.push_back(path.substr(from, end - from));
        from = end + 1;
    }
    return names;
}

std::string parentOf(const std::string& folder) {
    const size_t slash = folder.rfind('/');
    return slash == 0 || slash == std::string::npos ? "/" : folder.substr(0, slash);
}

std::string within(const std::string& folder, const std::string& name) {
    return folder == "/" ? folder + name : folder + "/" + name;
}

// The kind of the file open at fd, as the kernel knows it; 0 when it
// cannot tell.
mode_t kindOf(int fd) {
    struct statx kept {};
    if (::statx(fd, "", AT_EMPTY_PATH | AT_SYMLINK_NOFOLLOW | AT_STATX_DONT_SYNC, STATX_TYPE, &kept) == 0)
        return kept.stx_mode & S_IFMT;
    struct stat st {};
    return errno == ENOSYS && ::fstat(fd, &st) == 0 ? st.st_mode & S_IFMT : 0;
}

// The target of the link open at fd; false with errno set when it cannot be read.
bool linkTarget(int fd, std::string& target) {
    char bytes[kMostNameBytes + 1];
    const ssize_t n = ::readlinkat(fd, "", bytes, sizeof bytes);
    if (n < 0) return false;
    if (n == 0 || size_t(n) > kMostNameBytes) {
        errno = n == 0 ? ENOENT : ENAMETOOLONG;
        return false;
    }
    target.assign(bytes, size_t(n));
    return true;
}

}  // namespace

WalkEnd WalkToFile(const std::string& name, const std::vector<std::string>& silent, const LookingIn& lookingIn,
                   int flags) {
    WalkEnd end;
    const auto failed = [&](int error) {
        end.error = error ? error : EIO;
        return end;
    };
    if (name.empty() || name[0] != '/') return failed(ENOENT);
    std::deque<std::string> names = namesOf(name);
    std::string real = "/", told;
    Descriptor here(::open("/", O_PATH | O_DIRECTORY | O_CLOEXEC));
    if (here.Get() < 0) return failed(errno);
    // Whether folder may be looked in; told of it first.
    const auto mayLookIn = [&](const std::string& folder) {
        for (const std::string& point : silent)
            if (LiesUnder(folder, point)) {
                end.silent = true;
                return false;
            }
        if (folder == told) return true;
        told = folder;
        if (lookingIn(folder)) return true;
        end.error = EPIPE;
        return false;
    };
    int links = 0;
    while (!names.empty()) {
        const std::string part = names.front();
        names.pop_front();
        if (part == ".") continue;
        if (part == "..") {
            // Its parent is looked at: a share checks it is still there.
            const std::string parent = parentOf(real);
            if (!mayLookIn(parent)) return end;
            here.Reset(::openat(here.Get(), "..", O_PATH | O_DIRECTORY | O_CLOEXEC));
            if (here.Get() < 0) return failed(errno);
            real = parent;
            continue;
        }
        if (!mayLookIn(real)) return end;
        Descriptor found(::openat(here.Get(), part.c_str(), O_PATH | O_NOFOLLOW | O_CLOEXEC));
        if (found.Get() < 0) return failed(errno);
        const mode_t kind = kindOf(found.Get());
        if (kind == 0) return failed(errno);
        if (kind == S_IFLNK) {
            std::string target;
            if (++links > kMostLinksWalked) return failed(ELOOP);
            if (!linkTarget(found.Get(), target)) return failed(errno);
            const std::deque<std::string> spliced = namesOf(target);
            names.insert(names.begin(), spliced.begin(), spliced.end());
            if (target[0] == '/') {
                here.Reset(::open("/", O_PATH | O_DIRECTORY | O_CLOEXEC));
                if (here.Get() < 0) return failed(errno);
                real = "/";
            }
            continue;
        }
        if (!names.empty()) {
            if (kind != S_IFDIR) return failed(ENOTDIR);
            const std::string folder = within(real, part);
            if (folder.size() > kMostNameBytes) return failed(ENAMETOOLONG);
            // Entered as the kernel enters it, a mount waiting there made:
            // the folder's own file system may be asked.
            if (!mayLookIn(folder)) return end;
            here.Reset(::openat(here.Get(), part.c_str(), O_PATH | O_DIRECTORY | O_NOFOLLOW | O_CLOEXEC));
            if (here.Get() < 0) return failed(errno);
            real = folder;
            continue;
        }
        if ((flags & O_PATH) != 0) {
            end.fd = found.Release();
            return end;
        }
        // Opened again to be read; a link put in its place meanwhile is not
        // followed.
        end.fd = ::openat(here.Get(), part.c_str(), flags | O_NOFOLLOW | O_CLOEXEC);
        if (end.fd < 0) return failed(errno);
        return end;
    }
    // A name of folders alone ("/", "/a/.."): its last folder is no file to read.
    if ((flags & O_PATH) != 0) {
        end.fd = here.Release();
        return end;
    }
    if (!mayLookIn(real)) return end;
    end.fd = ::openat(here.Get(), ".", flags | O_CLOEXEC);
    if (end.fd < 0) return failed(errno);
    return end;
}
