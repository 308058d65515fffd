#pragma once

// What a test shares with a thread of the program's it made (the log's
// writer, a file's work), which is left to end by itself and may outlive
// the call that made it, or the test, where the test fails early: owned by
// both, so that such a thread never calls into what the test destroyed,
// and let go by every thread by the test's end, within a bound, or the test
// fails: nothing a test starts outlives it.

#include <gtest/gtest.h>
#include <poll.h>

#include <chrono>
#include <memory>
#include <utility>

template <class T>
class SharedWithThreads {
public:
    template <class... A>
    explicit SharedWithThreads(A&&... a) : state(std::make_shared<T>(std::forward<A>(a)...)) {}
    ~SharedWithThreads() {
        if (!LetGo()) ADD_FAILURE() << "a thread the test made still holds what it shares with the test";
    }
    SharedWithThreads(const SharedWithThreads&) = delete;
    SharedWithThreads& operator=(const SharedWithThreads&) = delete;

    // For a thread to hold.
    std::shared_ptr<T> Share() const { return state; }
    T* operator->() const { return state.get(); }
    T& operator*() const { return *state; }

    // Whether every thread has let the state go, waiting for them within a
    // bound far beyond a thread's end on a loaded machine.
    bool LetGo() const {
        const auto until = std::chrono::steady_clock::now() + std::chrono::seconds(30);
        while (state.use_count() > 1) {
            if (std::chrono::steady_clock::now() > until) return false;
            ::poll(nullptr, 0, 1);
        }
        return true;
    }

private:
    const std::shared_ptr<T> state;
};
