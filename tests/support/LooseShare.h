#pragma once

// A share that takes a chmod without a word and does not keep it, mounted
// at "share" over the folder "backing" for one test: a FUSE pass-through
// (tests/LooseShare.cpp) that mounts in a mount namespace of its own, so
// that nothing stays mounted however the test ends. The test's process
// works in the server's view of the working directory (/proc/<server>/cwd)
// meanwhile, so relative paths lead into the share, and the processes it
// forks work there too. Mounting needs root and /dev/fuse. A server that
// does not end as told, or exits otherwise than it should (a sanitizer's
// report of its own exits so), fails the test.

#include <fcntl.h>
#include <gtest/gtest.h>
#include <poll.h>
#include <signal.h>
#include <spawn.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <cstdio>
#include <string>

#include "support/ShareEnd.h"

extern char** environ;

class LooseShare {
public:
    // how: "" or a fault, "owner fails", "writes take nothing" or "close
    // fails" (tests/LooseShare.cpp).
    explicit LooseShare(const std::string& how = std::string()) {
        if (::geteuid() != 0 || ::access("/dev/fuse", R_OK | W_OK) != 0) {
            why_ = "mounting a FUSE file system in a namespace of its own needs root and /dev/fuse";
            return;
        }
        int ready[2];
        if (::mkdir("share", 0755) != 0 || ::mkdir("backing", 0755) != 0 || ::pipe2(ready, O_CLOEXEC) != 0) {
            why_ = "no folders or pipe for the share";
            return;
        }
        posix_spawn_file_actions_t actions;
        posix_spawn_file_actions_init(&actions);
        posix_spawn_file_actions_adddup2(&actions, ready[1], 1);
        std::string args[] = {PLUMTREE_LOOSE_SHARE, "backing", "share", how};
        char* argv[] = {args[0].data(), args[1].data(), args[2].data(), how.empty() ? nullptr : args[3].data(),
                        nullptr};
        if (::posix_spawn(&server_, argv[0], &actions, nullptr, argv, environ) != 0) server_ = -1;
        posix_spawn_file_actions_destroy(&actions);
        ::close(ready[1]);
        // Bounded far beyond a mount on a loaded machine.
        pollfd p{ready[0], POLLIN, 0};
        char byte = 0;
        const bool mounted = server_ > 0 && ::poll(&p, 1, 60000) > 0 && ::read(ready[0], &byte, 1) == 1;
        ::close(ready[0]);
        back_ = ::open(".", O_RDONLY | O_DIRECTORY | O_CLOEXEC);
        inside_ = mounted && back_ >= 0 && ::chdir(("/proc/" + std::to_string(server_) + "/cwd").c_str()) == 0;
        if (!inside_) why_ = "no FUSE file system could be mounted here";
    }
    ~LooseShare() {
        if (inside_ && ::fchdir(back_) != 0) {
            // The server's end takes the share all the same.
        }
        if (back_ >= 0) ::close(back_);
        if (server_ <= 0) return;
        ::kill(server_, SIGTERM);
        int status = 0;
        const auto until = std::chrono::steady_clock::now() + std::chrono::seconds(30);
        while (::waitpid(server_, &status, WNOHANG) == 0) {
            if (std::chrono::steady_clock::now() > until) {
                ADD_FAILURE() << "the share's server did not end when told";
                ::kill(server_, SIGKILL);
                ::waitpid(server_, &status, 0);
                return;
            }
            ::poll(nullptr, 0, 10);
        }
        const int should = inside_ ? 0 : 3;
        if (!WIFEXITED(status) || WEXITSTATUS(status) != should)
            ADD_FAILURE() << "the share's server " << shares::HowItEnded(status) << ", where it should exit " << should
                          << " (see its report above)";
    }
    LooseShare(const LooseShare&) = delete;
    LooseShare& operator=(const LooseShare&) = delete;

    bool mounted() const { return inside_; }
    // How many writes a share that takes nothing was asked, as it counts
    // them; -1 where it does not tell.
    int writesAsked() const {
        int asked = -1;
        if (FILE* f = std::fopen("writes-asked", "r")) {
            if (std::fscanf(f, "%d", &asked) != 1) asked = 0;
            std::fclose(f);
        }
        return asked;
    }
    // Why it is not.
    const std::string& why() const { return why_; }

private:
    pid_t server_ = -1;
    int back_ = -1;
    bool inside_ = false;
    std::string why_;
};
