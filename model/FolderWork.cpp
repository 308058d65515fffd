#include "model/FolderWork.h"

#include <pthread.h>
#include <signal.h>

#include <algorithm>
#include <condition_variable>
#include <memory>
#include <mutex>
#include <system_error>
#include <thread>

#include "base/Prompt.h"
#include "model/DecoderClient.h"

namespace {

// How often a wait the window shows lets it be drawn and looks for a stop.
constexpr auto kShownWaitSlice = std::chrono::milliseconds(50);

double waitInUse = 0;

void makeDetached(std::function<void()> run) { std::thread(std::move(run)).detach(); }

FolderClock::duration stall() {
    return std::chrono::duration_cast<FolderClock::duration>(std::chrono::duration<double>(FolderWaitSeconds()));
}

// The works given up that have not ended.
struct GivenUp {
    std::mutex m;
    std::condition_variable ended;
    int running = 0;
};

GivenUp& givenUpWorks() {
    // Never destroyed: a work may end after the program's statics.
    static GivenUp* const all = new GivenUp;
    return *all;
}

// What the waiter and the work share; the work's thread may outlive the
// waiter's call.
struct Job {
    std::mutex m;
    std::condition_variable changed;
    explicit Job(bool writes) : writes(writes) {}
    const bool writes;
    bool done = false, committed = false, givenUp = false;
    FolderClock::time_point answered = FolderClock::now();

    void End() {
        bool counted;
        {
            const std::lock_guard<std::mutex> hold(m);
            done = true;
            counted = givenUp && writes;
            changed.notify_all();
        }
        if (!counted) return;
        GivenUp& all = givenUpWorks();
        const std::lock_guard<std::mutex> hold(all.m);
        all.running--;
        all.ended.notify_all();
    }
};

class JobWaiter : public FileWaiter {
public:
    explicit JobWaiter(std::shared_ptr<Job> job) : job(std::move(job)) {}
    void Answered() override {
        const std::lock_guard<std::mutex> hold(job->m);
        job->answered = FolderClock::now();
    }
    bool Wanted() override {
        const std::lock_guard<std::mutex> hold(job->m);
        return !job->givenUp;
    }
    bool Settle() override {
        const std::lock_guard<std::mutex> hold(job->m);
        if (job->givenUp) return false;
        job->committed = true;
        job->changed.notify_all();
        return true;
    }

private:
    const std::shared_ptr<Job> job;
};

// How the wait ended, with job->m held: its end, or none yet.
bool ended(const Job& job, FolderWorkEnd& end) {
    if (job.done || job.committed) {
        end = job.done ? FolderWorkEnd::Done : FolderWorkEnd::Committed;
        return true;
    }
    return false;
}

// Gives the job up, with job->m held, unless it ended meanwhile.
FolderWorkEnd giveUp(Job& job) {
    FolderWorkEnd end;
    if (ended(job, end)) return end;
    job.givenUp = true;
    if (!job.writes) return FolderWorkEnd::Unanswered;
    GivenUp& all = givenUpWorks();
    const std::lock_guard<std::mutex> hold(all.m);
    all.running++;
    return FolderWorkEnd::Unanswered;
}

}  // namespace

void (*MakeDetachedThread)(std::function<void()> run) = makeDetached;

bool StartDetachedThread(std::function<void()> run) {
    // Every signal blocked while it is made, so that it starts with them
    // blocked: what the toolkit handles reaches the window's thread, and a
    // write to a FIFO whose reader went is a failed write, not the end.
    sigset_t all, before;
    sigfillset(&all);
    ::pthread_sigmask(SIG_SETMASK, &all, &before);
    bool made = true;
    try {
        MakeDetachedThread(std::move(run));
    } catch (const std::system_error&) {
        made = false;
    }
    ::pthread_sigmask(SIG_SETMASK, &before, nullptr);
    return made;
}

double FolderWaitSeconds() { return waitInUse > 0 ? waitInUse : kPictureDecodeStallSeconds; }

void SetFolderWaitSeconds(double seconds) { waitInUse = seconds; }

FolderClock::time_point FolderWaitEnds() { return FolderClock::now() + stall(); }

FolderWorkEnd WorkWithin(std::function<void(FileWaiter&)> work, FolderClock::time_point until,
                         const std::string& shown, FolderWorkKind kind) {
    const auto job = std::make_shared<Job>(kind == FolderWorkKind::Writes);
    const auto run = [job, work = std::move(work)] {
        JobWaiter waiter(job);
        work(waiter);
        job->End();
    };
    if (!StartDetachedThread(run)) {
        run();
        return FolderWorkEnd::Done;
    }
    std::unique_ptr<BusyWork> busy;
    if (!shown.empty()) {
        busy = std::make_unique<BusyWork>(1);
        busy->Show(0, shown);
    }
    std::unique_lock<std::mutex> hold(job->m);
    for (;;) {
        FolderWorkEnd end;
        if (ended(*job, end)) return end;
        // A file that answers keeps the wait going: only silence ends it.
        const auto deadline = std::max(until, job->answered + stall());
        const auto now = FolderClock::now();
        if (now >= deadline) return giveUp(*job);
        job->changed.wait_until(hold, busy ? std::min(deadline, now + kShownWaitSlice) : deadline);
        if (!busy || ended(*job, end)) continue;
        hold.unlock();
        const bool stopped = BusyWorkCancelled();
        if (!stopped) KeepShowingBusy();
        hold.lock();
        if (stopped) return giveUp(*job);
    }
}

bool WaitShown(const std::function<bool(FolderClock::time_point)>& ready, FolderClock::time_point until) {
    for (;;) {
        if (BusyWorkCancelled()) return false;
        const auto now = FolderClock::now();
        if (ready(std::min(until, now + kShownWaitSlice))) return true;
        if (FolderClock::now() >= until) return false;
        KeepShowingBusy();
    }
}

void WaitForGivenUpWork() {
    GivenUp& all = givenUpWorks();
    std::unique_lock<std::mutex> hold(all.m);
    all.ended.wait(hold, [&] { return all.running == 0; });
}

bool WaitForGivenUpWork(FolderClock::time_point until) {
    GivenUp& all = givenUpWorks();
    std::unique_lock<std::mutex> hold(all.m);
    return all.ended.wait_until(hold, until, [&] { return all.running == 0; });
}

int GivenUpWork() {
    GivenUp& all = givenUpWorks();
    const std::lock_guard<std::mutex> hold(all.m);
    return all.running;
}
