// The hide command.

#include "app/MyFrame.h"
#include "model/MyCanvas.h"

void MyFrame::OnModeInvisible(wxCommandEvent&) {
    canvas->OnModeInvisible();
    RefreshAfterCommand();
}
