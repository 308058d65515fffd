/*
 * Starts the main window on preferences text it has just written to ziRA.pref, then checks the
 * canvas fields, menu ticks, log and toolbar that result, or quits and compares the file written
 * back. The fixture holds one window at a time: a new start destroys the window before it, and
 * teardown destroys the last. Ending by Quit goes through the close event and its save question,
 * while Close destroys the window without that event. Tests of what is written must therefore end
 * with Quit before they read the file.
 */
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <system_error>

#include <wx/menu.h>

#include "app/CommandIds.h"
#include "app/MyApp.h"
#include "app/MyFrame.h"
#include "app/Preferences.h"
#include "app/ToolRows.h"
#include "model/FolderWork.h"
#include "model/Messages.h"
#include "model/MyCanvas.h"
#include "support/LogReader.h"
#include "support/RealInput.h"
#include "support/TestPrompter.h"

namespace {

// Main windows started on a given preferences file.
class PreferencesTest : public testing::Test {
protected:
    MyFrame* Start(const std::string& pref) {
        // The file is put in place before the old window is destroyed, so this order relies on
        // Close leaving ziRA.pref alone.
        PutFile("ziRA.pref", pref);
        return Start();
    }
    MyFrame* Start() {
        Close();
        frame = CreateMainFrame();
        return frame;
    }
    // Quits, answering No to the save question.
    void Quit() {
        // The answer must be queued before the window closes, because the question comes up during
        // the call.
        prompts.p.answers = {wxNO};
        frame->Close();
        // Clearing the pointer keeps teardown from destroying a window that has already closed.
        frame = nullptr;
        // The toolkit defers deleting a top-level window to idle time, so one idle pass finishes
        // it before the next start.
        wxTheApp->ProcessIdle();
    }
    void Close() {
        if (frame) frame->Destroy();
        frame = nullptr;
        wxTheApp->ProcessIdle();
    }
    void TearDown() override { Close(); }
    bool Ticked(int command) {
        wxMenuItem* item = frame->GetMenuBar()->FindItem(ToolkitId(command));
        // An item that the menu bar lacks counts as unticked.
        return item && item->IsChecked();
    }
    ScopedTestPrompter prompts;
    MyFrame* frame = nullptr;
};

}  // namespace

TEST_F(PreferencesTest, StartsOnWhatTheFileHolds) {
    // A repeated key takes its last value: PT_4 then PT_2 gives 3101. An unknown value such as
    // PT_9, a value cut short such as THM_CA, or a key in the wrong case leaves the default.
    const struct {
        const char* pref;
        int gmode, theme, point, line, angle;
    } cases[] = {
        {"GMode=TARN;ThemeMode=THM_CAT;", 1501, 6001, 3100, 4100, 5500},
        {"GMode=LUMEN\x82\xA0junk", 1500, 6000, 3100, 4100, 5500},
        {"GMode=PANEL;LineMode=LN_5;AngleMode=AG_2;", 1503, 6000, 3100, 4104, 5501},
        {"ThemeMode=THM_RAILROAD;", 1500, 6000, 3100, 4100, 5500},
        {"PointMode=PT_4;PointMode=PT_2;", 1500, 6000, 3101, 4100, 5500},
        {"GMode=TARN;ThemeMode=THM_CA", 1501, 6000, 3100, 4100, 5500},
        {"PointMode=PT_9;gmode=tarn;", 1500, 6000, 3100, 4100, 5500},
        {"", 1500, 6000, 3100, 4100, 5500},
    };
    for (const auto& c : cases) {
        MyCanvas* canvas = Start(c.pref)->canvas;
        EXPECT_EQ(canvas->GMode, c.gmode) << c.pref;
        EXPECT_EQ(canvas->theme, c.theme) << c.pref;
        EXPECT_TRUE(Ticked(c.theme)) << c.pref;
        EXPECT_EQ(canvas->curPtStyle, c.point) << c.pref;
        EXPECT_TRUE(Ticked(c.point)) << c.pref;
        EXPECT_EQ(canvas->curLnStyle, c.line) << c.pref;
        EXPECT_TRUE(Ticked(c.line)) << c.pref;
        EXPECT_EQ(canvas->curAgStyle, c.angle) << c.pref;
        EXPECT_TRUE(Ticked(c.angle)) << c.pref;
        // Every start logs, whatever the file said.
        EXPECT_TRUE(canvas->logSwitch) << c.pref;
        EXPECT_TRUE(Ticked(CMD_LOGFILE)) << c.pref;
    }
    // One start for each of the eight cases above; adding a case changes this count.
    EXPECT_EQ(CountOf(ReadTodaysLog(), "**** Start ****"), 8);
}

