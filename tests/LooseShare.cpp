// A file system for tests that stands for a share which takes a change of a
// file's permissions without a word and does not keep it: a pass-through to
// a folder, in which a chmod is answered as done and changes nothing. It
// reserves no room either, as many shares. Run as
//   plumtree_loose_share [--seen-by-all] <folder> <mount point> [<fault>]
// where the fault is one of a device that errs or a share that takes or
// gives nothing:
//   owner fails          every change of a file's owner fails with EIO;
//   writes take nothing  every write is answered "0 bytes written" without
//                        an error, the first 10000 times, then with EIO, so
//                        that a writer that asks again for ever ends; it
//                        counts them in "writes-asked", beside the folder;
//   close fails          every close of a file fails with EIO (FUSE's
//                        flush), as a network drive that sends its data then;
//   reads give nothing   every read of a file is answered with no byte, as
//                        though the file ended there, its size told as it is;
//   reads end at 4096    so is every read from byte 4096 on, one across it
//                        ending there;
//   mount point gone     the mount point is removed before the mount, which
//                        then fails for a reason that is the tests' own.
// It mounts in a mount namespace of its own, so that the mount goes with it
// however it ends; the test reaches it through /proc/<its pid>/cwd. A user
// other than root mounts in a user namespace of its own, as the only user
// the share knows, with no allow_other. Seen by all, it mounts where the
// test's every process sees it, a picture decoder's child among them, and a
// keeper unmounts it should it be killed (tests/support/ShareEnd.h). It writes "m" and a line end on its
// standard output once mounted, or why it could not mount: "r <reason>"
// where the system refuses it (no FUSE device the user may open, no
// namespace or mount permitted), "f <reason>" for any other failure. It
// ends when told (SIGTERM) or when its parent goes, and exits 0 once it
// mounted, 3 where it could not.

#define FUSE_USE_VERSION 35

#include <dirent.h>
#include <fcntl.h>
#include <fuse.h>
#include <sched.h>
#include <signal.h>
#include <sys/mman.h>
#include <sys/mount.h>
#include <sys/prctl.h>
#include <sys/stat.h>
#include <sys/statvfs.h>
#include <sys/xattr.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstdio>
#include <cstring>
#include <string>

#include "support/ShareEnd.h"

