#include "model/LogFile.h"

// The log is written past any failure: a line that cannot be written is
// dropped, never waited on, so that no share the working folder lies on can
// hold the program; the next line tries again. The window's thread only
// queues a line, with the name of its file as of its call (the day's, in
// the working folder); the queue's thread opens it.

#include <condition_variable>
#include <cstdio>
#include <cstring>
#include <deque>
#include <mutex>
#include <utility>

#include "fileio/FileReplace.h"
#include "model/FolderWork.h"
#include "model/MyCanvas.h"

std::string LogFileName(const std::tm& day) {
    char buf[64];
    std::snprintf(buf, sizeof buf, "QVlog%02d%02d%02d.txt", day.tm_year + 1900, day.tm_mon + 1, day.tm_mday);
    return buf;
}

std::string LogStartLine(const std::tm& now) {
    char buf[96];
    std::snprintf(buf, sizeof buf, "**** Start ****%02d%02d%02d,%02d:%02d\n", now.tm_year + 1900, now.tm_mon + 1,
                  now.tm_mday, now.tm_hour, now.tm_min);
    return buf;
}

struct LogQueue::Shared {
    // Lines for one file given one after the other, joined.
    struct Run {
        std::string path, text;
        size_t lines = 0;
    };
    explicit Shared(Append a) : append(a ? std::move(a) : Append(AppendToFile)) {}

    // Writes what waits, a run at a time, until the queue is let go with
    // nothing waiting.
    void write() {
        std::unique_lock<std::mutex> hold(m);
        for (;;) {
            waiting.wait(hold, [&] { return !runs.empty() || ending; });
            if (runs.empty()) return;
            const Run run = std::move(runs.front());
            runs.pop_front();
            writing = true;
            began = std::chrono::steady_clock::now();
            hold.unlock();
            append(run.path, run.text);
            hold.lock();
            // Counted until written: it is held in memory as long.
            lines -= run.lines;
            bytes -= run.path.size() + run.text.size();
            writing = false;
            if (runs.empty()) idle.notify_all();
        }
    }

    const Append append;
    std::mutex m;
    std::condition_variable waiting, idle;
    std::deque<Run> runs;
    // What the runs waiting and the one being written hold.
    size_t lines = 0, bytes = 0;
    bool running = false, writing = false, ending = false;
    // When the run being written was taken.
    std::chrono::steady_clock::time_point began;
};

LogQueue::LogQueue(Append append) : shared(std::make_shared<Shared>(std::move(append))) {}

LogQueue::~LogQueue() {
    const std::lock_guard<std::mutex> hold(shared->m);
    shared->ending = true;
    shared->waiting.notify_all();
}

bool LogQueue::Add(const std::string& path, const std::string& text) {
    // Lines are joined on the way: each ends at its own first zero byte.
    const char* const line = text.c_str();
    const size_t size = std::strlen(line);
    const std::lock_guard<std::mutex> hold(shared->m);
    Shared& s = *shared;
    const bool joined = !s.runs.empty() && s.runs.back().path == path;
    const size_t more = size + (joined ? 0 : path.size());
    if (s.lines >= kLogLinesWaiting || s.bytes + more > kLogBytesWaiting) return false;
    // Made at the first line, and at the next once the machine gave none.
    if (!s.running) s.running = StartDetachedThread([keep = shared] { keep->write(); });
    if (!s.running) return false;
    if (!joined) s.runs.push_back({path, std::string(), 0});
    s.runs.back().text.append(line, size);
    s.runs.back().lines++;
    s.lines++;
    s.bytes += more;
    s.waiting.notify_one();
    return true;
}

bool LogQueue::Written(std::chrono::steady_clock::time_point until) {
    std::unique_lock<std::mutex> hold(shared->m);
    return shared->idle.wait_until(hold, until, [&] { return shared->runs.empty() && !shared->writing; });
}

bool LogQueue::HeldSince(std::chrono::steady_clock::time_point then) {
    const std::lock_guard<std::mutex> hold(shared->m);
    return shared->writing && shared->began < then;
}

LogQueue& ActivityLog() {
    // Never destroyed: its thread may still be writing, or held by the
    // folder, as the program ends.
    static LogQueue* const log = new LogQueue();
    return *log;
}

void MyCanvas::WriteLogFile(const std::string& text) {
    if (!logSwitch) return;
    std::time_t t = std::time(nullptr);
    std::tm day{};
    localtime_r(&t, &day);
    // By the name in the folder the program runs in, which its working
    // folder holds even once a share's mount there is gone: the folder's
    // full name may lead elsewhere by then, to what is mounted there next.
    ActivityLog().Add(LogFileName(day), text);
}
