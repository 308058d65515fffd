// The graph command: asks for a function and its range, and adds the curve.
// It acts the same in every interaction style and leaves the tool mode.

#include <string>

#include "app/MyFrame.h"
#include "base/Prompt.h"
#include "commands/DialogFields.h"
#include "model/GraphDialog.h"
#include "model/Messages.h"
#include "model/MyCanvas.h"

void MyFrame::OnModeGraph(wxCommandEvent&) {
    GraphInput input;
    if (AskGraphInput(this, input) != wxID_OK || input.expression.empty()) return;
    // A range that reads as no finite number is 0, as in documents.
    int code = canvas->AddGraph(input.expression, FieldReal(input.from), FieldReal(input.to));
    if (code == 0) Refresh(false);
    // A full pool is silent, as with every builder.
    else if (code != MyCanvas::GRAPH_NO_ROOM) Prompts().Message("error " + std::to_string(code), InvalidGraphInput);
}