TEST_F(PreferencesTest, OnlyTheStartOfAHugeFileIsRead) {
    // "GMode=TARN;" is 11 characters long, so it ends exactly on the limit and must still count.
    const std::string filler(PreferencesReadLimit - 11, ' ');
    EXPECT_EQ(Start(filler + "GMode=TARN;")->canvas->GMode, GMODE_TARN);
    // A token across the bound is cut short; those after it are never read.
    MyCanvas* canvas = Start(filler + "ThemeMode=THM_CAT;" + std::string(4 << 20, 'x') + "GMode=TARN;")->canvas;
    // Of the theme token only "ThemeMode=T" fits within the limit, so both settings stay at their
    // defaults.
    EXPECT_EQ(canvas->GMode, GMODE_LUMEN);
    EXPECT_EQ(canvas->theme, THM_STANDARD);
}

TEST_F(PreferencesTest, TarnFromTheFileBuildsTheTarnToolbar) {
    Start("GMode=TARN;ThemeMode=THM_CAT;");
    EXPECT_EQ(frame->toolbar->GetToolsCount(), 29);
    for (int style : {CMD_GMODE_LUMEN, CMD_GMODE_TARN, CMD_GMODE_PANEL}) {
        wxMenuItem* item = frame->GetMenuBar()->FindItem(ToolkitId(style));
        ASSERT_NE(item, nullptr);
        EXPECT_FALSE(item->IsCheckable());
    }
}

TEST_F(PreferencesTest, QuitWritesTheSettingsInForce) {
    Start();
    Quit();
    EXPECT_EQ(FileText("ziRA.pref"),
              "GMode=LUMEN;ThemeMode=THM_STANDARD;PointMode=PT_1;LineMode=LN_1;AngleMode=AG_1;WriteLogfile;");

    // The railroad theme applies nothing, so the standard theme is written.
    Start("GMode=TARN;ThemeMode=THM_RAILROAD;PointMode=PT_3;");
    frame->canvas->SetTheme(THM_CAT, true);
    wxCommandEvent logItem(wxEVT_MENU, ToolkitId(CMD_LOGFILE));
    frame->ProcessWindowEvent(logItem);
    Quit();
    EXPECT_EQ(FileText("ziRA.pref"), "GMode=TARN;ThemeMode=THM_CAT;PointMode=PT_3;LineMode=LN_1;AngleMode=AG_1;");

    Start("ThemeMode=THM_RAILROAD;");
    Quit();
    // "GMode=LUMEN;" takes characters 0 to 11, which puts the theme token at 12.
    EXPECT_EQ(FileText("ziRA.pref").find("ThemeMode=THM_STANDARD;"), 12u);
}

TEST_F(PreferencesTest, LogItemSwitchesTheLogAndItsTick) {
    MyCanvas* canvas = Start()->canvas;
    const std::string before = ReadTodaysLog();
    wxCommandEvent logItem(wxEVT_MENU, ToolkitId(CMD_LOGFILE));
    frame->ProcessWindowEvent(logItem);
    EXPECT_FALSE(canvas->logSwitch);
    EXPECT_FALSE(Ticked(CMD_LOGFILE));
    canvas->WriteLogFile("not written\n");
    frame->ProcessWindowEvent(logItem);
    EXPECT_TRUE(canvas->logSwitch);
    EXPECT_TRUE(Ticked(CMD_LOGFILE));
    // Neither the dropped line nor the two switches themselves may add to the log.
    EXPECT_EQ(ReadTodaysLog(), before);

    // Quit with the log off: no token, and the next start still logs.
    frame->ProcessWindowEvent(logItem);
    Quit();
    EXPECT_EQ(FileText("ziRA.pref").find("WriteLogfile"), std::string::npos);
    EXPECT_EQ(CountOf(ReadTodaysLog(), "**** Quit ****"), 0);
    EXPECT_TRUE(Start()->canvas->logSwitch);
    EXPECT_EQ(CountOf(ReadTodaysLog(), "**** Start ****"), 2);
}

// Where the machine gives no thread to read or write the preferences on,
// they are read and kept all the same, on the window's thread: the
// machine's want changes no answer.
TEST_F(PreferencesTest, WithNoThreadTheSettingsAreReadAndKeptAsEver) {
    struct NoThreads {
        // Initialised before the constructor body runs, so it keeps the real function for the
        // destructor to put back.
        void (*system)(std::function<void()>) = MakeDetachedThread;
        NoThreads() {
            MakeDetachedThread = [](std::function<void()>) {
                throw std::system_error(EAGAIN, std::generic_category());
            };
        }
        ~NoThreads() { MakeDetachedThread = system; }
    };
    {
        const NoThreads none;
        MyCanvas* canvas = Start("GMode=TARN;ThemeMode=THM_CAT;")->canvas;
        EXPECT_EQ(canvas->GMode, GMODE_TARN);
        EXPECT_EQ(canvas->theme, THM_CAT);
        // Differs from the TARN in the file, so finding PANEL there afterwards proves that
        // quitting wrote it.
        canvas->GMode = GMODE_PANEL;
        Quit();
    }
    EXPECT_TRUE(prompts.p.Messages().empty());
    EXPECT_EQ(FileText("ziRA.pref"), "GMode=PANEL;ThemeMode=THM_CAT;PointMode=PT_1;LineMode=LN_1;AngleMode=AG_1;WriteLogfile;");
}
