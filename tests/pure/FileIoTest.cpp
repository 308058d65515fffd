// The one way to a file: what a name is, is looked at before anything is
// opened, and only a regular file is opened; a file found is opened as the
// very file found, /proc or not, links and all; a read that fails is never
// the end of the file; the log appends only to a regular file; a write
// whose wait was given up leaves the old file, or puts it back; and a
// write told where a read found its file is made only there.

#include <dirent.h>
#include <fcntl.h>
#include <gtest/gtest.h>
#include <poll.h>
#include <signal.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <chrono>
#include <cstring>
#include <string>
#include <vector>

#include "fileio/FileCalls.h"
#include "fileio/FileRead.h"
#include "fileio/FileReplace.h"
#include "support/DoneThenFailed.h"
#include "support/FifoPeer.h"
#include "support/Files.h"
#include "support/Watchdog.h"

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

namespace {

// Plays a system without /proc: the kernel's link to a handle is not there.
int openWithoutProc(int folder, const char* name, int flags, mode_t mode) {
    if (std::strncmp(name, "/proc/self/fd/", 14) == 0) {
        errno = ENOENT;
        return -1;
    }
    return kSystemFileCalls.openAt(folder, name, flags, mode);
}

}  // namespace

// Without /proc, a file named through symbolic links, a chain of them
// included, is opened where the look found it, by its own name in its own
// folder: a lesson read and written, and the log appended to; the links
// stay links.
TEST(FileIo, WithoutProcAFileNamedThroughALinkIsOpenedWhereItWasFound) {
    const SystemCallsAfter after;
    ASSERT_EQ(::mkdir("real", 0755), 0);
    PutFile("real/a.qvf", "lesson");
    PutFile("real/log.txt", "a\n");
    ASSERT_EQ(::symlink("real/a.qvf", "link.qvf"), 0);
    ASSERT_EQ(::symlink("link.qvf", "chain.qvf"), 0);
    ASSERT_EQ(::symlink("../real/log.txt", "real/log-link"), 0);
    ASSERT_EQ(::symlink("real/log-link", "log.txt"), 0);
    fileCalls.openAt = openWithoutProc;
    for (const char* name : {"link.qvf", "chain.qvf"}) {
        std::string bytes, reason;
        EXPECT_EQ(ReadFileBytes(name, 100, bytes, reason), FileRead::Read) << name << ": " << reason;
        EXPECT_EQ(bytes, "lesson") << name;
    }
    EXPECT_TRUE(AppendToFile("log.txt", "b\n"));
    EXPECT_EQ(FileText("real/log.txt"), "a\nb\n");
    // Renamed into place, and written in place for a second name.
    std::string reason;
    EXPECT_TRUE(ReplaceFileBytes("chain.qvf", "a new lesson", reason)) << reason;
    ASSERT_EQ(::link("real/a.qvf", "real/b.qvf"), 0);
    EXPECT_TRUE(ReplaceFileBytes("chain.qvf", "the newest lesson", reason)) << reason;
    fileCalls = kSystemFileCalls;
    EXPECT_EQ(FileText("real/b.qvf"), "the newest lesson");
    struct stat st {};
    EXPECT_TRUE(::lstat("link.qvf", &st) == 0 && S_ISLNK(st.st_mode));
    EXPECT_TRUE(::lstat("chain.qvf", &st) == 0 && S_ISLNK(st.st_mode));
    EXPECT_EQ(Temporaries("real"), std::vector<std::string>{});
}

// Without /proc, a FIFO that takes the file's name between the look and the
// open by name is opened without waiting, and not believed: nobody writes
// into it, yet a read or the log's append goes on at once.
TEST(FileIo, WithoutProcAFifoTakingTheNameAtTheOpenHoldsNothing) {
    const SystemCallsAfter after;
    static bool swap;
    fileCalls.openAt = [](int folder, const char* name, int flags, mode_t mode) {
        if (swap && !(flags & O_PATH) && std::strcmp(name, "a.qvf") == 0) {
            swap = false;
            ::rename("fifo", "a.qvf");
        }
        return openWithoutProc(folder, name, flags, mode);
    };
    for (const bool append : {false, true}) {
        SCOPED_TRACE(append ? "the log's append" : "a read");
        PutFile("a.qvf", "lesson");
        ASSERT_EQ(::mkfifo("fifo", 0600), 0);
        swap = true;
        // An open that waits for a writer, or a reader, is let go.
        Watchdog watch(std::chrono::seconds(20), [] {
            const int reader = ::open("a.qvf", O_RDONLY | O_NONBLOCK | O_CLOEXEC);
            const int writer = ::open("a.qvf", O_WRONLY | O_NONBLOCK | O_CLOEXEC);
            for (int fd : {reader, writer})
                if (fd >= 0) ::close(fd);
        });
        std::string bytes, reason;
        if (append) {
            EXPECT_FALSE(AppendToFile("a.qvf", "line\n"));
        } else {
            EXPECT_EQ(ReadFileBytes("a.qvf", 100, bytes, reason), FileRead::Failed);
            EXPECT_EQ(reason, "open: Stale file handle");
        }
        EXPECT_FALSE(watch.Done()) << "the open waited on the FIFO";
        ::unlink("a.qvf");
    }
}

