#include <fcntl.h>
#include <glib.h>
#include <gtest/gtest.h>
#include <signal.h>
#include <sys/stat.h>
#include <unistd.h>
#include <wx/app.h>
#include <wx/weakref.h>

#include <chrono>
#include <condition_variable>
#include <cstdio>
#include <cstdlib>
#include <deque>
#include <filesystem>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

#include "app/CommandIds.h"
#include "app/MyApp.h"
#include "app/MyFrame.h"
#include "fileio/FileCalls.h"
#include "model/FolderWork.h"
#include "model/LogFile.h"
#include "model/Messages.h"
#include "model/ProgramStart.h"
#include "support/Figures.h"
#include "support/Files.h"
#include "support/LogReader.h"
#include "support/ModalRun.h"
#include "support/Pictures.h"
#include "support/RealInput.h"
#include "support/SilentShare.h"
#include "support/TestPrompter.h"
#include "support/Watchdog.h"

// The program started in a working folder on a share that stopped
// answering, as a class share or a network home folder whose server went
// away: its log and its preferences lie there. The window's thread makes no
// call on that folder: the start waits for the preferences one stall and
// says so, the quit none once the log has been held as long, and a lesson
// saved, opened or printed elsewhere through the toolkit's own windows is so
// at once.

namespace {

// A stall short enough to wait for twice.
class ShortFolderWait {
public:
    ShortFolderWait() { SetFolderWaitSeconds(1.0); }
    ~ShortFolderWait() { SetFolderWaitSeconds(0); }
    ShortFolderWait(const ShortFolderWait&) = delete;
    ShortFolderWait& operator=(const ShortFolderWait&) = delete;
};

// The requests of the test's own thread the share counted, read through a
// descriptor opened before anything was held: a look in the folder for its
// counts would wait behind the held ones. -1 when it does not tell.
int OwnRequests(int counts) {
    char text[64] = {};
    int held = -1, own = -1;
    if (::pread(counts, text, sizeof text - 1, 0) <= 0 || std::sscanf(text, "%d %d", &held, &own) != 2) return -1;
    return own;
}

void Send(MyFrame* frame, int command) {
    wxCommandEvent event(wxEVT_MENU, ToolkitId(command));
    frame->ProcessWindowEvent(event);
}

// The toolkit's own file choosers, answered as a user would, each with the
// next of paths, and its print dialog, printing to the file it offers;
// every other prompt is the test prompter's.
class ToolkitWindows : public TestPrompter {
public:
    ToolkitWindows() { SetPrompter(this); }
    ~ToolkitWindows() override { SetPrompter(nullptr); }
    ToolkitWindows(const ToolkitWindows&) = delete;
    ToolkitWindows& operator=(const ToolkitWindows&) = delete;
    std::deque<std::string> paths;
    // The file the last print wrote.
    std::string printed;

    std::string ChooseFile(wxWindow* parent, const std::string& caption, const std::string& wildcard, bool save,
                           const std::string& defaultName, const std::string& folder) override {
        calls.push_back({"file", caption, defaultName, wildcard, folder});
        if (paths.empty()) return std::string();
        const std::string path = paths.front();
        paths.pop_front();
        return modalrun::ChooseFile(parent, caption, wildcard, save, defaultName, folder, path);
    }
    PrintOutcome Print(wxWindow* parent, wxPrintout& printout, wxPrintDialogData& data, std::string& file,
                       const PrintCheck& check) override {
        calls.push_back({"print", "", ""});
        const PrintOutcome outcome = modalrun::PrintToFile(parent, printout, data, "", file, check);
        printed = file;
        return outcome;
    }
};

// HOME naming folder, for the test's length.
class HomeIn {
public:
    explicit HomeIn(const std::string& folder) : before(std::getenv("HOME") ? std::getenv("HOME") : "") {
        ::setenv("HOME", folder.c_str(), 1);
    }
    ~HomeIn() {
        if (before.empty())
            ::unsetenv("HOME");
        else
            ::setenv("HOME", before.c_str(), 1);
    }
    HomeIn(const HomeIn&) = delete;
    HomeIn& operator=(const HomeIn&) = delete;

private:
    std::string before;
};

// PWD as a shell started in folder sets it, for the test's length.
class StartedFromAShell {
public:
    explicit StartedFromAShell(const std::string& folder) : had(std::getenv("PWD") != nullptr) {
        if (had) before = std::getenv("PWD");
        ::setenv("PWD", folder.c_str(), 1);
    }
    ~StartedFromAShell() {
        if (had)
            ::setenv("PWD", before.c_str(), 1);
        else
            ::unsetenv("PWD");
    }
    StartedFromAShell(const StartedFromAShell&) = delete;
    StartedFromAShell& operator=(const StartedFromAShell&) = delete;

private:
    bool had;
    std::string before;
};

}  // namespace

