#pragma once

// A share whose server went away, mounted for one test: a FUSE file system
// (tests/SilentShare.cpp) that answers opening its pictures and holds every
// read of them, so that a child reading one waits, and once killed cannot
// end, until the share is ended. The test's own reads are answered at once
// with an error and counted. Its end, however the test ends, ends the
// server, which lets every held read go, and unmounts it.

#include <fcntl.h>
#include <poll.h>
#include <signal.h>
#include <spawn.h>
#include <sys/mount.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <cstdio>
#include <string>

extern char** environ;

namespace shares {

class SilentShare {
public:
    // Mounts one at folder, a new folder, with count pictures.
    SilentShare(std::string folder, int count) : folder(std::move(folder)) {
        if (::access("/dev/fuse", R_OK | W_OK) != 0) {
            why = "no /dev/fuse to mount a file system with";
            return;
        }
        int ready[2];
        if (::mkdir(this->folder.c_str(), 0755) != 0 || ::pipe2(ready, O_CLOEXEC) != 0) {
            why = "no folder or pipe for the share";
            return;
        }
        posix_spawn_file_actions_t actions;
        posix_spawn_file_actions_init(&actions);
        posix_spawn_file_actions_adddup2(&actions, ready[1], 1);
        std::string args[] = {PLUMTREE_SILENT_SHARE, this->folder, std::to_string(count)};
        char* argv[] = {args[0].data(), args[1].data(), args[2].data(), nullptr};
        if (::posix_spawn(&server, argv[0], &actions, nullptr, argv, environ) != 0) server = -1;
        posix_spawn_file_actions_destroy(&actions);
        ::close(ready[1]);
        // Bounded far beyond a mount on a loaded machine.
        pollfd p{ready[0], POLLIN, 0};
        char byte = 0;
        mounted = server > 0 && ::poll(&p, 1, 60000) > 0 && ::read(ready[0], &byte, 1) == 1;
        ::close(ready[0]);
        if (!mounted) why = "no FUSE file system could be mounted here";
    }
    ~SilentShare() { End(); }
    SilentShare(const SilentShare&) = delete;
    SilentShare& operator=(const SilentShare&) = delete;

    bool Mounted() const { return mounted; }
    // Why it is not mounted.
    const std::string& Why() const { return why; }
    std::string Picture(int i) const { return folder + "/" + std::to_string(i) + ".png"; }

    // The reads of its pictures it holds, and those the test's process made
    // itself, as the share counts them; -1 each when it does not tell.
    struct Reads {
        int held = -1, own = -1;
    };
    Reads Counted() const {
        Reads reads;
        const int fd = ::open((folder + "/reads").c_str(), O_RDONLY | O_CLOEXEC);
        if (fd < 0) return reads;
        char text[64] = {};
        if (::read(fd, text, sizeof text - 1) > 0) std::sscanf(text, "%d %d", &reads.held, &reads.own);
        ::close(fd);
        return reads;
    }

    // Ends the server, which lets the held reads go, and unmounts the share.
    void End() {
        if (server > 0) {
            ::kill(server, SIGTERM);
            int status = 0;
            const auto until = std::chrono::steady_clock::now() + std::chrono::seconds(30);
            while (::waitpid(server, &status, WNOHANG) == 0) {
                if (std::chrono::steady_clock::now() > until) {
                    ::kill(server, SIGKILL);
                    ::waitpid(server, &status, 0);
                    break;
                }
                ::poll(nullptr, 0, 10);
            }
            server = -1;
        }
        if (mounted) {
            // The server unmounts as it ends; should it not have, it is
            // unmounted here, lazily, whatever still holds a file of it.
            ::umount2(folder.c_str(), MNT_DETACH);
            mounted = false;
        }
        ::rmdir(folder.c_str());
    }

private:
    std::string folder;
    pid_t server = -1;
    bool mounted = false;
    std::string why;
};

}  // namespace shares