// A read that fails is a failure wherever it comes, even the one that would
// have found the end: the file is not taken as read.
TEST(FileIo, AReadThatFailsIsNeverTheEndOfTheFile) {
    const SystemCallsAfter after;
    PutFile("a.qvf", "lesson");
    fileCalls.readAt = [](int fd, void* to, size_t n, off_t at) -> ssize_t {
        if (at >= 6) {
            errno = EIO;
            return -1;
        }
        return kSystemFileCalls.readAt(fd, to, n, at);
    };
    std::string bytes = "kept", reason;
    EXPECT_EQ(ReadFileBytes("a.qvf", 100, bytes, reason), FileRead::Unfinished);
    EXPECT_EQ(reason, "read: Input/output error");
    EXPECT_EQ(ReadFileStart("a.qvf", 100, bytes, reason), FileRead::Unfinished);
    EXPECT_EQ(bytes, "kept");
}

// A write given up as its new bytes took the old ones' place is taken back
// also where the share makes the take-back's rename, or its unlink of a new
// file, and answers it with an error: the old file, or no file, is back,
// and the reason does not say otherwise.
TEST(FileIo, AWriteGivenUpIsTakenBackWhereTheTakeBackIsMadeAndAnsweredWithAnError) {
    const SystemCallsAfter after;
    {
        SCOPED_TRACE("the old file renamed back");
        PutFile("a.qvf", "the old lesson");
        DoneThenFailed<&FileCalls::renameAt>::Play(2);
        GivingUp waiter(GivingUp::As);
        std::string reason;
        WriteFailure kind = WriteFailure::Other;
        EXPECT_FALSE(ReplaceFileBytes("a.qvf", "a new lesson", reason, kind, waiter));
        EXPECT_EQ(DoneThenFailed<&FileCalls::renameAt>::Made(), 2);
        EXPECT_EQ(reason, "given up: the wait for the file ended first");
        EXPECT_EQ(FileText("a.qvf"), "the old lesson");
    }
    {
        SCOPED_TRACE("a new file taken away");
        DoneThenFailed<&FileCalls::unlinkAt>::Play(1);
        GivingUp waiter(GivingUp::As);
        std::string reason;
        WriteFailure kind = WriteFailure::Other;
        EXPECT_FALSE(ReplaceFileBytes("new.qvf", "a new lesson", reason, kind, waiter));
        EXPECT_EQ(DoneThenFailed<&FileCalls::unlinkAt>::Made(), 1);
        EXPECT_EQ(reason, "given up: the wait for the file ended first");
        EXPECT_FALSE(PathTaken("new.qvf"));
    }
    EXPECT_EQ(Temporaries(), std::vector<std::string>{});
}

// A write told where a read found its file is made only there: the same
// file, or nothing at the same name of the same folder (the file read and
// removed since included); not into another file that took the name, nor
// where a link that the name became leads, whether a file is there or not.
TEST(FileIo, AWriteIsMadeOnlyWhereTheReadFoundItsFile) {
    ASSERT_EQ(::mkdir("lessons", 0755), 0);
    PutFile("lessons/lesson.qvf", "a lesson");
    enum Change { None, Removed, Replaced, LinkToALesson, LinkToNothing };
    const struct {
        const char* what;
        bool there;  // a file at the start
        Change change;
        bool written;
    } cases[] = {
        {"the same file", true, None, true},
        {"the file removed meanwhile", true, Removed, true},
        {"another file renamed over it", true, Replaced, false},
        {"none, then another file", false, Replaced, false},
        {"made a link to a lesson", true, LinkToALesson, false},
        {"none, and still none", false, None, true},
        {"none, then a link to a lesson", false, LinkToALesson, false},
        {"none, then a link to nothing", false, LinkToNothing, false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        ::unlink("s.pref");
        if (c.there) PutFile("s.pref", "settings");
        std::string bytes, reason;
        FileFound found;
        EXPECT_EQ(ReadFileStart("s.pref", 100, bytes, reason, NoFileWaiter(), &found),
                  c.there ? FileRead::Read : FileRead::NotThere);
        if (c.change != None && c.change != Replaced) ::unlink("s.pref");
        if (c.change == Replaced) {
            PutFile("another.pref", "another's");
            ::rename("another.pref", "s.pref");
        }
        if (c.change == LinkToALesson) ::symlink("lessons/lesson.qvf", "s.pref");
        if (c.change == LinkToNothing) ::symlink("lessons/new.pref", "s.pref");
        WriteFailure kind = WriteFailure::Other;
        EXPECT_EQ(ReplaceFileBytes("s.pref", "new settings", reason, kind, NoFileWaiter(), &found), c.written)
            << reason;
        EXPECT_EQ(FileText("lessons/lesson.qvf"), "a lesson");
        EXPECT_FALSE(PathTaken("lessons/new.pref"));
        if (c.written) {
            EXPECT_EQ(FileText("s.pref"), "new settings");
        } else {
            EXPECT_EQ(reason, "open: not the file that was read");
            if (c.change == Replaced) {
                EXPECT_EQ(FileText("s.pref"), "another's");
            }
        }
    }
}
