#include <errno.h>
#include <fcntl.h>
#include <grp.h>
#include <gtest/gtest.h>
#include <poll.h>
#include <sched.h>
#include <signal.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <atomic>
#include <chrono>
#include <cstring>
#include <fstream>
#include <sstream>
#include <string>
#include <thread>
#include <utility>
#include <vector>

#include "support/ChildRun.h"
#include "support/Pictures.h"
#include "support/Processes.h"
#include "support/SilentShare.h"

// The tests' share itself: it leaves nothing mounted however it ends and
// whoever mounted it, it tells why it could not mount, and silent at
// everything it holds another process's lookup of a picture until it ends
// while the test's own fails at once.

namespace {

// Waits until done says so, looking every few milliseconds, for at most
// limit. Whether it came to be.
template <class Done>
bool WaitUntil(Done done, std::chrono::seconds limit = std::chrono::seconds(120)) {
    const auto until = std::chrono::steady_clock::now() + limit;
    while (!done() && std::chrono::steady_clock::now() < until) ::poll(nullptr, 0, 5);
    return done();
}

// Far beyond an unmount and a process's end on a loaded machine.
constexpr std::chrono::seconds kEnding(30);

bool MountedAt(const std::string& folder) {
    std::ifstream mounts("/proc/self/mountinfo");
    std::string line;
    while (std::getline(mounts, line)) {
        std::istringstream fields(line);
        std::string id, parent, device, root, point;
        if (fields >> id >> parent >> device >> root >> point && point == folder) return true;
    }
    return false;
}

// What a share's server and its keeper left to the test's process, a
// subreaper, as the process that mounted it went first: waited for once
// ended. Whether all ended.
bool ReapedWhatTheShareLeft() {
    const auto leftRunning = [](bool reap) {
        bool running = false;
        for (const processes::Stat& c : processes::ChildrenOf(::getpid())) {
            if (c.name != processes::KeptName(PLUMTREE_SILENT_SHARE) && c.name != "share_keeper") continue;
            if (c.state != 'Z') running = true;
            if (reap && c.state == 'Z') ::waitpid(c.pid, nullptr, 0);
        }
        return running;
    };
    const bool ended = WaitUntil([&] { return !leftRunning(false); }, kEnding);
    leftRunning(true);
    return ended;
}

// The line a child tells on from, bounded as above; empty when it told none.
std::string ToldLine(int from) {
    std::string told;
    const auto until = std::chrono::steady_clock::now() + std::chrono::seconds(120);
    while (told.find('\n') == std::string::npos && std::chrono::steady_clock::now() < until) {
        pollfd p{from, POLLIN, 0};
        char some[256];
        if (::poll(&p, 1, 100) <= 0) continue;
        const ssize_t got = ::read(from, some, sizeof some);
        if (got <= 0) break;
        told.append(some, size_t(got));
    }
    return told.substr(0, told.find('\n'));
}

void Tell(int to, const std::string& line) {
    const std::string text = line + "\n";
    if (::write(to, text.data(), text.size()) != ssize_t(text.size())) ::_exit(1);
}

enum class Ending { Told, TestKilled, ServerKilled };

// In a child that stands for the test's process: mounts a share at folder,
// as the ordinary user when asked, tells on told whether it did, and ends
// it as asked; one whose test or server is to be killed waits for it.
[[noreturn]] void ShareInChild(const std::string& folder, Ending ending, bool ordinary, int told) {
    if (ordinary && (::setgroups(0, nullptr) != 0 || ::setgid(kOrdinaryUser) != 0 || ::setuid(kOrdinaryUser) != 0)) {
        Tell(told, "f cannot become an ordinary user");
        ::_exit(1);
    }
    shares::SilentShare share(folder, 1);
    if (!share.Mounted()) {
        share.End();
        Tell(told, (share.Refused() ? "r " : "f ") + share.Why());
        ::_exit(0);
    }
    if (ending == Ending::ServerKilled)
        for (const processes::Stat& c : processes::ChildrenOf(::getpid()))
            if (c.name == processes::KeptName(PLUMTREE_SILENT_SHARE)) ::kill(c.pid, SIGKILL);
    if (ending == Ending::Told) share.End();
    Tell(told, "m");
    if (ending == Ending::Told) ::_exit(0);
    for (;;) ::pause();
}

// What a child opening a picture told: which picture, and the errno it failed with.
struct Opened {
    int picture = -1, error = -1;
};

pid_t ChildOpening(int picture, const char* path, int told) {
    const pid_t pid = ::fork();
    if (pid == 0) {
        const int fd = ::open(path, O_RDONLY);
        const Opened opened{picture, fd < 0 ? errno : 0};
        ::_exit(::write(told, &opened, sizeof opened) == sizeof opened ? 0 : 1);
    }
    return pid;
}

// What the children told on from, until count have; bounded as above.
std::vector<Opened> Told(int from, size_t count) {
    std::vector<Opened> told;
    const auto until = std::chrono::steady_clock::now() + std::chrono::minutes(2);
    while (told.size() < count && std::chrono::steady_clock::now() < until) {
        pollfd p{from, POLLIN, 0};
        Opened opened;
        if (::poll(&p, 1, 100) > 0 && ::read(from, &opened, sizeof opened) == sizeof opened) told.push_back(opened);
    }
    return told;
}

}  // namespace

