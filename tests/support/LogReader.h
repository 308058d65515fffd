#pragma once

#include <gtest/gtest.h>
#include <unistd.h>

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

// The program never changes its working folder, so the log names its file
// by a relative name; a test that changes it first lets the lines given so
// far reach the folder they were given in.
inline bool EnterFolder(const std::string& folder) {
    WaitForTheLog();
    return ::chdir(folder.c_str()) == 0;
}

// Today's activity log in the test's working directory, once written.
inline std::string ReadTodaysLog() {
    WaitForTheLog();
    std::time_t t = std::time(nullptr);
    std::tm day{};
    localtime_r(&t, &day);
    return FileText(LogFileName(day));
}
