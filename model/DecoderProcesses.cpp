#include "model/DecoderProcesses.h"

// The warm decoder is started with posix_spawn, which does not copy the
// program's memory, with its socket as its standard input, its output and
// messages going nowhere and nothing else open. Every wait looks, a few
// times a second, at the CPU time of the process that must answer, at
// whether the long work it belongs to was stopped, at the children killed
// that have ended since, and lets the busy program show it is. No call
// here waits for a process's end: a child killed while it reads a share
// that stopped answering ends only when the share answers.

#include <fcntl.h>
#include <limits.h>
#include <poll.h>
#include <signal.h>
#include <spawn.h>
#include <sys/socket.h>
#include <sys/syscall.h>
#include <sys/wait.h>
#include <time.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstdlib>
#include <iterator>
#include <string>
#include <vector>

#include "base/Prompt.h"

extern char** environ;

namespace {

// How often a wait looks at the clocks and lets the busy program show it is.
constexpr int kWaitSliceMs = 100;
// How long a child killed may take to end before it is taken for one held
// by its file system: a child killed ends within milliseconds, even on a
// machine whose every core is busy.
constexpr auto kKilledEndWait = std::chrono::seconds(2);
// How often a child just killed is looked at.
constexpr int kKilledLookMs = 5;
// The reply's pipe holds this much, so that a large picture crosses in few
// turns of the two processes.
constexpr int kReplyPipeBytes = 1 << 20;

std::string decoderInUse;
double cpuInUse = 0, stallInUse = 0, ceilingInUse = 0;
int childrenMissed = 0;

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

// The program's environment, with the decoder's allocator told to ask for
// huge pages: fresh memory in pages of 4 KB costs several times its copy.
// And its every library's functions bound as it starts, the loaders it opens
// included, rather than at each one's first call: a child copied from it
// would otherwise look each up anew, and write the page that keeps it, for
// every picture.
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
        if (entry.compare(0, 12, "LD_BIND_NOW=") != 0) env.push_back(entry);
    }
    if (!told) env.push_back("GLIBC_TUNABLES=" + tunable);
    env.push_back("LD_BIND_NOW=1");
    return env;
}

// Whether pid is a child of the program's, not yet waited for.
bool ownChild(pid_t pid) {
    siginfo_t info{};
    return pid > 0 && ::waitid(P_PID, id_t(pid), &info, WEXITED | WNOHANG | WNOWAIT) == 0;
}

void signalKill(pid_t pid) {
    if (::kill(pid, SIGKILL) != 0 && errno == ESRCH) childrenMissed++;
}

// Whether pid, a child killed, is done with: waited for now, or no longer
// the program's to wait for (a miss). Not when it has yet to end.
bool waitedNow(pid_t pid) {
    pid_t waited;
    while ((waited = ::waitpid(pid, nullptr, WNOHANG)) < 0 && errno == EINTR) {
    }
    if (waited == 0) return false;
    if (waited != pid) childrenMissed++;
    return true;
}

// Whether a call that failed with error lacked what the system had to give
// (descriptors, processes, memory) rather than met a fault.
bool wantOfResources(int error) {
    switch (error) {
        case EAGAIN:
        case ENOMEM:
        case ENOBUFS:
        case EMFILE:
        case ENFILE:
        case ETOOMANYREFS:
            return true;
        default:
            return false;
    }
}

// Whether fd holds a message now.
bool readable(int fd) {
    pollfd p{fd, POLLIN, 0};
    return ::poll(&p, 1, 0) > 0;
}

bool readWhole(int fd, void* to, size_t n) {
    ssize_t got;
    while ((got = ::read(fd, to, n)) < 0 && errno == EINTR) {
    }
    return got == ssize_t(n);
}

}  // namespace

double PictureCpuLimit() { return cpuInUse > 0 ? cpuInUse : kPictureDecodeCpuSeconds; }

