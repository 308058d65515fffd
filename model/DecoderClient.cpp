#include "model/DecoderClient.h"

// The warm decoder is started with posix_spawn, which does not copy the
// program's memory, with its socket as its standard input, its output and
// messages going nowhere and nothing else open. Each picture's child is the
// program's (decoder/WarmDecoder.cpp), so it is waited for here, and killed
// first whenever its answer is not needed any more. Every wait looks, a few
// times a second, at the child's CPU time, at whether the long work it
// belongs to was stopped, and lets the busy program show it is.

#include <fcntl.h>
#include <poll.h>
#include <sys/mman.h>
#include <signal.h>
#include <spawn.h>
#include <sys/socket.h>
#include <sys/syscall.h>
#include <sys/wait.h>
#include <time.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <chrono>
#include <climits>
#include <cmath>
#include <cstring>
#include <string>
#include <vector>

#include "base/Prompt.h"
#include "model/DecoderProtocol.h"
#include "model/PictureBudget.h"
#include "model/PictureFormat.h"

extern char** environ;

namespace {

using Clock = std::chrono::steady_clock;

// How often a wait looks at the clocks and lets the busy program show it is.
constexpr int kWaitSliceMs = 100;
// The reply's pipe holds this much, so that a large picture crosses in few
// turns of the two processes.
constexpr int kReplyPipeBytes = 1 << 20;
constexpr size_t kHugePage = size_t(2) << 20;

std::vector<std::string> decoderEnvironment();

std::string decoderInUse;
double cpuInUse = 0, stallInUse = 0;

double cpuLimit() { return cpuInUse > 0 ? cpuInUse : kPictureDecodeCpuSeconds; }
double stallLimit() { return stallInUse > 0 ? stallInUse : kPictureDecodeStallSeconds; }

std::string decoderBesideProgram() {
    char self[PATH_MAX];
    const ssize_t n = ::readlink("/proc/self/exe", self, sizeof self);
    // No name looked for in the working folder, which may be a document's.
    if (n <= 0 || size_t(n) >= sizeof self) return std::string();
    const std::string path(self, size_t(n));
    return path.substr(0, path.rfind('/') + 1) + "plumtree-decoder";
}

const std::string& decoderPath() {
    static const std::string beside = decoderBesideProgram();
    return decoderInUse.empty() ? beside : decoderInUse;
}

// How a wait ended.
enum class Wait { Ready, Failed, TooSlow, Cancelled };

// A process of the program's, judged by the CPU time it uses: too much, or
// none for too long, ends the wait for it.
class Watch {
public:
    // cpu: the CPU seconds it may use; 0 for no such limit.
    Watch(pid_t pid, double cpu) : cpuMost(cpu), lastWork(Clock::now()), lastLook(lastWork) {
        if (::clock_getcpuclockid(pid, &clock) != 0) hasClock = false;
    }
    // Told that the process answered something: it works.
    void Worked() { lastWork = Clock::now(); }
    // Whether it is time to look again.
    bool Due() const { return Clock::now() - lastLook >= std::chrono::milliseconds(kWaitSliceMs); }
    // Looks: lets the busy program show it is, and says why the wait must
    // end, or Ready when it may go on.
    Wait Look() {
        lastLook = Clock::now();
        KeepShowingBusy();
        if (BusyWorkCancelled()) return Wait::Cancelled;
        timespec t{};
        if (hasClock && ::clock_gettime(clock, &t) == 0) {
            const double used = double(t.tv_sec) + double(t.tv_nsec) * 1e-9;
            if (cpuMost > 0 && used > cpuMost) return Wait::TooSlow;
            if (used > cpuUsed) {
                cpuUsed = used;
                lastWork = lastLook;
            }
        }
        if (std::chrono::duration<double>(lastLook - lastWork).count() > stallLimit()) return Wait::TooSlow;
        return Wait::Ready;
    }

private:
    clockid_t clock{};
    bool hasClock = true;
    double cpuMost;
    double cpuUsed = 0;
    Clock::time_point lastWork, lastLook;
};

// Waits until fd can be read.
Wait waitReadable(int fd, Watch& watch) {
    for (;;) {
        pollfd p{fd, POLLIN, 0};
        const int ready = ::poll(&p, 1, kWaitSliceMs);
        if (ready > 0) {
            if (watch.Due()) {
                if (const Wait w = watch.Look(); w != Wait::Ready) return w;
            }
            return Wait::Ready;
        }
        if (ready < 0 && errno != EINTR) return Wait::Failed;
        if (const Wait w = watch.Look(); w != Wait::Ready) return w;
    }
}

// Whether pid is a child of the program's: only such a pid may be killed
// or waited for.
bool ownChild(pid_t pid) {
    siginfo_t info{};
    return pid > 0 && ::waitid(P_PID, id_t(pid), &info, WEXITED | WNOHANG | WNOWAIT) == 0;
}

void killAndWait(pid_t pid) {
    ::kill(pid, SIGKILL);
    while (::waitpid(pid, nullptr, 0) < 0 && errno == EINTR) {
    }
}

// The warm decoder, while one runs.
class WarmDecoder {
public:
    ~WarmDecoder() { End(); }

