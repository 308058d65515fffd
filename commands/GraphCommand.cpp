// The graph command.

#include "app/MyFrame.h"

void MyFrame::OnModeGraph(wxCommandEvent&) {}
