#include "decoder/WarmDecoder.h"

// A child is copied from the warm decoder with CLONE_PARENT, so that it is
// the program's child: the program waits for it, reads its CPU time and
// kills it as its own, and no pid it holds can be another process's. The
// copy is sound because the warm decoder runs one thread and holds no lock
// when it asks. A child never returns here: it ends in _exit.

#include <sched.h>
#include <signal.h>
#include <sys/prctl.h>
#include <sys/socket.h>
#include <sys/syscall.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <cstring>

#include "decoder/Confinement.h"
#include "model/DecoderProtocol.h"

namespace {

// Exit statuses of a child that never decoded; the program reads any
// status but 0 as a picture not read.
constexpr int kChildOrphaned = 2, kChildUnlimited = 3, kChildUnfiltered = 4;

// Receives a request and its two descriptors; the number of bytes, 0 when
// the program has gone, -1 on a failure. Descriptors beyond two, or with a
// wrong request, are closed.
ssize_t receive(int control, PictureRequest& request, int fds[2]) {
    fds[0] = fds[1] = -1;
    alignas(cmsghdr) char space[CMSG_SPACE(sizeof(int) * 4)];
    iovec io{&request, sizeof request};
    msghdr msg{};
    msg.msg_iov = &io;
    msg.msg_iovlen = 1;
    msg.msg_control = space;
    msg.msg_controllen = sizeof space;
    ssize_t n;
    do {
        n = ::recvmsg(control, &msg, MSG_CMSG_CLOEXEC);
    } while (n < 0 && errno == EINTR);
    int got = 0;
    for (cmsghdr* c = CMSG_FIRSTHDR(&msg); c; c = CMSG_NXTHDR(&msg, c)) {
        if (c->cmsg_level != SOL_SOCKET || c->cmsg_type != SCM_RIGHTS) continue;
        const size_t count = (c->cmsg_len - CMSG_LEN(0)) / sizeof(int);
        for (size_t i = 0; i < count; i++) {
            int fd;
            std::memcpy(&fd, CMSG_DATA(c) + i * sizeof(int), sizeof fd);
            if (got < 2)
                fds[got++] = fd;
            else
                ::close(fd);
        }
    }
    if (n > 0 && (got != 2 || size_t(n) != sizeof request || (msg.msg_flags & (MSG_TRUNC | MSG_CTRUNC)) ||
                  request.magic != kPictureRequestMagic)) {
        for (int i = 0; i < got; i++) ::close(fds[i]);
        fds[0] = fds[1] = -1;
        errno = EINVAL;
        return -2;
    }
    return n;
}

bool answer(int control, int32_t pid) {
    PictureChild child;
    child.pid = pid;
    ssize_t n;
    do {
        n = ::send(control, &child, sizeof child, MSG_NOSIGNAL);
    } while (n < 0 && errno == EINTR);
    return n == ssize_t(sizeof child);
}

[[noreturn]] void runChild(const PictureRequest& request, int file, int reply, pid_t program, const Sandbox& sandbox,
                           DecodeOne decode) {
    // Killed with the program, should it go first.
    if (::prctl(PR_SET_PDEATHSIG, SIGKILL) != 0 || ::getppid() != program) ::_exit(kChildOrphaned);
    // The picture as its standard input, the reply as its standard output,
    // its messages where the warm decoder's go, and nothing else.
    if (::dup2(file, 0) != 0 || ::dup2(reply, 1) != 1) ::_exit(kChildUnlimited);
    ::syscall(SYS_close_range, 3U, ~0U, 0U);
    if (!TakeLimits(request.memory, request.cpuSeconds)) ::_exit(kChildUnlimited);
    if (!sandbox.Enter()) ::_exit(kChildUnfiltered);
    const int longest = int(request.longest);
    ::_exit(decode(0, request.bytesLeft, longest, 1) ? 0 : 1);
}

}  // namespace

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

int ServeDecoder(int control, pid_t program, DecodeOne decode) {
    Sandbox sandbox;
    if (!sandbox.Prepare()) return kChildUnfiltered;
    for (;;) {
        PictureRequest request;
        int fds[2];
        const ssize_t n = receive(control, request, fds);
        if (n == 0) return 0;
        if (n == -2) {
            if (!answer(control, -EINVAL)) return 0;
            continue;
        }
        if (n < 0) return 1;
        if (request.longest < 1 || request.longest > (1u << 20) || request.cpuSeconds < 1) {
            ::close(fds[0]);
            ::close(fds[1]);
            if (!answer(control, -EINVAL)) return 0;
            continue;
        }
        const long child = ::syscall(SYS_clone, CLONE_PARENT | SIGCHLD, nullptr, nullptr, nullptr, nullptr);
        if (child == 0) runChild(request, fds[0], fds[1], program, sandbox, decode);
        const int error = errno;
        ::close(fds[0]);
        ::close(fds[1]);
        if (!answer(control, child > 0 ? int32_t(child) : -error)) return 0;
    }
}
