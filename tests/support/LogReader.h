#pragma once

#include <ctime>
#include <fstream>
#include <sstream>
#include <string>

#include "model/LogFile.h"

// Today's activity log in the test's working directory.
inline std::string ReadTodaysLog() {
    std::time_t t = std::time(nullptr);
    std::tm day{};
    localtime_r(&t, &day);
    std::ifstream f(LogFileName(day), std::ios::binary);
    std::stringstream s;
    s << f.rdbuf();
    return s.str();
}
