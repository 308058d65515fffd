#include <gtest/gtest.h>

#include <filesystem>

#include "support/CanvasFixture.h"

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
    int files = 0;
    for (auto& e : fs::directory_iterator(".")) files += e.path().filename().string().rfind("QVlog", 0) == 0;
    EXPECT_EQ(files, 1);
    for (auto& e : fs::directory_iterator(".")) fs::remove(e.path());
    canvas->logSwitch = false;
    canvas->WriteLogFile("x\n");
    EXPECT_TRUE(fs::is_empty("."));
    canvas->logSwitch = true;
    canvas->WriteLogFile("");
    EXPECT_FALSE(fs::is_empty("."));
}
