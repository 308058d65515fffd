// The background and customise commands of the appearance dialog.

#include "app/MyFrame.h"
#include "commands/AppearanceDialog.h"

void MyFrame::OnBg(wxCommandEvent& event) { OnAppearSelect(event); }

void MyFrame::OnAppearSelect(wxCommandEvent&) { RunAppearanceCommand(*canvas); }
