// A file system for tests that stands for a share whose server went away.
// Run as
//   plumtree_silent_share <mount point> <count> [reads|everything|folder|stopped|stopped-at-reads]
// it serves 0.png ... <count - 1>.png, "reads", and an empty folder "in",
// on which a test may mount another file system. Silent at reads, it
// answers looking up, opening and closing the pictures and holds every read
// of them; silent at everything, it holds every request that names a
// picture, its lookup first, and every opening of a folder. Held requests
// wait, and a process killed while
// it waits cannot end, until this program goes, which answers them with an
// error. The requests its parent, the test, makes of the pictures itself it
// answers at once with an error and counts, so that a program that touches
// a picture on its own thread fails its test rather than hangs it; "reads"
// answers anyone at once with the held count, the own count, and how often
// another process looked "in" up, which no process finds in the kernel's
// cache.
//
// Stopped, it reads no request once it has answered the kernel's first,
// which makes the mount, as a server that stopped: every request waits
// unread, the test's own too, and a process killed meanwhile ends, its
// request dropped. Stopped at reads, it stops so once it has let a picture
// be opened and its first descriptor closed, before anything of it is read;
// it has nothing to flush at a close, as many shares, so that the kernel
// asks no more at a close (which waits however the closer is killed), and
// a process killed reading a picture ends.
//
// Silent as a folder, it holds every lookup in its root of a name not its
// own (a log, a preferences file) and every look at the root itself (its
// kind, its free room, its list), as a working folder on a share gone
// away, made by any thread but the test's main one, whose it answers at
// once with an error and counts: the test's other threads stand for the
// program's helpers, its main one for the window's.
//
// It writes "m" on its standard output once mounted, or why it could not
// mount: "r <reason>" where the system refuses it (no FUSE device or no
// fusermount3, or the mount not permitted), "f <reason>" for any other
// failure. It unmounts and ends when told (SIGTERM), or when its parent
// goes. Should it be killed, a keeper it leaves in a session of its own
// unmounts the share (tests/support/ShareEnd.h).

#define FUSE_USE_VERSION 35

#include <fcntl.h>
#include <fuse_lowlevel.h>
#include <linux/fuse.h>
#include <poll.h>
#include <signal.h>
#include <sys/mman.h>
#include <sys/prctl.h>
#include <sys/signalfd.h>
#include <sys/stat.h>
#include <sys/statvfs.h>
#include <sys/uio.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <cctype>
#include <cerrno>
#include <cstddef>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>
#include <vector>

#include "support/ShareEnd.h"

