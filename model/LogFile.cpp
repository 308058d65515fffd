#include "model/LogFile.h"

#include <cstdio>
#include <cstring>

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

void AppendToFile(const std::string& path, const std::string& text) {
    std::FILE* f = std::fopen(path.c_str(), "ab");
    if (!f) return;
    std::fwrite(text.data(), 1, std::strlen(text.c_str()), f);
    std::fclose(f);
}

void MyCanvas::WriteLogFile(const std::string& text) {
    if (!logSwitch) return;
    std::time_t t = std::time(nullptr);
    std::tm day{};
    localtime_r(&t, &day);
    AppendToFile(LogFileName(day), text);
}