TEST(SilentShareServer, LeavesNothingMountedHoweverItEndsForAnyUser) {
    const std::pair<const char*, Ending> endings[] = {{"ended by the test", Ending::Told},
                                                      {"the test's process killed", Ending::TestKilled},
                                                      {"its server killed", Ending::ServerKilled}};
    std::vector<std::pair<const char*, bool>> users = {{"the test's user", false}};
    if (::geteuid() == 0) users.push_back({"an ordinary user", true});
    LendFolderToOrdinaryUser();
    int made = 0, mounted = 0;
    std::string refused;
    for (const auto& [user, ordinary] : users) {
        for (const auto& [how, ending] : endings) {
            SCOPED_TRACE(std::string(user) + ", " + how);
            const std::string folder = pictures::WorkingDirectory() + "/share" + std::to_string(made++);
            int told[2];
            ASSERT_EQ(::pipe2(told, O_CLOEXEC), 0);
            const pid_t child = ::fork();
            if (child == 0) ShareInChild(folder, ending, ordinary, told[1]);
            ::close(told[1]);
            ASSERT_GT(child, 0);
            const std::string report = ToldLine(told[0]);
            ::close(told[0]);
            if (ending != Ending::Told) ::kill(child, SIGKILL);
            ::waitpid(child, nullptr, 0);
            if (report.rfind("r ", 0) == 0) {
                refused += std::string(user) + ": " + report.substr(2) + "; ";
                break;
            }
            ASSERT_EQ(report, "m");
            mounted++;
            EXPECT_TRUE(WaitUntil([&] { return !MountedAt(folder); }, kEnding)) << "left mounted";
            EXPECT_TRUE(ReapedWhatTheShareLeft()) << "its server or keeper did not end";
            if (MountedAt(folder)) shares::UnmountAsAnyUser(folder);
            // Removed by the share's end, or removable.
            EXPECT_TRUE(::rmdir(folder.c_str()) == 0 || errno == ENOENT) << std::strerror(errno);
        }
    }
    if (mounted == 0) GTEST_SKIP() << refused;
    if (!refused.empty()) std::printf("Not mounted, as the system refuses: %s\n", refused.c_str());
}