double PictureCeilingSeconds() { return ceilingInUse > 0 ? ceilingInUse : kPictureDecodeCeilingSeconds; }

Watch::Watch(pid_t pid, double cpu, DecoderClock::time_point ceiling)
    : cpuMost(cpu), ceiling(ceiling), lastWork(DecoderClock::now()), lastLook(lastWork) {
    // What it used before, a spare's getting ready, is not the picture's.
    hasClock = ::clock_getcpuclockid(pid, &clock) == 0 && cpuSeconds(cpuUsed);
    cpuBefore = cpuUsed;
}

Watch::Watch(DecoderClock::time_point ceiling)
    : hasClock(false), cpuMost(0), ceiling(ceiling), lastWork(DecoderClock::now()), lastLook(lastWork) {}

bool Watch::Due() const { return DecoderClock::now() - lastLook >= std::chrono::milliseconds(kWaitSliceMs); }

Wait Watch::Look() {
    lastLook = DecoderClock::now();
    Decoder().LookAtKilled();
    KeepShowingBusy();
    if (BusyWorkCancelled()) return Wait::Cancelled;
    if (lastLook >= ceiling) return Wait::TooSlow;
    double used = 0;
    if (hasClock && cpuSeconds(used)) {
        if (used - cpuBefore > cpuMost) return Wait::TooSlow;
        if (used > cpuUsed) {
            cpuUsed = used;
            lastWork = lastLook;
        }
    }
    stalled = std::chrono::duration<double>(lastLook - lastWork).count() > stallLimit();
    return stalled ? Wait::TooSlow : Wait::Ready;
}

bool Watch::cpuSeconds(double& out) const {
    timespec t{};
    if (::clock_gettime(clock, &t) != 0) return false;
    out = double(t.tv_sec) + double(t.tv_nsec) * 1e-9;
    return true;
}

Wait WaitReadable(int fd, Watch& watch) {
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

WaitingIn WaitOf(pid_t pid) {
    const std::string path = "/proc/" + std::to_string(pid) + "/syscall";
    const int fd = ::open(path.c_str(), O_RDONLY | O_CLOEXEC);
    if (fd < 0) return WaitingIn::Unknown;
    char text[32] = {};
    ssize_t got;
    while ((got = ::read(fd, text, sizeof text - 1)) < 0 && errno == EINTR) {
    }
    ::close(fd);
    if (got <= 0) return WaitingIn::Unknown;
    // The call's number and its arguments; "running", or -1 outside a call.
    char* end = nullptr;
    const long call = std::strtol(text, &end, 10);
    if (end == text) return WaitingIn::AnotherCall;
    static const long fileCalls[] = {SYS_read,    SYS_pread64,    SYS_readv, SYS_preadv,   SYS_open,      SYS_openat,
                                     SYS_openat2, SYS_close,      SYS_dup2,  SYS_dup3,     SYS_stat,      SYS_lstat,
                                     SYS_fstat,   SYS_newfstatat, SYS_statx, SYS_readlink, SYS_readlinkat};
    return std::find(std::begin(fileCalls), std::end(fileCalls), call) != std::end(fileCalls) ? WaitingIn::AFileCall
                                                                                              : WaitingIn::AnotherCall;
}

void Reaper::Take(pid_t pid) {
    if (!Holds(pid)) killed.push_back(pid);
}

bool Reaper::Holds(pid_t pid) const { return std::find(killed.begin(), killed.end(), pid) != killed.end(); }

size_t Reaper::Look() {
    killed.erase(std::remove_if(killed.begin(), killed.end(), waitedNow), killed.end());
    return killed.size();
}

int DecoderHandle::Start(const std::string& path) {
    int ends[2];
    if (::socketpair(AF_UNIX, SOCK_SEQPACKET | SOCK_CLOEXEC, 0, ends) != 0) return errno;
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
        return failed;
    }
    pid = child;
    control = ends[0];
    served = false;
    return 0;
}

