/*
 * Sends undo, redo, eraser and hiding commands to the main window as menu events and checks the
 * steps and the toolbar afterwards. In Tarn and Panel style the line tool must follow the
 * selection that the command leaves; in Lumen style undo and redo are checked only for their
 * effect on the figure.
 */
#include <gtest/gtest.h>

#include <functional>

#include "app/CommandIds.h"
#include "app/ToolRows.h"
#include "gui/ScriptTestSupport.h"
#include "support/CanvasFixture.h"
#include "support/Figures.h"

using namespace figures;
using namespace scripttest;
using UndoCommands = CanvasFixture;

namespace {

// ProcessEvent runs the handler before it returns, so the result can be checked on the next line.
void send(MyFrame* frame, int command) {
    wxCommandEvent event(wxEVT_MENU, ToolkitId(command));
    event.SetEventObject(frame);
    frame->GetEventHandler()->ProcessEvent(event);
}

}  // namespace

TEST_F(UndoCommands, EachCommandBringsTheToolbarUpToDateInTheSelectFirstStyles) {
    // The line tool needs two selected points; after each command it must
    // show what the selection allows, however it was shown before.
    struct Case {
        const char* what;
        int command;
        std::function<void(MyCanvas*)> setUp;
        int stepsAfter;
        bool lineToolAfter;
    } cases[] = {
        {"undo of a selected point", CMD_UNDO,
         [](MyCanvas* c) { c->Sethilighted(c->ptHead->next->next); }, 2, false},
        {"redo", CMD_REDO,
         [](MyCanvas* c) {
             // C is undone first so that there is a step to redo; A and B are then selected, which
             // is what the line tool needs.
             c->OnUndo();
             c->Sethilighted(c->ptHead->next);
         },
         3, true},
        {"eraser", CMD_ERASER, [](MyCanvas* c) { c->Sethilighted(c->ptHead->next); }, 1, false},
        {"hiding", CMD_INVISIBLE, [](MyCanvas* c) { c->Sethilighted(c->ptHead->next); }, 5, false},
    };
    for (int style : {GMODE_TARN, GMODE_PANEL})
        for (const Case& k : cases) {
            SCOPED_TRACE(k.what);
            canvas->ClearConst();
            canvas->GMode = style;
            frame->RecreateToolbar();
            FreePoint(canvas, 0, 0, "A");
            FreePoint(canvas, 1, 0, "B");
            FreePoint(canvas, 0, 1, "C");
            canvas->Sethilighted(canvas->ptHead);
            k.setUp(canvas);
            // Set to the opposite of what is expected, so that only an update by the command
            // itself can pass. With A and B hidden, for example, the tool starts enabled, must end
            // disabled, and the two hiding steps make 3 + 2 = 5.
            frame->toolbar->EnableTool(CMD_LINE, !k.lineToolAfter);
            send(frame, k.command);
            EXPECT_EQ(CountSteps(canvas->cnHead), k.stepsAfter);
            EXPECT_EQ(frame->toolbar->GetToolEnabled(CMD_LINE), k.lineToolAfter);
        }
}

TEST_F(UndoCommands, InLumenStyleUndoAndRedoOnlyActAndRepaint) {
    FreePoint(canvas, 0, 0, "A");
    GPoint* b = FreePoint(canvas, 1, 0, "B");
    send(frame, CMD_UNDO);
    EXPECT_TRUE(b->invisible);
    send(frame, CMD_REDO);
    EXPECT_FALSE(b->invisible);
    EXPECT_EQ(CountSteps(canvas->cnHead), 2);
}