    bool Running() const { return pid > 0; }

    bool Start(const std::string& path) {
        int ends[2];
        if (::socketpair(AF_UNIX, SOCK_SEQPACKET | SOCK_CLOEXEC, 0, ends) != 0) return false;
        posix_spawn_file_actions_t actions;
        posix_spawnattr_t attr;
        posix_spawn_file_actions_init(&actions);
        posix_spawnattr_init(&attr);
        posix_spawn_file_actions_adddup2(&actions, ends[1], 0);
        posix_spawn_file_actions_addopen(&actions, 1, "/dev/null", O_WRONLY, 0);
        posix_spawn_file_actions_addopen(&actions, 2, "/dev/null", O_WRONLY, 0);
        posix_spawn_file_actions_addclosefrom_np(&actions, 3);
        // The program's signal dispositions and mask are its own.
        sigset_t none, all;
        sigemptyset(&none);
        sigfillset(&all);
        posix_spawnattr_setsigmask(&attr, &none);
        posix_spawnattr_setsigdefault(&attr, &all);
        posix_spawnattr_setflags(&attr, POSIX_SPAWN_SETSIGMASK | POSIX_SPAWN_SETSIGDEF);
        std::string args[] = {path, std::to_string(::getpid())};
        char* argv[] = {args[0].data(), args[1].data(), nullptr};
        std::vector<std::string> env = decoderEnvironment();
        std::vector<char*> envp;
        for (std::string& entry : env) envp.push_back(entry.data());
        envp.push_back(nullptr);
        pid_t child = -1;
        const int failed = ::posix_spawn(&child, path.c_str(), &actions, &attr, argv, envp.data());
        posix_spawn_file_actions_destroy(&actions);
        posix_spawnattr_destroy(&attr);
        ::close(ends[1]);
        if (failed) {
            ::close(ends[0]);
            return false;
        }
        pid = child;
        control = ends[0];
        return true;
    }

    // Closes its socket, on which it ends, and waits for it.
    void End() {
        if (control >= 0) ::close(control);
        control = -1;
        if (pid > 0) killAndWait(pid);
        pid = -1;
    }

    // The child made for the picture at file, replying on reply; -1 when
    // there is none, with why.
    pid_t Ask(const PictureRequest& request, int file, int reply, Wait& why) {
        why = Wait::Failed;
        alignas(cmsghdr) char space[CMSG_SPACE(sizeof(int) * 2)] = {};
        iovec io{const_cast<PictureRequest*>(&request), sizeof request};
        msghdr msg{};
        msg.msg_iov = &io;
        msg.msg_iovlen = 1;
        msg.msg_control = space;
        msg.msg_controllen = sizeof space;
        cmsghdr* c = CMSG_FIRSTHDR(&msg);
        c->cmsg_level = SOL_SOCKET;
        c->cmsg_type = SCM_RIGHTS;
        c->cmsg_len = CMSG_LEN(sizeof(int) * 2);
        const int fds[2] = {file, reply};
        std::memcpy(CMSG_DATA(c), fds, sizeof fds);
        ssize_t sent;
        do {
            sent = ::sendmsg(control, &msg, MSG_NOSIGNAL);
        } while (sent < 0 && errno == EINTR);
        if (sent != ssize_t(sizeof request)) return -1;
        Watch watch(pid, 0);
        why = waitReadable(control, watch);
        if (why != Wait::Ready) return -1;
        why = Wait::Failed;
        PictureChild answer;
        ssize_t got;
        do {
            got = ::recv(control, &answer, sizeof answer, 0);
        } while (got < 0 && errno == EINTR);
        if (got != ssize_t(sizeof answer) || answer.magic != kPictureChildMagic || !ownChild(answer.pid)) return -1;
        why = Wait::Ready;
        return answer.pid;
    }

private:
    pid_t pid = -1;
    int control = -1;
};

WarmDecoder warm;

// One picture's child: killed, if still running, and waited for when it goes.
class ChildRun {
public:
    ChildRun(pid_t pid, int reply)
        : pid(pid), reply(reply), ended(int(::syscall(SYS_pidfd_open, pid, 0))), watch(pid, cpuLimit()) {}
    ~ChildRun() {
        ::close(reply);
        if (ended >= 0) ::close(ended);
        if (pid > 0) killAndWait(pid);
    }
    ChildRun(const ChildRun&) = delete;
    ChildRun& operator=(const ChildRun&) = delete;

