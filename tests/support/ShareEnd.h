#pragma once

// How a test's share ends: unmounted as any user may, and its server's end
// told. Shared by the share servers and the tests' helpers that start them,
// so it knows no test framework.

#include <fcntl.h>
#include <poll.h>
#include <signal.h>
#include <spawn.h>
#include <string.h>
#include <sys/mman.h>
#include <sys/mount.h>
#include <sys/prctl.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <chrono>
#include <string>

extern char** environ;

namespace shares {

// Unmounts what is mounted at folder, lazily, as any user may: root itself,
// any other user through fusermount3, as libfuse does.
inline void UnmountAsAnyUser(const std::string& folder) {
    if (::umount2(folder.c_str(), MNT_DETACH) == 0 || errno != EPERM) return;
    std::string args[] = {"fusermount3", "-u", "-q", "-z", "--", folder};
    char* argv[] = {args[0].data(), args[1].data(), args[2].data(), args[3].data(),
                    args[4].data(), args[5].data(), nullptr};
    pid_t pid = -1;
    if (::posix_spawnp(&pid, argv[0], nullptr, nullptr, argv, environ) == 0) ::waitpid(pid, nullptr, 0);
}

// Starts a keeper for a share a server mounted where other processes see
// it, which unmounts folder once the server has gone without telling it
// has unmounted it: libfuse's auto_unmount does not for a user other than
// root, as its fusermount3 (3.14) looks at the mount point as root, which
// the kernel refuses on a user's share. The descriptor to tell it on, or -1.
inline int StartKeeper(const char* folder) {
    int told[2];
    if (::pipe2(told, O_CLOEXEC) != 0) return -1;
    const pid_t keeper = ::fork();
    if (keeper == 0) {
        // It holds no descriptor of the share, which would keep its
        // requests held, and no signal to its group ends it.
        ::setsid();
        ::dup2(told[0], 0);
        ::close_range(3, ~0U, 0);
        const int nothing = ::open("/dev/null", O_WRONLY | O_CLOEXEC);
        if (nothing >= 0) ::dup2(nothing, 1);
        ::prctl(PR_SET_NAME, "share_keeper");
        char unmounted = 0;
        ssize_t got;
        while ((got = ::read(0, &unmounted, 1)) < 0 && errno == EINTR) {
        }
        if (got != 1) UnmountAsAnyUser(folder);
        ::_exit(0);
    }
    ::close(told[0]);
    if (keeper < 0) {
        ::close(told[1]);
        return -1;
    }
    return told[1];
}

// Tells the keeper on keeper that the share is unmounted, and waits for it
// and every other child of the server's; false when it could not be told.
inline bool EndKeeper(int keeper) {
    const bool told = ::write(keeper, "u", 1) == 1;
    ::close(keeper);
    while (::waitpid(-1, nullptr, 0) > 0 || errno == EINTR) {
    }
    return told;
}

// A server's end as waitpid told it, in words: "exited 23", "was killed by
// Aborted".
inline std::string HowItEnded(int status) {
    if (WIFEXITED(status)) return "exited " + std::to_string(WEXITSTATUS(status));
    if (WIFSIGNALED(status)) return std::string("was killed by ") + ::strsignal(WTERMSIG(status));
    return "ended so: " + std::to_string(status);
}

// The line a server tells on its ready pipe fd; bounded far beyond a mount
// on a loaded machine.
inline std::string ToldOnce(int fd) {
    std::string told;
    const auto until = std::chrono::steady_clock::now() + std::chrono::seconds(60);
    while (told.find('\n') == std::string::npos) {
        const auto left =
            std::chrono::duration_cast<std::chrono::milliseconds>(until - std::chrono::steady_clock::now());
        pollfd p{fd, POLLIN, 0};
        char some[256];
        ssize_t got = 0;
        if (left.count() <= 0 || ::poll(&p, 1, int(left.count())) <= 0 || (got = ::read(fd, some, sizeof some)) <= 0)
            break;
        told.append(some, size_t(got));
    }
    return told.substr(0, told.find('\n'));
}

// Runs mount, keeping what it writes on the standard error meanwhile (what
// libfuse and fusermount3 say), which tells why it failed, in said as one
// line; mount's answer.
template <typename Mount>
bool MountTelling(Mount mount, std::string& said) {
    const int kept = ::memfd_create("mount-messages", MFD_CLOEXEC);
    const int stderrBefore = ::fcntl(2, F_DUPFD_CLOEXEC, 3);
    const bool caught = kept >= 0 && stderrBefore >= 0 && ::dup2(kept, 2) == 2;
    const bool mounted = mount();
    if (caught) {
        ::dup2(stderrBefore, 2);
        char text[1024];
        const ssize_t got = ::pread(kept, text, sizeof text - 1, 0);
        if (got > 0) said.assign(text, size_t(got));
        while (!said.empty() && said.back() == '\n') said.pop_back();
        std::replace(said.begin(), said.end(), '\n', ';');
    }
    if (kept >= 0) ::close(kept);
    if (stderrBefore >= 0) ::close(stderrBefore);
    return mounted;
}

}  // namespace shares
