// The background and customise commands of the appearance dialog.

#include "app/MyFrame.h"

void MyFrame::OnBg(wxCommandEvent&) {}
void MyFrame::OnAppearSelect(wxCommandEvent&) {}
