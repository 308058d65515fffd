#include "decoder/PictureWalk.h"

// Each name is looked up once, in the folder reached, without following it
// and without crossing a mount on it (O_PATH | O_NOFOLLOW, RESOLVE_NO_XDEV),
// so that the lookup asks only that folder's file system, and the handle it
// gives is the one the walk goes on from. What it found is told by its kind
// as the kernel keeps it, without asking the file system it lies on
// (AT_STATX_DONT_SYNC). A mount point met is crossed only once told, and a
// folder a mount is made on as it is entered is entered so only once told:
// a share mounted there, or to be mounted, is asked only once the program
// knows to blame it. The program marks a whole mount whichever folder of it
// was told, so one folder told a mount is enough however often the walk
// goes up and down in it; a way in and out of mounts is bounded as links
// are. The file is opened last, through the handle that found it, or where
// /proc is missing by its name with every other file shut to the process,
// and only a regular file: opening a FIFO takes a writer's line, and
// opening a device may work it.

#include <fcntl.h>
#include <linux/landlock.h>
#include <linux/openat2.h>
#include <sys/prctl.h>
#include <sys/stat.h>
#include <sys/syscall.h>
#include <sys/sysmacros.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <deque>

#include "fileio/FileRead.h"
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

// The names between the slashes of path, without the empty ones; a path
// that ends in a slash ends in ".", so that its last name must be a folder.
std::deque<std::string> namesOf(const std::string& path) {
    std::deque<std::string> names;
    for (size_t from = 0; from < path.size();) {
        size_t end = path.find('/', from);
        if (end == std::string::npos) end = path.size();
        if (end > from) names.push_back(path.substr(from, end - from));
        from = end + 1;
    }
    if (!path.empty() && path.back() == '/') names.push_back(".");
    return names;
}

std::string parentOf(const std::string& folder) {
    const size_t slash = folder.rfind('/');
    return slash == 0 || slash == std::string::npos ? "/" : folder.substr(0, slash);
}

std::string within(const std::string& folder, const std::string& name) {
    return folder == "/" ? folder + name : folder + "/" + name;
}

// What a handle holds, as the kernel keeps it.
struct Kept {
    mode_t kind = 0;
    dev_t device = 0;
    ino_t inode = 0;
    // A folder on which a mount is made as it is entered.
    bool automount = false;
};

// What the file open at fd is, without asking the file system it lies on;
// false with errno set when it cannot be told.
bool lookAt(int fd, Kept& kept) {
    struct statx st {};
    if (::statx(fd, "", AT_EMPTY_PATH | AT_SYMLINK_NOFOLLOW | AT_STATX_DONT_SYNC, STATX_TYPE | STATX_INO, &st) == 0) {
        kept.kind = st.stx_mode & S_IFMT;
        kept.device = makedev(st.stx_dev_major, st.stx_dev_minor);
        kept.inode = ino_t(st.stx_ino);
        kept.automount = (st.stx_attributes & STATX_ATTR_AUTOMOUNT) != 0;
        return true;
    }
    struct stat old {};
    if (errno != ENOSYS || ::fstat(fd, &old) != 0) return false;
    kept.kind = old.st_mode & S_IFMT;
    kept.device = old.st_dev;
    kept.inode = old.st_ino;
    return true;
}

// Opens name in the folder open at, without following it and without
// crossing onto what is mounted on it: EXDEV where something is. A kernel
// that cannot tell (no openat2) has every name taken for a mount point.
int openWithin(int at, const char* name) {
    static bool cannotTell = false;
    if (!cannotTell) {
        open_how how{};
        how.flags = O_PATH | O_NOFOLLOW | O_CLOEXEC;
        how.resolve = RESOLVE_NO_XDEV;
        const long fd = ::syscall(SYS_openat2, at, name, &how, sizeof how);
        if (fd >= 0 || errno != ENOSYS) return int(fd);
        cannotTell = true;
    }
    errno = EXDEV;
    return -1;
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

// Makes this process unable to open for reading any file but the one held
// at fd, through the kernel's Landlock: a name that leads to a FIFO or a
// device by the time it is opened opens nothing (EACCES), and what opening
// them would set off (a writer let go, a port reset) does not happen.
// Handles (O_PATH), links read and looks at a file's kind stay allowed.
// False with errno set where the kernel cannot.
bool readingOnly(int fd) {
    landlock_ruleset_attr handled{};
    handled.handled_access_fs = LANDLOCK_ACCESS_FS_READ_FILE;
    const long rules = ::syscall(SYS_landlock_create_ruleset, &handled, sizeof handled, 0);
    if (rules < 0) return false;
    landlock_path_beneath_attr file{};
    file.allowed_access = LANDLOCK_ACCESS_FS_READ_FILE;
    file.parent_fd = fd;
    const bool confined = ::syscall(SYS_landlock_add_rule, int(rules), LANDLOCK_RULE_PATH_BENEATH, &file, 0) == 0 &&
                          ::prctl(PR_SET_NO_NEW_PRIVS, 1, 0, 0, 0) == 0 &&
                          ::syscall(SYS_landlock_restrict_self, int(rules), 0) == 0;
    const int error = errno;
    ::close(int(rules));
    errno = error;
    return confined;
}

}  // namespace

