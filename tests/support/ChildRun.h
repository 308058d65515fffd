#pragma once

// Work run in a forked child of the test's, as a user starts the program: a
// limit, a signal's disposition or a user set there stays there. The child
// writes what it saw to its report, which the test judges with how it ended.

#include <fcntl.h>
#include <grp.h>
#include <sys/types.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>
#include <functional>
#include <string>

struct ChildEnd {
    bool exited = false;  // it returned from its work, not killed
    int code = -1;
    int signal = 0;  // what killed it otherwise
    std::string report;
};

// Who an ordinary user's work runs as when the tests run as root: the
// kernel lets root write every file.
constexpr uid_t kOrdinaryUser = 65534;

// Runs work in a forked child, as an ordinary user when asked; its report
// comes back through a pipe, which no file size limit touches, and which
// nothing the child starts holds open.
inline ChildEnd RunInChild(const std::function<void(std::string& report)>& work, bool asOrdinaryUser = false) {
    ChildEnd end;
    int ends[2];
    if (::pipe2(ends, O_CLOEXEC) != 0) {
        end.report = "no pipe";
        return end;
    }
    const pid_t pid = ::fork();
    if (pid == 0) {
        ::close(ends[0]);
        std::string report;
        if (asOrdinaryUser && ::geteuid() == 0 &&
            (::setgroups(0, nullptr) != 0 || ::setgid(kOrdinaryUser) != 0 || ::setuid(kOrdinaryUser) != 0))
            report = "cannot become an ordinary user\n";
        else
            work(report);
        for (size_t at = 0; at < report.size();) {
            const ssize_t w = ::write(ends[1], report.data() + at, report.size() - at);
            if (w <= 0) break;
            at += static_cast<size_t>(w);
        }
        ::_exit(0);
    }
    ::close(ends[1]);
    if (pid < 0) {
        ::close(ends[0]);
        end.report = "no child";
        return end;
    }
    char buf[4096];
    for (;;) {
        const ssize_t r = ::read(ends[0], buf, sizeof buf);
        if (r > 0)
            end.report.append(buf, static_cast<size_t>(r));
        else if (r == 0 || errno != EINTR)
            break;
    }
    ::close(ends[0]);
    int status = 0;
    while (::waitpid(pid, &status, 0) < 0 && errno == EINTR) {
    }
    end.exited = WIFEXITED(status);
    end.code = end.exited ? WEXITSTATUS(status) : -1;
    end.signal = WIFSIGNALED(status) ? WTERMSIG(status) : 0;
    return end;
}

// Lends the working directory, a test's own, to the ordinary user's child
// when the tests run as root.
inline void LendFolderToOrdinaryUser() {
    if (::geteuid() == 0 && (::chown(".", kOrdinaryUser, kOrdinaryUser) != 0 || ::chmod(".", 0755) != 0)) {
        // The child's report names what it could not reach.
    }
}
