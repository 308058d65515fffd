#pragma once

#include <gtest/gtest.h>

#include <wx/app.h>

#include "app/MyApp.h"
#include "app/MyFrame.h"
#include "model/MyCanvas.h"
#include "support/TestPrompter.h"

// A hidden main window with its canvas, made fresh for each test in the
// test's own working directory; prompts are answered by a TestPrompter.
class CanvasFixture : public testing::Test {
protected:
    void SetUp() override {
        frame = CreateMainFrame();
        canvas = frame->canvas;
    }
    void TearDown() override {
        frame->Destroy();
        wxTheApp->ProcessIdle();
    }

    ScopedTestPrompter prompts;
    MyFrame* frame = nullptr;
    MyCanvas* canvas = nullptr;
};