namespace {

std::string folder;
enum class Fault {
    None,
    OwnerFails,
    WritesTakeNothing,
    CloseFails,
    ReadsGiveNothing,
    ReadsEndAt4096,
    MountPointGone
} fault = Fault::None;
int writesAsked = 0, writesCount = -1;

std::string real(const char* path) { return folder + path; }

// The call's result as FUSE wants it: 0, or minus the error.
int told(int result) { return result < 0 ? -errno : result; }

// The answers, named for the calls they answer.
namespace op {

void* init(fuse_conn_info*, fuse_config* config) {
    config->use_ino = 1;
    config->hard_remove = 1;
    config->attr_timeout = config->entry_timeout = config->negative_timeout = 0;
    return nullptr;
}

int getattr(const char* path, struct stat* st, fuse_file_info* fi) {
    return told(fi ? ::fstat(static_cast<int>(fi->fh), st) : ::lstat(real(path).c_str(), st));
}

int readlink(const char* path, char* to, size_t size) {
    const ssize_t n = ::readlink(real(path).c_str(), to, size - 1);
    if (n < 0) return -errno;
    to[n] = '\0';
    return 0;
}

// Made by the caller, as on a share that knows who asks.
int ownedByCaller(const std::string& path) {
    const fuse_context* who = fuse_get_context();
    return told(::lchown(path.c_str(), who->uid, who->gid));
}

int mkdir(const char* path, mode_t mode) {
    if (::mkdir(real(path).c_str(), mode) != 0) return -errno;
    return ownedByCaller(real(path));
}

int unlink(const char* path) { return told(::unlink(real(path).c_str())); }
int rmdir(const char* path) { return told(::rmdir(real(path).c_str())); }

int rename(const char* from, const char* to, unsigned int flags) {
    if (flags) return -EINVAL;
    return told(::rename(real(from).c_str(), real(to).c_str()));
}

int link(const char* from, const char* to) { return told(::link(real(from).c_str(), real(to).c_str())); }

// Taken without a word, and not kept.
int chmod(const char*, mode_t, fuse_file_info*) { return 0; }

int chown(const char* path, uid_t uid, gid_t gid, fuse_file_info* fi) {
    if (fault == Fault::OwnerFails) return -EIO;
    return told(fi ? ::fchown(static_cast<int>(fi->fh), uid, gid) : ::lchown(real(path).c_str(), uid, gid));
}

int truncate(const char* path, off_t size, fuse_file_info* fi) {
    return told(fi ? ::ftruncate(static_cast<int>(fi->fh), size) : ::truncate(real(path).c_str(), size));
}

int utimens(const char* path, const struct timespec times[2], fuse_file_info* fi) {
    return told(fi ? ::futimens(static_cast<int>(fi->fh), times)
                   : ::utimensat(AT_FDCWD, real(path).c_str(), times, AT_SYMLINK_NOFOLLOW));
}

// A file opened for fd. A share that takes or gives nothing is written and
// read past the kernel's cache, as many network shares are: the kernel
// turns a short answer to a write through its cache into EIO, and takes a
// short read through it for the file's end, but gives either past it to the
// caller as it stands.
int opened(int fd, fuse_file_info* fi) {
    if (fd < 0) return -errno;
    fi->fh = static_cast<uint64_t>(fd);
    fi->direct_io =
        fault == Fault::WritesTakeNothing || fault == Fault::ReadsGiveNothing || fault == Fault::ReadsEndAt4096;
    return 0;
}

int open(const char* path, fuse_file_info* fi) {
    return opened(::open(real(path).c_str(), fi->flags & ~O_NOFOLLOW), fi);
}

int create(const char* path, mode_t mode, fuse_file_info* fi) {
    if (const int failed = opened(::open(real(path).c_str(), fi->flags | O_CREAT, mode), fi)) return failed;
    return ownedByCaller(real(path));
}

int read(const char*, char* to, size_t size, off_t at, fuse_file_info* fi) {
    if (fault == Fault::ReadsGiveNothing) return 0;
    if (fault == Fault::ReadsEndAt4096) size = at < 4096 ? std::min(size, size_t(4096 - at)) : 0;
    const ssize_t n = ::pread(static_cast<int>(fi->fh), to, size, at);
    return n < 0 ? -errno : static_cast<int>(n);
}

int write(const char*, const char* from, size_t size, off_t at, fuse_file_info* fi) {
    if (fault == Fault::WritesTakeNothing) {
        const std::string count = std::to_string(++writesAsked) + "\n";
        if (::pwrite(writesCount, count.data(), count.size(), 0) != ssize_t(count.size())) return -EIO;
        return writesAsked <= 10000 ? 0 : -EIO;
    }
    const ssize_t n = ::pwrite(static_cast<int>(fi->fh), from, size, at);
    return n < 0 ? -errno : static_cast<int>(n);
}

int statfs(const char* path, struct statvfs* st) { return told(::statvfs(real(path).c_str(), st)); }

int flush(const char*, fuse_file_info*) { return fault == Fault::CloseFails ? -EIO : 0; }

int release(const char*, fuse_file_info* fi) { return told(::close(static_cast<int>(fi->fh))); }

int fsync(const char*, int, fuse_file_info* fi) { return told(::fsync(static_cast<int>(fi->fh))); }

int setxattr(const char* path, const char* name, const char* value, size_t size, int flags) {
    return told(::lsetxattr(real(path).c_str(), name, value, size, flags));
}

int getxattr(const char* path, const char* name, char* value, size_t size) {
    const ssize_t n = ::lgetxattr(real(path).c_str(), name, value, size);
    return n < 0 ? -errno : static_cast<int>(n);
}

int listxattr(const char* path, char* names, size_t size) {
    const ssize_t n = ::llistxattr(real(path).c_str(), names, size);
    return n < 0 ? -errno : static_cast<int>(n);
}

int removexattr(const char* path, const char* name) { return told(::lremovexattr(real(path).c_str(), name)); }

int readdir(const char* path, void* buf, fuse_fill_dir_t fill, off_t, fuse_file_info*, fuse_readdir_flags) {
    DIR* d = ::opendir(real(path).c_str());
    if (!d) return -errno;
    while (const dirent* e = ::readdir(d)) fill(buf, e->d_name, nullptr, 0, static_cast<fuse_fill_dir_flags>(0));
    ::closedir(d);
    return 0;
}

// As many shares: no room is reserved.
int fallocate(const char*, int, off_t, off_t, fuse_file_info*) { return -EOPNOTSUPP; }

}  // namespace op

// Takes the fault named; false where no fault has that name.
bool faultNamed(const std::string& name) {
    const struct {
        const char* name;
        Fault fault;
    } faults[] = {{"owner fails", Fault::OwnerFails},
                  {"writes take nothing", Fault::WritesTakeNothing},
                  {"close fails", Fault::CloseFails},
                  {"reads give nothing", Fault::ReadsGiveNothing},
                  {"reads end at 4096", Fault::ReadsEndAt4096},
                  {"mount point gone", Fault::MountPointGone}};
    for (const auto& f : faults)
        if (name == f.name) fault = f.fault;
    return fault != Fault::None;
}

bool report(const std::string& line) {
    const std::string text = line + "\n";
    return ::write(1, text.data(), text.size()) == ssize_t(text.size());
}

std::string told(const char* what, int error) { return std::string(what) + ": " + std::strerror(error); }

// Whether unshare's error tells that the system allows no namespace.
bool refusing(int error) { return error == EPERM || error == EINVAL || error == ENOSPC || error == EUSERS; }

bool writeTo(const char* path, const std::string& text) {
    const int fd = ::open(path, O_WRONLY | O_CLOEXEC);
    const bool written = fd >= 0 && ::write(fd, text.data(), text.size()) == ssize_t(text.size());
    if (fd >= 0) ::close(fd);
    return written;
}

// Takes a mount namespace of its own, where the mount stays private, in a
// user namespace of its own where only that lets a user mount; why not
// ("r ..." or "f ..."), or "". inUserNamespace tells which.
std::string ownNamespace(bool& inUserNamespace) {
    inUserNamespace = false;
    if (::unshare(CLONE_NEWNS) != 0) {
        if (errno != EPERM) return "f " + told("unshare", errno);
        const uid_t uid = ::geteuid();
        const gid_t gid = ::getegid();
        if (::unshare(CLONE_NEWUSER | CLONE_NEWNS) != 0)
            return (refusing(errno) ? "r " : "f ") + told("a namespace of its own", errno);
        inUserNamespace = true;
        if (!writeTo("/proc/self/setgroups", "deny") ||
            !writeTo("/proc/self/uid_map", std::to_string(uid) + " " + std::to_string(uid) + " 1\n") ||
            !writeTo("/proc/self/gid_map", std::to_string(gid) + " " + std::to_string(gid) + " 1\n"))
            return "f " + told("the user namespace's maps", errno);
    }
    if (::mount(nullptr, "/", nullptr, MS_REC | MS_PRIVATE, nullptr) != 0) return "f " + told("mount", errno);
    return std::string();
}

}  // namespace

