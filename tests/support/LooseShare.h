#pragma once

// A share that takes a chmod without a word and does not keep it, mounted
// at "share" over the folder "backing" for one test: a FUSE pass-through
// (tests/LooseShare.cpp) that mounts in a mount namespace of its own, so
// that nothing stays mounted however the test ends, or, for a test whose
// other processes must see it, where they do, with a keeper that unmounts
// it should its server be killed. The test's process
// works in the server's view of the working directory (/proc/<server>/cwd)
// meanwhile, so relative paths lead into the share, and the processes it
// forks work there too. A test skips only where the system refuses the
// mount (ASSERT_SHARE_MOUNTED_OR_SKIP); a server that fails otherwise, does
// not end as told, or exits otherwise than it should (a sanitizer's report
// of its own exits so), fails the test.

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
#include <vector>

#include "support/ShareEnd.h"
#include "support/SilentShare.h"

extern char** environ;

class LooseShare {
public:
    // Who sees the share: the test's process alone, through the server's
    // view, or every process of the test's, as where a picture's child
    // looks; a keeper of its own unmounts it then should the server be
    // killed.
    enum class Seen { ByTheTest, ByAll };
    // how: "" or a fault, "owner fails", "writes take nothing", "close
    // fails", "reads give nothing", "reads end at 4096" or "mount point
    // gone" (tests/LooseShare.cpp).
    explicit LooseShare(const std::string& how = std::string(), Seen seen = Seen::ByTheTest) {
        int ready[2];
        if (::mkdir("share", 0755) != 0 || ::mkdir("backing", 0755) != 0 || ::pipe2(ready, O_CLOEXEC) != 0) {
            why_ = "no folders or pipe for the share";
            return;
        }
        posix_spawn_file_actions_t actions;
        posix_spawn_file_actions_init(&actions);
        posix_spawn_file_actions_adddup2(&actions, ready[1], 1);
        std::vector<std::string> args = {PLUMTREE_LOOSE_SHARE, "backing", "share"};
        if (seen == Seen::ByAll) args.insert(args.begin() + 1, "--seen-by-all");
        if (!how.empty()) args.push_back(how);
        std::vector<char*> argv;
        for (std::string& arg : args) argv.push_back(arg.data());
        argv.push_back(nullptr);
        if (::posix_spawn(&server_, argv[0], &actions, nullptr, argv.data(), environ) != 0) server_ = -1;
        posix_spawn_file_actions_destroy(&actions);
        ::close(ready[1]);
        const std::string told = server_ > 0 ? shares::ToldOnce(ready[0]) : std::string();
        ::close(ready[0]);
        if (server_ <= 0) {
            why_ = "the share's server could not be started";
            return;
        }
        mounted_ = told == "m";
        if (!mounted_) {
            if (told.size() > 2 && (told[0] == 'r' || told[0] == 'f') && told[1] == ' ') {
                refused_ = told[0] == 'r';
                why_ = told.substr(2);
            } else {
                why_ = "the share's server ended or stalled telling " + (told.empty() ? "nothing" : "\"" + told + "\"");
            }
            return;
        }
        back_ = ::open(".", O_RDONLY | O_DIRECTORY | O_CLOEXEC);
        inside_ = back_ >= 0 && ::chdir(("/proc/" + std::to_string(server_) + "/cwd").c_str()) == 0;
        if (!inside_) why_ = "the share was mounted, but its server's working directory could not be entered";
    }
    ~LooseShare() {
        if (inside_ && ::fchdir(back_) != 0) {
            // The server's end takes the share all the same.
        }
        if (back_ >= 0) ::close(back_);
        if (server_ <= 0) return;
        // One that did not mount ends of itself once it has told why.
        if (mounted_) ::kill(server_, SIGTERM);
        int status = 0;
        const auto until = std::chrono::steady_clock::now() + std::chrono::seconds(30);
        while (::waitpid(server_, &status, WNOHANG) == 0) {
            if (std::chrono::steady_clock::now() > until) {
                ADD_FAILURE() << "the share's server did not end";
                ::kill(server_, SIGKILL);
                ::waitpid(server_, &status, 0);
                return;
            }
            ::poll(nullptr, 0, 10);
        }
        const int should = mounted_ ? 0 : 3;
        if (!WIFEXITED(status) || WEXITSTATUS(status) != should)
            ADD_FAILURE() << "the share's server " << shares::HowItEnded(status) << ", where it should exit " << should
                          << " (see its report above)";
    }
    LooseShare(const LooseShare&) = delete;
    LooseShare& operator=(const LooseShare&) = delete;

    // Mounted, and the test's process in the server's view of it.
    bool Mounted() const { return inside_; }
    // Whether the system refused the mount: no FUSE device the user may
    // open, no namespace or mount permitted. Any other failure is the
    // tests' own.
    bool Refused() const { return refused_; }
    // Why it is not mounted.
    const std::string& Why() const { return why_; }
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

private:
    pid_t server_ = -1;
    int back_ = -1;
    bool mounted_ = false;
    bool inside_ = false;
    bool refused_ = false;
    std::string why_;
};
