#include <gtest/gtest.h>
#include <wx/app.h>
#include <wx/weakref.h>

#include <algorithm>
#include <condition_variable>
#include <ctime>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

#include "app/MyApp.h"
#include "app/MyFrame.h"
#include "fileio/FileCalls.h"
#include "model/FolderWork.h"
#include "model/LogFile.h"
#include "model/Messages.h"
#include "model/MyCanvas.h"
#include "support/Files.h"
#include "support/LogReader.h"
#include "support/TestPrompter.h"

// The quit writes the settings and the log's last line to the working
// folder, which may lie on a share that stopped answering: it waits for
// both one stall in all, shown as one long work whose Cancel ends the
// whole wait at once.

namespace {

// Holds the file work of the program's threads other than the window's on
// the files whose names hold a part given (the log's, the settings'), as a
// share that stopped answering holds it in the kernel, until the test lets
// go of it; the window's thread, the test's own, passes. It stands in the
// file routines' table of calls, so that no share need be mounted.
class HeldFiles {
public:
    explicit HeldFiles(const std::vector<std::string>& parts) {
        State& s = state();
        const std::lock_guard<std::mutex> hold(s.m);
        s.window = std::this_thread::get_id();
        s.parts.clear();
        for (const std::string& part : parts) s.parts.push_back({part});
        fileCalls.openAt = [](int folder, const char* name, int flags, mode_t mode) {
            pass(name);
            return kSystemFileCalls.openAt(folder, name, flags, mode);
        };
        fileCalls.statName = [](const char* name, struct stat* st, bool follow) {
            pass(name);
            return kSystemFileCalls.statName(name, st, follow);
        };
        fileCalls.readLinkAt = [](int folder, const char* name, char* to, size_t n) {
            pass(name);
            return kSystemFileCalls.readLinkAt(folder, name, to, n);
        };
        fileCalls.mayWrite = [](int folder, const char* name) {
            pass(name);
            return kSystemFileCalls.mayWrite(folder, name);
        };
    }
    // Lets every held call go and puts the system's calls back; a thread let
    // go may still be on its way out, through state that is never freed.
    ~HeldFiles() {
        LetGo();
        fileCalls = kSystemFileCalls;
    }
    HeldFiles(const HeldFiles&) = delete;
    HeldFiles& operator=(const HeldFiles&) = delete;

    // Whether a call on a file named with part is held now.
    bool Holding(const std::string& part) {
        State& s = state();
        const std::lock_guard<std::mutex> hold(s.m);
        for (const Part& p : s.parts)
            if (p.part == part) return p.inside > 0;
        return false;
    }
    // Lets go of the files held now, for good; with all, of every file.
    void LetGo(bool all = true) {
        State& s = state();
        const std::lock_guard<std::mutex> hold(s.m);
        for (Part& p : s.parts)
            if (all || p.inside > 0) p.letGo = true;
        s.changed.notify_all();
    }

private:
    struct Part {
        std::string part;
        bool letGo = false;
        int inside = 0;
    };
    struct State {
        std::mutex m;
        std::condition_variable changed;
        std::thread::id window;
        std::vector<Part> parts;
    };
    static State& state() {
        static State* const s = new State;
        return *s;
    }
    static void pass(const char* name) {
        State& s = state();
        std::unique_lock<std::mutex> hold(s.m);
        if (std::this_thread::get_id() == s.window || !name) return;
        for (Part& p : s.parts) {
            if (p.letGo || std::string(name).find(p.part) == std::string::npos) continue;
            p.inside++;
            s.changed.wait(hold, [&] { return p.letGo; });
            p.inside--;
        }
    }
};

class FolderWait {
public:
    explicit FolderWait(double seconds) { SetFolderWaitSeconds(seconds); }
    ~FolderWait() { SetFolderWaitSeconds(0); }
    FolderWait(const FolderWait&) = delete;
    FolderWait& operator=(const FolderWait&) = delete;
};

std::string TodaysLog() {
    std::time_t t = std::time(nullptr);
    std::tm day{};
    localtime_r(&t, &day);
    return LogFileName(day);
}

}  // namespace

