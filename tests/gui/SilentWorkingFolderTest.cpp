#include <fcntl.h>
#include <gtest/gtest.h>
#include <signal.h>
#include <sys/stat.h>
#include <unistd.h>
#include <wx/app.h>
#include <wx/weakref.h>

#include <chrono>
#include <condition_variable>
#include <cstdio>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

#include "app/CommandIds.h"
#include "app/MyApp.h"
#include "app/MyFrame.h"
#include "model/FolderWork.h"
#include "model/Messages.h"
#include "support/Figures.h"
#include "support/Files.h"
#include "support/LogReader.h"
#include "support/Pictures.h"
#include "support/RealInput.h"
#include "support/SilentShare.h"
#include "support/TestPrompter.h"

// The program started in a working folder on a share that stopped
// answering, as a class share or a network home folder whose server went
// away: its log and its preferences lie there. The window's thread makes no
// call on that folder: the start and the quit wait for the preferences one
// stall each and say so, and a lesson saved to a folder elsewhere is saved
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

// Ends the share's server should the test not be done with it within a
// bound far beyond its own waits, which lets every thread it holds go: a
// window's thread held by the folder then fails the test rather than hangs
// it. A look the share holds in a folder keeps every other look there
// waiting in the kernel, whatever the share would answer it.
class Watchdog {
public:
    explicit Watchdog(pid_t server)
        : watching([this, server] {
              std::unique_lock<std::mutex> hold(m);
              if (!changed.wait_for(hold, std::chrono::seconds(60), [&] { return done; })) {
                  ended = true;
                  ::kill(server, SIGTERM);
              }
          }) {}
    ~Watchdog() { Done(); }
    Watchdog(const Watchdog&) = delete;
    Watchdog& operator=(const Watchdog&) = delete;
    // Whether it had to end the share.
    bool Done() {
        {
            const std::lock_guard<std::mutex> hold(m);
            done = true;
        }
        changed.notify_all();
        if (watching.joinable()) watching.join();
        return ended;
    }

private:
    std::mutex m;
    std::condition_variable changed;
    bool done = false, ended = false;
    std::thread watching;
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

}  // namespace

TEST(SilentWorkingFolder, TheStartAndTheQuitWaitOneStallTheSettingsAreLeftAndASaveElsewhereIsMadeAtOnce) {
    const std::string dir = pictures::WorkingDirectory();
    ASSERT_EQ(::mkdir((dir + "/local").c_str(), 0755), 0);
    shares::SilentShare share(dir + "/share", 0, shares::Silence::Folder);
    ASSERT_SHARE_MOUNTED_OR_SKIP(share);
    const ShortFolderWait wait;
    ScopedTestPrompter prompts;
    const int counts = ::open((share.Folder() + "/reads").c_str(), O_RDONLY | O_CLOEXEC);
    ASSERT_GE(counts, 0);
    Watchdog watchdog(share.Server());
    ASSERT_EQ(::chdir(share.Folder().c_str()), 0);

    MyFrame* frame = CreateMainFrame();
    wxWeakRef<MyFrame> alive(frame);
    EXPECT_EQ(frame->canvas->GMode, GMODE_LUMEN);
    EXPECT_TRUE(frame->canvas->logSwitch);
    // Told once the window is up.
    EXPECT_TRUE(prompts.p.Messages().empty());
    EXPECT_TRUE(PumpUntil("the box about the settings", [&] { return !prompts.p.Messages().empty(); }));
    EXPECT_EQ(prompts.p.Messages(), std::vector<std::string>{std::string(SettingsFolderUnanswered) + SettingsNotRead +
                                                             SettingsLeftAsTheyAre});

    figures::FreePoint(frame->canvas, 1, 2, "A");
    prompts.p.calls.clear();
    prompts.p.files = {dir + "/local/lesson"};
    Send(frame, CMD_SAVE);
    EXPECT_NE(FileText(dir + "/local/lesson.qvf").find("A=Pt("), std::string::npos);
    EXPECT_TRUE(prompts.p.Messages().empty());

    // Quit unsaved: the settings not read are not written over; the log's
    // last line is waited for, shown, one stall.
    prompts.p.calls.clear();
    prompts.p.busy.clear();
    prompts.p.answers = {wxNO};
    frame->Close();
    for (int i = 0; i < 5 && alive; i++) wxTheApp->ProcessIdle();
    EXPECT_FALSE(alive) << "the quit did not end the program";
    EXPECT_TRUE(prompts.p.Messages().empty());
    EXPECT_EQ(prompts.p.busy, (std::vector<std::string>{"begin 1", std::string("0 ") + SavingSettings, "end"}));

    EXPECT_FALSE(watchdog.Done()) << "the window's thread was held by the working folder until the share ended";
    EXPECT_EQ(OwnRequests(counts), 0) << "the window's thread made a call on the working folder";
    ::close(counts);
    ASSERT_EQ(::chdir(dir.c_str()), 0);
    // Let go, the log's held thread goes on.
    share.End();
    WaitForTheLog();
}
