#pragma once

// How a test's share ends: unmounted as any user may, and its server's end
// told. Shared by the share servers and the tests' helpers that start them,
// so it knows no test framework.

#include <signal.h>
#include <spawn.h>
#include <string.h>
#include <sys/mount.h>
#include <sys/wait.h>

#include <cerrno>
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

// A server's end as waitpid told it, in words: "exited 23", "was killed by
// Aborted".
inline std::string HowItEnded(int status) {
    if (WIFEXITED(status)) return "exited " + std::to_string(WEXITSTATUS(status));
    if (WIFSIGNALED(status)) return std::string("was killed by ") + ::strsignal(WTERMSIG(status));
    return "ended so: " + std::to_string(status);
}

}  // namespace shares