int main(int argc, char** argv) {
    const bool seenByAll = argc > 1 && std::strcmp(argv[1], "--seen-by-all") == 0;
    if (seenByAll) {
        // The program's name where libfuse looks for it.
        argv[1] = argv[0];
        argc--;
        argv++;
    }
    if (argc != 3 && !(argc == 4 && faultNamed(argv[3]))) return 2;
    const pid_t parent = ::getppid();
    if (::prctl(PR_SET_PDEATHSIG, SIGTERM) != 0 || ::getppid() != parent) return 2;
    char here[4096];
    if (!::getcwd(here, sizeof here)) return 2;
    folder = argv[1][0] == '/' ? argv[1] : std::string(here) + "/" + argv[1];
    const std::string point = argv[2][0] == '/' ? argv[2] : std::string(here) + "/" + argv[2];
    if (fault == Fault::WritesTakeNothing &&
        (writesCount = ::open("writes-asked", O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0644)) < 0)
        return 2;
    ::umask(0);
    const int device = ::open("/dev/fuse", O_RDWR | O_CLOEXEC);
    if (device < 0) {
        const int e = errno;
        const bool none = e == ENOENT || e == ENODEV || e == ENXIO || e == EACCES || e == EPERM;
        report((none ? "r " : "f ") + told("/dev/fuse", e));
        return 3;
    }
    ::close(device);
    bool inUserNamespace = false;
    const std::string refused = seenByAll ? std::string() : ownNamespace(inUserNamespace);
    if (!refused.empty()) {
        report(refused);
        return 3;
    }
    fuse_operations ops{};
    ops.init = op::init;
    ops.getattr = op::getattr;
    ops.readlink = op::readlink;
    ops.mkdir = op::mkdir;
    ops.unlink = op::unlink;
    ops.rmdir = op::rmdir;
    ops.rename = op::rename;
    ops.link = op::link;
    ops.chmod = op::chmod;
    ops.chown = op::chown;
    ops.truncate = op::truncate;
    ops.utimens = op::utimens;
    ops.open = op::open;
    ops.create = op::create;
    ops.read = op::read;
    ops.write = op::write;
    ops.statfs = op::statfs;
    ops.flush = op::flush;
    ops.release = op::release;
    ops.fsync = op::fsync;
    ops.setxattr = op::setxattr;
    ops.getxattr = op::getxattr;
    ops.listxattr = op::listxattr;
    ops.removexattr = op::removexattr;
    ops.readdir = op::readdir;
    ops.fallocate = op::fallocate;
    // Every user's, with the kernel judging who may do what by the files'
    // own permissions, as a share does; in a user namespace of its own, the
    // user's alone, as the kernel lets no one outside it in otherwise, and
    // so where a user mounts it for all the test's processes, as fusermount3
    // allows no other by default.
    const bool everyUser = !inUserNamespace && (!seenByAll || ::geteuid() == 0);
    char* args[] = {argv[0], const_cast<char*>("-o"),
                    const_cast<char*>(everyUser ? "allow_other,default_permissions" : "default_permissions"), nullptr};
    fuse_args fargs = FUSE_ARGS_INIT(3, args);
    fuse* share = fuse_new(&fargs, &ops, sizeof ops, nullptr);
    fuse_opt_free_args(&fargs);
    if (!share) {
        report("f no FUSE file system could be made");
        return 3;
    }
    if (fault == Fault::MountPointGone && ::rmdir(argv[2]) != 0) {
        fuse_destroy(share);
        report("f " + told("rmdir", errno));
        return 3;
    }
    std::string said;
    if (!shares::MountTelling([&] { return fuse_mount(share, point.c_str()) == 0; }, said)) {
        fuse_destroy(share);
        if (said.empty()) said = "the mount failed, telling nothing";
        const bool notPermitted = said.find(std::strerror(EPERM)) != std::string::npos ||
                                  said.find(std::strerror(EACCES)) != std::string::npos;
        report((notPermitted ? "r " : "f ") + said);
        return 3;
    }
    // Told or orphaned: the loop ends, and with this process the namespace
    // and its mount, or, seen by all, the mount through its keeper.
    const int keeper = seenByAll ? shares::StartKeeper(point.c_str()) : -1;
    fuse_session* session = fuse_get_session(share);
    const bool serving = (!seenByAll || keeper >= 0) && fuse_set_signal_handlers(session) == 0 && report("m");
    if (serving) {
        fuse_loop(share);
        fuse_remove_signal_handlers(session);
    } else if (seenByAll && keeper < 0) {
        report("f no keeper for the share could be started");
    }
    fuse_unmount(share);
    fuse_destroy(share);
    if (keeper >= 0 && !shares::EndKeeper(keeper)) std::perror("plumtree_loose_share: telling the keeper");
    return serving ? 0 : 3;
}
