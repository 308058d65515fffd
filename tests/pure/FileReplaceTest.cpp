// A save that fails keeps the earlier file byte for byte, on a small share
// that fills up, cannot reserve room or cannot cut a file, or on a device
// that fails any step or makes it and answers it with an error, and says
// why; a replaced file keeps who may read and write it; and a folder renamed
// or a name swapped meanwhile changes nothing the save does.

#include <dirent.h>
#include <fcntl.h>
#include <gtest/gtest.h>
#include <poll.h>
#include <signal.h>
#include <sys/resource.h>
#include <sys/stat.h>
#include <sys/types.h>
#include <sys/wait.h>
#include <sys/xattr.h>
#include <unistd.h>

#include <cerrno>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <string>
#include <vector>

#include "app/FileTelling.h"
#include "support/ChildRun.h"
#include "support/DoneThenFailed.h"
#include "support/FifoPeer.h"
#include "support/Files.h"
#include "support/LooseShare.h"
#include "support/Saves.h"
#include "support/SmallShare.h"

namespace fs = std::filesystem;

namespace {

// Leaves the process so many descriptors: every other one it may open is
// taken.
void TakeAllDescriptorsBut(int left) {
    int highest = 2;
    if (DIR* d = ::opendir("/proc/self/fd")) {
        while (dirent* e = ::readdir(d)) highest = std::max(highest, std::atoi(e->d_name));
        ::closedir(d);
    }
    struct rlimit few {};
    ::getrlimit(RLIMIT_NOFILE, &few);
    few.rlim_cur = static_cast<rlim_t>(highest + 1 + left);
    ::setrlimit(RLIMIT_NOFILE, &few);
    std::vector<int> taken;
    for (int fd; (fd = ::open("/dev/null", O_RDONLY)) >= 0;) taken.push_back(fd);
    for (int i = 0; i < left && !taken.empty(); i++) {
        ::close(taken.back());
        taken.pop_back();
    }
}

int cannotReserve(int, off_t) {
    errno = EOPNOTSUPP;
    return -1;
}

int cannotCut(int, off_t) {
    errno = EIO;
    return -1;
}

// A device that answers each write and sync as planned, call by call, the
// last plan for every later call: Pass, Fail (EIO), Half, which writes half
// of what it is asked and says so, Nothing, which writes no byte and tells
// no error, or Quota, which fails past the user's disk quota (EDQUOT).
enum Call { Pass, Half, Fail, Nothing, Quota };
std::vector<Call> writePlan, syncPlan;
size_t writesMade = 0, syncsMade = 0;

Call planned(const std::vector<Call>& plan, size_t& made) {
    const size_t n = made++;
    return plan.empty() ? Pass : plan[std::min(n, plan.size() - 1)];
}

ssize_t plannedWrite(int fd, const void* bytes, size_t n, off_t at) {
    switch (planned(writePlan, writesMade)) {
        case Pass: return ::pwrite(fd, bytes, n, at);
        case Half: return ::pwrite(fd, bytes, (n + 1) / 2, at);
        case Nothing:
            // A save that asks again for ever fails its test rather than
            // hangs it.
            if (writesMade < 10000) return 0;
            std::fputs("asked again and again for a write that took nothing\n", stderr);
            ::_exit(3);
        case Quota: errno = EDQUOT; return -1;
        case Fail: break;
    }
    errno = EIO;
    return -1;
}

int plannedSync(int fd) {
    if (planned(syncPlan, syncsMade) == Pass) return ::fsync(fd);
    errno = EIO;
    return -1;
}

// A lesson of so many points named by a letter, as a document holds it.
std::string Lesson(int points, char letter) {
    std::string text = "//Sheet 0;\r\n";
    for (int i = 0; i < points; i++)
        text += std::string("point ") + letter + std::to_string(i) + "=Pt(" + std::to_string(i % 17) + ".000," +
                std::to_string(i % 11) + ".000);\r\n";
    return text;
}

// What getfacl shows of path's access list, owner and permissions.
std::string AccessList(const std::string& path) {
    std::string out;
    if (FILE* p = ::popen(("getfacl -p '" + path + "' 2>&1").c_str(), "r")) {
        char buf[256];
        while (size_t n = std::fread(buf, 1, sizeof buf, p)) out.append(buf, n);
        ::pclose(p);
    }
    return out.substr(out.find('\n') + 1);  // without the line naming the file
}

std::string Attribute(const std::string& path, const char* name) {
    char value[256];
    const ssize_t n = ::getxattr(path.c_str(), name, value, sizeof value);
    return n < 0 ? "(none)" : std::string(value, static_cast<size_t>(n));
}

// The bytes as runs, "4096 'o', 4096 '\0'", for a short message.
std::string Runs(const std::string& bytes) {
    std::string out;
    for (size_t at = 0; at < bytes.size();) {
        size_t end = bytes.find_first_not_of(bytes[at], at);
        if (end == std::string::npos) end = bytes.size();
        if (!out.empty()) out += ", ";
        out += std::to_string(end - at) + (bytes[at] ? std::string(" '") + bytes[at] + "'" : std::string(" '\\0'"));
        at = end;
    }
    return out.empty() ? "empty" : out;
}

// "" where now holds the bytes was held, else how it differs, in short.
std::string Difference(const std::string& now, const std::string& was) {
    if (now == was) return "";
    size_t at = 0;
    while (at < now.size() && at < was.size() && now[at] == was[at]) at++;
    return std::to_string(now.size()) + " bytes, was " + std::to_string(was.size()) + "; they differ from byte " +
           std::to_string(at);
}

std::string Octal(mode_t mode) {
    char text[16];
    std::snprintf(text, sizeof text, "%o", static_cast<unsigned>(mode));
    return text;
}

bool RunCommand(const std::string& command) { return std::system((command + " 2>/dev/null").c_str()) == 0; }

}  // namespace

