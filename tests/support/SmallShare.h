#pragma once

// A tmpfs of a few pages, standing for a memory stick or a share that
// fills up, mounted at "share" in the working directory for one test. It is
// mounted in a mount namespace of its own, held by a forked child, so that
// it goes with that child however the test ends, killed included: nothing
// is ever mounted where other processes look. The test's process reaches it
// by working in the child's view of the working directory
// (/proc/<child>/cwd), so relative paths lead into it and the processes
// the test forks meanwhile work there too. Mounting needs root.

#include <fcntl.h>
#include <sched.h>
#include <signal.h>
#include <sys/mount.h>
#include <sys/prctl.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>
#include <string>

class SmallShare {
public:
    // options are tmpfs's: "size=64k,nr_inodes=32,mode=0755".
    explicit SmallShare(const char* options) {
        if (::geteuid() != 0) {
            why_ = "mounting a small tmpfs needs root";
            return;
        }
        ::mkdir("share", 0755);
        int ready[2], hold[2];
        if (::pipe2(ready, O_CLOEXEC) != 0) return;
        if (::pipe2(hold, O_CLOEXEC) != 0) {
            ::close(ready[0]);
            ::close(ready[1]);
            return;
        }
        const pid_t parent = ::getpid();
        holder_ = ::fork();
        if (holder_ == 0) {
            // Gone with the test's process, however it ends.
            ::prctl(PR_SET_PDEATHSIG, SIGKILL);
            if (::getppid() != parent) ::_exit(1);
            ::close(ready[0]);
            ::close(hold[1]);
            const char mounted = ::unshare(CLONE_NEWNS) == 0 &&
                                 ::mount(nullptr, "/", nullptr, MS_REC | MS_PRIVATE, nullptr) == 0 &&
                                 ::mount("tmpfs", "share", "tmpfs", 0, options) == 0;
            if (::write(ready[1], &mounted, 1) == 1) {
                char end;
                while (::read(hold[0], &end, 1) < 0 && errno == EINTR) {
                }
            }
            ::_exit(0);
        }
        ::close(ready[1]);
        ::close(hold[0]);
        hold_ = hold[1];
        char mounted = 0;
        ssize_t got;
        while ((got = ::read(ready[0], &mounted, 1)) < 0 && errno == EINTR) {
        }
        ::close(ready[0]);
        back_ = ::open(".", O_RDONLY | O_DIRECTORY | O_CLOEXEC);
        inside_ = holder_ > 0 && got == 1 && mounted && back_ >= 0 &&
                  ::chdir(("/proc/" + std::to_string(holder_) + "/cwd").c_str()) == 0;
        if (!inside_) why_ = "no tmpfs could be mounted here";
    }
    ~SmallShare() {
        if (inside_ && ::fchdir(back_) != 0) {
            // The holder's end takes the share all the same.
        }
        if (back_ >= 0) ::close(back_);
        if (hold_ >= 0) ::close(hold_);
        if (holder_ > 0) {
            int status = 0;
            while (::waitpid(holder_, &status, 0) < 0 && errno == EINTR) {
            }
        }
    }
    SmallShare(const SmallShare&) = delete;
    SmallShare& operator=(const SmallShare&) = delete;

    bool mounted() const { return inside_; }
    // Why it is not.
    const std::string& why() const { return why_; }
    // The process whose namespace holds it.
    pid_t holder() const { return holder_; }

private:
    pid_t holder_ = -1;
    int hold_ = -1, back_ = -1;
    bool inside_ = false;
    std::string why_;
};

// Takes every page and every inode the share at "share" has left.
inline void FillShare() {
    const int fd = ::open("share/filler", O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0600);
    const std::string page(4096, 'f');
    while (fd >= 0 && ::write(fd, page.data(), page.size()) > 0) {
    }
    if (fd >= 0) ::close(fd);
    for (int i = 0;; i++) {
        const int more = ::open(("share/inode" + std::to_string(i)).c_str(), O_WRONLY | O_CREAT | O_CLOEXEC, 0600);
        if (more < 0) break;
        ::close(more);
    }
}
