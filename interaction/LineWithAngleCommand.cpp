// The line-at-an-angle command.

#include "app/MyFrame.h"

void MyFrame::OnModeLineWithAngle(wxCommandEvent&) {}
