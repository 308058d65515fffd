#pragma once

// A share whose server went away, mounted for one test: a FUSE file system
// (tests/SilentShare.cpp) that holds every read of its pictures, or every
// request naming one, so that a child touching one waits, and once killed
// cannot end, until the share is ended. The test's own requests are
// answered at once with an error and counted. Its end, however the test
// ends, ends the server, which lets every held request go and unmounts it,
// as any user may; should the test's process be killed, the server ends
// too, and should the server be killed, its keeper unmounts it.

#include <fcntl.h>
#include <gtest/gtest.h>
#include <poll.h>
#include <signal.h>
#include <spawn.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>
#include <chrono>
#include <cstdio>
#include <string>

#include "support/ShareEnd.h"

extern char** environ;

namespace shares {

// What the share does not answer: the reads of its pictures (looking them
// up, opening and closing them are answered), or every request naming one,
// their lookups first, and every opening of a folder, as a server gone away
// answers nothing at all; or, as a working folder on such a share, a look in
// it for any name not its own, or at the folder itself, by a thread of the
// test's other than its main one, the window's; or, as a share whose server
// stopped, no request at all once mounted, or once a picture was opened and
// closed, each left unread, so that a process killed while it waits ends,
// the test's own requests waiting too.
enum class Silence { Reads, Everything, Folder, Stopped, StoppedAtReads };

class SilentShare {
public:
    // Mounts one at folder, a new folder, with count pictures.
    SilentShare(std::string folder, int count, Silence silence = Silence::Reads)
        : folder(std::move(folder)), stopped(silence == Silence::Stopped || silence == Silence::StoppedAtReads) {
        int ready[2];
        if (::mkdir(this->folder.c_str(), 0755) != 0 || ::pipe2(ready, O_CLOEXEC) != 0) {
            why = "no folder or pipe for the share";
            return;
        }
        posix_spawn_file_actions_t actions;
        posix_spawn_file_actions_init(&actions);
        posix_spawn_file_actions_adddup2(&actions, ready[1], 1);
        std::string args[] = {PLUMTREE_SILENT_SHARE, this->folder, std::to_string(count),
                              silence == Silence::Everything ? "everything"
                              : silence == Silence::Folder   ? "folder"
                              : silence == Silence::Stopped  ? "stopped"
                              : silence == Silence::StoppedAtReads ? "stopped-at-reads"
                                                                   : "reads"};
        char* argv[] = {args[0].data(), args[1].data(), args[2].data(), args[3].data(), nullptr};
        if (::posix_spawn(&server, argv[0], &actions, nullptr, argv, environ) != 0) server = -1;
        posix_spawn_file_actions_destroy(&actions);
        ::close(ready[1]);
        const std::string told = server > 0 ? ToldOnce(ready[0]) : std::string();
        ::close(ready[0]);
        if (server <= 0) {
            why = "the share's server could not be started";
        } else if (told == "m") {
            mounted = true;
        } else if (told.size() > 2 && (told[0] == 'r' || told[0] == 'f') && told[1] == ' ') {
            refused = told[0] == 'r';
            why = told.substr(2);
        } else {
            why = "the share's server ended or stalled telling " + (told.empty() ? "nothing" : "\"" + told + "\"");
        }
    }
    ~SilentShare() { End(); }
    SilentShare(const SilentShare&) = delete;
    SilentShare& operator=(const SilentShare&) = delete;

    bool Mounted() const { return mounted; }
    // Whether the system refused the mount: no FUSE device, no fusermount3,
    // or mounting not permitted. Any other failure is the tests' own.
    bool Refused() const { return refused; }
    // Why it is not mounted.
    const std::string& Why() const { return why; }
    std::string Folder() const { return folder; }
    // The server, which a signal (SIGTERM) ends as End does.
    pid_t Server() const { return server; }
    std::string Picture(int i) const { return folder + "/" + std::to_string(i) + ".png"; }

    // The requests for its pictures it holds, those the test's process made
    // itself, and the lookups of its folder "in" by other processes, as the
    // share counts them; -1 each when it does not tell, as a stopped one,
    // which is not asked: its answer would never come.
    struct Reads {
        int held = -1, own = -1, folderLookups = -1;
    };
    Reads Counted() const {
        Reads reads;
        if (stopped) return reads;
        const int fd = ::open((folder + "/reads").c_str(), O_RDONLY | O_CLOEXEC);
        if (fd < 0) return reads;
        char text[64] = {};
        if (::read(fd, text, sizeof text - 1) > 0)
            std::sscanf(text, "%d %d %d", &reads.held, &reads.own, &reads.folderLookups);
        ::close(fd);
        return reads;
    }

    // Ends the server, which lets the held requests go and unmounts the share.
    void End() {
        if (server > 0) {
            ::kill(server, SIGTERM);
            int status = 0;
            const auto until = std::chrono::steady_clock::now() + std::chrono::seconds(30);
            while (::waitpid(server, &status, WNOHANG) == 0) {
                if (std::chrono::steady_clock::now() > until) {
                    ADD_FAILURE() << "the share's server did not end when told";
                    ::kill(server, SIGKILL);
                    ::waitpid(server, &status, 0);
                    break;
                }
                ::poll(nullptr, 0, 10);
            }
            server = -1;
            // The server unmounts as it ends; one that did not end so is
            // unmounted here, lazily, whatever still holds a file of it.
            const bool clean = WIFEXITED(status) && WEXITSTATUS(status) == 0;
            if (mounted && !clean) UnmountAsAnyUser(folder);
            // It exits 0 once it mounted, 3 where it could not; a report of
            // a sanitizer's exits otherwise.
            if (!clean && !(!mounted && WIFEXITED(status) && WEXITSTATUS(status) == 3))
                ADD_FAILURE() << "the share's server " << HowItEnded(status) << " (see its report above)";
            mounted = false;
        }
        ::rmdir(folder.c_str());
    }

private:
    std::string folder;
    bool stopped = false;
    pid_t server = -1;
    bool mounted = false;
    bool refused = false;
    std::string why;
};

}  // namespace shares

// Skips the test where the system refuses the share a mount, and fails it
// where the share could not be mounted otherwise.
#define ASSERT_SHARE_MOUNTED_OR_SKIP(share)                       \
    do {                                                          \
        if (!(share).Mounted()) {                                 \
            if ((share).Refused()) GTEST_SKIP() << (share).Why(); \
            FAIL() << (share).Why();                              \
        }                                                         \
    } while (false)
