// Zoom in and out, and the afterimage switch.

#include "app/MyFrame.h"

void MyFrame::OnCloneOn(wxCommandEvent&) {}
void MyFrame::OnModeZoomIn(wxCommandEvent&) {}
void MyFrame::OnModeZoomOut(wxCommandEvent&) {}