    // Reads exactly n bytes of the reply.
    Wait Read(void* to, size_t n) {
        auto* p = static_cast<unsigned char*>(to);
        while (n > 0) {
            if (const Wait w = waitReadable(reply, watch); w != Wait::Ready) return w;
            const ssize_t got = ::read(reply, p, n);
            if (got < 0 && errno == EINTR) continue;
            if (got <= 0) return Wait::Failed;
            watch.Worked();
            p += got;
            n -= size_t(got);
        }
        return Wait::Ready;
    }

    // Whether the reply ends here.
    Wait Ended() {
        unsigned char more;
        for (;;) {
            if (const Wait w = waitReadable(reply, watch); w != Wait::Ready) return w;
            const ssize_t got = ::read(reply, &more, 1);
            if (got < 0 && errno == EINTR) continue;
            return got == 0 ? Wait::Ready : Wait::Failed;
        }
    }

    // Whether the child ended by itself, content. One stopped by its own
    // CPU limit took too long.
    Wait Exited() {
        // Its reply has ended, so it is on its way out.
        for (;;) {
            int status = 0;
            const pid_t done = ::waitpid(pid, &status, WNOHANG);
            if (done == pid) {
                pid = -1;
                if (WIFSIGNALED(status) && WTERMSIG(status) == SIGXCPU) return Wait::TooSlow;
                return WIFEXITED(status) && WEXITSTATUS(status) == 0 ? Wait::Ready : Wait::Failed;
            }
            if (done < 0 && errno != EINTR) return Wait::Failed;
            // Woken the moment it ends, where the kernel can tell.
            if (ended >= 0) {
                if (const Wait w = waitReadable(ended, watch); w != Wait::Ready) return w;
                continue;
            }
            if (watch.Due()) {
                if (const Wait w = watch.Look(); w != Wait::Ready) return w;
            }
            ::poll(nullptr, 0, 1);
        }
    }

private:
    pid_t pid;
    int reply;
    // Readable once the child has ended.
    int ended;
    Watch watch;
};

PictureDecode outcome(Wait w) {
    switch (w) {
        case Wait::TooSlow:
            return PictureDecode::TooSlow;
        case Wait::Cancelled:
            return PictureDecode::Cancelled;
        case Wait::Ready:
        case Wait::Failed:
            break;
    }
    return PictureDecode::NotAPicture;
}

// A large picture's pixels arrive in memory the kernel may back with huge
// pages: fresh memory in pages of 4 KB costs several times its copy.
PixelBytes bytesFor(uint64_t n) {
    if (n < kHugePage) return PixelBytes(static_cast<unsigned char*>(std::malloc(size_t(n))));
    void* p = nullptr;
    if (::posix_memalign(&p, kHugePage, size_t(n)) != 0) return nullptr;
    ::madvise(p, size_t(n) & ~(kHugePage - 1), MADV_HUGEPAGE);
    return PixelBytes(static_cast<unsigned char*>(p));
}

// The program's environment, with the decoder's allocator told to ask for
// huge pages too, for the same reason.
std::vector<std::string> decoderEnvironment() {
    const std::string tunable = "glibc.malloc.hugetlb=1";
    std::vector<std::string> env;
    bool told = false;
    for (char** e = environ; e && *e; e++) {
        std::string entry = *e;
        if (entry.compare(0, 15, "GLIBC_TUNABLES=") == 0) {
            entry += (entry.size() > 15 ? ":" : "") + tunable;
            told = true;
        }
        env.push_back(entry);
    }
    if (!told) env.push_back("GLIBC_TUNABLES=" + tunable);
    return env;
}

// A child of the warm decoder's for the request, starting one when none
// runs or the one running fails; -1 with why when there is none.
pid_t childFor(const PictureRequest& request, int fd, int reply, PictureDecode& why) {
    why = PictureDecode::NoDecoder;
    const std::string& path = decoderPath();
    if (path.empty()) return -1;
    for (int attempt = 0; attempt < 2; attempt++) {
        if (!warm.Running() && !warm.Start(path)) return -1;
        Wait w;
        const pid_t child = warm.Ask(request, fd, reply, w);
        if (child > 0) return child;
        if (w == Wait::Cancelled) {
            why = PictureDecode::Cancelled;
            return -1;
        }
        // It died, or answered wrongly: the next attempt starts another.
        warm.End();
    }
    return -1;
}

}  // namespace

