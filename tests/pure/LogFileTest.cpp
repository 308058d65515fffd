#include <fcntl.h>
#include <gtest/gtest.h>
#include <poll.h>
#include <sys/stat.h>
#include <unistd.h>

#include <atomic>
#include <chrono>
#include <fstream>
#include <thread>

#include "model/LogFile.h"
#include "support/Files.h"
#include "support/LooseShare.h"

namespace {
std::tm day(int y, int m, int d, int hh = 0, int mm = 0) {
    std::tm t{};
    t.tm_year = y - 1900;
    t.tm_mon = m - 1;
    t.tm_mday = d;
    t.tm_hour = hh;
    t.tm_min = mm;
    return t;
}
}  // namespace

TEST(LogFile, NamesAndStartLines) {
    EXPECT_EQ(LogFileName(day(2008, 3, 1)), "QVlog20080301.txt");
    EXPECT_EQ(LogFileName(day(2007, 12, 31)), "QVlog20071231.txt");
    EXPECT_EQ(LogStartLine(day(2008, 1, 5, 9, 7)), "**** Start ****20080105,09:07\n");
    EXPECT_EQ(LogStartLine(day(2007, 12, 31, 23, 59)), "**** Start ****20071231,23:59\n");
}

TEST(LogFile, AppendsBytesVerbatim) {
    AppendToFile("log.txt", "");
    EXPECT_TRUE(std::ifstream("log.txt").good());
    AppendToFile("log.txt", "a\n");
    AppendToFile("log.txt", "b %s %d %n\n");
    AppendToFile("log.txt", "\x93\xFA\x96\x7B\x8C\xEA\n");
    EXPECT_EQ(FileText("log.txt"), "a\nb %s %d %n\n\x93\xFA\x96\x7B\x8C\xEA\n");
    // An unwritable place is not an error for the caller.
    AppendToFile("no/such/dir/log.txt", "x\n");
}

// With the working folder on a share that takes no byte of a write without
// telling an error, a line is dropped at once, not asked again: the log
// never holds the program. The next line tries again.
TEST(LogFile, ALineAShareTakesNothingOfIsDroppedAtOnce) {
    LooseShare share("writes take nothing");
    ASSERT_SHARE_MOUNTED_OR_SKIP(share);
    AppendToFile("share/QVlog20080301.txt", "**** Start ****20080301,09:00\n");
    EXPECT_EQ(share.writesAsked(), 1);
    AppendToFile("share/QVlog20080301.txt", "OnNew:\n");
    EXPECT_EQ(share.writesAsked(), 2);
    EXPECT_EQ(FileText("backing/QVlog20080301.txt"), "");
}

// A FIFO of the log's name that no one reads holds no line: it is dropped
// at once.
TEST(LogFile, AFifoOfTheLogsNameThatNoOneReadsHoldsNoLine) {
    ASSERT_EQ(::mkfifo("QVlog20080301.txt", 0600), 0);
    std::atomic<bool> written{false};
    std::thread append([&] {
        AppendToFile("QVlog20080301.txt", "OnNew:\n");
        written = true;
    });
    // Bounded far beyond a line's write on a loaded machine.
    const auto until = std::chrono::steady_clock::now() + std::chrono::seconds(30);
    while (!written && std::chrono::steady_clock::now() < until) ::poll(nullptr, 0, 10);
    EXPECT_TRUE(written) << "the log waited for a reader of the FIFO";
    // A reader lets a held line go.
    const int reader = written ? -1 : ::open("QVlog20080301.txt", O_RDONLY | O_NONBLOCK | O_CLOEXEC);
    append.join();
    if (reader >= 0) ::close(reader);
}