// Started from a terminal there, as most desktops start a program too, the
// program finds PWD naming that folder: the toolkit's file choosers and
// print dialog open at once all the same, and save, open and print
// elsewhere at once.
TEST(SilentWorkingFolder, TheStartWaitsOneStallTheQuitNoneTheSettingsAreLeftAndTheFileWindowsWorkElsewhereAtOnce) {
    const std::string dir = pictures::WorkingDirectory();
    ASSERT_EQ(::mkdir((dir + "/local").c_str(), 0755), 0);
    PutFile(dir + "/local/other.qvf", "//Sheet 0;\r\npoint B=Pt(3,4);\r\n");
    shares::SilentShare share(dir + "/share", 0, shares::Silence::Folder);
    ASSERT_SHARE_MOUNTED_OR_SKIP(share);
    const ShortFolderWait wait;
    ToolkitWindows prompts;
    const int counts = ::open((share.Folder() + "/reads").c_str(), O_RDONLY | O_CLOEXEC);
    ASSERT_GE(counts, 0);
    // A look the share holds in a folder keeps every other look there
    // waiting in the kernel: only the share's end lets them go.
    const pid_t server = share.Server();
    Watchdog watchdog(std::chrono::seconds(60), [server] { ::kill(server, SIGTERM); });
    ASSERT_EQ(::chdir(share.Folder().c_str()), 0);
    const StartedFromAShell shell(share.Folder());
    SetProgramStart();

    MyFrame* frame = CreateMainFrame();
    wxWeakRef<MyFrame> alive(frame);
    EXPECT_EQ(frame->canvas->GMode, GMODE_LUMEN);
    EXPECT_TRUE(frame->canvas->logSwitch);
    // Told once the window is up.
    EXPECT_TRUE(prompts.Messages().empty());
    EXPECT_TRUE(PumpUntil("the box about the settings", [&] { return !prompts.Messages().empty(); }));
    EXPECT_EQ(prompts.Messages(), std::vector<std::string>{std::string(SettingsFolderUnanswered) + SettingsNotRead +
                                                             SettingsLeftAsTheyAre});
    ASSERT_TRUE(ShowForInput(frame));

    figures::FreePoint(frame->canvas, 1, 2, "A");
    prompts.calls.clear();
    prompts.paths = {dir + "/local/lesson.qvf"};
    Send(frame, CMD_SAVE);
    EXPECT_NE(FileText(dir + "/local/lesson.qvf").find("A=Pt("), std::string::npos);
    EXPECT_TRUE(prompts.Messages().empty());
    EXPECT_EQ(OwnRequests(counts), 0) << "the window's thread made a call on the working folder, saving";

    prompts.paths = {dir + "/local/other.qvf"};
    Send(frame, CMD_OPEN);
    EXPECT_EQ(frame->GetTitle(), "Plumtree - other.qvf");
    ASSERT_NE(frame->canvas->ptHead, nullptr);
    EXPECT_EQ(frame->canvas->ptHead->name, "B");
    EXPECT_EQ(OwnRequests(counts), 0) << "the window's thread made a call on the working folder, opening";

    // GTK's file printer offers a file in the documents folder, which this
    // user has not, and then in the working folder.
    if (g_get_user_special_dir(G_USER_DIRECTORY_DOCUMENTS)) {
        std::printf("GLib knows a documents folder here: the print to the file offered is not tried\n");
    } else {
        ASSERT_EQ(::mkdir((dir + "/home").c_str(), 0755), 0);
        const HomeIn home(dir + "/home");
        MyFrame::DeletePrintData();
        Send(frame, CMD_PRINT);
        EXPECT_EQ(prompts.printed.rfind(dir + "/home/", 0), 0u) << prompts.printed;
        EXPECT_EQ(FileText(prompts.printed).compare(0, 5, "%PDF-"), 0);
        EXPECT_TRUE(prompts.Messages().empty());
        EXPECT_EQ(OwnRequests(counts), 0) << "the window's thread made a call on the working folder, printing";
    }

    // Quit unsaved: the settings not read are not written over, and the log,
    // held since the start, is not waited for once more, however long a
    // wait would be: one of 30 s would show, and outlast the test.
    EXPECT_TRUE(PumpUntil("the log held", [] { return ActivityLog().HeldSince(FolderClock::now()); }));
    SetFolderWaitSeconds(30);
    prompts.calls.clear();
    prompts.busy.clear();
    prompts.answers = {wxNO};
    frame->Close();
    for (int i = 0; i < 5 && alive; i++) wxTheApp->ProcessIdle();
    EXPECT_FALSE(alive) << "the quit did not end the program";
    EXPECT_TRUE(prompts.Messages().empty());
    EXPECT_EQ(prompts.busy, std::vector<std::string>{}) << "the quit waited for the log held since the start";

    EXPECT_FALSE(watchdog.Done()) << "the window's thread was held by the working folder until the share ended";
    EXPECT_EQ(OwnRequests(counts), 0) << "the window's thread made a call on the working folder";
    ::close(counts);
    ASSERT_EQ(::chdir(dir.c_str()), 0);
    // Let go, the log's held thread goes on.
    share.End();
    WaitForTheLog();
}