// On a full share that cannot reserve room (as many network shares), every
// way a save meets it: written in place for two names or a closed folder,
// the room made past the old end and cut off again; a temporary file that
// cannot be made for want of an inode or a descriptor is told, the lesson
// untouched.
TEST(FileReplaceTest, AFullShareThatCannotReserveKeepsTheOldLesson) {
    LendFolderToOrdinaryUser();
    const std::string old(100, 'o'), bytes(5000, 'n');
    enum Way { TwoNames, ClosedFolder, NoInode, NoDescriptor };
    const struct {
        const char* what;
        Way way;
        bool writeOnly;  // its old bytes cannot be read, so none can be put back
        const char* reason;
    } cases[] = {
        {"two names", TwoNames, false, "write: No space left on device [full]"},
        {"two names, the lesson write-only", TwoNames, true, "write: No space left on device [full]"},
        {"a closed folder", ClosedFolder, false, "write: No space left on device [full]"},
        {"no inode for the temporary file", NoInode, false, "create: No space left on device [full]"},
        {"no descriptor for the temporary file", NoDescriptor, false, "create: Too many open files [other]"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        SmallShare share("size=64k,nr_inodes=32,mode=0755");
        if (!share.mounted()) GTEST_SKIP() << share.why();
        fs::create_directory("share/class");
        const std::string lesson = "share/class/lesson.qvf";
        PutFile(lesson, old);
        if (c.way == TwoNames) {
            ASSERT_EQ(::link(lesson.c_str(), "share/class/other name.qvf"), 0);
        }
        for (const char* p : {"share", "share/class", "share/class/lesson.qvf"})
            ASSERT_EQ(::chown(p, kOrdinaryUser, kOrdinaryUser), 0);
        ::chmod(lesson.c_str(), c.writeOnly ? 0200 : 0644);
        if (c.way == ClosedFolder) ::chmod("share/class", 0555);
        FillShare();
        const ChildEnd end = RunInChild(
            [&](std::string& report) {
                fileCalls.reserve = cannotReserve;
                // The lesson's folder, its handle and the lesson itself.
                if (c.way == NoDescriptor) TakeAllDescriptorsBut(3);
                report = SaveOutcome(lesson, bytes);
            },
            true);
        ::chmod("share/class", 0755);
        ::chmod(lesson.c_str(), 0644);
        EXPECT_TRUE(end.exited) << "killed by signal " << end.signal;
        EXPECT_EQ(end.report, c.reason);
        EXPECT_EQ(Runs(FileText(lesson)), Runs(old));
        if (c.way == TwoNames) {
            EXPECT_EQ(Runs(FileText("share/class/other name.qvf")), Runs(old));
        }
        EXPECT_EQ(Temporaries("share/class"), std::vector<std::string>{});
    }
}

// A test killed while its share is mounted leaves nothing mounted: the
// share's holder ends with the test's process, and takes it along.
TEST(FileReplaceTest, AShareGoesWithATestKilledMidway) {
    int ready[2];
    ASSERT_EQ(::pipe2(ready, O_CLOEXEC), 0);
    const pid_t test = ::fork();
    if (test == 0) {
        SmallShare share("size=64k");
        const pid_t holder = share.mounted() ? share.holder() : 0;
        if (::write(ready[1], &holder, sizeof holder) == sizeof holder)
            for (;;) ::pause();
        ::_exit(1);
    }
    ::close(ready[1]);
    pid_t holder = 0;
    const bool told = ::read(ready[0], &holder, sizeof holder) == sizeof holder;
    ::close(ready[0]);
    ::kill(test, SIGKILL);
    ::waitpid(test, nullptr, 0);
    ASSERT_TRUE(told);
    if (!holder) GTEST_SKIP() << "mounting a small tmpfs needs root";
    // The holder is this process's child now; bounded far beyond a kill.
    bool ended = false;
    for (const auto until = std::chrono::steady_clock::now() + std::chrono::seconds(30);
         !ended && std::chrono::steady_clock::now() < until;) {
        ended = ::waitpid(holder, nullptr, WNOHANG) == holder;
        if (!ended) ::poll(nullptr, 0, 10);
    }
    EXPECT_TRUE(ended) << "the share's holder outlived the test";
    const std::string share = (fs::current_path() / "share").string();
    std::string mounts = FileText("/proc/self/mountinfo");
    EXPECT_EQ(mounts.find(" " + share + " "), std::string::npos) << mounts;
}

// A lesson with two names written in place over a hole in it (the disk full
// at the write) or with a cut that fails: the room reserved first is refused
// and nothing is touched; where it cannot be reserved the old bytes are put
// back; a write-only lesson, whose bytes cannot be kept, is held by the
// reservation alone.
TEST(FileReplaceTest, AWriteInPlaceThatFailsPutsNothingOrPutsTheOldBytesBack) {
    LendFolderToOrdinaryUser();
    // A page of the old lesson, then a page never written, which the new
    // bytes need room for.
    const std::string old = std::string(4096, 'o') + std::string(4096, '\0');
    const struct {
        const char* what;
        bool reserves;  // the share can reserve room
        bool cuts;      // and cut a file
        bool full;
        bool writeOnly;
        size_t length;  // of the new lesson
        const char* reason;
    } cases[] = {
        {"reserved", true, true, true, false, 6000, "reserve: No space left on device [full]"},
        {"reserved, the lesson write-only", true, true, true, true, 6000, "reserve: No space left on device [full]"},
        {"not reserved", false, true, true, false, 6000, "write: No space left on device [full]"},
        {"a shorter lesson, the cut fails", true, false, false, false, 1000, "truncate: Input/output error [device error]"},
        {"a shorter lesson, the cut fails and nothing is reserved", false, false, false, false, 1000,
         "truncate: Input/output error [device error]"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        SmallShare share("size=64k,nr_inodes=32,mode=0755");
        if (!share.mounted()) GTEST_SKIP() << share.why();
        PutFile("share/lesson.qvf", old.substr(0, 4096));
        ASSERT_EQ(::truncate("share/lesson.qvf", static_cast<off_t>(old.size())), 0);
        ASSERT_EQ(::link("share/lesson.qvf", "share/copy.qvf"), 0);
        for (const char* p : {"share", "share/lesson.qvf"}) ASSERT_EQ(::chown(p, kOrdinaryUser, kOrdinaryUser), 0);
        ::chmod("share/lesson.qvf", c.writeOnly ? 0200 : 0644);
        if (c.full) FillShare();
        const ChildEnd end = RunInChild(
            [&](std::string& report) {
                if (!c.reserves) fileCalls.reserve = cannotReserve;
                if (!c.cuts) fileCalls.setLength = cannotCut;
                report = SaveOutcome("share/lesson.qvf", std::string(c.length, 'n'));
            },
            true);
        ::chmod("share/lesson.qvf", 0644);
        EXPECT_TRUE(end.exited) << "killed by signal " << end.signal;
        EXPECT_EQ(end.report, c.reason);
        EXPECT_EQ(Runs(FileText("share/lesson.qvf")), Runs(old));
        EXPECT_EQ(Runs(FileText("share/copy.qvf")), Runs(old));
    }
}

// A lesson written in place (two names) or through a temporary file, on a
// device that fails one step: whatever fails, a write, the cut to a shorter
// length, a sync before or after it, the lesson keeps every byte and its
// length, both names alike, and the reason names the step; a write that
// takes no byte and tells no error is the device's error, not asked again,
// and one past the user's quota is told as a full share. Only where its
// bytes could not be put back (the device fails that too, or the lesson may
// be written but not read) does it say so. A lesson past the file size
// limit is not touched, even one whose bytes could not be put back.
TEST(FileReplaceTest, AWriteThatFailsAtAnyStepKeepsEveryByteAndTheLength) {
    LendFolderToOrdinaryUser();
    // Each new lesson differs from the old from its first statement on.
    const std::string long_ = Lesson(600, 'P'), short_ = Lesson(10, 'P');
    const std::string longer = Lesson(600, 'Q'), shorter = Lesson(10, 'Q'), same = longer;
    const std::string device = "Input/output error [device error]";
    const struct {
        const char* what;
        const std::string& old;
        const std::string& bytes;
        int names;
        bool reserves, writeOnly;
        std::vector<Call> writes, syncs;
        rlim_t sizeLimit;    // 0: none
        const char* reason;  // the step's, then device's, unless it has its own
        bool whole;          // the lesson is kept byte for byte
    } cases[] = {
        {"shorter, the first sync after the cut", long_, shorter, 2, true, false, {}, {Pass, Fail, Pass}, 0, "sync", true},
        {"shorter, the first sync after the cut, no room reserved", long_, shorter, 2, false, false, {}, {Pass, Fail, Pass},
         0, "sync", true},
        {"shorter, the write over the old bytes", long_, shorter, 2, true, false, {Half, Fail, Pass}, {}, 0, "write", true},
        {"the same length, every sync", long_, same, 2, true, false, {}, {Fail}, 0, "sync", true},
        {"longer, the write past the old end, room reserved", short_, longer, 2, true, false, {Half, Fail, Pass}, {}, 0,
         "write", true},
        {"longer, the write past the old end, no room reserved", short_, longer, 2, false, false, {Half, Fail, Pass}, {},
         0, "write", true},
        {"longer, the sync after the part past the old end", short_, longer, 2, false, false, {}, {Fail, Pass}, 0, "sync",
         true},
        {"shorter, the sync after the cut and then the putting back", long_, shorter, 2, true, false, {Pass, Fail},
         {Pass, Fail}, 0, "sync: Input/output error; the old bytes could not be put back [device error]", false},
        {"shorter and write-only, the sync after the cut", long_, shorter, 2, true, true, {}, {Pass, Fail, Pass}, 0,
         "sync: Input/output error; the old bytes could not be put back [device error]", false},
        {"write-only, past the file size limit", short_, longer, 2, true, true, {}, {}, 4096,
         "write: File too large [too large]", true},
        {"renamed, the temporary file's sync", long_, shorter, 1, true, false, {}, {Fail}, 0, "sync", true},
        {"renamed, the temporary file's write", long_, shorter, 1, true, false, {Half, Fail}, {}, 0, "write", true},
        {"renamed, the temporary file's write past the user's quota", long_, shorter, 1, true, false, {Half, Quota}, {},
         0, "write: Disk quota exceeded [full]", true},
        // A write that takes no byte and tells no error, at every write.
        {"renamed, the temporary file's write takes nothing", long_, shorter, 1, true, false, {Half, Nothing}, {}, 0,
         "write", true},
        {"shorter, the write over the old bytes takes nothing", long_, shorter, 2, true, false, {Half, Nothing, Pass},
         {}, 0, "write", true},
        {"longer, the write past the old end takes nothing", short_, longer, 2, false, false, {Half, Nothing, Pass}, {},
         0, "write", true},
        {"longer, the write over the old bytes takes nothing", short_, longer, 2, false, false,
         {Pass, Half, Nothing, Pass}, {}, 0, "write", true},
        {"shorter, the sync after the cut, and the putting back takes nothing", long_, shorter, 2, true, false,
         {Pass, Nothing}, {Pass, Fail}, 0, "sync: Input/output error; the old bytes could not be put back [device error]",
         false},
    };
    int n = 0;
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        const std::string folder = "case" + std::to_string(n++), lesson = folder + "/lesson.qvf";
        fs::create_directory(folder);
        PutFile(lesson, c.old);
        if (c.names == 2) {
            ASSERT_EQ(::link(lesson.c_str(), (folder + "/copy.qvf").c_str()), 0);
        }
        if (::geteuid() == 0) {
            for (const std::string& p : {folder, lesson}) ASSERT_EQ(::chown(p.c_str(), kOrdinaryUser, kOrdinaryUser), 0);
        }
        ::chmod(lesson.c_str(), c.writeOnly ? 0200 : 0644);
        struct stat before {};
        ::stat(lesson.c_str(), &before);
        const ChildEnd end = RunInChild(
            [&](std::string& report) {
                if (!c.reserves) fileCalls.reserve = cannotReserve;
                fileCalls.writeAt = plannedWrite;
                fileCalls.sync = plannedSync;
                writePlan = c.writes;
                syncPlan = c.syncs;
                if (c.sizeLimit) {
                    const struct rlimit limit = {c.sizeLimit, c.sizeLimit};
                    ::setrlimit(RLIMIT_FSIZE, &limit);
                }
                report = SaveOutcome(lesson, c.bytes);
            },
            true);
        ::chmod(lesson.c_str(), 0644);
        EXPECT_TRUE(end.exited) << "killed by signal " << end.signal;
        const std::string reason = c.reason;
        EXPECT_EQ(end.report, reason.find(':') == std::string::npos ? reason + ": " + device : reason);
        struct stat after {};
        ::stat(lesson.c_str(), &after);
        EXPECT_EQ(after.st_ino, before.st_ino);
        EXPECT_EQ(Octal(after.st_mode), Octal(before.st_mode | (c.writeOnly ? 0644 : 0)));
        if (c.whole) {
            EXPECT_EQ(Difference(FileText(lesson), c.old), "");
            if (c.names == 2) {
                EXPECT_EQ(Difference(FileText(folder + "/copy.qvf"), c.old), "");
            }
        }
        EXPECT_EQ(Temporaries(folder.c_str()), std::vector<std::string>{});
    }
}

// A lesson whose temporary file cannot take its attribute because the share
// is full (its last inode goes to the temporary file, and no room for
// attributes is left) is told, not written in place: a full share is no
// lasting reason, and the lesson stays as it was.
TEST(FileReplaceTest, AnAttributeThatAFullShareCannotTakeIsToldNotWrittenInPlace) {
    SmallShare share("size=64k,nr_inodes=32,mode=0755");
    if (!share.mounted()) GTEST_SKIP() << share.why();
    PutFile("share/lesson.qvf", "the old figure");
    ASSERT_EQ(::setxattr("share/lesson.qvf", "user.class", "3-B", 3, 0), 0);
    FillShare();
    // The room for attributes too, then one inode back for the temporary file.
    int taken = 0;
    for (size_t size : {4096, 1024, 256, 64, 16, 4, 1}) {
        const std::string value(size, 'a');
        while (::setxattr("share/filler", ("user.a" + std::to_string(taken)).c_str(), value.data(), size, 0) == 0)
            taken++;
    }
    ASSERT_EQ(::unlink("share/inode0"), 0);
    struct stat before {};
    ::stat("share/lesson.qvf", &before);
    const ChildEnd end = RunInChild([](std::string& report) { report = SaveOutcome("share/lesson.qvf", "new figure"); });
    EXPECT_TRUE(end.exited) << "killed by signal " << end.signal;
    EXPECT_EQ(end.report, "setxattr: No space left on device [full]");
    struct stat after {};
    ::stat("share/lesson.qvf", &after);
    EXPECT_EQ(after.st_ino, before.st_ino);
    EXPECT_EQ(FileText("share/lesson.qvf"), "the old figure");
}

// On a share that takes a change of permissions without a word and does
// not keep it, a lesson the class may read: a new file would stay the
// user's alone, so the lesson is written in place, keeping who may read it.
// On one whose device errs when the temporary file is given its owner, a
// later save may not meet that again: the lesson is not written in place,
// the save is told, and the lesson is left as it was.
TEST(FileReplaceTest, ALessonOnAShareThatKeepsNoPermissionOrFailsAnOwnerIsKeptWhole) {
    LendFolderToOrdinaryUser();
    const struct {
        const char* how;
        const char* report;
        const char* after;
    } cases[] = {
        {"", "written", "new figure"},
        {"owner fails", "chown: Input/output error [device error]", "the old figure"},
    };
    for (const auto& k : cases) {
        SCOPED_TRACE(k.how);
        {
            LooseShare share(k.how);
            ASSERT_SHARE_MOUNTED_OR_SKIP(share);
            PutFile("backing/lesson.qvf", "the old figure");
            if (::geteuid() == 0) {
                for (const char* p : {"backing", "backing/lesson.qvf"})
                    ASSERT_EQ(::chown(p, kOrdinaryUser, kOrdinaryUser), 0);
            }
            ::chmod("backing/lesson.qvf", 0644);
            struct stat before {};
            ::stat("backing/lesson.qvf", &before);
            const ChildEnd end =
                RunInChild([](std::string& report) { report = SaveOutcome("share/lesson.qvf", "new figure"); }, true);
            EXPECT_TRUE(end.exited) << "killed by signal " << end.signal;
            EXPECT_EQ(end.report, k.report);
            struct stat after {};
            ::stat("backing/lesson.qvf", &after);
            EXPECT_EQ(FileText("backing/lesson.qvf"), k.after);
            EXPECT_EQ(Octal(after.st_mode), Octal(before.st_mode));
            EXPECT_EQ(after.st_ino, before.st_ino) << "not written in place";
        }
        fs::remove_all("backing");
        fs::remove_all("share");
    }
}

// On a share that takes no byte of a write without telling an error, or
// fails every close (its flush), a save ends and is told as the device's
// error, and the lesson keeps every byte under each of its names: renamed
// over, or written in place (two names, or a permission the share would
// not keep on a new file), shorter, the same length or longer. A close
// that fails after the new bytes went over the old has them put back; only
// a lesson whose old bytes could not be kept, written but not read, says
// so. Nothing of the save is left beside it.
TEST(FileReplaceTest, ASaveOnAShareThatTakesNoByteOrFailsTheCloseEndsAndKeepsTheLesson) {
    LendFolderToOrdinaryUser();
    const std::string long_ = Lesson(200, 'P'), short_ = Lesson(2, 'P');
    const std::string longer = Lesson(200, 'Q'), shorter = Lesson(2, 'Q'), same = longer;
    const std::string taken = "write: Input/output error [device error]",
                      closed = "close: Input/output error [device error]";
    const struct {
        const char* what;
        const char* how;
        const std::string& old;
        const std::string& bytes;
        int names;
        mode_t mode;  // 0600, which a new file on the share keeps, is renamed over
        const std::string report;
        bool whole;
    } cases[] = {
        {"renamed", "writes take nothing", long_, shorter, 1, 0600, taken, true},
        {"in place, shorter", "writes take nothing", long_, shorter, 2, 0644, taken, true},
        {"in place, longer", "writes take nothing", short_, longer, 2, 0644, taken, true},
        {"renamed", "close fails", long_, shorter, 1, 0600, closed, true},
        {"in place, shorter", "close fails", long_, shorter, 2, 0644, closed, true},
        {"in place, the same length", "close fails", long_, same, 2, 0644, closed, true},
        {"in place, longer", "close fails", short_, longer, 2, 0644, closed, true},
        {"in place for a permission the share would not keep", "close fails", long_, shorter, 1, 0644, closed, true},
        {"in place, shorter, written but not read", "close fails", long_, shorter, 2, 0200,
         "close: Input/output error; the old bytes could not be put back [device error]", false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(std::string(c.how) + ", " + c.what);
        {
            LooseShare share(c.how);
            ASSERT_SHARE_MOUNTED_OR_SKIP(share);
            PutFile("backing/lesson.qvf", c.old);
            if (c.names == 2) {
                ASSERT_EQ(::link("backing/lesson.qvf", "backing/copy.qvf"), 0);
            }
            if (::geteuid() == 0) {
                for (const char* p : {"backing", "backing/lesson.qvf"})
                    ASSERT_EQ(::chown(p, kOrdinaryUser, kOrdinaryUser), 0);
            }
            ::chmod("backing/lesson.qvf", c.mode);
            struct stat before {};
            ::stat("backing/lesson.qvf", &before);
            const ChildEnd end =
                RunInChild([&](std::string& report) { report = SaveOutcome("share/lesson.qvf", c.bytes); }, true);
            EXPECT_TRUE(end.exited) << "killed by signal " << end.signal;
            EXPECT_EQ(end.report, c.report);
            if (std::string(c.how) == "writes take nothing") {
                EXPECT_LE(share.writesAsked(), 2) << "a write that took nothing was asked again";
            }
            ::chmod("backing/lesson.qvf", 0644);
            struct stat after {};
            ::stat("backing/lesson.qvf", &after);
            EXPECT_EQ(after.st_ino, before.st_ino);
            EXPECT_EQ(after.st_size, before.st_size);
            if (c.whole) {
                EXPECT_EQ(Difference(FileText("backing/lesson.qvf"), c.old), "");
                if (c.names == 2) {
                    EXPECT_EQ(Difference(FileText("backing/copy.qvf"), c.old), "");
                }
            }
            EXPECT_EQ(Temporaries("backing"), std::vector<std::string>{});
        }
        fs::remove_all("backing");
        fs::remove_all("share");
        fs::remove("writes-asked");
    }
}

// On a share whose reads end before a file does (none gives a byte, or none
// past byte 4096), as though the lesson were that short, a lesson written
// in place (two names) keeps nothing of a reading cut short: the save is
// told as an old file not read whole before a byte is written, and the lesson keeps
// every byte under both names, the new one shorter or longer than what was
// read, and also where a later step, the sync, would have failed and had
// what was read put back.
TEST(FileReplaceTest, ALessonWhoseReadsEndEarlyIsNotWrittenInPlace) {
    LendFolderToOrdinaryUser();
    const std::string old = Lesson(200, 'P'), shorter = Lesson(2, 'Q'), longer = Lesson(160, 'Q');
    ASSERT_GT(longer.size(), 4096u);
    ASSERT_LT(longer.size(), old.size());
    const std::string of = " of " + std::to_string(old.size()) + " [old not read]";
    const struct {
        const char* how;
        const std::string& bytes;
        bool syncFails;
        std::string report;
    } cases[] = {
        {"reads give nothing", shorter, false, "read: ended at byte 0" + of},
        {"reads give nothing", shorter, true, "read: ended at byte 0" + of},
        {"reads end at 4096", shorter, false, "read: ended at byte 4096" + of},
        {"reads end at 4096", longer, false, "read: ended at byte 4096" + of},
        {"reads end at 4096", longer, true, "read: ended at byte 4096" + of},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(std::string(c.how) + ", " + std::to_string(c.bytes.size()) + " bytes" +
                     (c.syncFails ? ", the sync fails" : ""));
        {
            LooseShare share(c.how);
            ASSERT_SHARE_MOUNTED_OR_SKIP(share);
            PutFile("backing/lesson.qvf", old);
            ASSERT_EQ(::link("backing/lesson.qvf", "backing/copy.qvf"), 0);
            if (::geteuid() == 0) {
                for (const char* p : {"backing", "backing/lesson.qvf"})
                    ASSERT_EQ(::chown(p, kOrdinaryUser, kOrdinaryUser), 0);
            }
            const ChildEnd end = RunInChild(
                [&](std::string& report) {
                    if (c.syncFails) {
                        fileCalls.sync = plannedSync;
                        syncPlan = {Fail};
                    }
                    report = SaveOutcome("share/lesson.qvf", c.bytes);
                },
                true);
            EXPECT_TRUE(end.exited) << "killed by signal " << end.signal;
            EXPECT_EQ(end.report, c.report);
            EXPECT_EQ(Difference(FileText("backing/lesson.qvf"), old), "");
            EXPECT_EQ(Difference(FileText("backing/copy.qvf"), old), "");
        }
        fs::remove_all("backing");
        fs::remove_all("share");
    }
}

// A lesson with two names that another program makes longer while it is
// written in place holds the new bytes alone after: its length is theirs
// whatever the old one was believed to be.
TEST(FileReplaceTest, ALessonThatGrowsWhileWrittenInPlaceHoldsTheNewBytesAlone) {
    PutFile("lesson.qvf", std::string(100, 'o'));
    ASSERT_EQ(::link("lesson.qvf", "copy.qvf"), 0);
    const std::string bytes(3000, 'n');
    const ChildEnd end = RunInChild([&](std::string& report) {
        // Once the old bytes are kept, before the room is made.
        fileCalls.reserve = [](int fd, off_t) {
            struct stat st {};
            const std::string more(5000, 'm');
            if (::fstat(fd, &st) != 0 || ::pwrite(fd, more.data(), more.size(), st.st_size) != 5000) return -1;
            errno = EOPNOTSUPP;
            return -1;
        };
        report = SaveOutcome("lesson.qvf", bytes);
    });
    EXPECT_TRUE(end.exited) << "killed by signal " << end.signal;
    EXPECT_EQ(end.report, "written");
    EXPECT_EQ(Runs(FileText("copy.qvf")), Runs(bytes));
}

// A lesson with two names larger than its old bytes may be kept in memory
// for a put back (a sparse file past 256 MB) is not written in place: the
// save is told, and the lesson is left as it was.
TEST(FileReplaceTest, ALessonTooLargeToKeepIsNotWrittenInPlace) {
    const off_t size = (off_t(256) << 20) + 1;
    PutFile("lesson.qvf", "head");
    ASSERT_EQ(::truncate("lesson.qvf", size - 1), 0);
    {
        const int fd = ::open("lesson.qvf", O_WRONLY | O_APPEND | O_CLOEXEC);
        ASSERT_EQ(::write(fd, "t", 1), 1);
        ::close(fd);
    }
    ASSERT_EQ(::link("lesson.qvf", "copy.qvf"), 0);
    const ChildEnd end = RunInChild([](std::string& report) { report = SaveOutcome("lesson.qvf", "new figure"); });
    EXPECT_TRUE(end.exited) << "killed by signal " << end.signal;
    EXPECT_EQ(end.report, "read: larger than 268435456 bytes, too large to keep [other]");
    struct stat after {};
    ::stat("copy.qvf", &after);
    EXPECT_EQ(after.st_size, size);
    std::string head(4, '\0'), tail(1, '\0');
    const int fd = ::open("copy.qvf", O_RDONLY | O_CLOEXEC);
    EXPECT_EQ(::pread(fd, &head[0], 4, 0), 4);
    EXPECT_EQ(::pread(fd, &tail[0], 1, size - 1), 1);
    ::close(fd);
    EXPECT_EQ(head + tail, "headt");
}

// A teacher's lesson with an access list and an attribute of its own, saved
// over by its owner: the new file gives every right the old one gave and no
// other, the owning group's included, whose bits a file with an access list
// shows as the mask; one whose attribute its owner may not read is written
// in place, keeping it.
TEST(FileReplaceTest, AReplacedFileKeepsItsAccessListAndAttributes) {
    LendFolderToOrdinaryUser();
    PutFile("lesson.qvf", "the old figure");
    PutFile("sealed.qvf", "the old figure");
    if (::geteuid() == 0) {
        for (const char* p : {"lesson.qvf", "sealed.qvf"}) ASSERT_EQ(::chown(p, kOrdinaryUser, kOrdinaryUser), 0);
    }
    ::chmod("lesson.qvf", 0640);
    if (!RunCommand("setfacl -m u:daemon:rw,g:adm:r,g::r lesson.qvf") ||
        ::setxattr("lesson.qvf", "user.class", "3-B", 3, 0) != 0 ||
        ::setxattr("sealed.qvf", "user.class", "3-B", 3, 0) != 0)
        GTEST_SKIP() << "no access lists or user attributes here (the acl tools, or the file system)";
    ::chmod("sealed.qvf", 0220);
    const std::string list = AccessList("lesson.qvf");
    ASSERT_NE(list.find("user:daemon:rw-"), std::string::npos) << list;
    ASSERT_NE(list.find("group::r--"), std::string::npos) << list;
    struct stat before {}, sealedBefore {};
    ::stat("lesson.qvf", &before);
    ::stat("sealed.qvf", &sealedBefore);

    const ChildEnd end = RunInChild(
        [&](std::string& report) {
            for (const char* path : {"lesson.qvf", "sealed.qvf"}) {
                std::string reason;
                if (!ReplaceFileBytes(path, "the new figure", reason)) report += std::string(path) + ": " + reason + "\n";
            }
        },
        true);
    EXPECT_TRUE(end.exited) << "killed by signal " << end.signal;
    EXPECT_EQ(end.report, "");
    struct stat after {}, sealedAfter {};
    ::stat("lesson.qvf", &after);
    ::stat("sealed.qvf", &sealedAfter);
    EXPECT_EQ(FileText("lesson.qvf"), "the new figure");
    EXPECT_NE(after.st_ino, before.st_ino) << "replaced, not written in place";
    EXPECT_EQ(AccessList("lesson.qvf"), list);
    EXPECT_EQ(Octal(after.st_mode), Octal(before.st_mode));
    EXPECT_EQ(Attribute("lesson.qvf", "user.class"), "3-B");

    ::chmod("sealed.qvf", 0640);
    EXPECT_EQ(FileText("sealed.qvf"), "the new figure");
    EXPECT_EQ(sealedAfter.st_ino, sealedBefore.st_ino) << "written in place";
    EXPECT_EQ(Attribute("sealed.qvf", "user.class"), "3-B");
}

// A new lesson gets what any new file made there gets: the mask as it
// stands, or a folder's default access list, which gives the class write.
TEST(FileReplaceTest, ANewFileIsMadeAsAnyNewFileInItsFolder) {
    const mode_t now = ::umask(0);
    for (mode_t mask : {mode_t(022), mode_t(077), mode_t(0), mode_t(002)}) {
        ::umask(mask);
        const std::string name = "new" + std::to_string(mask);
        std::string reason;
        EXPECT_TRUE(ReplaceFileBytes(name + ".qvf", "x", reason)) << reason;
        ::close(::open((name + ".shell").c_str(), O_WRONLY | O_CREAT, 0666));
        struct stat saved {}, shell {};
        ::stat((name + ".qvf").c_str(), &saved);
        ::stat((name + ".shell").c_str(), &shell);
        EXPECT_EQ(Octal(saved.st_mode), Octal(shell.st_mode)) << "under the mask " << Octal(mask);
    }
    ::umask(now);

    fs::create_directory("class");
    if (!RunCommand("setfacl -d -m u::rw,g::rw,o::r,u:daemon:rw class"))
        GTEST_SKIP() << "no default access lists here (the acl tools, or the file system)";
    std::string reason;
    ASSERT_TRUE(ReplaceFileBytes("class/new.qvf", "x", reason)) << reason;
    ::close(::open("class/shell", O_WRONLY | O_CREAT, 0666));
    const std::string list = AccessList("class/new.qvf");
    EXPECT_NE(list.find("mask::rw-"), std::string::npos) << list;
    EXPECT_EQ(list, AccessList("class/shell"));
}

// A lesson written in place (two names) on a share that makes a write, or
// the cut to a shorter length, and then answers it with an error: every byte
// the call was asked to touch is taken as changed, and the lesson keeps every
// old byte and its length under both names, longer or shorter than the new
// one, with room reserved or without, whichever write it was.
TEST(FileReplaceTest, AWriteInPlaceMadeAndAnsweredWithAnErrorIsPutBackWhole) {
    const std::string long_ = Lesson(600, 'P'), short_ = Lesson(10, 'P');
    const std::string longer = Lesson(600, 'Q'), shorter = Lesson(10, 'Q');
    enum Landing { AWrite, TheCut };
    const struct {
        const char* what;
        const std::string& old;
        const std::string& bytes;
        bool reserves;
        Landing landing;
        int nth;  // of the calls of its kind
        const char* reason;
    } cases[] = {
        {"shorter, the write over the old bytes", long_, shorter, true, AWrite, 1, "write"},
        {"shorter, the write over the old bytes, no room reserved", long_, shorter, false, AWrite, 1, "write"},
        {"longer, the write over the old bytes", short_, longer, true, AWrite, 1, "write"},
        {"longer, the write past the old end, no room reserved", short_, longer, false, AWrite, 1, "write"},
        {"longer, the write over the old bytes, no room reserved", short_, longer, false, AWrite, 2, "write"},
        {"shorter, the cut", long_, shorter, true, TheCut, 1, "truncate"},
        {"shorter, the cut, no room reserved", long_, shorter, false, TheCut, 1, "truncate"},
    };
    int n = 0;
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        const std::string folder = "case" + std::to_string(n++), lesson = folder + "/lesson.qvf";
        fs::create_directory(folder);
        PutFile(lesson, c.old);
        ASSERT_EQ(::link(lesson.c_str(), (folder + "/copy.qvf").c_str()), 0);
        const ChildEnd end = RunInChild([&](std::string& report) {
            if (!c.reserves) fileCalls.reserve = cannotReserve;
            if (c.landing == AWrite)
                DoneThenFailed<&FileCalls::writeAt>::Play(c.nth);
            else
                DoneThenFailed<&FileCalls::setLength>::Play(c.nth);
            report = SaveOutcome(lesson, c.bytes);
        });
        EXPECT_TRUE(end.exited) << "killed by signal " << end.signal;
        EXPECT_EQ(end.report, std::string(c.reason) + ": Input/output error [device error]");
        EXPECT_EQ(Difference(FileText(lesson), c.old), "");
        EXPECT_EQ(Difference(FileText(folder + "/copy.qvf"), c.old), "");
        EXPECT_EQ(Temporaries(folder.c_str()), std::vector<std::string>{});
    }
}

// A rename that the share makes and then answers with an error (a network
// file system may, after a request sent again) is a save done, over a
// lesson or to a new name: nothing is told, and nothing is left beside it.
// One not made is told, the lesson as it was.
TEST(FileReplaceTest, ARenameMadeAndAnsweredWithAnErrorIsASaveDone) {
    for (const bool old : {true, false}) {
        SCOPED_TRACE(old ? "over a lesson" : "to a new name");
        ::unlink("lesson.qvf");
        if (old) PutFile("lesson.qvf", "the old lesson");
        ChildEnd end = RunInChild([](std::string& report) {
            DoneThenFailed<&FileCalls::renameAt>::Play(1);
            report = SaveOutcome("lesson.qvf", "the new lesson");
        });
        EXPECT_EQ(end.report, "written");
        EXPECT_EQ(FileText("lesson.qvf"), "the new lesson");
        EXPECT_EQ(Temporaries(), std::vector<std::string>{});
        ::unlink("lesson.qvf");
        if (old) PutFile("lesson.qvf", "the old lesson");
        end = RunInChild([](std::string& report) {
            fileCalls.renameAt = [](int, const char*, int, const char*) {
                errno = EIO;
                return -1;
            };
            report = SaveOutcome("lesson.qvf", "the new lesson");
        });
        EXPECT_EQ(end.report, "rename: Input/output error [device error]");
        EXPECT_EQ(PathTaken("lesson.qvf"), old);
        if (old) {
            EXPECT_EQ(FileText("lesson.qvf"), "the old lesson");
        }
        EXPECT_EQ(Temporaries(), std::vector<std::string>{});
    }
}

// Another program renames the lesson's folder while the lesson is saved
// into it, as the temporary file is made: the save goes on in that folder
// under its new name, and whether it ends written or failing, nothing of it
// is left there.
TEST(FileReplaceTest, ASaveIntoAFolderRenamedMeanwhileLeavesNothingBehind) {
    for (const bool fails : {false, true}) {
        SCOPED_TRACE(fails ? "the sync fails" : "written");
        fs::remove_all("class");
        fs::remove_all("moved");
        fs::create_directory("class");
        PutFile("class/lesson.qvf", "the old lesson");
        const ChildEnd end = RunInChild([&](std::string& report) {
            fileCalls.openAt = [](int folder, const char* name, int flags, mode_t mode) {
                const int fd = kSystemFileCalls.openAt(folder, name, flags, mode);
                if (fd >= 0 && (flags & O_CREAT)) ::rename("class", "moved");
                return fd;
            };
            if (fails)
                fileCalls.sync = [](int) {
                    errno = EIO;
                    return -1;
                };
            report = SaveOutcome("class/lesson.qvf", "the new lesson");
        });
        EXPECT_EQ(end.report, fails ? "sync: Input/output error [device error]" : "written");
        EXPECT_EQ(FileText("moved/lesson.qvf"), fails ? "the old lesson" : "the new lesson");
        EXPECT_EQ(Temporaries("moved"), std::vector<std::string>{});
    }
}

// A FIFO that takes the lesson's name between the look at it and its
// opening, the lesson moved aside, is never opened: a program waiting to
// write into it keeps its line. Only the file looked at is opened, through
// the handle that looked, and the new lesson takes the name.
TEST(FileReplaceTest, AFifoTakingTheNameBetweenTheLookAndTheOpenIsNeverOpened) {
    PutFile("lesson.qvf", "the old lesson");
    ASSERT_EQ(::mkfifo("fifo", 0600), 0);
    const FifoPeer writer("fifo", FifoPeer::Writer);
    ASSERT_TRUE(writer.Waiting()) << "the writer was not seen waiting in its open";
    const ChildEnd end = RunInChild([](std::string& report) {
        fileCalls.openAt = [](int folder, const char* name, int flags, mode_t mode) {
            const int fd = kSystemFileCalls.openAt(folder, name, flags, mode);
            if (fd >= 0 && (flags & O_PATH) && std::strcmp(name, "lesson.qvf") == 0) {
                ::rename("lesson.qvf", "kept.qvf");
                ::rename("fifo", "lesson.qvf");
            }
            return fd;
        };
        report = SaveOutcome("lesson.qvf", "the new lesson");
    });
    EXPECT_TRUE(writer.Untouched()) << "the FIFO was opened: its writer went on";
    EXPECT_EQ(end.report, "written");
    EXPECT_EQ(FileText("lesson.qvf"), "the new lesson");
    EXPECT_EQ(FileText("kept.qvf"), "the old lesson");
    EXPECT_EQ(Temporaries(), std::vector<std::string>{});
}
