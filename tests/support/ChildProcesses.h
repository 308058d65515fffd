#pragma once

// The test process's children, the program's decoders among them: listed
// and looked at without being waited for, which is the program's to do.
// And a child that cannot die at once when killed, as one reading a share
// that stopped answering: a holder process traces it, and a traced child
// that has died is seen by its tracer alone, not by its parent, until the
// tracer lets it go. The holder lets go when told, or after a bound far
// beyond any test, so that a program that waits for the child fails its
// test rather than hangs. Where the kernel lets a process trace only its
// descendants (Yama's ptrace_scope 1), the child must name the test's
// process its tracer's ancestor (PR_SET_PTRACER), as the tests' decoder
// does; where it lets no sibling trace at all, a hold is refused, and the
// test skips with kHoldRefused.

#include <fcntl.h>
#include <poll.h>
#include <signal.h>
#include <sys/ptrace.h>
#include <sys/syscall.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <string>
#include <vector>

#include "support/Processes.h"

namespace processes {

// The processes whose parent is this one, ended or not.
inline std::vector<pid_t> Children() {
    std::vector<pid_t> children;
    for (const Stat& c : ChildrenOf(::getpid())) children.push_back(c.pid);
    return children;
}

// Whether pid is a child of this process's not yet waited for: looked at,
// not waited for.
inline bool Unwaited(pid_t pid) {
    siginfo_t info{};
    return ::waitid(P_PID, id_t(pid), &info, WEXITED | WNOHANG | WNOWAIT) == 0;
}

// The child of this process's whose standard input is file, the picture it
// was handed; -1 when there is none.
inline pid_t ChildReading(const std::string& file) {
    for (const pid_t pid : Children()) {
        char target[4096];
        const ssize_t n = ::readlink(("/proc/" + std::to_string(pid) + "/fd/0").c_str(), target, sizeof target);
        if (n > 0 && std::string(target, size_t(n)) == file) return pid;
    }
    return -1;
}

// Why a test that needs a held child skips when its hold was refused.
constexpr const char* kHoldRefused =
    "the kernel lets no process here trace its sibling (Yama's ptrace_scope 2 or 3, or a rule of its own), "
    "which is how a test makes a child that cannot end when killed";

// Holds one child.
class Holder {
public:
    // How long the hold lasts untold.
    static constexpr int kBackstopMs = 60000;

    Holder() = default;
    Holder(const Holder&) = delete;
    Holder& operator=(const Holder&) = delete;
    ~Holder() { Release(); }

    // Holds pid, a child of this process's, from now on, in a process
    // forked for it; false when it could not, Refused() telling whether
    // the kernel refused the trace.
    bool Hold(pid_t pid) {
        int ready[2], release[2];
        refused = false;
        if (holder > 0 || ::pipe2(ready, O_CLOEXEC) != 0) return false;
        if (::pipe2(release, O_CLOEXEC) != 0) {
            ::close(ready[0]);
            ::close(ready[1]);
            return false;
        }
        holder = ::fork();
        if (holder == 0) {
            // Forked from a process that may run threads: system calls alone.
            // Nothing of this process's kept but the two pipes' ends.
            const int keep[2] = {std::min(release[0], ready[1]), std::max(release[0], ready[1])};
            ::syscall(SYS_close_range, 3U, unsigned(keep[0] - 1), 0U);
            ::syscall(SYS_close_range, unsigned(keep[0] + 1), unsigned(keep[1] - 1), 0U);
            ::syscall(SYS_close_range, unsigned(keep[1] + 1), ~0U, 0U);
            const long seized = ::ptrace(PTRACE_SEIZE, pid, nullptr, nullptr);
            const char held = seized == 0 ? 'y' : errno == EPERM || errno == EACCES ? 'p' : 'n';
            if (::write(ready[1], &held, 1) != 1 || held != 'y') ::_exit(1);
            pollfd told{release[0], POLLIN, 0};
            ::poll(&told, 1, kBackstopMs);
            // Its end lets the child go: its parent sees it end.
            ::_exit(0);
        }
        ::close(ready[1]);
        ::close(release[0]);
        releaseEnd = release[1];
        char held = 0;
        const bool heldIt = holder > 0 && ::read(ready[0], &held, 1) == 1 && held == 'y';
        refused = held == 'p';
        ::close(ready[0]);
        if (!heldIt) Release();
        return heldIt;
    }

    // Whether the last hold asked for was refused by the kernel.
    bool Refused() const { return refused; }

    // Whether the hold is still on: neither let go nor past its bound.
    bool Holding() const {
        siginfo_t info{};
        return holder > 0 && ::waitid(P_PID, id_t(holder), &info, WEXITED | WNOHANG | WNOWAIT) == 0 && info.si_pid == 0;
    }

    // Lets the child go, and waits for the holder.
    void Release() {
        if (releaseEnd >= 0) ::close(releaseEnd);
        releaseEnd = -1;
        if (holder > 0) ::waitpid(holder, nullptr, 0);
        holder = -1;
    }

private:
    pid_t holder = -1;
    int releaseEnd = -1;
    bool refused = false;
};

}  // namespace processes