void DecoderHandle::End() {
    if (control >= 0) {
        ::shutdown(control, SHUT_WR);
        // What it told before it went: a child made last is one to wait for.
        for (int waited = 0; waited < 50 && pid > 0; waited++) {
            pollfd p{control, POLLIN, 0};
            if (::poll(&p, 1, 20) > 0 && !hearOne()) break;
        }
        ::close(control);
        control = -1;
    }
    if (pid > 0) {
        signalKill(pid);
        reaper.Take(pid);
    }
    pid = -1;
    served = false;
    for (pid_t child : children) {
        signalKill(child);
        reaper.Take(child);
    }
    children.clear();
    reaper.Look();
}

bool DecoderHandle::Ask(const PictureAsk& ask, int reply) { return SendRequest(control, ask, reply); }

bool DecoderHandle::Made(pid_t child) {
    Hear();
    return children.count(child) > 0 && ownChild(child);
}

void DecoderHandle::Reap(pid_t child) {
    if (children.erase(child) == 0) return;
    signalKill(child);
    reaper.Take(child);
}

Wait DecoderHandle::EndOnceKilled(pid_t child) {
    Reap(child);
    const DecoderClock::time_point start = DecoderClock::now(), until = start + kKilledEndWait;
    DecoderClock::time_point lastLook = start;
    for (;;) {
        reaper.Look();
        if (!reaper.Holds(child)) return Wait::Ready;
        const DecoderClock::time_point now = DecoderClock::now();
        if (now >= until) return Wait::TooSlow;
        if (now - lastLook >= std::chrono::milliseconds(kWaitSliceMs)) {
            lastLook = now;
            KeepShowingBusy();
            if (BusyWorkCancelled()) return Wait::Cancelled;
        }
        ::poll(nullptr, 0, kKilledLookMs);
    }
}

Wait DecoderHandle::AwaitKilled(Watch& watch, const std::vector<pid_t>& outlasting) {
    const auto others = [&] {
        reaper.Look();
        const std::vector<pid_t>& held = reaper.Held();
        return size_t(std::count_if(held.begin(), held.end(), [&](pid_t pid) {
            return std::find(outlasting.begin(), outlasting.end(), pid) == outlasting.end();
        }));
    };
    for (size_t left = others(); left > 0;) {
        // Nothing to poll: a slice of sleep between looks.
        ::poll(nullptr, 0, kWaitSliceMs);
        if (const Wait w = watch.Look(); w != Wait::Ready) return w;
        const size_t now = others();
        if (now < left) watch.Worked();
        left = now;
    }
    return Wait::Ready;
}

void DecoderHandle::Hear() {
    while (control >= 0 && readable(control) && hearOne()) {
    }
}

bool DecoderHandle::hearOne() {
    PictureChild told;
    const ssize_t got = ::recv(control, &told, sizeof told, MSG_DONTWAIT);
    if (got == ssize_t(sizeof told) && told.magic == kPictureChildMagic) {
        served = true;
        // The warm decoder is never a picture's child: it is waited for as
        // itself. Nor is one killed before, which no kill ends at once.
        if (told.pid != pid && !reaper.Holds(told.pid) && ownChild(told.pid)) children.insert(told.pid);
    }
    // A warm decoder gone with a request unread is told first as a reset;
    // what it told before it went follows.
    return got > 0 || (got < 0 && (errno == EAGAIN || errno == EINTR || errno == ECONNRESET));
}

DecoderHandle& Decoder() {
    static DecoderHandle decoder;
    return decoder;
}

