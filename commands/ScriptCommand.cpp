// The script editor command.

#include "base/FrameHost.h"
#include "commands/MenuCommands.h"
#include "commands/ScriptDialog.h"
#include "model/MyCanvas.h"

void RunEditScriptCommand(MyCanvas& c) {
    RunScriptCommand(c, c.frame ? c.frame->DialogParent() : &c);
    // The steps were replaced: what undo and the tools may do has changed.
    c.UpdateToolbar();
}
