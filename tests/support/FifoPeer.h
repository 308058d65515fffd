#pragma once

// Another program waiting on a FIFO, to tell whether anything opened it: a
// writer, whose open waits for a reader and would then hand over its line,
// or a reader, which would get whatever was written.

#include <fcntl.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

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
        if (pid > 0) return ::waitpid(pid, nullptr, WNOHANG) == 0;
        char got[8];
        return reader >= 0 && ::read(reader, got, sizeof got) <= 0;
    }

private:
    int reader;
    pid_t pid = -1;
};
