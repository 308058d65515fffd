/*
 * Sends sheet commands to the frame and checks what the status bar and the canvas make of them.
 * The tests build their sheets from commands or from a script, then read the status text, the
 * sheet index and count, or the list of steps. Indexes count from 0 and the status bar from 1, so
 * curSheet 0 is told as Sheet 1.
 */
#include <gtest/gtest.h>

#include <wx/statusbr.h>

#include "app/CommandIds.h"
#include "gui/ScriptTestSupport.h"
#include "support/CanvasFixture.h"
#include "support/DialogInput.h"

using namespace scripttest;
using SheetCommands = CanvasFixture;

namespace {
std::string status(MyFrame* f) { return f->GetStatusBar()->GetStatusText(0).ToStdString(); }
}  // namespace

TEST_F(SheetCommands, MovesAndInsertionsShowTheSheetNumber) {
    dialoginput::Command(frame, CMD_PREV_SHEET);
    EXPECT_EQ(canvas->curSheet, 0);
    EXPECT_EQ(status(frame), "Sheet 1");
    dialoginput::Command(frame, CMD_INSERT_NEW);
    EXPECT_EQ(canvas->sheetCount, 2);
    EXPECT_EQ(status(frame), "Sheet 2");
    dialoginput::Command(frame, CMD_NEXT_SHEET);
    EXPECT_EQ(status(frame), "Sheet 2") << "on the last sheet the number stays";
    dialoginput::Command(frame, CMD_PREV_SHEET);
    EXPECT_EQ(status(frame), "Sheet 1");
    // The copy goes in right after the sheet shown, so the empty sheet made before moves to third
    // place and the copy becomes Sheet 2.
    dialoginput::Command(frame, CMD_INSERT_COPY_ALL);
    EXPECT_EQ(canvas->sheetCount, 3);
    EXPECT_EQ(status(frame), "Sheet 2");
    // Deleting writes no short text of its own.
    frame->SetStatusText("", 0);
    // The field already read Sheet 2, so without the blanking a leftover text could pass for one
    // written here.
    dialoginput::Command(frame, CMD_DELETE_SHEET);
    EXPECT_EQ(canvas->sheetCount, 2);
    EXPECT_EQ(status(frame), "");
}

TEST_F(SheetCommands, CopyingTheFigureLeavesTextsAndTheirEffectsBehind) {
    ASSERT_EQ(Read(canvas, "point A=Pt(0,0);point B=Pt(1,0);line a=Join(A,B);"
                           "text T=Text(Hi,10.000,10.000,12.000,0,0,0);"
                           "void EffectText(T,immediately,fade,in,noEffect);"
                           "void EffectLine(a,immediately,left,out,noEffect);"),
              1);
    dialoginput::Command(frame, CMD_INSERT_COPY_FIGURE);
    EXPECT_TRUE(prompts.p.calls.empty()) << "no error box";
    EXPECT_EQ(canvas->curSheet, 1);
    EXPECT_EQ(canvas->txHead, nullptr);
    ASSERT_TRUE(StepNamed(canvas, "a"));
    int effects = 0;
    for (GConst* s = canvas->cnHead; s; s = s->next) effects += s->Type == CONST_EFFECT_LINE;
    EXPECT_EQ(effects, 1);
    // Of the six steps read, A, B, a and the line's effect remain; T and its effect are gone.
    EXPECT_EQ(CountSteps(canvas->cnHead), 4);
}

TEST_F(SheetCommands, EverySheetCommandStopsARunningShowFirst) {
    const char* const doc = "//Sheet 0;point A=Pt(0,0);void EffectPoint(A,immediately,fade,out,noEffect);"
                            "//Sheet 1;point B=Pt(0,0);";
    for (int command : {CMD_NEXT_SHEET, CMD_PREV_SHEET, CMD_INSERT_NEW, CMD_INSERT_COPY_FIGURE, CMD_INSERT_COPY_ALL,
                        CMD_DELETE_SHEET}) {
        ASSERT_EQ(Read(canvas, doc), 1);
        // Kept as a pointer, since the command may show another sheet, where the name would not
        // find this point.
        GPoint* a = StepNamed(canvas, "A")->POutput;
        dialoginput::Command(frame, CMD_SLIDESHOW_START);
        canvas->Animnext();
        canvas->Animnext();
        ASSERT_EQ(a->fade, 2);
        dialoginput::Command(frame, command);
        EXPECT_FALSE(canvas->slideShowRunning) << command;
        EXPECT_EQ(canvas->curEffect, nullptr) << command;
        // Deleting gives the point's slot back, so its fade tells nothing afterwards.
        if (command != CMD_DELETE_SHEET) {
            EXPECT_EQ(a->fade, 0) << command;
        }
    }
}
