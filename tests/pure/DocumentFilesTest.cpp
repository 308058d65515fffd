/*
 * Covers document files from the path typed to the bytes on disk. The first tests check how names
 * are completed, split and told in messages; the rest read and replace real files, among them
 * links, pipes, folders and files closed to the user. A read that fails leaves the caller's string
 * as it was, and a failed replacement leaves the earlier file whole; both give a reason. Several
 * tests compare the full listing of the working directory, so they must start with it empty. Tests
 * that change limits, signals or the user do so in a child process.
 */
#include <gtest/gtest.h>

#include <signal.h>
#include <sys/resource.h>
#include <sys/stat.h>
#include <sys/types.h>

#include <algorithm>
#include <filesystem>
#include <map>
#include <string>
#include <vector>

#include "app/DocumentFiles.h"
#include "app/FileTelling.h"
#include "app/Preferences.h"
#include "model/LogFile.h"
#include "model/ProgramStart.h"
#include "support/ChildRun.h"
#include "support/Files.h"
#include "support/LooseShare.h"
#include "support/Saves.h"

namespace fs = std::filesystem;

namespace {

// The names in the working directory, for seeing that no temporary file stayed.
std::vector<std::string> names() {
    std::vector<std::string> out;
    for (auto& e : fs::directory_iterator(".")) out.push_back(e.path().filename().string());
    // A directory is listed in no set order, so the names are sorted before they are compared.
    std::sort(out.begin(), out.end());
    return out;
}

}  // namespace

TEST(DocumentFilesTest, SheetSeparators) {
    EXPECT_EQ(SheetSeparator(0), "//Sheet 0;\r\n");
    EXPECT_EQ(SheetSeparator(2), "//Sheet 2;\r\n");
    EXPECT_EQ(SheetSeparator(999), "//Sheet 999;\r\n");
}

TEST(DocumentFilesTest, ExtensionRule) {
    const struct {
        const char* typed;
        const char* written;
    } cases[] = {
        {"abc", "abc.qvf"},
        {"abc.qvf", "abc.qvf"},
        {"abc.QVF", "abc.QVF.qvf"},
        {"abcqvf", "abcqvf"},
        {"/home/x.qvf/doc", "/home/x.qvf/doc.qvf"},
        {"qv", "qv.qvf"},
        {"abc.qvf ", "abc.qvf .qvf"},
        // A folder's name: no hidden file of the extension alone in it.
        {"/home/lessons.qvf/", "/home/lessons.qvf/"},
        {"/home/lessons/", "/home/lessons/"},
        {"lessons/.", "lessons/."},
        {"lessons/..", "lessons/.."},
        {"/", "/"},
        {"/home/.hidden", "/home/.hidden.qvf"},
    };
    // The comparison minds the case and looks at the last letters only, so "abc.QVF" gets a second
    // extension while "abcqvf" counts as having one. Dots in folder names do not matter.
    for (const auto& c : cases) EXPECT_EQ(WithDocumentExtension(c.typed), c.written) << c.typed;
    EXPECT_EQ(WithExtension("fig/", "bmp"), "fig/");
    EXPECT_EQ(WithExtension("data/", "csv"), "data/");
}

TEST(DocumentFilesTest, PathParts) {
    const struct {
        const char* path;
        const char* folder;
        const char* name;
    } cases[] = {
        {"/home/k/abc.qvf", "/home/k", "abc.qvf"},
        {"/abc.qvf", "/", "abc.qvf"},
        {"abc.qvf", "", "abc.qvf"},
    };
    // A file directly under the root keeps "/" as its folder, while a bare name has an empty one.
    for (const auto& c : cases) {
        EXPECT_EQ(FolderOfPath(c.path), c.folder) << c.path;
        EXPECT_EQ(NameOfPath(c.path), c.name) << c.path;
    }
}

