// The sheet commands. Each first stops a running show: the show's current
// effect belongs to the sheet shown.

#include <cstdio>

#include "base/Commands.h"
#include "base/FrameHost.h"
#include "commands/MenuCommands.h"
#include "model/MyCanvas.h"

namespace {

// The short sheet text stands until the next paint writes its own.
void showSheetNumber(MyCanvas& c) {
    if (!c.frame) return;
    char text[32];
    std::snprintf(text, sizeof text, "Sheet %d", c.curSheet + 1);
    c.frame->ShowStatus(text);
}

void repaintWindow(MyCanvas& c) {
    if (c.frame) c.frame->RefreshWindow();
}

}  // namespace

void RunSheetCommand(MyCanvas& c, int command) {
    c.StopSlideShow();
    switch (command) {
    case CMD_NEXT_SHEET:
        c.NextSheet();
        showSheetNumber(c);
        repaintWindow(c);
        break;
    case CMD_PREV_SHEET:
        c.PrevSheet();
        showSheetNumber(c);
        repaintWindow(c);
        break;
    case CMD_INSERT_NEW:
        c.InsertNewSheet();
        showSheetNumber(c);
        break;
    case CMD_INSERT_COPY_FIGURE:
    case CMD_INSERT_COPY_ALL:
        c.InsertCopyFigure(command == CMD_INSERT_COPY_ALL);
        showSheetNumber(c);
        break;
    case CMD_DELETE_SHEET:
        c.DeleteSheet();
        break;
    default:
        break;
    }
}
