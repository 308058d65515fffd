// A teacher's settings file is the teacher's: one the start could not read
// (its share ended the reads early or gave nothing, it is a FIFO, or its
// folder did not answer in time) or that holds no setting is said so once
// and never written over, whatever the run changed; one named through a
// link is written only where the start read it; and a quit whose write a
// share holds leaves nothing behind, nor writes anything after it said that
// it did not.

#include <dirent.h>
#include <fcntl.h>
#include <gtest/gtest.h>
#include <signal.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <condition_variable>
#include <memory>
#include <cstring>
#include <filesystem>
#include <mutex>
#include <string>
#include <vector>

#include "app/CommandIds.h"
#include "app/MyApp.h"
#include "app/FileTelling.h"
#include "app/MyFrame.h"
#include "app/Preferences.h"
#include "fileio/FileCalls.h"
#include "model/FolderWork.h"
#include "model/Messages.h"
#include "model/MyCanvas.h"
#include "support/FifoPeer.h"
#include "support/Files.h"
#include "support/LooseShare.h"
#include "support/RealInput.h"
#include "support/TestPrompter.h"

namespace {

// Tarn, the cat theme, styles 3/2/4, the log on.
const char* const kTeachers = "GMode=TARN;ThemeMode=THM_CAT;PointMode=PT_3;LineMode=LN_2;AngleMode=AG_4;WriteLogfile;";

// A file call held until the test lets it go, as a share that stopped
// answering holds it, then made as the system makes it.
struct Gate {
    std::mutex m;
    std::condition_variable changed;
    bool open = true;
    int held = 0;
    void Pass() {
        std::unique_lock<std::mutex> hold(m);
        held++;
        changed.notify_all();
        changed.wait(hold, [&] { return open; });
    }
    void Close() {
        const std::lock_guard<std::mutex> hold(m);
        open = false;
        held = 0;
    }
    void Open() {
        const std::lock_guard<std::mutex> hold(m);
        open = true;
        changed.notify_all();
    }
    int Held() {
        const std::lock_guard<std::mutex> hold(m);
        return held;
    }
};

Gate gate;

ssize_t heldReadAt(int fd, void* to, size_t n, off_t at) {
    gate.Pass();
    return kSystemFileCalls.readAt(fd, to, n, at);
}
ssize_t heldWriteAt(int fd, const void* bytes, size_t n, off_t at) {
    gate.Pass();
    return kSystemFileCalls.writeAt(fd, bytes, n, at);
}
int heldSync(int fd) {
    gate.Pass();
    return kSystemFileCalls.sync(fd);
}
int heldRename(int fromFolder, const char* from, int toFolder, const char* to) {
    gate.Pass();
    return kSystemFileCalls.renameAt(fromFolder, from, toFolder, to);
}
// A share that answers reads only up to byte 10.
ssize_t readsEndAt10(int fd, void* to, size_t n, off_t at) {
    return kSystemFileCalls.readAt(fd, to, at >= 10 ? 0 : std::min<size_t>(n, size_t(10 - at)), at);
}

class SettingsKeptTest : public testing::Test {
protected:
    SettingsKeptTest() { SetFolderWaitSeconds(1.0); }
    ~SettingsKeptTest() override {
        fileCalls = kSystemFileCalls;
        gate.Open();
        EXPECT_TRUE(WaitForGivenUpWork(FolderClock::now() + std::chrono::seconds(60))) << "a write given up did not end";
        SetFolderWaitSeconds(0);
    }
    MyCanvas* Start() {
        frame = CreateMainFrame();
        return frame->canvas;
    }
    // Quits, answering No to the save question.
    void Quit() {
        prompts.p.calls.clear();
        prompts.p.answers = {wxNO};
        frame->Close();
        frame = nullptr;
        wxTheApp->ProcessIdle();
    }
    ScopedTestPrompter prompts;
    MyFrame* frame = nullptr;
};

}  // namespace

