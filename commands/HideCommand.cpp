// The hide command.

#include "app/MyFrame.h"

void MyFrame::OnModeInvisible(wxCommandEvent&) {}