// Holds the log's opening of its file until let go, so that the folder the
// line was given in can be changed first; lets it go by itself past a
// bound, so that a test that fails early hangs nothing.
class LogOpenHeld {
public:
    LogOpenHeld() {
        held = this;
        fileCalls.openAt = open;
    }
    ~LogOpenHeld() {
        LetGo();
        WaitForTheLog();
        fileCalls = kSystemFileCalls;
        held = nullptr;
    }
    LogOpenHeld(const LogOpenHeld&) = delete;
    LogOpenHeld& operator=(const LogOpenHeld&) = delete;
    // Whether the log came to open its file, within the bound.
    bool Reached() {
        std::unique_lock<std::mutex> hold(m);
        return changed.wait_for(hold, std::chrono::seconds(30), [&] { return reached; });
    }
    void LetGo() {
        const std::lock_guard<std::mutex> hold(m);
        letGo = true;
        changed.notify_all();
    }

private:
    static int open(int folder, const char* name, int flags, mode_t mode) {
        if (std::string(name).find("QVlog") != std::string::npos) {
            std::unique_lock<std::mutex> hold(held->m);
            held->reached = true;
            held->changed.notify_all();
            held->changed.wait_for(hold, std::chrono::seconds(30), [] { return held->letGo; });
        }
        return kSystemFileCalls.openAt(folder, name, flags, mode);
    }
    static inline LogOpenHeld* held = nullptr;
    std::mutex m;
    std::condition_variable changed;
    bool reached = false, letGo = false;
};

// Once the share is gone, its mount point's own folder, or what is mounted
// there next, has the working folder's name: a line of the log given while
// the share was there goes to the folder the program runs in, or nowhere,
// never to that one.
TEST(SilentWorkingFolder, OnceTheShareIsGoneTheLogIsNotWrittenToWhatNowHasItsName) {
    const std::string dir = pictures::WorkingDirectory();
    MyFrame* frame = CreateMainFrame();
    frame->canvas->logSwitch = true;
    WaitForTheLog();
    {
        shares::SilentShare share(dir + "/share", 0, shares::Silence::Reads);
        ASSERT_SHARE_MOUNTED_OR_SKIP(share);
        ASSERT_EQ(::chdir(share.Folder().c_str()), 0);
        LogOpenHeld open;
        frame->canvas->WriteLogFile("given while the share was there\n");
        ASSERT_TRUE(open.Reached()) << "the log did not come to open its file";
        share.End();
        // What is mounted there next, or a folder made there: the share's end
        // took its mount point's folder.
        ASSERT_EQ(::mkdir(share.Folder().c_str(), 0755), 0);
        open.LetGo();
        WaitForTheLog();
        EXPECT_TRUE(std::filesystem::is_empty(share.Folder()))
            << "the log was written to what now has the working folder's name";
    }
    ASSERT_EQ(::chdir(dir.c_str()), 0);
    frame->Destroy();
    wxTheApp->ProcessIdle();
}