// A message names every file: a path that names a folder by its letters is
// told by that folder's name.
TEST(DocumentFilesTest, TheNameToldIsNeverEmpty) {
    const struct {
        const char* path;
        bool folder;
        const char* told;
    } cases[] = {
        {"/home/k/abc.qvf", false, "abc.qvf"}, {"abc.qvf", false, "abc.qvf"},
        {"/home/k/plain.qvf/", true, "plain.qvf"}, {"plain.qvf//", true, "plain.qvf"},
        {"/home/k/./", true, "k"},              {"/home/k/.", true, "k"},
        {"k/..", true, ".."},                    {"/", true, "/"},
        {"//", true, "/"},                       {"/.", true, "/"},
    };
    // Slashes and single dots at the end are skipped to reach a name, so "/home/k/./" is told as
    // "k". A ".." is not resolved and is told as it stands. When nothing but the root is left, "/"
    // is told.
    for (const auto& c : cases) {
        EXPECT_EQ(NamesFolder(c.path), c.folder) << c.path;
        EXPECT_EQ(NameToTell(c.path), c.told) << c.path;
    }
}

TEST(FileBytesTest, ReadsEveryByteAsItStands) {
    // The length is passed because the literal holds a zero byte. The limit given below is also
    // 18, so a file of exactly the limit's size is still read.
    const std::string bytes("//Sheet 0;\r\n\x82\xA0\0tail\r", 18);
    PutFile("a.qvf", bytes);
    std::string read, reason;
    ASSERT_EQ(ReadFileBytes("a.qvf", 18, read, reason), FileRead::Read);
    EXPECT_EQ(read, bytes);
}

TEST(FileBytesTest, RefusesAFileLargerThanTheLimitWithoutReadingIt) {
    PutFile("a.qvf", "abcdef");
    // A value set beforehand shows whether a refused read touches the caller's string.
    std::string read = "kept", reason;
    EXPECT_EQ(ReadFileBytes("a.qvf", 5, read, reason), FileRead::TooLarge);
    EXPECT_EQ(read, "kept");
    EXPECT_NE(reason.find("larger than 5 bytes"), std::string::npos) << reason;
    // Larger than all memory: told from the size alone.
    fs::resize_file("a.qvf", 1ull << 40);
    EXPECT_EQ(ReadFileBytes("a.qvf", 64 << 20, read, reason), FileRead::TooLarge);
    EXPECT_EQ(read, "kept");
}

TEST(FileBytesTest, ReadsOnlyTheStartAskedFor) {
    PutFile("a", "abcdef");
    std::string read, reason;
    ASSERT_EQ(ReadFileStart("a", 4, read, reason), FileRead::Read);
    EXPECT_EQ(read, "abcd");
    ASSERT_EQ(ReadFileStart("a", 6, read, reason), FileRead::Read);
    EXPECT_EQ(read, "abcdef");
    // Asking for more than the file holds is no error: all six bytes come back.
    ASSERT_EQ(ReadFileStart("a", 100, read, reason), FileRead::Read);
    EXPECT_EQ(read, "abcdef");
    // A plain open of a pipe for reading waits until someone opens it for writing. Nobody does
    // here, so a reader that did not guard against that would hang the test.
    ASSERT_EQ(mkfifo("pipe", 0600), 0);
    EXPECT_EQ(ReadFileStart("pipe", 4, read, reason), FileRead::NotAFile);
    // Still the result of the last read that succeeded.
    EXPECT_EQ(read, "abcdef");
}

TEST(FileBytesTest, RefusesWhatIsNoRegularFileWithoutWaiting) {
    ASSERT_EQ(mkfifo("pipe", 0600), 0);
    fs::create_directory("folder");
    std::string read = "kept", reason;
    const struct {
        const char* path;
        FileRead read;
    } cases[] = {{"pipe", FileRead::NotAFile}, {"folder", FileRead::NotAFile}, {"missing", FileRead::NotThere}};
    for (const auto& c : cases) {
        const char* path = c.path;
        // Cleared so that a reason left by the case before cannot pass for this one's.
        reason.clear();
        EXPECT_EQ(ReadFileBytes(path, 100, read, reason), c.read) << path;
        EXPECT_FALSE(reason.empty()) << path;
        EXPECT_EQ(read, "kept");
    }
}

