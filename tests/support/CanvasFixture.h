#pragma once

#include <gtest/gtest.h>
#include <wx/app.h>

#include "app/CommandIds.h"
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
        PinStartView();
    }
    // The frame lays the canvas out at whatever its menus, toolbar and status
    // bar leave, and the window-size rule zooms to that; tests start from the
    // canvas's own start view instead: 950 x 600 at 0.01 units a pixel.
    void PinStartView() {
        canvas->scale = 0.01;
        canvas->snapRadius = 0.1;
        canvas->snapRadius2 = 0.01;
        canvas->layoutW = 950;
        canvas->layoutH = 600;
        canvas->ApplyClientSize(950, 600);
    }
    // A menu command of the program's own number, as the menu sends it.
    void Command(int command) {
        wxCommandEvent ev(wxEVT_MENU, ToolkitId(command));
        frame->ProcessWindowEvent(ev);
    }
    void TearDown() override {
        frame->Destroy();
        wxTheApp->ProcessIdle();
    }

    ScopedTestPrompter prompts;
    MyFrame* frame = nullptr;
    MyCanvas* canvas = nullptr;
};
