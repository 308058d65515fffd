// A file system for tests that stands for a share whose server went away:
// it answers looking up, opening and closing its files, and holds every
// read of them unanswered, so that a process reading one waits, and once
// killed cannot end, until this program goes. Run as
//   plumtree_silent_share <mount point> <count>
// it serves 0.png ... <count - 1>.png, and "reads", which tells how many
// reads it holds and how many its parent, the test, made of the pictures
// itself: those it answers at once with an error, so that a program that
// reads on its own thread fails its test rather than hangs it. It writes
// one byte on its standard output once mounted, and unmounts and ends when
// told (SIGTERM) or when its parent goes; its end lets every held read go.

#define FUSE_USE_VERSION 35

#include <fuse_lowlevel.h>
#include <signal.h>
#include <sys/mount.h>
#include <sys/prctl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>
#include <vector>

namespace {

constexpr fuse_ino_t kRoot = FUSE_ROOT_ID, kReads = 2, kFirstPicture = 3;

const char* mountPoint = nullptr;
unsigned pictures = 0;
pid_t parent = 0;
unsigned ownReads = 0;
std::vector<fuse_req_t> held;

void unmountAndEnd(int) {
    ::umount2(mountPoint, MNT_DETACH);
    ::_exit(0);
}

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

bool attributes(fuse_ino_t ino, struct stat& st) {
    st = {};
    st.st_ino = ino;
    st.st_nlink = 1;
    if (ino == kRoot) {
        st.st_mode = S_IFDIR | 0755;
        st.st_nlink = 2;
        return true;
    }
    if (ino == kReads || (ino >= kFirstPicture && ino < kFirstPicture + pictures)) {
        st.st_mode = S_IFREG | 0644;
        st.st_size = 4096;
        return true;
    }
    return false;
}

void lookup(fuse_req_t req, fuse_ino_t parentIno, const char* name) {
    fuse_entry_param e{};
    fuse_ino_t ino = 0;
    if (parentIno == kRoot) {
        if (std::strcmp(name, "reads") == 0) {
            ino = kReads;
        } else {
            char* end = nullptr;
            const unsigned long n = std::strtoul(name, &end, 10);
            if (end != name && std::strcmp(end, ".png") == 0 && n < pictures) ino = kFirstPicture + n;
        }
    }
    if (!ino || !attributes(ino, e.attr)) {
        fuse_reply_err(req, ENOENT);
        return;
    }
    e.ino = ino;
    e.attr_timeout = e.entry_timeout = 60;
    fuse_reply_entry(req, &e);
}

void getattr(fuse_req_t req, fuse_ino_t ino, fuse_file_info*) {
    struct stat st;
    if (attributes(ino, st))
        fuse_reply_attr(req, &st, 60);
    else
        fuse_reply_err(req, ENOENT);
}

void open(fuse_req_t req, fuse_ino_t ino, fuse_file_info* fi) {
    if (ino == kRoot) {
        fuse_reply_err(req, EISDIR);
        return;
    }
    // Every read comes here, none is answered from a cache.
    fi->direct_io = 1;
    fuse_reply_open(req, fi);
}

void read(fuse_req_t req, fuse_ino_t ino, size_t size, off_t off, fuse_file_info*) {
    if (processOf(fuse_req_ctx(req)->pid) != parent) {
        held.push_back(req);
        return;
    }
    if (ino != kReads) {
        ownReads++;
        fuse_reply_err(req, EIO);
        return;
    }
    const std::string told = std::to_string(held.size()) + " " + std::to_string(ownReads) + "\n";
    const size_t from = std::min(size_t(off), told.size());
    fuse_reply_buf(req, told.data() + from, std::min(size, told.size() - from));
}

void answerNow(fuse_req_t req, fuse_ino_t, fuse_file_info*) { fuse_reply_err(req, 0); }

}  // namespace

int main(int argc, char** argv) {
    if (argc != 3) return 2;
    mountPoint = argv[1];
    pictures = unsigned(std::strtoul(argv[2], nullptr, 10));
    parent = ::getppid();
    struct sigaction end {};
    end.sa_handler = unmountAndEnd;
    ::sigaction(SIGTERM, &end, nullptr);
    ::sigaction(SIGINT, &end, nullptr);
    if (::prctl(PR_SET_PDEATHSIG, SIGTERM) != 0 || ::getppid() != parent) return 2;
    fuse_lowlevel_ops ops{};
    ops.lookup = lookup;
    ops.getattr = getattr;
    ops.open = open;
    ops.read = read;
    ops.flush = answerNow;
    ops.release = answerNow;
    char* args[] = {argv[0], nullptr};
    fuse_args fargs = FUSE_ARGS_INIT(1, args);
    fuse_session* session = fuse_session_new(&fargs, &ops, sizeof ops, nullptr);
    if (!session) return 3;
    if (fuse_session_mount(session, mountPoint) != 0) return 3;
    if (::write(1, "m", 1) != 1) unmountAndEnd(0);
    fuse_session_loop(session);
    unmountAndEnd(0);
}