// On a share whose reads end before a file does (none gives a byte, or none
// past byte 4096), a file is not read as though it were that short: whole
// or its start, it is told unread, with where its reads ended.
TEST(FileBytesTest, AFileWhoseReadsEndBeforeItsSizeIsNotRead) {
    const std::string lesson(6000, 'p');
    // The number is the byte at which reads on that share end, and it appears in the reason
    // expected below.
    for (const auto& c : {std::make_pair("reads give nothing", 0), std::make_pair("reads end at 4096", 4096)}) {
        SCOPED_TRACE(c.first);
        {
            // The share goes out of scope at the end of this inner block, before the folders it
            // used are removed for the next turn.
            LooseShare share(c.first);
            ASSERT_SHARE_MOUNTED_OR_SKIP(share);
            // Written behind the share's back, so that the file has its full 6000 bytes while
            // reads through the share stop early.
            PutFile("backing/lesson.qvf", lesson);
            const std::string ended = "read: ended at byte " + std::to_string(c.second) + " of 6000";
            std::string read = "kept", reason;
            EXPECT_EQ(ReadFileBytes("share/lesson.qvf", 1 << 20, read, reason), FileRead::Unfinished);
            EXPECT_EQ(reason, ended);
            reason.clear();
            // The start asked for is longer than the file, so here too the whole file is needed
            // and a short read must not pass as its end.
            EXPECT_EQ(ReadFileStart("share/lesson.qvf", 1 << 20, read, reason), FileRead::Unfinished);
            EXPECT_EQ(reason, ended);
            EXPECT_EQ(read, "kept");
        }
        fs::remove_all("backing");
        fs::remove_all("share");
    }
}

TEST(FileBytesTest, ReplacesWholeAndKeepsPermissions) {
    PutFile("doc.qvf", "old");
    // chmod ignores the umask, so the mode is exactly 0640 wherever the test runs, and a
    // replacement file made with default permissions would show.
    chmod("doc.qvf", 0640);
    std::string reason;
    ASSERT_TRUE(ReplaceFileBytes("doc.qvf", "new bytes", reason)) << reason;
    EXPECT_EQ(FileText("doc.qvf"), "new bytes");
    struct stat st {};
    ASSERT_EQ(stat("doc.qvf", &st), 0);
    EXPECT_EQ(st.st_mode & 07777, 0640u);
    // The full listing also shows that no temporary file was left behind.
    EXPECT_EQ(names(), std::vector<std::string>{"doc.qvf"});
}

TEST(FileBytesTest, FailedReplaceLeavesTheOldFileAndNoTemporary) {
    std::string reason;
    // The folder is missing.
    EXPECT_FALSE(ReplaceFileBytes("missing/doc.qvf", "x", reason));
    // The reason names the step that failed: no new file can be made in a folder that does not
    // exist.
    EXPECT_NE(reason.find("create"), std::string::npos) << reason;

    // The target is a folder.
    fs::create_directory("doc.qvf");
    // A file within lets the test see that the folder's contents survive the attempt.
    PutFile("doc.qvf/inside", "kept");
    EXPECT_FALSE(ReplaceFileBytes("doc.qvf", "x", reason));
    EXPECT_EQ(FileText("doc.qvf/inside"), "kept");
    EXPECT_EQ(names(), std::vector<std::string>{"doc.qvf"});
}

