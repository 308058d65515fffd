#pragma once

#include <gtest/gtest.h>

#include <chrono>
#include <ctime>
#include <string>

#include "model/LogFile.h"
#include "support/Files.h"

// Waits until the log's thread has written every line given; fails the test
// after a bound far beyond a write on a loaded machine.
inline void WaitForTheLog() {
    if (!ActivityLog().Written(std::chrono::steady_clock::now() + std::chrono::seconds(30)))
        ADD_FAILURE() << "the log's lines were not written within 30 s";
}

// Today's activity log in the test's working directory, once written.
inline std::string ReadTodaysLog() {
    WaitForTheLog();
    std::time_t t = std::time(nullptr);
    std::tm day{};
    localtime_r(&t, &day);
    return FileText(LogFileName(day));
}
