#pragma once

// Another program waiting on a FIFO, to tell whether anything opened it: a
// writer, whose open waits for a reader and would then hand over its line,
// or a reader, which would get whatever was written. A writer is made
// before the program runs and seen waiting in its open first: one that had
// not yet reached it would take an open and close before it for no open.

#include <fcntl.h>
#include <gtest/gtest.h>
#include <poll.h>
#include <signal.h>
#include <sys/syscall.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <cstdlib>
#include <string>

#include "support/Files.h"

class FifoPeer {
public:
    enum Side { Writer, Reader };
    FifoPeer(const std::string& path, Side side)
        : reader(side == Writer ? -1 : ::open(path.c_str(), O_RDONLY | O_NONBLOCK | O_CLOEXEC)) {
        if (side == Reader) return;
        pid = ::fork();
        if (pid == 0) {
            const int fd = ::open(path.c_str(), O_WRONLY | O_CLOEXEC);
            ::_exit(fd >= 0 && ::write(fd, "line\n", 5) == 5 ? 0 : 1);
        }
        // Bounded far beyond the moment a busy machine takes to run it.
        const auto until = std::chrono::steady_clock::now() + std::chrono::seconds(30);
        Seen seen = Seen::No;
        while (pid > 0 && seen == Seen::No && !Ended() && std::chrono::steady_clock::now() < until) {
            seen = InOpen();
            waiting = seen == Seen::Yes;
            if (seen == Seen::No) ::poll(nullptr, 0, 1);
        }
        if (pid > 0 && seen == Seen::No) ADD_FAILURE() << "the FIFO's writer did not come to wait in its open";
    }
    ~FifoPeer() {
        if (reader >= 0) ::close(reader);
        if (pid <= 0) return;
        ::kill(pid, SIGKILL);
        ::waitpid(pid, nullptr, 0);
    }
    FifoPeer(const FifoPeer&) = delete;
    FifoPeer& operator=(const FifoPeer&) = delete;
    // Whether the FIFO was never opened: the writer still waits, the reader
    // got nothing.
    bool Untouched() const {
        if (pid > 0) return !Ended();
        char got[8];
        return reader >= 0 && ::read(reader, got, sizeof got) <= 0;
    }
    // Whether the writer was seen waiting in its open before the program ran.
    bool Waiting() const { return waiting; }

private:
    // Whether the writer has ended, left to be waited for by the end.
    bool Ended() const {
        siginfo_t info{};
        return ::waitid(P_PID, pid, &info, WEXITED | WNOHANG | WNOWAIT) != 0 || info.si_pid == pid;
    }
    // Whether the writer sleeps in its open: the call it is in, or failing
    // that the kernel's function it waits in, as /proc tells of a child;
    // CannotTell where the kernel tells neither.
    enum class Seen { Yes, No, CannotTell };
    Seen InOpen() const {
        const std::string dir = "/proc/" + std::to_string(pid);
        const std::string call = FileText(dir + "/syscall");
        if (call.rfind("running", 0) == 0) return Seen::No;
        if (!call.empty()) {
            const long number = std::strtol(call.c_str(), nullptr, 10);
            return number == SYS_openat || number == SYS_open ? Seen::Yes : Seen::No;
        }
        const std::string wchan = FileText(dir + "/wchan");
        if (wchan.empty() || wchan == "0") return Seen::CannotTell;
        return wchan == "wait_for_partner" || wchan == "pipe_wait" || wchan == "fifo_open" ? Seen::Yes : Seen::No;
    }

    int reader;
    pid_t pid = -1;
    bool waiting = false;
};