pid_t ChildFor(const PictureAsk& ask, DecoderClock::time_point ceiling, int* reply, PictureLoad& why,
               std::vector<pid_t>* outlasting) {
    DecoderHandle& decoder = Decoder();
    decoder.LookAtKilled();
    why = PictureLoad::NoDecoder;
    const std::string& path = decoderPath();
    if (path.empty()) return -1;
    for (int attempt = 0; attempt < 2; attempt++) {
        if (!decoder.Running()) {
            if (const int error = decoder.Start(path)) {
                why = wantOfResources(error) ? PictureLoad::NoResources : PictureLoad::NoDecoder;
                return -1;
            }
        }
        int ends[2];
        if (::pipe2(ends, O_CLOEXEC) != 0) {
            // The program's own want of descriptors: neither the picture nor
            // the decoder is to blame.
            why = PictureLoad::NoResources;
            return -1;
        }
        ::fcntl(ends[0], F_SETPIPE_SZ, kReplyPipeBytes);
        const bool asked = decoder.Ask(ask, ends[1]);
        const int askError = errno;
        // The child's copy is the only one left: the end of its reply is the
        // end of the pipe.
        ::close(ends[1]);
        if (!asked && wantOfResources(askError)) {
            ::close(ends[0]);
            why = PictureLoad::NoResources;
            return -1;
        }
        // Until the child's first word names it, the warm decoder is the one
        // that must answer; a warm decoder that could not serve closes the
        // pipe unanswered.
        Watch watch(decoder.Pid(), PictureCpuLimit(), ceiling);
        const Wait w = asked ? WaitReadable(ends[0], watch) : Wait::Failed;
        PictureChild child;
        const bool spoke = w == Wait::Ready && readWhole(ends[0], &child, sizeof child);
        if (spoke && child.magic == kPictureChildMagic && decoder.Made(child.pid)) {
            *reply = ends[0];
            return child.pid;
        }
        ::close(ends[0]);
        if (spoke && child.magic == kPictureNoChildMagic) {
            // The machine had no process for it. Those killed and not yet
            // waited for still count: once they are, it is asked once more.
            // One that will not end leaves the machine's want as it was.
            why = PictureLoad::NoResources;
            if (attempt > 0) return -1;
            // Those a wait came to nothing with, all still held, are not
            // waited for again: only others killed since, which end soon.
            std::vector<pid_t> none;
            std::vector<pid_t>& outlasted = outlasting ? *outlasting : none;
            const std::vector<pid_t>& held = decoder.Killed();
            const bool sameHeld = !outlasted.empty() && std::all_of(outlasted.begin(), outlasted.end(), [&](pid_t pid) {
                return std::find(held.begin(), held.end(), pid) != held.end();
            });
            if (!sameHeld) outlasted.clear();
            if (sameHeld && held.size() == outlasted.size()) return -1;
            Watch reaping(ceiling);
            const Wait reaped = decoder.AwaitKilled(reaping, outlasted);
            if (reaped == Wait::Cancelled) why = PictureLoad::Cancelled;
            if (reaped == Wait::TooSlow) outlasted = decoder.Killed();
            if (reaped != Wait::Ready) return -1;
            continue;
        }
        if (w == Wait::Cancelled || w == Wait::TooSlow) {
            // Whichever child took the request is among those it told of,
            // and goes with it.
            decoder.End();
            why = w == Wait::Cancelled ? PictureLoad::Cancelled : PictureLoad::TooSlow;
            return -1;
        }
        // It died, or answered wrongly: the next attempt starts another. One
        // that never told of a child never started serving.
        decoder.Hear();
        why = decoder.Served() ? PictureLoad::NotAPicture : PictureLoad::NoDecoder;
        decoder.End();
    }
    return -1;
}

std::string PictureDecoderPath() { return decoderPath(); }

void SetPictureDecoder(const std::string& path) {
    if (path == decoderInUse) return;
    EndPictureDecoder();
    decoderInUse = path;
}

void SetPictureDecodeLimits(double cpuSeconds, double stallSeconds, double ceilingSeconds) {
    cpuInUse = cpuSeconds;
    stallInUse = stallSeconds;
    ceilingInUse = ceilingSeconds;
}

void EndPictureDecoder() { Decoder().End(); }

bool ReapDecoders() { return Decoder().LookAtKilled(); }

int PictureChildrenMissed() { return childrenMissed; }