TEST(FileBytesTest, AWritePastTheFileSizeLimitFailsAndEndsNothing) {
    // As a user under `ulimit -f` starts the program: SIGXFSZ at its default
    // until the program's start sets it. The earlier file is whole after,
    // whether it was to be replaced or, having two names, written in place.
    PutFile("doc.qvf", "old document");
    PutFile("linked.qvf", "old document");
    ASSERT_EQ(link("linked.qvf", "other name.qvf"), 0);
    const std::string longer(64, 'n');
    const PrefValues prefs{1500, 6000, 3100, 4100, 5500, true};
    // The preferences must be longer than the limit of 32 bytes set below, or writing them would
    // succeed and the case would show nothing.
    ASSERT_GT(PreferencesText(prefs).size(), 32u);
    // Done in a child because a lowered hard limit cannot be raised again by an ordinary process,
    // and because an unhandled SIGXFSZ would end the whole test program.
    const ChildEnd end = RunInChild([&](std::string& report) {
        // A setting to ignore the signal can be inherited from whatever started the tests. With
        // the default put back, surviving depends on SetProgramStart alone.
        signal(SIGXFSZ, SIG_DFL);
        struct rlimit small {};
        small.rlim_cur = small.rlim_max = 32;
        setrlimit(RLIMIT_FSIZE, &small);
        SetProgramStart();
        // A save, an export to a new file, the preferences.
        for (const char* path : {"doc.qvf", "new.bmp", "linked.qvf", PreferencesFileName}) {
            std::string reason;
            const std::string& bytes = std::string(path) == PreferencesFileName ? PreferencesText(prefs) : longer;
            report += std::string(path) + ": " + (ReplaceFileBytes(path, bytes, reason) ? "written" : reason) + "\n";
        }
        // The log: the second line goes past the limit.
        AppendToFile("log.txt", std::string(20, 'a'));
        // The first 20 bytes fit under the limit of 32, the next 20 do not. No result is looked
        // at: reaching "logged" shows that the child lived on.
        AppendToFile("log.txt", std::string(20, 'b'));
        report += "logged\n";
    });
    EXPECT_TRUE(end.exited) << "killed by signal " << end.signal;
    EXPECT_EQ(end.report, std::string("doc.qvf: write: File too large\n"
                                      "new.bmp: write: File too large\n"
                                      "linked.qvf: write: File too large\n") +
                              PreferencesFileName + ": write: File too large\nlogged\n");
    EXPECT_EQ(FileText("doc.qvf"), "old document");
    EXPECT_EQ(FileText("linked.qvf"), "old document");
    EXPECT_EQ(FileText("other name.qvf"), "old document");
    // Only the first line is compared, because part of the second may still have been written
    // before the limit was reached.
    EXPECT_EQ(FileText("log.txt").substr(0, 20), std::string(20, 'a'));
    // "new.bmp" and the preferences file did not exist before, and their failed writes leave
    // neither them nor a temporary file.
    EXPECT_EQ(names(), (std::vector<std::string>{"doc.qvf", "linked.qvf", "log.txt", "other name.qvf"}));
}

TEST(FileBytesTest, WritesOnlyWhatTheUserMayAndWhereTheUserAsked) {
    // As an ordinary user: the kernel lets root write every file.
    LendFolderToOrdinaryUser();
    const std::string old = "the old figure, longer than the new";
    for (const char* path : {"readonly.qvf", "shared/real.qvf", "one.qvf", "class/class.qvf", "plain.qvf"}) {
        const fs::path folder = fs::path(path).parent_path();
        if (!folder.empty()) fs::create_directories(folder);
        PutFile(path, old);
    }
    chmod("readonly.qvf", 0444);
    chmod("plain.qvf", 0640);
    fs::create_symlink("shared/real.qvf", "link.qvf");
    fs::create_symlink("shared/none.qvf", "dangling.qvf");
    // A second hard link: putting a new file in place of "one.qvf" would leave "two.qvf" with the
    // old bytes, so this file has to keep its inode.
    ASSERT_EQ(link("one.qvf", "two.qvf"), 0);
    // Under root the files just made belong to root, and the ordinary user would be refused for
    // the wrong reason. lchown changes a link itself, which also works for the dangling one.
    if (geteuid() == 0) {
        for (auto& e : fs::recursive_directory_iterator("."))
            ASSERT_EQ(lchown(e.path().c_str(), kOrdinaryUser, kOrdinaryUser), 0) << e.path();
    }
    // Comes after the files are made, since the folder now takes no new ones. A file already in it
    // can still be written, which is what sets "class/class.qvf" apart from "class/new.qvf".
    chmod("class", 0555);

    // Kept means the holder is the same file as before, New that another file took its place, and
    // Made that nothing stood there before the save.
    enum Inode { Kept, New, Made };
    const struct {
        const char* written;  // the name the user gave
        const char* reason;   // nullptr: written
        const char* holder;   // where the bytes are
        Inode inode;
    } cases[] = {
        {"readonly.qvf", "open: Permission denied [other]", "readonly.qvf", Kept},
        {"link.qvf", nullptr, "shared/real.qvf", New},
        {"dangling.qvf", nullptr, "shared/none.qvf", Made},
        {"one.qvf", nullptr, "two.qvf", Kept},
        {"class/class.qvf", nullptr, "class/class.qvf", Kept},
        {"class/new.qvf", "create: Permission denied [folder closed]", "class/new.qvf", Made},
        {"plain.qvf", nullptr, "plain.qvf", New},
    };
    std::map<std::string, struct stat> before;
    // Taken before the child runs. For a holder that does not exist yet lstat fails, and the
    // checks below make no use of its entry.
    for (const auto& c : cases) lstat(c.holder, &before[c.holder]);

    const ChildEnd end = RunInChild(
        [&](std::string& report) {
            for (const auto& c : cases) {
                const std::string outcome = SaveOutcome(c.written, "new figure");
                // Only outcomes other than "written" are reported, in the order of the table, so
                // the report can be compared with the text put together from the expected reasons.
                if (outcome != "written") report += std::string(c.written) + ": " + outcome + "\n";
            }
        },
        true);
    // Opened again so that the folder's contents can be removed after the test.
    chmod("class", 0755);
    EXPECT_TRUE(end.exited) << "killed by signal " << end.signal;

    std::string told;
    for (const auto& c : cases) {
        if (c.reason) told += std::string(c.written) + ": " + c.reason + "\n";
        struct stat now {};
        const bool there = lstat(c.holder, &now) == 0;
        if (c.reason) {
            // After a refused save the holder exists only if it did before, and then with its old
            // bytes; a refused new file must not appear, not even empty.
            EXPECT_EQ(there, c.inode == Kept) << c.written;
            EXPECT_EQ(FileText(c.holder), c.inode == Kept ? old : "") << c.written;
        } else {
            EXPECT_TRUE(there) << c.written;
            EXPECT_EQ(FileText(c.holder), "new figure") << c.written;
        }
        if (c.inode != Made && there) {
            // Equal inode numbers must go with Kept and different ones with New, so a save in the
            // wrong manner fails here even when the bytes are right. Mode and owner have to
            // survive both ways.
            EXPECT_EQ(now.st_ino == before[c.holder].st_ino, c.inode == Kept) << c.written;
            EXPECT_EQ(now.st_mode, before[c.holder].st_mode) << c.written;
            EXPECT_EQ(now.st_uid, before[c.holder].st_uid) << c.written;
        }
    }
    EXPECT_EQ(end.report, told);
    // The bytes went to the files the links point to, and the links themselves were not replaced
    // by plain files.
    EXPECT_TRUE(fs::is_symlink("link.qvf"));
    EXPECT_TRUE(fs::is_symlink("dangling.qvf"));
    EXPECT_EQ(FileText("one.qvf"), "new figure");
    // Searches subfolders as well, since a temporary file may be made beside a file in one of
    // them. With position 0 given, rfind matches only at the start of the name.
    for (auto& e : fs::recursive_directory_iterator("."))
        EXPECT_EQ(e.path().filename().string().rfind(".plumtree-", 0), std::string::npos) << e.path();
}

