// The one way to a file: what a name is, is looked at before anything is
// opened, and only a regular file is opened; a file found is opened as the
// very file found, /proc or not; the log appends only to a regular file; and
// a write whose wait was given up leaves the old file, or puts it back.

#include <gtest/gtest.h>

#include <dirent.h>
#include <fcntl.h>
#include <poll.h>
#include <signal.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>
#include <algorithm>
#include <cstring>
#include <string>
#include <vector>

#include "fileio/FileCalls.h"
#include "fileio/FileRead.h"
#include "fileio/FileReplace.h"
#include "support/FifoPeer.h"
#include "support/Files.h"

namespace {

// The system's calls again once a test that replaced some ends.
struct SystemCallsAfter {
    ~SystemCallsAfter() { fileCalls = kSystemFileCalls; }
};

}  // namespace

// Whatever a name is, it is told by its kind without being opened: a program
// waiting to write into a FIFO keeps its line, a device is not worked, and
// a name that ends in a slash is refused as the system refuses it.
TEST(FileIo, OnlyARegularFileIsOpenedAndItsKindIsLookedAtFirst) {
    PutFile("a.qvf", "lesson");
    ASSERT_EQ(::mkfifo("pipe", 0600), 0);
    ASSERT_EQ(::mkdir("folder", 0755), 0);
    ASSERT_EQ(::symlink("a.qvf", "link"), 0);
    ASSERT_EQ(::symlink("gone", "dangling"), 0);
    ASSERT_EQ(::symlink("pipe", "link-to-pipe"), 0);
    const FifoPeer writer("pipe", FifoPeer::Writer);
    const struct {
        const char* path;
        FileRead read;
    } cases[] = {
        {"a.qvf", FileRead::Read},         {"link", FileRead::Read},
        {"pipe", FileRead::NotAFile},      {"link-to-pipe", FileRead::NotAFile},
        {"folder", FileRead::NotAFile},    {"folder/", FileRead::NotAFile},
        {"/dev/null", FileRead::NotAFile}, {"missing", FileRead::NotThere},
        {"dangling", FileRead::NotThere},  {"a.qvf/", FileRead::Failed},
    };
    for (const auto& c : cases) {
        std::string bytes = "kept", reason;
        EXPECT_EQ(ReadFileBytes(c.path, 100, bytes, reason), c.read) << c.path << ": " << reason;
        EXPECT_EQ(bytes, c.read == FileRead::Read ? "lesson" : "kept") << c.path;
        std::string start = "kept";
        EXPECT_EQ(ReadFileStart(c.path, 3, start, reason), c.read) << c.path;
    }
    EXPECT_TRUE(writer.Untouched()) << "the FIFO was opened: its writer went on";
}

// Where /proc is not to be had, the file found is opened by its name once
// more, and only if the name still leads to the very file found: one put
// in its place meanwhile is not read.
TEST(FileIo, WithoutProcTheFileFoundIsOpenedOnlyIfItIsStillThere) {
    const SystemCallsAfter after;
    PutFile("a.qvf", "lesson");
    PutFile("other.qvf", "another lesson");
    static bool swap;
    fileCalls.openAt = [](int folder, const char* name, int flags, mode_t mode) {
        if (std::strncmp(name, "/proc/self/fd/", 14) == 0) {
            errno = ENOENT;
            return -1;
        }
        if (swap && !(flags & O_PATH) && std::strcmp(name, "a.qvf") == 0) ::rename("other.qvf", "a.qvf");
        return kSystemFileCalls.openAt(folder, name, flags, mode);
    };
    std::string bytes, reason;
    swap = false;
    EXPECT_EQ(ReadFileBytes("a.qvf", 100, bytes, reason), FileRead::Read) << reason;
    EXPECT_EQ(bytes, "lesson");
    bytes.clear();
    swap = true;
    EXPECT_EQ(ReadFileBytes("a.qvf", 100, bytes, reason), FileRead::Failed);
    EXPECT_EQ(reason, "open: Stale file handle");
    EXPECT_EQ(bytes, "");
}