TEST(SilentShareServer, TellsWhyItCouldNotMount) {
    struct Case {
        const char* what;
        std::string folder;
        bool ownUserNamespace;
        char told;
    };
    const std::string here = pictures::WorkingDirectory();
    ASSERT_EQ(::mkdir((here + "/share").c_str(), 0755), 0);
    const Case cases[] = {
        {"a folder that is not there, a fault of the tests'", here + "/none/share", false, 'f'},
        {"a user namespace of its own, where the system permits no mount", here + "/share", true, 'r'},
    };
    // Where this user may not mount at all, every failure is the system's.
    const bool mayMount = ::access("/dev/fuse", R_OK | W_OK) == 0;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        if (c.told == 'f' && !mayMount) continue;
        int told[2];
        ASSERT_EQ(::pipe2(told, O_CLOEXEC), 0);
        const pid_t server = ::fork();
        if (server == 0) {
            if (c.ownUserNamespace && ::unshare(CLONE_NEWUSER) != 0) {
                Tell(told[1], "- no user namespace");
                ::_exit(0);
            }
            ::dup2(told[1], 1);
            ::execl(PLUMTREE_SILENT_SHARE, PLUMTREE_SILENT_SHARE, c.folder.c_str(), "1", nullptr);
            ::_exit(127);
        }
        ::close(told[1]);
        ASSERT_GT(server, 0);
        const std::string report = ToldLine(told[0]);
        ::close(told[0]);
        if (report == "m") ::kill(server, SIGTERM);
        int status = 0;
        ::waitpid(server, &status, 0);
        if (report.rfind("- ", 0) == 0) continue;
        ASSERT_GE(report.size(), 3u) << "told \"" << report << "\"";
        EXPECT_EQ(report[0], c.told) << report;
        EXPECT_EQ(report[1], ' ');
        EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 3);
        EXPECT_FALSE(MountedAt(c.folder));
    }
}

TEST(SilentShareAtEverything, HoldsAnotherProcesssLookupUntilItsEndAndFailsTheTestsOwnAtOnce) {
    shares::SilentShare share(pictures::WorkingDirectory() + "/share", 3, shares::Silence::Everything);
    ASSERT_SHARE_MOUNTED_OR_SKIP(share);
    const std::string paths[] = {share.Picture(0), share.Picture(1), share.Picture(2)};
    // The test looks first: a child's lookup after it is not answered from a cache.
    errno = 0;
    EXPECT_EQ(::open(paths[1].c_str(), O_RDONLY), -1);
    EXPECT_EQ(errno, EIO);
    // Looked up now, its counts are not looked up again behind a held lookup.
    EXPECT_EQ(share.Counted().own, 1);
    int told[2];
    ASSERT_EQ(::pipe2(told, O_CLOEXEC), 0);
    const pid_t children[] = {ChildOpening(0, paths[0].c_str(), told[1]), ChildOpening(1, paths[1].c_str(), told[1])};
    ::close(told[1]);
    ASSERT_GT(children[0], 0);
    ASSERT_GT(children[1], 0);
    EXPECT_TRUE(WaitUntil([&] { return share.Counted().held == 2; })) << share.Counted().held << " held";
    // Held while the test's own touches of a picture fail at once: on a
    // thread, so that one waiting behind a held lookup fails the test rather
    // than hangs it. The kernel joins a lookup of the same name to the held
    // one, so it touches another picture.
    std::atomic<bool> touched{false};
    int ownErrors[2] = {};
    std::thread own([&] {
        struct stat st;
        ownErrors[0] = ::open(paths[2].c_str(), O_RDONLY) < 0 ? errno : 0;
        ownErrors[1] = ::stat(paths[2].c_str(), &st) < 0 ? errno : 0;
        touched = true;
    });
    EXPECT_TRUE(WaitUntil([&] { return touched.load(); }, kEnding)) << "the test's own lookup waited";
    if (touched) {
        EXPECT_EQ(ownErrors[0], EIO);
        EXPECT_EQ(ownErrors[1], EIO);
        const shares::SilentShare::Reads counted = share.Counted();
        EXPECT_EQ(counted.held, 2);
        EXPECT_EQ(counted.own, 3);
    }
    for (const pid_t child : children) EXPECT_EQ(::waitpid(child, nullptr, WNOHANG), 0) << "a child was let go";

    share.End();
    own.join();
    std::vector<Opened> opened = Told(told[0], 2);
    ::close(told[0]);
    ASSERT_EQ(opened.size(), 2u) << "a child was still held after the share's end";
    if (opened[0].picture > opened[1].picture) std::swap(opened[0], opened[1]);
    for (int i = 0; i < 2; i++) {
        EXPECT_EQ(opened[size_t(i)].picture, i);
        EXPECT_NE(opened[size_t(i)].error, 0) << "picture " << i << " opened";
    }
    for (const pid_t child : children) {
        int status = -1;
        EXPECT_EQ(::waitpid(child, &status, 0), child);
        EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0);
    }
}
