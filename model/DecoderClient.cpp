#include "model/DecoderClient.h"

// The warm decoder is started with posix_spawn, which does not copy the
// program's memory, with its socket as its standard input, its output and
// messages going nowhere and nothing else open. It tells of every child it
// makes; each is the program's (decoder/WarmDecoder.cpp), so it is killed
// and waited for here, and no pid the program acts on can be another's. A
// picture's child names itself first on its reply. Every wait looks, a few
// times a second, at the child's CPU time, at whether the long work it
// belongs to was stopped, and lets the busy program show it is.

#include <fcntl.h>
#include <poll.h>
#include <signal.h>
#include <spawn.h>
#include <sys/mman.h>
#include <sys/socket.h>
#include <sys/uio.h>
#include <sys/wait.h>
#include <time.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <chrono>
#include <climits>
#include <cmath>
#include <cstddef>
#include <cstring>
#include <set>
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
// What the kernel backs with one huge page.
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
        // What it used before, a spare's getting ready, is not the picture's.
        hasClock = ::clock_getcpuclockid(pid, &clock) == 0 && cpuSeconds(cpuUsed);
        cpuBefore = cpuUsed;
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
        double used = 0;
        if (hasClock && cpuSeconds(used)) {
            if (cpuMost > 0 && used - cpuBefore > cpuMost) return Wait::TooSlow;
            if (used > cpuUsed) {
                cpuUsed = used;
                lastWork = lastLook;
            }
        }
        if (std::chrono::duration<double>(lastLook - lastWork).count() > stallLimit()) return Wait::TooSlow;
        return Wait::Ready;
    }

private:
    bool cpuSeconds(double& out) const {
        timespec t{};
        if (::clock_gettime(clock, &t) != 0) return false;
        out = double(t.tv_sec) + double(t.tv_nsec) * 1e-9;
        return true;
    }
    clockid_t clock{};
    bool hasClock = true;
    double cpuMost;
    double cpuUsed = 0, cpuBefore = 0;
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

// Whether fd holds a message now.
bool readable(int fd) {
    pollfd p{fd, POLLIN, 0};
    return ::poll(&p, 1, 0) > 0;
}

// The warm decoder, while one runs, and the children it made for the
// program: spares waiting for a picture, children at work, and those done
// with, killed but not yet waited for.
class WarmDecoder {
public:
    ~WarmDecoder() { End(); }

    bool Running() const { return pid > 0; }
    pid_t Pid() const { return pid; }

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

    // Ends it, its socket closed, on which its spares end too, and kills
    // and waits for every child it made.
    void End() {
        if (control >= 0) {
            ::shutdown(control, SHUT_WR);
            // What it told before it went: a child made last is one to wait for.
            for (int waited = 0; waited < 50 && pid > 0; waited++) {
                pollfd p{control, POLLIN, 0};
                if (::poll(&p, 1, 20) > 0 && !hear()) break;
            }
            ::close(control);
            control = -1;
        }
        if (pid > 0) killAndWait(pid);
        pid = -1;
        for (pid_t child : children) killAndWait(child);
        children.clear();
        finished.clear();
    }

    // Hands the picture at file, to be replied on reply, to a child; false
    // when the warm decoder is gone.
    bool Ask(const PictureRequest& request, int file, int reply) {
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
        return sent == ssize_t(sizeof request);
    }

    // Whether pid is a child the warm decoder told of, and the program's.
    bool Made(pid_t child) {
        while (control >= 0 && readable(control) && hear()) {
        }
        return children.count(child) > 0 && ownChild(child);
    }

    // A child whose picture is done with: killed now, since it has nothing
    // more to say, and waited for once it has gone, the picture's reading
    // not held for its end.
    void Finished(pid_t child) {
        ::kill(child, SIGKILL);
        finished.push_back(child);
        for (size_t i = 0; i < finished.size();) {
            if (::waitpid(finished[i], nullptr, WNOHANG) == finished[i]) {
                children.erase(finished[i]);
                finished.erase(finished.begin() + long(i));
            } else {
                i++;
            }
        }
    }

