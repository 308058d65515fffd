#include "decoder/WarmDecoder.h"

// A child is copied from the warm decoder with CLONE_PARENT, so that it is
// the program's child: the program waits for it, reads its CPU time and
// kills it as its own, and no pid it holds can be another process's. The
// copy is sound because the warm decoder runs one thread and holds no lock
// when it asks. Children are made ahead, as spares, so that a picture pays
// neither for the copy nor for the pages a new process touches first; each
// still serves one picture. A child never returns here: it ends in _exit.
// When none can be made, the machine short of processes or memory, the
// program is told so on the picture's reply: the picture is not to blame.

#include <sched.h>
#include <signal.h>
#include <sys/prctl.h>
#include <fcntl.h>
#include <sys/socket.h>
#include <sys/stat.h>
#include <sys/syscall.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <deque>
#include <string>

#include "decoder/Confinement.h"
#include "decoder/PictureWalk.h"
#include "pictureio/DecoderProtocol.h"

namespace {

// Exit statuses of a child that never decoded.
constexpr int kChildOrphaned = 2, kChildUnlimited = 3, kChildUnfiltered = 4;

bool tell(int to, pid_t pid) {
    PictureChild child;
    child.pid = pid;
    return SendMessage(to, &child, sizeof child);
}

// Tells the program, on the reply at fd, that the child is about to look
// in folder; false when it could not.
bool tellLookingIn(int fd, const std::string& folder) {
    PictureLooking looking;
    looking.bytes = uint32_t(folder.size());
    std::string message(reinterpret_cast<const char*>(&looking), sizeof looking);
    message += folder;
    for (size_t at = 0; at < message.size();) {
        const ssize_t wrote = ::write(fd, message.data() + at, message.size() - at);
        if (wrote < 0 && errno == EINTR) continue;
        if (wrote <= 0) return false;
        at += size_t(wrote);
    }
    return true;
}

// Tells the program, on the reply at fd, that no child could be made for
// its picture.
void tellNoChild(int fd) {
    const PictureNoChild none;
    while (::write(fd, &none, sizeof none) < 0 && errno == EINTR) {
    }
}

// A spare: a child made before it is needed, which gets ready while the
// picture before it is decoded and then waits, on its own socket (fd 3),
// for its one picture.
[[noreturn]] void runSpare(int own, pid_t program, const Sandbox& sandbox, const DecoderParts& parts) {
    // Killed with the program, should it go first.
    if (::prctl(PR_SET_PDEATHSIG, SIGKILL) != 0 || ::getppid() != program) ::_exit(kChildOrphaned);
    // Nothing of the warm decoder's but its messages' /dev/null: not its
    // socket to the program, nor another spare's.
    if (::dup2(own, 3) != 3 || ::dup2(2, 0) != 0 || ::dup2(2, 1) != 1) ::_exit(kChildOrphaned);
    ::syscall(SYS_close_range, 4U, ~0U, 0U);
    if (parts.warmUp) parts.warmUp();
    PictureAsk ask;
    int reply;
    if (ReceiveRequest(3, ask, reply) <= 0) ::_exit(0);
    // The reply as its standard output, and nothing else.
    if (::dup2(reply, 1) != 1) ::_exit(kChildUnlimited);
    ::syscall(SYS_close_range, 3U, ~0U, 0U);
    // The program learns from the reply itself which child answers it.
    PictureChild hello;
    hello.pid = ::getpid();
    if (::write(1, &hello, sizeof hello) != ssize_t(sizeof hello)) ::_exit(kChildUnlimited);
    // The picture as its standard input; a file that is none ends here.
    const int picture = parts.open(ask, 1);
    if (picture < 0 || ::dup2(picture, 0) != 0) ::_exit(0);
    ::close(picture);
    const PictureRequest& request = ask.request;
    if (!TakeLimits(request.memory, request.cpuSeconds)) ::_exit(kChildUnlimited);
    if (!sandbox.Enter()) ::_exit(kChildUnfiltered);
    const bool replied = parts.decode(0, request.bytesLeft, int(request.longest), 1, request.mayLend == 1);
    // The end of the reply, told now rather than when the process is gone.
    ::close(1);
    ::_exit(replied ? 0 : 1);
}

struct Spare {
    pid_t pid;
    int socket;
};

// Makes a spare and tells the program of it; false when none can be made.
bool makeSpare(int control, pid_t program, const Sandbox& sandbox, const DecoderParts& parts,
               std::deque<Spare>& spares) {
    int ends[2];
    if (::socketpair(AF_UNIX, SOCK_SEQPACKET | SOCK_CLOEXEC, 0, ends) != 0) return false;
    const long child = ::syscall(SYS_clone, CLONE_PARENT | SIGCHLD, nullptr, nullptr, nullptr, nullptr);
    if (child == 0) runSpare(ends[1], program, sandbox, parts);
    ::close(ends[1]);
    if (child < 0) {
        ::close(ends[0]);
        return false;
    }
    spares.push_back({pid_t(child), ends[0]});
    // Before it can answer anything, the program knows it for its own.
    return tell(control, pid_t(child));
}

}  // namespace

