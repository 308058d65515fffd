#pragma once

// Another program waiting on a FIFO, to tell whether anything opened it: a
// writer, whose open waits for a reader and would then hand over its line,
// or a reader, which would get whatever was written. The writer is made
// before the program runs and waits in its open by then: an open of the
// FIFO before the writer's would be seen by no one.

#include <fcntl.h>
#include <gtest/gtest.h>
#include <poll.h>
#include <signal.h>
#include <sys/syscall.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <cstdio>
#include <string>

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
        if (pid > 0 && !WaitsInItsOpen())
            ADD_FAILURE() << "the FIFO's writer did not come to wait in its open";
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

private:
    // Whether the writer has ended, left to be waited for by the end.
    bool Ended() const {
        siginfo_t info{};
        return ::waitid(P_PID, pid, &info, WEXITED | WNOHANG | WNOWAIT) != 0 || info.si_pid == pid;
    }
    // Whether the writer is in its open, as the kernel tells of the call a
    // process waits in, within a bound far beyond a fork on a loaded machine.
    bool WaitsInItsOpen() const {
        const std::string syscall = "/proc/" + std::to_string(pid) + "/syscall";
        const auto until = std::chrono::steady_clock::now() + std::chrono::seconds(30);
        while (std::chrono::steady_clock::now() < until) {
            if (std::FILE* f = std::fopen(syscall.c_str(), "re")) {
                long number = -1;
                const bool read = std::fscanf(f, "%ld", &number) == 1;
                std::fclose(f);
                if (read && number == SYS_openat) return true;
            }
            if (Ended()) return false;
            ::poll(nullptr, 0, 1);
        }
        return false;
    }

    int reader;
    pid_t pid = -1;
};