PictureDecode DecodePictureApart(int fd, uint64_t bytesLeft, int longest, DecodedPicture* out) {
    if (BusyWorkCancelled()) return PictureDecode::Cancelled;
    // A file of no format a decoder reads is not worth a child.
    unsigned char first[8];
    const ssize_t got = ::pread(fd, first, sizeof first, 0);
    if (SniffPictureFormat(first, got > 0 ? size_t(got) : 0) == PictureFormat::None) return PictureDecode::NotAPicture;
    PictureRequest request;
    request.longest = uint32_t(std::clamp(longest, 1, 1 << 20));
    request.bytesLeft = bytesLeft;
    request.memory = std::min(bytesLeft, UINT64_MAX - kPictureDecoderMargin) + kPictureDecoderMargin;
    // The child's own clock stops it should the program's look come late.
    request.cpuSeconds = uint64_t(std::ceil(cpuLimit())) + 1;
    int ends[2];
    if (::pipe2(ends, O_CLOEXEC) != 0) return PictureDecode::NoDecoder;
    ::fcntl(ends[0], F_SETPIPE_SZ, kReplyPipeBytes);
    PictureDecode why;
    const pid_t child = childFor(request, fd, ends[1], why);
    ::close(ends[1]);
    if (child < 0) {
        ::close(ends[0]);
        return why;
    }
    ChildRun run(child, ends[0]);
    PictureReplyHead head;
    if (const Wait w = run.Read(&head, sizeof head); w != Wait::Ready) return outcome(w);
    if (head.magic != kPictureReplyMagic) return PictureDecode::NotAPicture;
    if (head.result != uint32_t(PictureReplyResult::Decoded)) {
        const bool tooLarge = head.result == uint32_t(PictureReplyResult::TooLarge);
        if (!tooLarge && head.result != uint32_t(PictureReplyResult::NotAPicture)) return PictureDecode::NotAPicture;
        if (const Wait w = run.Ended(); w != Wait::Ready) return outcome(w);
        if (const Wait w = run.Exited(); w != Wait::Ready) return outcome(w);
        return tooLarge ? PictureDecode::TooLarge : PictureDecode::NotAPicture;
    }
    const uint64_t w = head.width, h = head.height;
    if (w < 1 || h < 1 || w > uint64_t(longest) || h > uint64_t(longest) || (head.planes != 3 && head.planes != 4) ||
        PictureImageBytes(w, h) > bytesLeft)
        return PictureDecode::NotAPicture;
    PixelBytes rgb = bytesFor(w * h * 3), alpha = head.planes == 4 ? bytesFor(w * h) : nullptr;
    if (!rgb || (head.planes == 4 && !alpha)) return PictureDecode::TooLarge;
    Wait read = run.Read(rgb.get(), size_t(w * h * 3));
    if (read == Wait::Ready && alpha) read = run.Read(alpha.get(), size_t(w * h));
    if (read == Wait::Ready) read = run.Ended();
    if (read == Wait::Ready) read = run.Exited();
    if (read != Wait::Ready) return outcome(read);
    out->width = int(w);
    out->height = int(h);
    out->rgb = std::move(rgb);
    out->alpha = std::move(alpha);
    return PictureDecode::Decoded;
}

std::string PictureDecoderPath() { return decoderPath(); }

void SetPictureDecoder(const std::string& path) {
    if (path == decoderInUse) return;
    EndPictureDecoder();
    decoderInUse = path;
}

void SetPictureDecodeLimits(double cpuSeconds, double stallSeconds) {
    cpuInUse = cpuSeconds;
    stallInUse = stallSeconds;
}

void EndPictureDecoder() { warm.End(); }

void ResetInheritedSignals() {
    struct sigaction action {};
    action.sa_handler = SIG_DFL;
    sigemptyset(&action.sa_mask);
    ::sigaction(SIGCHLD, &action, nullptr);
}
