#include <gtest/gtest.h>

#include <chrono>
#include <cstdio>
#include <functional>
#include <regex>
#include <string>
#include <thread>
#include <vector>

#include <wx/weakref.h>

#include "app/CommandIds.h"
#include "model/Messages.h"
#include "support/CanvasFixture.h"
#include "support/Figures.h"

using BenchmarkCommand = CanvasFixture;

TEST_F(BenchmarkCommand, ReportsTheFourStagesEvenOfAnEmptySheet) {
    // Shown, so the last stage copies to a real window.
    frame->Show(true);
    for (bool empty : {true, false}) {
        SCOPED_TRACE(empty);
        if (!empty) {
            GPoint* a = figures::FreePoint(canvas, 0, 0, "A");
            figures::Join(canvas, a, figures::FreePoint(canvas, 1, 1, "B"), "a");
        }
        prompts.p.calls.clear();
        prompts.p.busy.clear();
        std::vector<std::string> busyWhenShown;
        prompts.p.whileMessageShown = {[&] { busyWhenShown = prompts.p.busy; }};
        Command(CMD_BENCHMARK);
        // The measuring is long work, counted to its end and over before
        // the figures are shown.
        ASSERT_GE(busyWhenShown.size(), 3u);
        EXPECT_EQ(busyWhenShown.front(), "begin 4000");
        EXPECT_EQ(busyWhenShown[busyWhenShown.size() - 2], std::string("4000 ") + MenuBenchMark);
        EXPECT_EQ(busyWhenShown.back(), "end");
        ASSERT_EQ(prompts.p.calls.size(), 1u);
        EXPECT_EQ(prompts.p.calls[0].kind, "message");
        EXPECT_EQ(prompts.p.calls[0].caption, "Benchmark Test");
        EXPECT_TRUE(std::regex_match(prompts.p.calls[0].text,
                                     std::regex("evaluate const\\. = \\d+\\(us\\)\n"
                                                "draw background = \\d+\\(us\\)\n"
                                                "draw elements= \\d+\\(us\\)\n"
                                                "blit all = \\d+\\(us\\)\n")))
            << prompts.p.calls[0].text;
    }
}

namespace {

// Asks for a stop when the work has come to a count, as the child would.
class StopAt : public TestPrompter {
public:
    int at = 0;
    std::function<void()> stop;
    bool dialogCancelled = false;
    void ShowBusy(int done, const std::string& text) override {
        TestPrompter::ShowBusy(done, text);
        if (done == at) stop();
    }
    bool BusyCancelled() override { return dialogCancelled; }
};

}  // namespace

// A stop asked for during the measuring ends it there: nothing is measured
// further and no figures are shown. A close goes on once the work is over.
TEST_F(BenchmarkCommand, AStopEndsTheMeasuringWithoutFigures) {
    frame->Show(true);
    StopAt stopping;
    const struct {
        const char* what;
        int at;
        std::function<void()> stop;
        std::vector<std::string> told;
    } cases[] = {
        {"the progress dialog's button", 10, [&] { stopping.dialogCancelled = true; }, {}},
        {"closing the window", 2500, [&] { frame->Close(); }, {std::string("ask ") + OnCloseMakeSure}},
    };
    for (const auto& k : cases) {
        SCOPED_TRACE(k.what);
        stopping.calls.clear();
        stopping.busy.clear();
        stopping.dialogCancelled = false;
        stopping.at = k.at;
        stopping.stop = k.stop;
        // The child goes back to the drawing from the quit question.
        stopping.answers = {wxCANCEL};
        SetPrompter(&stopping);
        wxWeakRef<MyFrame> alive(frame);
        Command(CMD_BENCHMARK);
        for (int i = 0; i < 3; i++) wxTheApp->ProcessIdle();
        SetPrompter(&prompts.p);
        if (!alive) {
            ADD_FAILURE() << "the window closed";
            frame = CreateMainFrame();
        }
        ASSERT_GE(stopping.busy.size(), 2u);
        EXPECT_EQ(stopping.busy[stopping.busy.size() - 2], std::to_string(k.at) + " " + MenuBenchMark);
        EXPECT_EQ(stopping.busy.back(), "end");
        std::vector<std::string> told;
        for (const TestPrompter::Call& c : stopping.calls) told.push_back(c.kind + " " + c.text);
        EXPECT_EQ(told, k.told);
    }
}

namespace {

using Clock = std::chrono::steady_clock;

// Shows the first stage's work slowly, each showing of its hundred a few
// milliseconds long, and adds up the time from the end of each showing to
// the start of the next: the first stage's clock, paused while the work
// shows itself, runs only then.
class SlowShowing : public TestPrompter {
public:
    void ShowBusy(int done, const std::string& text) override {
        const Clock::time_point start = Clock::now();
        TestPrompter::ShowBusy(done, text);
        // The first stage's thousand runs are shown every ten; its clock
        // starts after the showing of none and is read before the second
        // stage's first showing.
        if (done > 0 && done <= 1010) between += start - lastEnd;
        if (done > 0 && done <= 1000) std::this_thread::sleep_for(std::chrono::milliseconds(5));
        lastEnd = Clock::now();
    }
    Clock::duration between{};

private:
    Clock::time_point lastEnd;
};

}  // namespace

// The clock stops while the work shows itself: the figures hold the runs,
// not the half second the first stage's showing takes here.
TEST_F(BenchmarkCommand, TheFiguresLeaveOutTheTimeTheWorkTakesToShowItself) {
    SlowShowing slow;
    SetPrompter(&slow);
    Command(CMD_BENCHMARK);
    SetPrompter(&prompts.p);
    ASSERT_EQ(slow.calls.size(), 1u);
    const std::string& text = slow.calls[0].text;
    long evaluating = -1;
    ASSERT_EQ(std::sscanf(text.c_str(), "evaluate const. = %ld(us)", &evaluating), 1) << text;
    // In milliseconds, cut down; a millisecond more for the two clocks'
    // ways of counting.
    const long betweenMs = long(std::chrono::duration_cast<std::chrono::milliseconds>(slow.between).count());
    EXPECT_LE(evaluating, betweenMs + 1) << text;
}

TEST_F(BenchmarkCommand, DuplicateLineComparesRatiosAlongTheList) {
    using figures::R;
    GLine* y1 = canvas->NewLine(R(0), R(1), R(-1));  // y = 1
    GLine* x1 = canvas->NewLine(R(1), R(0), R(-1));  // x = 1
    GLine* y2 = canvas->NewLine(R(0), R(2), R(-2));  // 2y = 2
    GLine* x2 = canvas->NewLine(R(2), R(0), R(-2));  // 2x = 2
    GLine* y3 = canvas->NewLine(R(0), R(1), R(-3));  // y = 3
    for (GLine* l : {y1, x1, y2, x2, y3}) canvas->AssignLine(l);
    EXPECT_EQ(canvas->duplicate_line(y1, y1), 0);
    EXPECT_EQ(canvas->duplicate_line(y1, y2), 1);
    EXPECT_EQ(canvas->duplicate_line(y1, x2), 1);  // y = 1 differs, x = 1 after it does not
    EXPECT_EQ(canvas->duplicate_line(x1, y2), 0);  // only x = 1 lies before 2y = 2
    EXPECT_EQ(canvas->duplicate_line(y1, y3), 0);
    EXPECT_EQ(canvas->duplicate_line(nullptr, y1), 0);
    EXPECT_EQ(canvas->duplicate_line(y1, nullptr), 0);
}
