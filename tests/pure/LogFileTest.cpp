#include <fcntl.h>
#include <gtest/gtest.h>
#include <poll.h>
#include <sys/stat.h>
#include <unistd.h>

#include <atomic>
#include <chrono>
#include <condition_variable>
#include <cstring>
#include <fstream>
#include <mutex>
#include <system_error>
#include <thread>
#include <utility>
#include <vector>

#include "model/FolderWork.h"
#include "fileio/FileReplace.h"
#include "model/LogFile.h"
#include "support/Files.h"
#include "support/LooseShare.h"
#include "support/SharedWithThreads.h"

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

namespace {

using Clock = std::chrono::steady_clock;
// Bounded far beyond a thread's start and a write on a loaded machine.
constexpr auto kBound = std::chrono::seconds(30);

// Stands for the log's file: keeps each write it is given, in order, and
// holds them until let go, as a share that stopped answering holds the
// thread that opens a file on it; past the bound it lets go by itself, so
// that a queue whose caller writes fails its test rather than hangs it. The
// queue's writer shares it, and has let it go by the test's end.
class HeldFile {
public:
    ~HeldFile() { LetGo(); }
    LogQueue::Append Append() {
        return [s = state.Share()](const std::string& path, const std::string& text) {
            std::unique_lock<std::mutex> hold(s->m);
            s->writes.emplace_back(path, text);
            s->changed.notify_all();
            if (!s->changed.wait_until(hold, Clock::now() + kBound, [&] { return s->letGo; }))
                s->letGo = s->heldPastTheBound = true;
        };
    }
    // Whether a write was held until the bound: its caller waited for it.
    bool HeldPastTheBound() {
        const std::lock_guard<std::mutex> hold(state->m);
        return state->heldPastTheBound;
    }
    // Whether the first write came, within the bound.
    bool Held() {
        std::unique_lock<std::mutex> hold(state->m);
        return state->changed.wait_until(hold, Clock::now() + kBound, [&] { return !state->writes.empty(); });
    }
    void LetGo() {
        const std::lock_guard<std::mutex> hold(state->m);
        state->letGo = true;
        state->changed.notify_all();
    }
    // How many writes, and the first few as their file and size, so that a
    // failure stays short.
    std::string Writes() {
        const std::lock_guard<std::mutex> hold(state->m);
        const auto& writes = state->writes;
        std::string told = std::to_string(writes.size()) + " writes:";
        for (size_t i = 0; i < writes.size() && i < 4; i++)
            told += " " + writes[i].first + " " + std::to_string(writes[i].second.size()) + ";";
        return told;
    }
    // Whether the writes were these, in this order.
    bool Wrote(const std::vector<std::pair<std::string, std::string>>& these) {
        const std::lock_guard<std::mutex> hold(state->m);
        return state->writes == these;
    }

private:
    struct State {
        std::mutex m;
        std::condition_variable changed;
        bool letGo = false, heldPastTheBound = false;
        std::vector<std::pair<std::string, std::string>> writes;
    };
    SharedWithThreads<State> state;
};

}  // namespace

