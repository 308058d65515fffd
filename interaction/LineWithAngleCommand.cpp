// The line-at-an-angle command.

#include "app/MyFrame.h"
#include "app/ToolRows.h"
#include "model/MyCanvas.h"

void MyFrame::OnModeLineWithAngle(wxCommandEvent&) {
    canvas->LineWithAngleCommand();
    // Must follow the command, which in GMODE_LUMEN sets the toolMode whose button is toggled.
    if (canvas->GMode == GMODE_LUMEN && toolbar) toolbar->ToggleTool(canvas->toolMode, true);
    Refresh(false);
}