// A file that really shrank between its opening and its reads is read as it
// now is; reads that end early on a file that did not are not.
TEST(FileIo, AFileThatShrankIsReadAsItNowIs) {
    const SystemCallsAfter after;
    PutFile("a.qvf", std::string(100, 'a'));
    static bool cut;
    // Cut to 40 bytes as its reading begins, or read as though it were.
    fileCalls.readAt = [](int fd, void* to, size_t n, off_t at) -> ssize_t {
        if (cut && at == 0 && ::truncate("a.qvf", 40) != 0) return -1;
        if (!cut) n = at >= 40 ? 0 : std::min<size_t>(n, size_t(40 - at));
        return kSystemFileCalls.readAt(fd, to, n, at);
    };
    std::string bytes, reason;
    cut = true;
    EXPECT_EQ(ReadFileBytes("a.qvf", 1000, bytes, reason), FileRead::Read) << reason;
    EXPECT_EQ(bytes, std::string(40, 'a'));
    PutFile("a.qvf", std::string(100, 'a'));
    cut = false;
    bytes.clear();
    EXPECT_EQ(ReadFileBytes("a.qvf", 1000, bytes, reason), FileRead::Unfinished);
    EXPECT_EQ(reason, "read: ended at byte 40 of 100");
    EXPECT_EQ(bytes, "");
}

// The log appends to a regular file alone, made where there is none: a
// FIFO's reader gets no line, and a link left dangling makes no file where
// it points.
TEST(FileIo, TheLogAppendsOnlyToARegularFile) {
    EXPECT_TRUE(AppendToFile("log.txt", "a\n"));
    EXPECT_TRUE(AppendToFile("log.txt", "b\n"));
    EXPECT_EQ(FileText("log.txt"), "a\nb\n");
    ASSERT_EQ(::mkfifo("pipe", 0600), 0);
    const int reader = ::open("pipe", O_RDONLY | O_NONBLOCK | O_CLOEXEC);
    ASSERT_GE(reader, 0);
    EXPECT_FALSE(AppendToFile("pipe", "line\n"));
    char got[8];
    EXPECT_EQ(::read(reader, got, sizeof got), 0) << "a line went into the FIFO";
    ::close(reader);
    ASSERT_EQ(::symlink("elsewhere.txt", "dangling.txt"), 0);
    EXPECT_FALSE(AppendToFile("dangling.txt", "line\n"));
    EXPECT_FALSE(PathTaken("elsewhere.txt"));
}

namespace {

// A waiter that gives the write up at a chosen moment: before its new bytes
// take the old ones' place, or as they take it.
class GivingUp : public FileWaiter {
public:
    enum When { Before, As } when;
    explicit GivingUp(When w) : when(w) {}
    bool Wanted() override { return when != Before; }
    bool Settle() override { return when != As; }
};

}  // namespace

// A write whose wait was given up before its new bytes took the old ones'
// place leaves the old file and nothing beside it; one given up as they
// took it puts the old file back, or takes a new one away: whether renamed
// into place or written in place (a file with two names).
TEST(FileIo, AWriteGivenUpLeavesTheOldFileOrPutsItBack) {
    for (const GivingUp::When when : {GivingUp::Before, GivingUp::As}) {
        for (const bool twoNames : {false, true}) {
            SCOPED_TRACE(std::string(when == GivingUp::Before ? "given up before" : "given up as it was written") +
                         (twoNames ? ", two names" : ""));
            PutFile("a.qvf", "the old lesson");
            ::unlink("b.qvf");
            if (twoNames) {
                ASSERT_EQ(::link("a.qvf", "b.qvf"), 0);
            }
            GivingUp waiter(when);
            std::string reason;
            WriteFailure kind = WriteFailure::Other;
            EXPECT_FALSE(ReplaceFileBytes("a.qvf", "a new lesson, longer than the old", reason, kind, waiter));
            EXPECT_EQ(reason, "given up: the wait for the file ended first");
            EXPECT_EQ(FileText("a.qvf"), "the old lesson");
            if (twoNames) {
                EXPECT_EQ(FileText("b.qvf"), "the old lesson");
            }
            EXPECT_EQ(Temporaries(), std::vector<std::string>{});
        }
        SCOPED_TRACE("no old file");
        ::unlink("new.qvf");
        GivingUp waiter(when);
        std::string reason;
        WriteFailure kind = WriteFailure::Other;
        EXPECT_FALSE(ReplaceFileBytes("new.qvf", "a new lesson", reason, kind, waiter));
        EXPECT_FALSE(PathTaken("new.qvf"));
        EXPECT_EQ(Temporaries(), std::vector<std::string>{});
    }
}
