#pragma once

#include <ctime>
#include <string>

#include "model/LogFile.h"
#include "support/Files.h"

// Today's activity log in the test's working directory.
inline std::string ReadTodaysLog() {
    std::time_t t = std::time(nullptr);
    std::tm day{};
    localtime_r(&t, &day);
    return FileText(LogFileName(day));
}