WalkEnd WalkToFile(const std::string& name, const std::vector<std::string>& silentPoints,
                   const std::vector<dev_t>& silentDevices, const LookingIn& lookingIn) {
    WalkEnd end;
    const auto failed = [&](int error) {
        end.error = error ? error : EIO;
        return end;
    };
    if (name.empty() || name[0] != '/') return failed(ENOENT);
    std::deque<std::string> names = namesOf(name);
    std::string real = "/";
    // The mount the walk stands on, counted as it crosses one, 0 for that
    // of "/"; the one it last told of; and how many it told of.
    int mount = 0, crossed = 0, toldMount = -1, told = 0;
    // Whether folder, on the mount the walk stands on, may be looked in;
    // told first when another mount was told last.
    const auto mayLookIn = [&](const std::string& folder) {
        if (std::any_of(silentPoints.begin(), silentPoints.end(),
                        [&](const std::string& point) { return LiesUnder(folder, point); })) {
            end.silent = true;
            return false;
        }
        if (mount == toldMount) return true;
        if (++told > kMostMountsTold) {
            end.error = ELOOP;
            return false;
        }
        toldMount = mount;
        if (lookingIn(folder)) return true;
        end.error = EPIPE;
        return false;
    };
    // What the handle fd holds; false, the walk ended, when it cannot be
    // told or lies on a silent file system.
    const auto known = [&](int fd, Kept& kept) {
        if (!lookAt(fd, kept)) {
            end.error = errno ? errno : EIO;
            return false;
        }
        if (std::find(silentDevices.begin(), silentDevices.end(), kept.device) == silentDevices.end()) return true;
        end.silent = true;
        return false;
    };
    Descriptor here(::open("/", O_PATH | O_DIRECTORY | O_CLOEXEC));
    Kept standing;
    if (here.Get() < 0) return failed(errno);
    if (!known(here.Get(), standing)) return end;
    int links = 0;
    while (!names.empty()) {
        const std::string part = names.front();
        names.pop_front();
        if (part == ".") continue;
        if (part == "..") {
            // Left only where it may be looked in.
            if (!mayLookIn(real)) return end;
            const std::string parent = parentOf(real);
            int up = openWithin(here.Get(), "..");
            if (up < 0 && errno == EXDEV) {
                // Out of a mount's root, onto the mount below, whose file
                // system the kernel may ask whether the folder is still there.
                mount = ++crossed;
                if (!mayLookIn(parent)) return end;
                up = ::openat(here.Get(), "..", O_PATH | O_DIRECTORY | O_CLOEXEC);
            }
            if (up < 0) return failed(errno);
            here.Reset(up);
            real = parent;
            if (!known(here.Get(), standing)) return end;
            continue;
        }
        if (!mayLookIn(real)) return end;
        const std::string path = within(real, part);
        Descriptor found(openWithin(here.Get(), part.c_str()));
        if (found.Get() < 0 && errno == EXDEV) {
            // A mount point: crossed as the kernel crosses it, once told.
            if (path.size() > kMostNameBytes) return failed(ENAMETOOLONG);
            mount = ++crossed;
            if (!mayLookIn(path)) return end;
            found.Reset(::openat(here.Get(), part.c_str(), O_PATH | O_NOFOLLOW | O_CLOEXEC));
        }
        if (found.Get() < 0) return failed(errno);
        Kept kept;
        if (!known(found.Get(), kept)) return end;
        if (kept.kind == S_IFLNK) {
            std::string target;
            if (++links > kMostLinksWalked) return failed(ELOOP);
            if (!linkTarget(found.Get(), target)) return failed(errno);
            const std::deque<std::string> spliced = namesOf(target);
            names.insert(names.begin(), spliced.begin(), spliced.end());
            if (target[0] == '/') {
                here.Reset(::open("/", O_PATH | O_DIRECTORY | O_CLOEXEC));
                if (here.Get() < 0) return failed(errno);
                real = "/";
                mount = 0;
                if (!known(here.Get(), standing)) return end;
            }
            continue;
        }
        if (names.empty()) {
            end.fd = found.Release();
            end.folder = here.Release();
            end.leaf = part;
            end.kind = kept.kind;
            end.device = kept.device;
            end.inode = kept.inode;
            return end;
        }
        if (kept.kind != S_IFDIR) return failed(ENOTDIR);
        if (path.size() > kMostNameBytes) return failed(ENAMETOOLONG);
        if (kept.automount) {
            // Entered as the kernel enters it, the mount waiting there made:
            // what is mounted may be asked.
            mount = ++crossed;
            if (!mayLookIn(path)) return end;
            found.Reset(::openat(here.Get(), part.c_str(), O_PATH | O_DIRECTORY | O_NOFOLLOW | O_CLOEXEC));
            if (found.Get() < 0) return failed(errno);
            if (!known(found.Get(), kept)) return end;
        }
        here.Reset(found.Release());
        standing = kept;
        real = path;
    }
    // A name of folders alone ("/", "/a/.."): its last folder, not looked in.
    end.fd = here.Release();
    end.kind = standing.kind;
    end.device = standing.device;
    end.inode = standing.inode;
    return end;
}

void CloseWalkEnd(WalkEnd& end) {
    for (int* fd : {&end.fd, &end.folder}) {
        if (*fd >= 0) ::close(*fd);
        *fd = -1;
    }
}

int OpenToRead(const WalkEnd& found) {
    if (found.fd < 0 || found.kind != S_IFREG) {
        errno = EINVAL;
        return -1;
    }
    // Through the kernel's own link to the handle: the file found, whatever
    // its name leads to now. Where /proc is missing, by its name, which may
    // lead to another file by now, the process first made unable to open
    // any other for reading.
    return OpenHeldToRead(found.fd, found.device, found.inode, found.folder, found.leaf.c_str(), readingOnly);
}