// Each way the start may fail to read the teacher's file, or find in it no
// setting at all (a lesson, one a link leads to, a huge file of nothing):
// the box says why, that the run starts on the first settings, and that the
// file stays; the run's own change of a setting does not reach it either.
TEST_F(SettingsKeptTest, SettingsNotReadAreToldOnceAndNeverWrittenOver) {
    enum How { ShareGivesNothing, ReadsEndAt10, AFifo, FolderSilentAtTheStart, ALesson, ALinkToALesson, AHugeFile };
    const struct {
        const char* name;
        How how;
        const char* why;
    } cases[] = {
        {"reads that end at byte 10", ReadsEndAt10, SettingsNotReadWhole},
        {"a FIFO a program waits to write into", AFifo, SettingsNotAFile},
        {"a folder that does not answer at the start, then answers", FolderSilentAtTheStart, SettingsFolderUnanswered},
        {"a lesson", ALesson, SettingsNoSetting},
        {"a link to a lesson in another folder", ALinkToALesson, SettingsNoSetting},
        {"a file of 1 GB", AHugeFile, SettingsNoSetting},
        // Last: where no share may be mounted, the cases before it still run.
        {"a share whose reads give nothing", ShareGivesNothing, SettingsNotReadWhole},
    };
    const std::string lesson = "//Sheet 0;\r\npoint A=Pt(1.000,2.000);\r\npoint B=Pt(3.000,1.000);\r\n";
    ::mkdir("lessons", 0755);
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        std::unique_ptr<LooseShare> share;
        std::unique_ptr<FifoPeer> writer;
        ::unlink("ziRA.pref");
        if (c.how == ALesson) PutFile("ziRA.pref", lesson);
        if (c.how == ALinkToALesson) {
            PutFile("lessons/lesson.qvf", lesson);
            ASSERT_EQ(::symlink("lessons/lesson.qvf", "ziRA.pref"), 0);
        }
        if (c.how == AHugeFile) {
            PutFile("ziRA.pref", "");
            ASSERT_EQ(::truncate("ziRA.pref", off_t(1) << 30), 0);
        }
        struct stat before {};
        ::stat("ziRA.pref", &before);
        if (c.how == ShareGivesNothing) {
            share = std::make_unique<LooseShare>("reads give nothing");
            ASSERT_SHARE_MOUNTED_OR_SKIP(*share);
            PutFile("backing/ziRA.pref", kTeachers);
            ASSERT_EQ(::chdir("share"), 0);
        } else if (c.how == AFifo) {
            ASSERT_EQ(::mkfifo("ziRA.pref", 0600), 0);
            writer = std::make_unique<FifoPeer>("ziRA.pref", FifoPeer::Writer);
        } else if (c.how == ReadsEndAt10 || c.how == FolderSilentAtTheStart) {
            PutFile("ziRA.pref", kTeachers);
        }
        if (c.how == ReadsEndAt10) fileCalls.readAt = readsEndAt10;
        if (c.how == FolderSilentAtTheStart) {
            gate.Close();
            fileCalls.readAt = heldReadAt;
        }
        prompts.p.calls.clear();
        MyCanvas* canvas = Start();
        EXPECT_EQ(canvas->GMode, GMODE_LUMEN);
        EXPECT_EQ(canvas->theme, THM_STANDARD);
        EXPECT_TRUE(PumpUntil("the box about the settings", [&] { return !prompts.p.Messages().empty(); }));
        EXPECT_EQ(prompts.p.Messages(),
                  std::vector<std::string>{std::string(c.why) + SettingsNotRead + SettingsLeftAsTheyAre});
        // The folder answers again long before the quit.
        gate.Open();
        fileCalls = kSystemFileCalls;
        EXPECT_TRUE(WaitForGivenUpWork(FolderClock::now() + std::chrono::seconds(60))) << "a write given up did not end";
        canvas->GMode = GMODE_PANEL;
        Quit();
        EXPECT_TRUE(prompts.p.Messages().empty());
        if (c.how == AFifo) {
            EXPECT_TRUE(writer->Untouched()) << "the FIFO was opened: its writer went on";
            writer.reset();
            struct stat st {};
            EXPECT_TRUE(::lstat("ziRA.pref", &st) == 0 && S_ISFIFO(st.st_mode));
            ::unlink("ziRA.pref");
        } else if (c.how == ALesson || c.how == ALinkToALesson) {
            EXPECT_EQ(FileText("ziRA.pref"), lesson);
        } else if (c.how == AHugeFile) {
            struct stat after {};
            ::stat("ziRA.pref", &after);
            EXPECT_TRUE(after.st_ino == before.st_ino && after.st_size == before.st_size &&
                        after.st_mtim.tv_nsec == before.st_mtim.tv_nsec)
                << "written over";
            ::unlink("ziRA.pref");
        } else if (!share) {
            EXPECT_EQ(FileText("ziRA.pref"), kTeachers);
        }
        if (c.how == ALinkToALesson) {
            struct stat st {};
            EXPECT_TRUE(::lstat("ziRA.pref", &st) == 0 && S_ISLNK(st.st_mode));
            ::unlink("ziRA.pref");
            ::unlink("lessons/lesson.qvf");
        }
        EXPECT_EQ(Temporaries("."), std::vector<std::string>{});
        if (share) {
            // Read where the share's server keeps it.
            ASSERT_EQ(::chdir(".."), 0);
            EXPECT_EQ(FileText("backing/ziRA.pref"), kTeachers);
            share.reset();
            ::system("rm -rf backing share");
        }
    }
}

