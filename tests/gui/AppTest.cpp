/*
 * Checks the running program around the canvas: the window it opens with, its log file, and how it
 * survives a failed allocation. The memory tests throw inside menu handlers or call the
 * application's exception hook, then pump the event loop, since the message appears later than the
 * failure. Other exceptions must still pass through.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <new>
#include <stdexcept>

#include "app/OutOfMemory.h"
#include "model/Messages.h"
#include "support/CanvasFixture.h"
#include "support/LogReader.h"
#include "support/RealInput.h"

using AppTest = CanvasFixture;

TEST_F(AppTest, MainWindowAsTheProgramOpensIt) {
    EXPECT_EQ(frame->GetTitle(), "Plumtree - untitled.qvf");
    EXPECT_EQ(frame->GetPosition(), wxPoint(50, 50));
    EXPECT_EQ(frame->GetSize(), wxSize(950, 700));
    ASSERT_NE(canvas, nullptr);
    EXPECT_EQ(canvas->GetParent(), frame);
}

TEST_F(AppTest, LogSwitchOffTouchesNothing) {
    namespace fs = std::filesystem;
    // The constructor wrote the start line into today's file.
    WaitForTheLog();
    // rfind with position 0 matches only at the start of the name, so this counts the files whose
    // names begin with QVlog.
    int files = 0;
    for (auto& e : fs::directory_iterator(".")) files += e.path().filename().string().rfind("QVlog", 0) == 0;
    EXPECT_EQ(files, 1);
    // Empties the current directory, so that is_empty can then show whether a write touched the
    // disk.
    for (auto& e : fs::directory_iterator(".")) fs::remove(e.path());
    canvas->logSwitch = false;
    canvas->WriteLogFile("x\n");
    WaitForTheLog();
    EXPECT_TRUE(fs::is_empty("."));
    canvas->logSwitch = true;
    // Even an empty text creates the file while the switch is on, so the earlier empty directory
    // was due to the switch.
    canvas->WriteLogFile("");
    WaitForTheLog();
    EXPECT_FALSE(fs::is_empty("."));
}

TEST_F(AppTest, ACommandThatRunsOutOfMemoryEndsWithAMessageAndTheProgramGoesOn) {
    const int failing = wxWindow::NewControlId(), working = wxWindow::NewControlId();
    int worked = 0;
    frame->Bind(wxEVT_MENU, [](wxCommandEvent&) { throw std::bad_alloc(); }, failing);
    frame->Bind(wxEVT_MENU, [&](wxCommandEvent&) { worked++; }, working);
    // Gives the document a point, whose survival is checked after the failures.
    canvas->scriptText = "point A=Pt(1,2);";
    canvas->const_src2cns(true, true);

    // Straight through the frame's handlers, as a menu sends it.
    wxCommandEvent now(wxEVT_MENU, failing);
    EXPECT_NO_THROW(frame->ProcessWindowEvent(now));
    ASSERT_TRUE(PumpUntil("the message", [&] { return !prompts.p.Messages().empty(); }));
    EXPECT_EQ(prompts.p.Messages(), std::vector<std::string>{OutOfMemory});
    EXPECT_EQ(prompts.p.calls.back().caption, "Out of memory");

    // Queued, as the event loop meets it: the loop goes on to the next one.
    for (int id : {failing, working}) frame->GetEventHandler()->QueueEvent(new wxCommandEvent(wxEVT_MENU, id));
    // Waits for both results, as the order of the second message and the working command is not
    // fixed.
    ASSERT_TRUE(PumpUntil("the next command", [&] { return worked == 1 && prompts.p.Messages().size() == 2; }));
    EXPECT_EQ(prompts.p.Messages()[1], OutOfMemory);
    EXPECT_EQ(canvas->ptHead->name, "A");

    // Failures before the message shows are told in one message.
    prompts.p.calls.clear();
    TellOutOfMemory();
    TellOutOfMemory();
    // Queued behind the two failures: once it has run and a message is there, a second message
    // would have had its chance.
    frame->GetEventHandler()->QueueEvent(new wxCommandEvent(wxEVT_MENU, working));
    ASSERT_TRUE(PumpUntil("the command after the message", [&] { return worked == 2 && !prompts.p.Messages().empty(); }));
    EXPECT_EQ(prompts.p.Messages().size(), 1u);
}

// The hook looks at the exception in flight, so it has to be called from inside a catch block.
// True lets the main loop go on.
TEST_F(AppTest, OnlyAFailedAllocationIsCaughtOutsideTheHandlers) {
    try {
        throw std::bad_alloc();
    } catch (...) {
        EXPECT_TRUE(wxTheApp->OnExceptionInMainLoop());
    }
    try {
        throw std::runtime_error("a fault");
    } catch (...) {
        EXPECT_THROW(wxTheApp->OnExceptionInMainLoop(), std::runtime_error);
    }
    ASSERT_TRUE(PumpUntil("the message", [&] { return !prompts.p.Messages().empty(); }));
    EXPECT_EQ(prompts.p.Messages(), std::vector<std::string>{OutOfMemory});
    EXPECT_EQ(prompts.p.calls.back().caption, "Out of memory");
}

// std::bad_array_new_length derives from std::bad_alloc and counts; std::length_error does not.
// The thrown 42 checks a value that is no std::exception.
TEST(OutOfMemory, OnlyAFailedAllocationEndsJustTheCommand) {
    EXPECT_TRUE(EndsOnlyTheCommand(std::make_exception_ptr(std::bad_alloc())));
    EXPECT_TRUE(EndsOnlyTheCommand(std::make_exception_ptr(std::bad_array_new_length())));
    EXPECT_FALSE(EndsOnlyTheCommand(std::make_exception_ptr(std::length_error("too long"))));
    EXPECT_FALSE(EndsOnlyTheCommand(std::make_exception_ptr(42)));
}