int OpenPictureAndTell(const PictureAsk& ask, int replyFd) {
    PictureOpened told;
    const LookingIn tellLooking = [replyFd](const std::string& folder) { return tellLookingIn(replyFd, folder); };
    WalkEnd walked = WalkToFile(ask.name, ask.silent, ask.silentDevices, tellLooking);
    int fd = -1;
    if (walked.silent) {
        told.silent = 1;
    } else if (walked.fd < 0) {
        told.error = walked.error;
    } else {
        told.regular = walked.kind == S_IFREG ? 1 : 0;
        told.device = uint64_t(walked.device);
        told.inode = uint64_t(walked.inode);
        // Opened before the shortened name is walked, so that a share that
        // holds the opening is the one last told.
        if (told.regular == 1 && (fd = OpenToRead(walked)) < 0) told.error = errno ? errno : EIO;
        // Through a link, ".." leaves the link's target, not the folder
        // named: the shortened name may name another file. It is walked as
        // the name was, and is not the same where it would lead onto a
        // silent file system.
        if (fd >= 0 && !ask.shortest.empty()) {
            WalkEnd other = WalkToFile(ask.shortest, ask.silent, ask.silentDevices, tellLooking);
            told.sameShortest = other.fd >= 0 && other.device == walked.device && other.inode == walked.inode;
            CloseWalkEnd(other);
        }
    }
    CloseWalkEnd(walked);
    const bool sent = ::write(replyFd, &told, sizeof told) == ssize_t(sizeof told);
    if (fd >= 0 && !sent) {
        ::close(fd);
        return -1;
    }
    return fd;
}

bool SingleThreaded() {
    FILE* status = std::fopen("/proc/self/status", "r");
    if (!status) return false;
    char line[256];
    int threads = 0;
    while (std::fgets(line, sizeof line, status))
        if (std::sscanf(line, "Threads: %d", &threads) == 1) break;
    std::fclose(status);
    return threads == 1;
}

int ServeDecoder(int control, pid_t program, const DecoderParts& parts) {
    Sandbox sandbox;
    if (!sandbox.Prepare()) return kChildUnfiltered;
    std::deque<Spare> spares;
    auto dropSpare = [&] {
        ::close(spares.front().socket);
        spares.pop_front();
    };
    for (;;) {
        // Spares for the next pictures, made while the program works on the
        // last one.
        while (spares.size() < kDecoderSpares)
            if (!makeSpare(control, program, sandbox, parts, spares)) break;
        PictureAsk ask;
        int reply;
        const ssize_t n = ReceiveRequest(control, ask, reply);
        if (n == 0 || n == -1) break;
        const PictureRequest& request = ask.request;
        // A request the warm decoder cannot serve is closed unanswered.
        if (n > 0 && request.longest >= 1 && request.longest <= (1u << 20) && request.cpuSeconds >= 1) {
            bool handed = false, madeNow = false;
            while (!handed) {
                // One that could not be made ahead may be now, the last
                // picture's child gone: it is tried once.
                if (spares.empty()) {
                    if (madeNow || !makeSpare(control, program, sandbox, parts, spares)) break;
                    madeNow = true;
                }
                handed = SendRequest(spares.front().socket, ask, reply);
                dropSpare();
            }
            if (!handed) tellNoChild(reply);
        }
        if (n > 0) ::close(reply);
    }
    // The spares end as their sockets close.
    while (!spares.empty()) dropSpare();
    return 0;
}
