#include "model/LogFile.h"

// The log is written past any failure: a line that cannot be written is
// dropped, never waited on, so that no share the working folder lies on can
// hold the program; the next line tries again.

#include <fcntl.h>
#include <unistd.h>

#include <cerrno>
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
    // Not through stdio, which asks again for ever where a write takes no
    // byte; without blocking, so that a FIFO of that name holds nothing.
    const int fd = ::open(path.c_str(), O_WRONLY | O_APPEND | O_CREAT | O_CLOEXEC | O_NOCTTY | O_NONBLOCK, 0666);
    if (fd < 0) return;
    const size_t n = std::strlen(text.c_str());
    for (size_t done = 0; done < n;) {
        const ssize_t w = ::write(fd, text.data() + done, n - done);
        if (w < 0 && errno == EINTR) continue;
        if (w <= 0) break;
        done += static_cast<size_t>(w);
    }
    ::close(fd);
}

void MyCanvas::WriteLogFile(const std::string& text) {
    if (!logSwitch) return;
    std::time_t t = std::time(nullptr);
    std::tm day{};
    localtime_r(&t, &day);
    AppendToFile(LogFileName(day), text);
}
