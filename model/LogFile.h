#pragma once

#include <chrono>
#include <ctime>
#include <functional>
#include <memory>
#include <string>

// Name of the day's activity log, e.g. QVlog20080301.txt.
std::string LogFileName(const std::tm& day);
// The line that opens each run in the log.
std::string LogStartLine(const std::tm& now);

// What the log keeps for its files at most, in lines and in bytes, the run
// being written counted until its write ends (the lines for one file are
// kept joined, the file's name counted once a run): the bursts of lessons
// read one after another on a busy machine fit many times over, and a folder
// that stopped answering costs the program no more memory than this.
constexpr size_t kLogLinesWaiting = 1 << 16;
constexpr size_t kLogBytesWaiting = 1 << 20;

// Lines for files, written in the order given by one thread of the queue's
// own, made at the first line, so that whoever gives a line never waits on
// its file: a folder that stopped answering holds that thread alone. A run
// of lines for one file is written with one opening of it.
class LogQueue {
public:
    using Append = std::function<void(const std::string& path, const std::string& text)>;
    // By default each run is appended to its file (fileio's AppendToFile);
    // failures are silent by design.
    explicit LogQueue(Append append = Append());
    // Its thread ends once it has written what waits; it is not waited for.
    ~LogQueue();
    LogQueue(const LogQueue&) = delete;
    LogQueue& operator=(const LogQueue&) = delete;

    // Gives text's bytes up to its first zero byte for the file at path.
    // False when the line is dropped: it does not fit beside the lines kept,
    // or no thread can be made to write them. A line larger than the whole
    // queue (a huge lesson's script) is dropped whole, even where nothing
    // waits: cut, it would read as the whole.
    bool Add(const std::string& path, const std::string& text);
    // Waits until every line taken has been written, or its write failed,
    // but not past until; whether it has.
    bool Written(std::chrono::steady_clock::time_point until);
    // Whether a write under way began before then: its folder has held it
    // since, and a wait for it may as well be given up at once.
    bool HeldSince(std::chrono::steady_clock::time_point then);

private:
    struct Shared;
    std::shared_ptr<Shared> shared;
};

// The activity log's queue, made at its first line and living as long as
// the process, its thread with it.
LogQueue& ActivityLog();