// Held, the settings' write and the log's last line cost the quit one
// stall together: the log's wait ends with the settings', and lasts as
// long as the log is held, let go or not. The Cancel of its dialog, in
// either wait, ends the quit at once, as the files are still held, the long
// work shown from its start to its end. The test tells a wait that went on
// by what a wait the child sees does while it waits: it keeps the work
// shown (KeepShowingBusy) and looks at the Cancel; a wait not shown would
// never let the log go in the first case.
TEST(QuitWait, TheSettingsAndTheLogCostOneStallTogetherAndCancelEndsTheWholeWait) {
    const std::string settings = "ziRA.pref", log = "QVlog";
    const std::string notKept = std::string(SettingsFolderUnanswered) + SettingsNotKept;
    // Far beyond a wait the test lets go or stops: never waited out.
    const double kLong = 60;
    enum Act { LetGoWhileWaiting, HoldForGood, CancelWhileHeld };
    const struct {
        const char* what;
        std::vector<std::string> held;
        double stall;
        Act act;
        bool logWritten;
        std::vector<std::string> messages;
    } cases[] = {
        {"both held, each let go as the quit waits for it", {settings, log}, kLong, LetGoWhileWaiting, true, {}},
        {"both held for good", {settings, log}, 1.0, HoldForGood, false, {notKept}},
        {"both held, Cancel in the settings' wait", {settings, log}, kLong, CancelWhileHeld, false, {notKept}},
        {"the log held, Cancel in its wait", {log}, kLong, CancelWhileHeld, false, {}},
    };
    for (const auto& k : cases) {
        SCOPED_TRACE(k.what);
        ScopedTestPrompter prompts;
        MyFrame* frame = CreateMainFrame();
        wxWeakRef<MyFrame> alive(frame);
        ASSERT_TRUE(frame->canvas->logSwitch);
        WaitForTheLog();
        const FolderWait wait(k.stall);
        bool boxShown = false, pressed = false;
        int waitedOn = 0, looksBeforeGivingUp = 0;
        const int givenUp = GivenUpWork();
        {
            HeldFiles files(k.held);
            // Waited on: let go, so that the wait ends now.
            const auto wentOn = [&] {
                waitedOn++;
                files.LetGo();
            };
            prompts.p.whileMessageShown = {[&] { boxShown = true; }};
            prompts.p.whileBusy = [&] {
                if (k.act == LetGoWhileWaiting)
                    files.LetGo(false);
                else if (boxShown || pressed)
                    wentOn();
                else if (k.act == CancelWhileHeld && files.Holding(k.held.front()))
                    pressed = true;
            };
            // A wait that saw the Cancel and looks again, the settings' work
            // not given up, went on.
            prompts.p.busyCancelled = [&] {
                if (pressed && GivenUpWork() == givenUp && ++looksBeforeGivingUp > 1) wentOn();
                return pressed;
            };
            prompts.p.answers = {wxNO};
            frame->Close();
            EXPECT_EQ(ActivityLog().Written(FolderClock::now()), k.logWritten)
                << (k.logWritten ? "the quit ended before the log's last line"
                                : "the log's last line was written as the quit ended: not held, or waited for");
            if (k.logWritten) {
                EXPECT_NE(FileText(TodaysLog()).find("**** Quit ****"), std::string::npos);
            }
            EXPECT_EQ(waitedOn, 0) << (k.act == HoldForGood ? "the quit waited on after the settings' stall"
                                                            : "the quit waited on after its Cancel");
            EXPECT_EQ(pressed, k.act == CancelWhileHeld);
            EXPECT_EQ(prompts.p.Messages(), k.messages);
            EXPECT_EQ(prompts.p.busy, (std::vector<std::string>{"begin 1", std::string("0 ") + SavingSettings, "end"}));
        }
        for (int i = 0; i < 5 && alive; i++) wxTheApp->ProcessIdle();
        EXPECT_FALSE(alive) << "the quit did not end the program";
        // Let go, what was given up ends.
        WaitForTheLog();
        EXPECT_TRUE(WaitForGivenUpWork(FolderClock::now() + std::chrono::seconds(60))) << "a write given up did not end";
    }
}
