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

// What the waiter and the work share; the work's thread may outlive the
// waiter's call.
struct Ending {
    std::mutex m;
    std::condition_variable ended;
    bool done = false;
};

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

FolderClock::time_point FolderWaitEnds() {
    return FolderClock::now() +
           std::chrono::duration_cast<FolderClock::duration>(std::chrono::duration<double>(FolderWaitSeconds()));
}

FolderWorkEnd WorkWithin(std::function<void()> work, FolderClock::time_point until, const std::string& shown) {
    const auto ending = std::make_shared<Ending>();
    const bool started = StartDetachedThread([ending, work = std::move(work)] {
        work();
        const std::lock_guard<std::mutex> hold(ending->m);
        ending->done = true;
        ending->ended.notify_all();
    });
    if (!started) return FolderWorkEnd::NoThread;
    const auto done = [&] { return ending->done; };
    std::unique_lock<std::mutex> hold(ending->m);
    if (shown.empty())
        return ending->ended.wait_until(hold, until, done) ? FolderWorkEnd::Done : FolderWorkEnd::Unanswered;
    hold.unlock();
    BusyWork busy(1);
    busy.Show(0, shown);
    for (;;) {
        hold.lock();
        const auto slice = std::min(until, FolderClock::now() + kShownWaitSlice);
        if (ending->ended.wait_until(hold, slice, done)) return FolderWorkEnd::Done;
        hold.unlock();
        if (FolderClock::now() >= until || BusyWorkCancelled()) return FolderWorkEnd::Unanswered;
        KeepShowingBusy();
    }
}