namespace {

constexpr fuse_ino_t kRoot = FUSE_ROOT_ID, kReads = 2, kFolder = 3, kFirstPicture = 4;

unsigned pictures = 0;
bool silentAtEverything = false;
bool silentAsFolder = false;
bool stopped = false, stoppedAtReads = false, pictureClosed = false;
pid_t parent = 0;
unsigned own = 0, folderLookups = 0;
std::vector<fuse_req_t> held;

// The process that thread tid belongs to.
pid_t processOf(pid_t tid) {
    const std::string path = "/proc/" + std::to_string(tid) + "/status";
    FILE* status = std::fopen(path.c_str(), "r");
    if (!status) return tid;
    char line[256];
    pid_t tgid = tid;
    while (std::fgets(line, sizeof line, status))
        if (std::sscanf(line, "Tgid: %d", &tgid) == 1) break;
    std::fclose(status);
    return tgid;
}

bool isPicture(fuse_ino_t ino) { return ino >= kFirstPicture && ino < kFirstPicture + pictures; }

// The picture named name in the root, or 0.
fuse_ino_t pictureNamed(const char* name) {
    char* end = nullptr;
    const unsigned long n = std::strtoul(name, &end, 10);
    return end != name && std::isdigit((unsigned char)name[0]) && std::strcmp(end, ".png") == 0 && n < pictures
               ? kFirstPicture + n
               : 0;
}

// Another process's request is held unanswered, the test's own answered
// with an error and counted.
void silence(fuse_req_t req) {
    if (processOf(fuse_req_ctx(req)->pid) != parent) {
        held.push_back(req);
        return;
    }
    own++;
    fuse_reply_err(req, EIO);
}

// Whether a request naming ino is silenced, as every one naming a picture
// is where the share is silent at everything.
bool silencedAtEverything(fuse_req_t req, fuse_ino_t ino) {
    if (!silentAtEverything || !isPicture(ino)) return false;
    silence(req);
    return true;
}

// Silenced as a folder: held, unless the test's main thread asked, whose
// request is answered at once with an error and counted.
void silenceAsFolder(fuse_req_t req) {
    if (pid_t(fuse_req_ctx(req)->pid) != parent) {
        held.push_back(req);
        return;
    }
    own++;
    fuse_reply_err(req, EIO);
}

// Whether a lookup in the root of a name none of the share's is silenced,
// as every one is where the share is silent as a folder.
bool silencedAsFolder(fuse_req_t req, fuse_ino_t parentIno, fuse_ino_t ino) {
    if (!silentAsFolder || parentIno != kRoot || ino != 0) return false;
    silenceAsFolder(req);
    return true;
}

// Whether a request on the root itself (a look at its kind or its free
// room, a listing) is silenced, as every one is where the share is silent
// as a folder: the kernel asks for each, keeping none of its answers.
bool silencedRoot(fuse_req_t req, fuse_ino_t ino) {
    if (!silentAsFolder || ino != kRoot) return false;
    silenceAsFolder(req);
    return true;
}

bool attributes(fuse_ino_t ino, struct stat& st) {
    st = {};
    st.st_ino = ino;
    st.st_nlink = 1;
    if (ino == kRoot || ino == kFolder) {
        st.st_mode = S_IFDIR | 0755;
        st.st_nlink = 2;
        return true;
    }
    if (ino == kReads || isPicture(ino)) {
        st.st_mode = S_IFREG | 0644;
        st.st_size = 4096;
        return true;
    }
    return false;
}

// Lookups in the root run side by side, so that one held keeps no lookup
// of another name waiting behind it. libfuse 3.14 never passes that wish
// on to the kernel, so its answer to the kernel's first request is given
// the flag on its way out, where the kernel offers it.
bool parallelLookups = false, answeringInit = false, initAnswered = false;

void init(void*, fuse_conn_info* conn) {
    parallelLookups = conn->capable & FUSE_CAP_PARALLEL_DIROPS;
    if (parallelLookups) conn->want |= FUSE_CAP_PARALLEL_DIROPS;
    answeringInit = true;
}

ssize_t writeToKernel(int fd, iovec* iov, int count, void*) {
    if (answeringInit) {
        answeringInit = false;
        initAnswered = true;
        if (parallelLookups && count >= 2 && iov[1].iov_len >= offsetof(fuse_init_out, flags) + sizeof(uint32_t)) {
            auto* answer = static_cast<fuse_init_out*>(iov[1].iov_base);
            answer->flags |= FUSE_PARALLEL_DIROPS;
        }
    }
    return ::writev(fd, iov, count);
}

ssize_t readFromKernel(int fd, void* buf, size_t size, void*) { return ::read(fd, buf, size); }

void lookup(fuse_req_t req, fuse_ino_t parentIno, const char* name) {
    fuse_ino_t ino = 0;
    if (parentIno == kRoot)
        ino = std::strcmp(name, "reads") == 0 ? kReads : std::strcmp(name, "in") == 0 ? kFolder : pictureNamed(name);
    // Never answered with an entry, a picture is looked up anew by every
    // process: none finds it in the kernel's cache.
    if (silencedAtEverything(req, ino) || silencedAsFolder(req, parentIno, ino)) return;
    fuse_entry_param e{};
    if (!ino || !attributes(ino, e.attr)) {
        fuse_reply_err(req, ENOENT);
        return;
    }
    e.ino = ino;
    e.attr_timeout = e.entry_timeout = 60;
    if (ino == kFolder) {
        e.entry_timeout = 0;
        if (processOf(fuse_req_ctx(req)->pid) != parent) folderLookups++;
    }
    fuse_reply_entry(req, &e);
}

void getattr(fuse_req_t req, fuse_ino_t ino, fuse_file_info*) {
    if (silencedAtEverything(req, ino) || silencedRoot(req, ino)) return;
    struct stat st;
    if (attributes(ino, st))
        fuse_reply_attr(req, &st, 60);
    else
        fuse_reply_err(req, ENOENT);
}

void open(fuse_req_t req, fuse_ino_t ino, fuse_file_info* fi) {
    if (silencedAtEverything(req, ino)) return;
    if (ino == kRoot || ino == kFolder) {
        fuse_reply_err(req, EISDIR);
        return;
    }
    // Every read comes here, none is answered from a cache.
    fi->direct_io = 1;
    fuse_reply_open(req, fi);
}

void opendir(fuse_req_t req, fuse_ino_t ino, fuse_file_info* fi) {
    if (silentAtEverything)
        silence(req);
    else if (!silencedRoot(req, ino))
        fuse_reply_open(req, fi);
}

void statfs(fuse_req_t req, fuse_ino_t ino) {
    if (silencedRoot(req, ino)) return;
    struct statvfs room {};
    room.f_bsize = 512;
    room.f_namemax = 255;
    fuse_reply_statfs(req, &room);
}

void read(fuse_req_t req, fuse_ino_t ino, size_t size, off_t off, fuse_file_info*) {
    if (ino != kReads) {
        silence(req);
        return;
    }
    const std::string told =
        std::to_string(held.size()) + " " + std::to_string(own) + " " + std::to_string(folderLookups) + "\n";
    const size_t from = std::min(size_t(off), told.size());
    fuse_reply_buf(req, told.data() + from, std::min(size, told.size() - from));
}

void answerNow(fuse_req_t req, fuse_ino_t ino, fuse_file_info*) {
    if (!silencedAtEverything(req, ino)) fuse_reply_err(req, 0);
}

void flush(fuse_req_t req, fuse_ino_t ino, fuse_file_info* fi) {
    if (!stoppedAtReads) return answerNow(req, ino, fi);
    fuse_reply_err(req, ENOSYS);
    pictureClosed = pictureClosed || isPicture(ino);
}

// Whether a program named name is found where libfuse looks for it.
bool installed(const char* name) {
    std::string dirs = "/usr/bin:/bin";
    if (const char* path = std::getenv("PATH")) dirs = std::string(path) + ":" + dirs;
    size_t at = 0;
    for (;;) {
        const size_t colon = dirs.find(':', at);
        const std::string dir = dirs.substr(at, colon - at);
        if (!dir.empty() && ::access((dir + "/" + name).c_str(), X_OK) == 0) return true;
        if (colon == std::string::npos) return false;
        at = colon + 1;
    }
}

// Why the system refuses a FUSE mount before one is tried; empty when it
// may allow one.
std::string refusalBeforeMounting() {
    const int fd = ::open("/dev/fuse", O_RDWR | O_CLOEXEC);
    if (fd < 0) {
        const int e = errno;
        if (e == ENOENT || e == ENODEV || e == ENXIO || e == EACCES || e == EPERM)
            return std::string("/dev/fuse: ") + std::strerror(e);
        return std::string();
    }
    ::close(fd);
    if (!installed("fusermount3")) return "no fusermount3 to mount with";
    return std::string();
}

// Whether a failed mount's messages, fusermount3's among them, tell that it
// was not permitted.
bool toldRefused(const std::string& told) {
    for (const int e : {EPERM, EACCES})
        if (told.find(std::strerror(e)) != std::string::npos) return true;
    return false;
}

void report(const std::string& line) {
    const std::string text = line + "\n";
    if (::write(1, text.data(), text.size()) != ssize_t(text.size())) std::perror("plumtree_silent_share");
}

// Serves until told to end or unmounted; stopped, it reads nothing once
// the kernel's first request is answered, or a picture's first close.
void serve(fuse_session* session, int ends) {
    fuse_buf buf{};
    while (!fuse_session_exited(session)) {
        const bool reading = !(stopped && initAnswered) && !(stoppedAtReads && pictureClosed);
        pollfd p[2] = {{ends, POLLIN, 0}, {fuse_session_fd(session), POLLIN, 0}};
        if (::poll(p, reading ? 2 : 1, -1) < 0) {
            if (errno == EINTR) continue;
            break;
        }
        if (p[0].revents) break;
        if (!p[1].revents) continue;
        const int got = fuse_session_receive_buf(session, &buf);
        if (got == -EINTR || got == -EAGAIN) continue;
        if (got <= 0) break;
        fuse_session_process_buf(session, &buf);
    }
    std::free(buf.mem);
}

}  // namespace

