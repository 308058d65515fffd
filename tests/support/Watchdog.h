#pragma once

#include <chrono>
#include <condition_variable>
#include <functional>
#include <mutex>
#include <thread>
#include <utility>

// Acts should the test not be done within bound, a bound far beyond the
// waits it checks: a thread held by a share is let go (the share answers
// again, or ends), and the test fails rather than hangs.
class Watchdog {
public:
    Watchdog(std::chrono::seconds bound, std::function<void()> act) : act(std::move(act)) {
        watching = std::thread([this, bound] {
            std::unique_lock<std::mutex> hold(m);
            if (!changed.wait_for(hold, bound, [&] { return done; })) {
                acted = true;
                this->act();
            }
        });
    }
    ~Watchdog() { Done(); }
    Watchdog(const Watchdog&) = delete;
    Watchdog& operator=(const Watchdog&) = delete;
    // Whether it had to act.
    bool Done() {
        {
            const std::lock_guard<std::mutex> hold(m);
            done = true;
        }
        changed.notify_all();
        if (watching.joinable()) watching.join();
        return acted;
    }

private:
    const std::function<void()> act;
    std::mutex m;
    std::condition_variable changed;
    bool done = false, acted = false;
    std::thread watching;
};
