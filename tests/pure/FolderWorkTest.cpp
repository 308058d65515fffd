#include <gtest/gtest.h>
#include <signal.h>
#include <string.h>

#include <algorithm>
#include <chrono>
#include <condition_variable>
#include <functional>
#include <memory>
#include <mutex>
#include <string>
#include <thread>
#include <utility>
#include <vector>

#include "model/FolderWork.h"
#include "model/LogFile.h"
#include "support/SharedWithThreads.h"

namespace {

// The signals a thread of the program's other than the window's must not
// take: a child's end and an interrupt are the toolkit's, on the window's
// thread; a write to a FIFO whose reader went must fail, not end the
// program; a file past the size limit must fail as a full disk.
constexpr int kSignals[] = {SIGCHLD, SIGINT, SIGTERM, SIGHUP, SIGPIPE, SIGXFSZ, SIGALRM, SIGUSR1};

// The signals of kSignals that the calling thread takes, by name.
std::string Taken() {
    sigset_t mask;
    pthread_sigmask(SIG_BLOCK, nullptr, &mask);
    std::string taken;
    for (const int s : kSignals)
        if (!sigismember(&mask, s)) taken += std::string(" ") + sigabbrev_np(s);
    return taken;
}

}  // namespace

// The log's thread and a file work's take no signal, and the thread that
// made them takes every one it took before.
TEST(FolderWork, ItsThreadsTakeNoSignal) {
    // Taken by the test's thread while it runs, whatever it inherited.
    struct Unblocked {
        Unblocked() {
            sigset_t these;
            sigemptyset(&these);
            for (const int s : kSignals) sigaddset(&these, s);
            pthread_sigmask(SIG_UNBLOCK, &these, &before);
        }
        ~Unblocked() { pthread_sigmask(SIG_SETMASK, &before, nullptr); }
        sigset_t before;
    } unblocked;
    const auto bound = std::chrono::steady_clock::now() + std::chrono::seconds(30);
    struct Seen {
        std::mutex m;
        std::string logs = "not run", works = "not run";
    };
    const SharedWithThreads<Seen> seen;
    {
        LogQueue queue([s = seen.Share()](const std::string&, const std::string&) {
            const std::lock_guard<std::mutex> hold(s->m);
            s->logs = Taken();
        });
        ASSERT_TRUE(queue.Add("a.txt", "line\n"));
        ASSERT_TRUE(queue.Written(bound));
    }
    ASSERT_EQ(WorkWithin(
                  [s = seen.Share()](FileWaiter&) {
                      const std::lock_guard<std::mutex> hold(s->m);
                      s->works = Taken();
                  },
                  bound),
              FolderWorkEnd::Done);
    const std::lock_guard<std::mutex> hold(seen->m);
    EXPECT_EQ(seen->logs, "") << "the log's thread takes these";
    EXPECT_EQ(seen->works, "") << "a file work's thread takes these";
    EXPECT_EQ(Taken(), " CHLD INT TERM HUP PIPE XFSZ ALRM USR1") << "the caller's own signals changed";
}

// Only a write given up is waited for as the program ends: a read given up
// has nothing left to finish, and the share that holds it would hold the
// end for as long as it does not answer.
TEST(FolderWork, OnlyAWriteGivenUpIsWaitedForAsTheProgramEnds) {
    SetFolderWaitSeconds(0.05);
    struct Gate {
        std::mutex m;
        std::condition_variable opened;
        bool open = false;
    };
    // Each wait bounded far beyond a thread's start on a loaded machine: a
    // work done on the caller's thread ends at it, and the test fails
    // rather than hangs.
    const auto bound = [] { return FolderClock::now() + std::chrono::seconds(30); };
    for (const auto& [kind, waited] : {std::pair{FolderWorkKind::Reads, 0}, std::pair{FolderWorkKind::Writes, 1}}) {
        const SharedWithThreads<Gate> gate;
        const int before = GivenUpWork();
        EXPECT_EQ(WorkWithin(
                      [gate = gate.Share(), until = bound()](FileWaiter&) {
                          std::unique_lock<std::mutex> hold(gate->m);
                          gate->opened.wait_until(hold, until, [&] { return gate->open; });
                      },
                      FolderClock::now(), std::string(), kind),
                  FolderWorkEnd::Unanswered);
        EXPECT_EQ(GivenUpWork() - before, waited);
        {
            const std::lock_guard<std::mutex> hold(gate->m);
            gate->open = true;
        }
        gate->opened.notify_all();
        EXPECT_TRUE(WaitForGivenUpWork(bound())) << "a work given up did not end once its file answered";
        EXPECT_EQ(GivenUpWork(), 0);
    }
    SetFolderWaitSeconds(0);
}

// A file slow but still answering keeps its wait going, however long past
// the wait's own end and its first stall: the wait ends only once the file
// has been silent for a whole stall. Judged by the answers the work gave,
// each noted before it was told, so that a busy machine that keeps the
// work from answering for a stall makes a silence, not a failure.
TEST(FolderWork, AWaitEndsOnlyAfterAWholeStallOfSilence) {
    const double stall = 1.0;
    SetFolderWaitSeconds(stall);
    struct Work {
        std::mutex m;
        std::condition_variable changed;
        std::vector<FolderClock::time_point> answers;
        bool letGo = false, ended = false;
    };
    const auto work = std::make_shared<Work>();
    const auto stallTime = std::chrono::duration_cast<FolderClock::duration>(std::chrono::duration<double>(stall));
    const auto began = FolderClock::now();
    const auto answer = [work](FileWaiter& waiter) {
        {
            const std::lock_guard<std::mutex> hold(work->m);
            work->answers.push_back(FolderClock::now());
        }
        waiter.Answered();
    };
    const FolderWorkEnd end = WorkWithin(
        [work, began, stallTime, answer](FileWaiter& waiter) {
            // Answers often for two and a half stalls, then goes silent.
            while (FolderClock::now() < began + stallTime * 5 / 2) {
                answer(waiter);
                std::this_thread::sleep_for(std::chrono::milliseconds(5));
            }
            answer(waiter);
            std::unique_lock<std::mutex> hold(work->m);
            work->changed.wait(hold, [&] { return work->letGo; });
            work->ended = true;
            work->changed.notify_all();
        },
        FolderWaitEnds());
    const auto ended = FolderClock::now();
    EXPECT_EQ(end, FolderWorkEnd::Unanswered);
    {
        std::unique_lock<std::mutex> hold(work->m);
        FolderClock::time_point last = began;
        for (const auto at : work->answers)
            if (at <= ended) last = std::max(last, at);
        EXPECT_GE(ended - last, stallTime) << "given up before a whole stall of silence";
        work->letGo = true;
        work->changed.notify_all();
        // Nothing the test started outlives it.
        work->changed.wait(hold, [&] { return work->ended; });
    }
    SetFolderWaitSeconds(0);
}