// A quit whose write of the settings the share holds, at any of its steps,
// ends after one stall and says the settings were not kept; once the share
// answers, nothing of that write is left, the teacher's file as it was, also
// where the share held the write as it took the old file's place.
TEST_F(SettingsKeptTest, AQuitWhoseWriteIsHeldLeavesNothingBehindAndWritesNothingAfterItsBox) {
    const struct {
        const char* step;
        void (*hold)();
    } cases[] = {
        {"the write", [] { fileCalls.writeAt = heldWriteAt; }},
        {"the sync", [] { fileCalls.sync = heldSync; }},
        {"the rename", [] { fileCalls.renameAt = heldRename; }},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(std::string("held at ") + c.step);
        PutFile("ziRA.pref", kTeachers);
        MyCanvas* canvas = Start();
        EXPECT_EQ(canvas->GMode, GMODE_TARN);
        canvas->GMode = GMODE_PANEL;
        gate.Close();
        c.hold();
        Quit();
        EXPECT_EQ(prompts.p.Messages(), std::vector<std::string>{std::string(SettingsFolderUnanswered) + SettingsNotKept});
        EXPECT_EQ(gate.Held(), 1);
        EXPECT_EQ(GivenUpWork(), 1);
        // The share answers: the write given up is taken back.
        gate.Open();
        EXPECT_TRUE(WaitForGivenUpWork(FolderClock::now() + std::chrono::seconds(60))) << "a write given up did not end";
        fileCalls = kSystemFileCalls;
        EXPECT_EQ(FileText("ziRA.pref"), kTeachers);
        EXPECT_EQ(Temporaries("."), std::vector<std::string>{});
    }
}

// A settings file named through a symbolic link is written at the quit
// only where the start read it, the link kept: not where the link leads
// once it was made to lead elsewhere (a lesson), nor, where the start found
// no file, through a link that the name became since, whether its target
// is a lesson or nothing. What is not written is told.
TEST_F(SettingsKeptTest, ALinkIsWrittenThroughOnlyWhereTheStartReadTheSettings) {
    ASSERT_EQ(::mkdir("teacher", 0755), 0);
    ASSERT_EQ(::mkdir("lessons", 0755), 0);
    const std::string lesson = "//Sheet 0;\r\npoint A=Pt(1.000,2.000);\r\n";
    enum AtTheStart { TheTeachers, NoFile };
    enum Meanwhile { Nothing, ToALesson, ToNothing };
    const struct {
        const char* what;
        AtTheStart start;
        Meanwhile meanwhile;
        bool written;
    } cases[] = {
        {"the teacher's, through the link", TheTeachers, Nothing, true},
        {"the teacher's, the link made to lead to a lesson", TheTeachers, ToALesson, false},
        {"none, then a link to a lesson", NoFile, ToALesson, false},
        {"none, then a link to nothing", NoFile, ToNothing, false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        ::unlink("ziRA.pref");
        PutFile("teacher/ziRA.pref", kTeachers);
        PutFile("lessons/lesson.qvf", lesson);
        ::unlink("lessons/new.pref");
        if (c.start == TheTeachers) {
            ASSERT_EQ(::symlink("teacher/ziRA.pref", "ziRA.pref"), 0);
        }
        prompts.p.calls.clear();
        MyCanvas* canvas = Start();
        EXPECT_EQ(canvas->GMode, c.start == TheTeachers ? GMODE_TARN : GMODE_LUMEN);
        canvas->GMode = GMODE_PANEL;
        ::unlink("ziRA.pref");
        if (c.meanwhile == Nothing) {
            ASSERT_EQ(::symlink("teacher/ziRA.pref", "ziRA.pref"), 0);
        } else {
            ASSERT_EQ(::symlink(c.meanwhile == ToALesson ? "lessons/lesson.qvf" : "lessons/new.pref", "ziRA.pref"), 0);
        }
        Quit();
        EXPECT_EQ(FileText("lessons/lesson.qvf"), lesson);
        EXPECT_FALSE(std::filesystem::exists("lessons/new.pref"));
        if (c.written) {
            EXPECT_EQ(FileText("teacher/ziRA.pref").rfind("GMode=PANEL;", 0), 0u) << FileText("teacher/ziRA.pref");
            EXPECT_TRUE(prompts.p.Messages().empty());
        } else {
            EXPECT_EQ(FileText("teacher/ziRA.pref"), kTeachers);
            EXPECT_EQ(prompts.p.Messages(), std::vector<std::string>{FillName(FileNotWritten, PreferencesFileName)});
        }
        struct stat st {};
        EXPECT_TRUE(::lstat("ziRA.pref", &st) == 0 && S_ISLNK(st.st_mode));
        EXPECT_EQ(Temporaries("."), std::vector<std::string>{});
        EXPECT_EQ(Temporaries("teacher"), std::vector<std::string>{});
        EXPECT_EQ(Temporaries("lessons"), std::vector<std::string>{});
    }
}