TEST(FileBytesTest, AnotherUsersFileIsWrittenInPlaceAndKeepsItsOwner) {
    if (geteuid() != 0) GTEST_SKIP() << "only root can give the user's folder a file of another user's to save over";
    LendFolderToOrdinaryUser();
    // Another's file the user may write, in the user's folder: a file the
    // user made would be the user's.
    PutFile("theirs.qvf", "the old figure");
    // Root owns the file, so it is this mode that lets the ordinary user write it.
    chmod("theirs.qvf", 0666);
    struct stat before {};
    ASSERT_EQ(stat("theirs.qvf", &before), 0);
    const ChildEnd end = RunInChild(
        [](std::string& report) {
            std::string reason;
            if (!ReplaceFileBytes("theirs.qvf", "new figure", reason)) report = reason;
        },
        true);
    EXPECT_TRUE(end.exited) << "killed by signal " << end.signal;
    EXPECT_EQ(end.report, "");
    struct stat after {};
    ASSERT_EQ(stat("theirs.qvf", &after), 0);
    EXPECT_EQ(FileText("theirs.qvf"), "new figure");
    // An unchanged inode shows that the bytes went into the existing file. A replacement made by
    // the user would have a new inode and the user as its owner.
    EXPECT_EQ(after.st_ino, before.st_ino);
    EXPECT_EQ(after.st_uid, before.st_uid);
    EXPECT_EQ(after.st_mode, before.st_mode);
    EXPECT_EQ(names(), std::vector<std::string>{"theirs.qvf"});
}

// File names are free text, so passing one on as a printf format would read its percent signs as
// conversions with no arguments behind them.
TEST(FileBytesTest, MessagesNameTheFile) {
    EXPECT_EQ(FillName("%s?", "abc.qvf"), "abc.qvf?");
    // A name holding "%s" is put in as it stands.
    EXPECT_EQ(FillName("[%s]", "%s%d"), "[%s%d]");
}