    // A child that failed: killed and waited for at once.
    void Failed(pid_t child) {
        killAndWait(child);
        children.erase(child);
    }

private:
    // Takes one message of the warm decoder's; false when there is none to
    // come, it having gone.
    bool hear() {
        PictureChild told;
        const ssize_t got = ::recv(control, &told, sizeof told, MSG_DONTWAIT);
        if (got == ssize_t(sizeof told) && told.magic == kPictureChildMagic && ownChild(told.pid))
            children.insert(told.pid);
        // A warm decoder gone with a request unread is told first as a reset;
        // what it told before it went follows.
        return got > 0 || (got < 0 && (errno == EAGAIN || errno == EINTR || errno == ECONNRESET));
    }

    pid_t pid = -1;
    int control = -1;
    std::set<pid_t> children;
    std::vector<pid_t> finished;
};

WarmDecoder warm;

// How a child's lent rows were had: copied, not where it said, or the
// kernel refused the program its child's memory.
enum class Lent { Copied, Missing, Refused };

ChildMemoryRead childMemoryRead = ::process_vm_readv;
// Whether the kernel refused once: it is not asked again.
bool lendingRefused = false;

// One picture's child, from its first word: killed when it goes, waited for
// at once unless its reply was had whole.
class ChildRun {
public:
    ChildRun(pid_t pid, int reply) : pid(pid), reply(reply), watch(pid, cpuLimit()) {}
    ~ChildRun() {
        ::close(reply);
        if (whole)
            warm.Finished(pid);
        else
            warm.Failed(pid);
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

    // Reads the rest of a message whose magic, its first word, was read.
    template <class Message>
    Wait ReadRest(Message& message) {
        static_assert(offsetof(Message, magic) == 0, "a message starts with its magic");
        constexpr size_t had = sizeof message.magic;
        return Read(reinterpret_cast<unsigned char*>(&message) + had, sizeof message - had);
    }

    // Whether the reply ends here; then it is whole.
    Wait Ended() {
        unsigned char more;
        for (;;) {
            if (const Wait w = waitReadable(reply, watch); w != Wait::Ready) return w;
            const ssize_t got = ::read(reply, &more, 1);
            if (got < 0 && errno == EINTR) continue;
            if (got != 0) return Wait::Failed;
            whole = true;
            return Wait::Ready;
        }
    }

    // Copies the rows the child lent, rowBytes of each, stride apart from
    // where.
    Lent CopyLent(uint64_t where, uint64_t stride, size_t rowBytes, size_t rows, unsigned char* to) {
        if (rows == 0 || stride < rowBytes) return Lent::Missing;
        const uint64_t span = uint64_t(rows - 1) * stride + rowBytes;
        if (where > UINT64_MAX - span || where + span > UINTPTR_MAX) return Lent::Missing;
        // Rows that follow each other are one piece.
        const size_t perPiece = stride == rowBytes ? rows : 1;
        std::vector<iovec> theirs;
        for (size_t y = 0; y < rows;) {
            theirs.clear();
            for (size_t at = y; at < rows && theirs.size() < IOV_MAX; at += perPiece)
                theirs.push_back(iovec{reinterpret_cast<void*>(uintptr_t(where + at * stride)),
                                       rowBytes * std::min(perPiece, rows - at)});
            const size_t taken = std::min(rows - y, theirs.size() * perPiece);
            iovec mine{to + y * rowBytes, taken * rowBytes};
            const ssize_t got = childMemoryRead(pid, &mine, 1, theirs.data(), theirs.size(), 0);
            if (got < 0 && (errno == EPERM || errno == EACCES || errno == ENOSYS)) return Lent::Refused;
            if (got != ssize_t(mine.iov_len)) return Lent::Missing;
            y += taken;
        }
        return Lent::Copied;
    }

private:
    pid_t pid;
    int reply;
    Watch watch;
    bool whole = false;
};

PictureLoad outcome(Wait w) {
    switch (w) {
        case Wait::TooSlow:
            return PictureLoad::TooSlow;
        case Wait::Cancelled:
            return PictureLoad::Cancelled;
        case Wait::Ready:
        case Wait::Failed:
            break;
    }
    return PictureLoad::NotAPicture;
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

// Memory for n bytes whose pages are had now: the first touch of fresh
// memory may cost more than its copy, and is better paid while the child
// decodes than after.
PixelBytes touchedBytesFor(uint64_t n) {
    PixelBytes bytes = bytesFor(n);
    if (!bytes || n == 0) return bytes;
    // The kernel fills the whole pages in one call, much faster than a fault
    // each; the pages at the ends, and every page where it cannot, are
    // touched.
    const uintptr_t page = uintptr_t(::sysconf(_SC_PAGESIZE));
    const uintptr_t start = reinterpret_cast<uintptr_t>(bytes.get());
    const uintptr_t from = (start + page - 1) / page * page, to = (start + size_t(n)) / page * page;
    if (from >= to || ::madvise(reinterpret_cast<void*>(from), to - from, MADV_POPULATE_WRITE) != 0)
        for (uint64_t at = 0; at < n; at += page) bytes[size_t(at)] = 0;
    bytes[0] = 0;
    bytes[size_t(n - 1)] = 0;
    return bytes;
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

// A child of the warm decoder's serving the request, its reply to be read
// at *reply, starting a warm decoder when none runs or the one running
// fails; -1 with why when there is none.
pid_t childFor(const PictureRequest& request, int fd, int* reply, PictureLoad& why) {
    why = PictureLoad::NoDecoder;
    const std::string& path = decoderPath();
    if (path.empty()) return -1;
    for (int attempt = 0; attempt < 2; attempt++) {
        if (!warm.Running() && !warm.Start(path)) return -1;
        int ends[2];
        if (::pipe2(ends, O_CLOEXEC) != 0) return -1;
        ::fcntl(ends[0], F_SETPIPE_SZ, kReplyPipeBytes);
        const bool asked = warm.Ask(request, fd, ends[1]);
        // The child's copy is the only one left: the end of its reply is the
        // end of the pipe.
        ::close(ends[1]);
        // Its first word names it; a warm decoder that could not serve
        // closes the pipe unanswered.
        PictureChild child;
        Watch watch(warm.Pid(), 0);
        Wait w = asked ? waitReadable(ends[0], watch) : Wait::Failed;
        if (w == Wait::Ready && ::read(ends[0], &child, sizeof child) == ssize_t(sizeof child) &&
            child.magic == kPictureChildMagic && warm.Made(child.pid)) {
            *reply = ends[0];
            return child.pid;
        }
        ::close(ends[0]);
        if (w == Wait::Cancelled) {
            why = PictureLoad::Cancelled;
            return -1;
        }
        // It died, or answered wrongly: the next attempt starts another.
        warm.End();
    }
    return -1;
}

// The picture decoded in a child, its rows lent when mayLend; *refused
// tells that the kernel would not let them be copied.
PictureLoad decodeApart(int fd, uint64_t bytesLeft, int longest, bool mayLend, DecodedPicture* out, bool* refused) {
    PictureRequest request;
    request.longest = uint32_t(std::clamp(longest, 1, 1 << 20));
    request.bytesLeft = bytesLeft;
    request.memory = std::min(bytesLeft, UINT64_MAX - kPictureDecoderMargin) + kPictureDecoderMargin;
    // The child's own clock stops it should the program's look come late.
    request.cpuSeconds = uint64_t(std::ceil(cpuLimit())) + 1;
    request.mayLend = mayLend ? 1 : 0;
    int reply = -1;
    PictureLoad why;
    const pid_t child = childFor(request, fd, &reply, why);
    if (child < 0) return why;
    ChildRun run(child, reply);
    PictureReplyHead head;
    if (const Wait w = run.Read(&head.magic, sizeof head.magic); w != Wait::Ready) return outcome(w);
    // Memory for the colour plane made ready while the child decodes.
    PixelBytes ready;
    uint64_t readyWidth = 0, readyHeight = 0;
    if (head.magic == kPictureSizeMagic) {
        PictureSizeHint hint;
        if (const Wait w = run.ReadRest(hint); w != Wait::Ready) return outcome(w);
        readyWidth = hint.width;
        readyHeight = hint.height;
        if (readyWidth >= 1 && readyHeight >= 1 && readyWidth <= uint64_t(longest) &&
            readyHeight <= uint64_t(longest) && PictureImageBytes(readyWidth, readyHeight) <= bytesLeft)
            ready = touchedBytesFor(readyWidth * readyHeight * 3);
        if (const Wait w = run.Read(&head.magic, sizeof head.magic); w != Wait::Ready) return outcome(w);
    }
    if (head.magic != kPictureReplyMagic) return PictureLoad::NotAPicture;
    if (const Wait w = run.ReadRest(head); w != Wait::Ready) return outcome(w);
    if (head.result != uint32_t(PictureReplyResult::Decoded)) {
        const bool tooLarge = head.result == uint32_t(PictureReplyResult::TooLarge);
        if (!tooLarge && head.result != uint32_t(PictureReplyResult::NotAPicture)) return PictureLoad::NotAPicture;
        if (const Wait w = run.Ended(); w != Wait::Ready) return outcome(w);
        return tooLarge ? PictureLoad::TooLarge : PictureLoad::NotAPicture;
    }
    const uint64_t w = head.width, h = head.height;
    const bool lent = head.lentRows != 0;
    if (w < 1 || h < 1 || w > uint64_t(longest) || h > uint64_t(longest) || (head.planes != 3 && head.planes != 4) ||
        PictureImageBytes(w, h) > bytesLeft || (lent && (!mayLend || head.planes != 3)))
        return PictureLoad::NotAPicture;
    PixelBytes rgb = ready && w == readyWidth && h == readyHeight ? std::move(ready) : bytesFor(w * h * 3);
    ready.reset();
    PixelBytes alpha = head.planes == 4 ? bytesFor(w * h) : nullptr;
    if (!rgb || (head.planes == 4 && !alpha)) return PictureLoad::TooLarge;
    Wait read = lent ? Wait::Ready : run.Read(rgb.get(), size_t(w * h * 3));
    if (read == Wait::Ready && alpha) read = run.Read(alpha.get(), size_t(w * h));
    if (read == Wait::Ready) read = run.Ended();
    if (read != Wait::Ready) return outcome(read);
    if (lent) {
        const Lent copied = run.CopyLent(head.lentRows, head.lentStride, size_t(w * 3), size_t(h), rgb.get());
        *refused = copied == Lent::Refused;
        if (copied != Lent::Copied) return PictureLoad::NotAPicture;
    }
    out->width = int(w);
    out->height = int(h);
    out->rgb = std::move(rgb);
    out->alpha = std::move(alpha);
    return PictureLoad::Loaded;
}

}  // namespace

PictureLoad DecodePictureApart(int fd, uint64_t bytesLeft, int longest, DecodedPicture* out) {
    if (BusyWorkCancelled()) return PictureLoad::Cancelled;
    // A file of no format a decoder reads is not worth a child.
    unsigned char first[8];
    const ssize_t got = ::pread(fd, first, sizeof first, 0);
    if (SniffPictureFormat(first, got > 0 ? size_t(got) : 0) == PictureFormat::None) return PictureLoad::NotAPicture;
    bool refused = false;
    const PictureLoad result = decodeApart(fd, bytesLeft, longest, !lendingRefused, out, &refused);
    if (!refused) return result;
    // Sent through the pipe from now on.
    lendingRefused = true;
    return decodeApart(fd, bytesLeft, longest, false, out, &refused);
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

void SetChildMemoryRead(ChildMemoryRead read) {
    childMemoryRead = read ? read : ::process_vm_readv;
    lendingRefused = false;
}

void ResetInheritedSignals() {
    struct sigaction action {};
    action.sa_handler = SIG_DFL;
    sigemptyset(&action.sa_mask);
    ::sigaction(SIGCHLD, &action, nullptr);
}
