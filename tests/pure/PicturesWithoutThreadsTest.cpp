#include <gtest/gtest.h>
#include <sched.h>
#include <seccomp.h>
#include <sys/wait.h>
#include <unistd.h>
#include <wx/image.h>

#include <cerrno>
#include <chrono>
#include <system_error>
#include <thread>

#include "model/DecoderProcesses.h"
#include "model/PictureFiles.h"

// A process limit counts threads, and a machine at it gives none: reading
// pictures asks for no thread of its own, so the limit costs no picture,
// and every child is still waited for once it has ended.

namespace {

// How the program in the test's fork ended.
enum Outcome { kRead, kNoFilter, kThreadMade, kNotRead, kChildLeft, kMissed };

// The system's answer at a process limit to every thread asked for.
bool refuseThreads() {
    scmp_filter_ctx filter = seccomp_init(SCMP_ACT_ALLOW);
    // clone3 keeps its flags where a filter cannot read them: refused as a
    // kernel without it refuses it, on which its callers take clone.
    const bool made = filter &&
                      seccomp_rule_add(filter, SCMP_ACT_ERRNO(EAGAIN), SCMP_SYS(clone), 1,
                                       SCMP_A0(SCMP_CMP_MASKED_EQ, CLONE_THREAD, CLONE_THREAD)) == 0 &&
                      seccomp_rule_add(filter, SCMP_ACT_ERRNO(ENOSYS), SCMP_SYS(clone3), 0) == 0 &&
                      seccomp_load(filter) == 0;
    if (filter) seccomp_release(filter);
    return made;
}

// Reads pictures as the program, with no thread to be had.
Outcome readWithoutThreads() {
    if (!refuseThreads()) return kNoFilter;
    try {
        std::thread([] {}).join();
        return kThreadMade;
    } catch (const std::system_error&) {
    }
    const int missed = PictureChildrenMissed();
    const std::string frame = std::string(PLUMTREE_TEST_DATA) + "/theme-frames/6001.png";
    for (int i = 0; i < 3; i++) {
        wxImage image;
        if (LoadPictureFile(frame, image) != PictureLoad::Loaded) return kNotRead;
    }
    EndPictureDecoder();
    // Looked at as the idle program looks, within a bound no load nears.
    const auto until = std::chrono::steady_clock::now() + std::chrono::minutes(2);
    while (ReapDecoders() && std::chrono::steady_clock::now() < until) std::this_thread::yield();
    siginfo_t info{};
    if (::waitid(P_ALL, 0, &info, WEXITED | WNOHANG | WNOWAIT) == 0 || errno != ECHILD) return kChildLeft;
    return PictureChildrenMissed() == missed ? kRead : kMissed;
}

}  // namespace

TEST(PicturesWithoutThreads, EveryPictureIsReadAndEveryChildWaitedFor) {
    // The fork takes no decoder of the test's for its own.
    EndPictureDecoder();
    const auto until = std::chrono::steady_clock::now() + std::chrono::minutes(2);
    while (ReapDecoders() && std::chrono::steady_clock::now() < until) std::this_thread::yield();
    ASSERT_FALSE(ReapDecoders());
    // A program of its own, since a filter once taken stays.
    const pid_t program = ::fork();
    if (program == 0) ::_exit(readWithoutThreads());
    ASSERT_GT(program, 0);
    int status = 0;
    ASSERT_EQ(::waitpid(program, &status, 0), program);
    ASSERT_TRUE(WIFEXITED(status));
    const char* const told[] = {"read",
                                "the filter not taken",
                                "a thread made",
                                "a picture not read",
                                "a child left unwaited or running",
                                "a pid missed"};
    const int outcome = WEXITSTATUS(status);
    EXPECT_EQ(outcome, kRead) << (outcome < 6 ? told[outcome] : "an unknown end");
}