int main(int argc, char** argv) {
    if (argc != 3 && argc != 4) return 2;
    const char* folder = argv[1];
    pictures = unsigned(std::strtoul(argv[2], nullptr, 10));
    const std::string silence = argc == 4 ? argv[3] : "reads";
    if (silence != "reads" && silence != "everything" && silence != "folder" && silence != "stopped" &&
        silence != "stopped-at-reads")
        return 2;
    silentAtEverything = silence == "everything";
    silentAsFolder = silence == "folder";
    stopped = silence == "stopped";
    stoppedAtReads = silence == "stopped-at-reads";
    parent = ::getppid();
    // Told to end through a descriptor the loop watches, so that the end
    // runs outside a signal handler.
    sigset_t endSignals;
    sigemptyset(&endSignals);
    for (const int s : {SIGTERM, SIGINT, SIGHUP}) sigaddset(&endSignals, s);
    ::sigprocmask(SIG_BLOCK, &endSignals, nullptr);
    const int ends = ::signalfd(-1, &endSignals, SFD_CLOEXEC);
    if (ends < 0 || ::prctl(PR_SET_PDEATHSIG, SIGTERM) != 0 || ::getppid() != parent) return 2;

    const std::string refused = refusalBeforeMounting();
    if (!refused.empty()) {
        report("r " + refused);
        return 3;
    }
    fuse_lowlevel_ops ops{};
    ops.init = init;
    ops.lookup = lookup;
    ops.getattr = getattr;
    ops.open = open;
    ops.opendir = opendir;
    ops.statfs = statfs;
    ops.read = read;
    ops.flush = flush;
    ops.release = answerNow;
    char options[] = "-ofsname=plumtree_silent_share";
    char* args[] = {argv[0], options, nullptr};
    fuse_args fargs = FUSE_ARGS_INIT(2, args);
    fuse_session* session = fuse_session_new(&fargs, &ops, sizeof ops, nullptr);
    fuse_opt_free_args(&fargs);
    if (!session) {
        report("f no FUSE session could be made");
        return 3;
    }
    const auto failed = [&](const std::string& why, bool mounted) {
        if (mounted) fuse_session_unmount(session);
        fuse_session_destroy(session);
        report(why);
        return 3;
    };
    std::string told;
    if (!shares::MountTelling([&] { return fuse_session_mount(session, folder) == 0; }, told)) {
        if (told.empty()) told = "the mount failed, telling nothing";
        return failed((toldRefused(told) ? "r " : "f ") + told, false);
    }
    const fuse_custom_io io{writeToKernel, readFromKernel, nullptr, nullptr};
    if (fuse_session_custom_io(session, &io, fuse_session_fd(session)) != 0)
        return failed("f the share's requests could not be taken", true);
    const int keeper = shares::StartKeeper(folder);
    if (keeper < 0) return failed("f no keeper for the share could be started", true);
    report("m");
    serve(session, ends);

    // Lets every held request go, unmounts (lazily, as any user may), tells
    // the keeper so and waits for it.
    for (const fuse_req_t req : held) fuse_reply_err(req, EIO);
    held.clear();
    fuse_session_unmount(session);
    fuse_session_destroy(session);
    if (!shares::EndKeeper(keeper)) std::perror("plumtree_silent_share: telling the keeper");
    return 0;
}
