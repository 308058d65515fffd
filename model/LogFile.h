#pragma once

#include <ctime>
#include <string>

// Name of the day's activity log, e.g. QVlog20080301.txt.
std::string LogFileName(const std::tm& day);
// The line that opens each run in the log.
std::string LogStartLine(const std::tm& now);
// Appends text's bytes up to its first zero byte to path, verbatim, and
// closes it; a line that cannot be written, or is taken only in part, is not
// waited on, and failures are silent by design.
void AppendToFile(const std::string& path, const std::string& text);
