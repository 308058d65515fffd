// The graph command: asks for a function and its range, and adds the curve.
// It acts the same in every interaction style and leaves the tool mode.

#include <string>

#include "base/FrameHost.h"
#include "base/Prompt.h"
#include "commands/DialogFields.h"
#include "commands/GraphDialog.h"
#include "commands/MenuCommands.h"
#include "model/Messages.h"
#include "model/MyCanvas.h"

void RunGraphCommand(MyCanvas& c) {
    GraphInput input;
    if (AskGraphInput(c.frame ? c.frame->DialogParent() : &c, input) != wxID_OK || input.expression.empty()) return;
    // A range that reads as no finite number is 0, as in documents.
    int code = c.AddGraph(input.expression, FieldReal(input.from), FieldReal(input.to));
    if (code == 0) {
        if (c.frame) c.frame->RefreshWindow();
    }
    // A full pool is silent, as with every builder.
    else if (code != MyCanvas::GRAPH_NO_ROOM)
        Prompts().Message("error " + std::to_string(code), InvalidGraphInput);
}