// While a write is held by its file, whoever gives a line goes on at once,
// and the queue is not written until that write has ended. The lines wait,
// each file's in the order given, until the queue is full, the run being
// written counted in it, and later ones are dropped. Once let go, the lines
// waiting are written, a run of lines for one file in one write.
TEST(LogQueue, LinesWaitInOrderBehindAHeldWriteUntilTheQueueIsFull) {
    const std::string half(kLogBytesWaiting / 2, 'h');
    const std::string big(kLogBytesWaiting, 'b');
    // The file's name counts once a run: once for the held one, once for
    // the run that waits.
    const size_t names = 2 * std::strlen("a.txt");
    const struct {
        const char* what;
        std::string held;
        std::vector<std::string> waiting;  // for a.txt, after the held line
        const char* dropped;
    } cases[] = {
        {"lines", "held\n", std::vector<std::string>(kLogLinesWaiting - 1, "x"), "x"},
        {"bytes", "held\n", {big.substr(names + 5 + 5), "12345"}, "6"},
        // Half the queue being written leaves the other half.
        {"bytes beside a large run being written", half, {half.substr(names + 5), "12345"}, "6"},
    };
    for (const auto& k : cases) {
        SCOPED_TRACE(k.what);
        HeldFile file;
        LogQueue queue(file.Append());
        ASSERT_TRUE(queue.Add("a.txt", k.held));
        ASSERT_TRUE(file.Held());
        EXPECT_FALSE(queue.Written(Clock::now())) << "told written while its one line was being written";
        std::string a;
        for (const std::string& line : k.waiting) {
            EXPECT_TRUE(queue.Add("a.txt", line));
            a += line;
        }
        EXPECT_FALSE(queue.Add("a.txt", k.dropped));
        EXPECT_FALSE(queue.Written(Clock::now()));
        file.LetGo();
        ASSERT_TRUE(queue.Written(Clock::now() + kBound));
        EXPECT_TRUE(file.Wrote({{"a.txt", k.held}, {"a.txt", a}})) << file.Writes();
        EXPECT_FALSE(file.HeldPastTheBound()) << "a line's giver waited for its write";
    }
    // Each file's lines in turn, each line up to its first zero byte.
    HeldFile file;
    LogQueue queue(file.Append());
    ASSERT_TRUE(queue.Add("a.txt", "held\n"));
    ASSERT_TRUE(file.Held());
    for (const auto& [path, line] : {std::pair<const char*, std::string>{"a.txt", "1\n"},
                                     {"a.txt", std::string("2\n\0hidden\n", 10)},
                                     {"b.txt", "3\n"},
                                     {"a.txt", "4\n"}})
        EXPECT_TRUE(queue.Add(path, line));
    file.LetGo();
    ASSERT_TRUE(queue.Written(Clock::now() + kBound));
    EXPECT_TRUE(file.Wrote({{"a.txt", "held\n"}, {"a.txt", "1\n2\n"}, {"b.txt", "3\n"}, {"a.txt", "4\n"}}))
        << file.Writes();
    EXPECT_FALSE(file.HeldPastTheBound()) << "a line's giver waited for its write";
}

// A queue whose writer has written every line and waits: a line larger than
// the whole queue is dropped, as it could never fit beside another; the next
// line wakes the writer.
TEST(LogQueue, AnIdleQueueDropsALineLargerThanItselfAndWakesItsWriterForTheNext) {
    HeldFile file;
    file.LetGo();
    LogQueue queue(file.Append());
    ASSERT_TRUE(queue.Add("a.txt", "1\n"));
    ASSERT_TRUE(queue.Written(Clock::now() + kBound));
    EXPECT_FALSE(queue.Add("a.txt", std::string(kLogBytesWaiting, 'b')));
    EXPECT_TRUE(queue.Add("a.txt", "2\n"));
    EXPECT_TRUE(queue.Written(Clock::now() + kBound)) << "the idle writer was not woken by a new line";
    EXPECT_TRUE(file.Wrote({{"a.txt", "1\n"}, {"a.txt", "2\n"}})) << file.Writes();
}

// Where the machine gives no thread, a line is dropped, and the program goes
// on; the next line, once a thread is to be had, is written.
TEST(LogQueue, ALineWithNoThreadToWriteItIsDropped) {
    struct Written {
        std::mutex m;
        std::vector<std::string> lines;
    };
    const SharedWithThreads<Written> written;
    LogQueue queue([w = written.Share()](const std::string&, const std::string& text) {
        const std::lock_guard<std::mutex> hold(w->m);
        w->lines.push_back(text);
    });
    const auto system = MakeDetachedThread;
    MakeDetachedThread = [](std::function<void()>) { throw std::system_error(EAGAIN, std::generic_category()); };
    const bool taken = queue.Add("a.txt", "dropped\n");
    MakeDetachedThread = system;
    EXPECT_FALSE(taken);
    EXPECT_TRUE(queue.Add("a.txt", "written\n"));
    ASSERT_TRUE(queue.Written(Clock::now() + kBound));
    const std::lock_guard<std::mutex> hold(written->m);
    EXPECT_EQ(written->lines, std::vector<std::string>{"written\n"});
}
