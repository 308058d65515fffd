// The script editor command.

#include "app/MyFrame.h"

void MyFrame::OnEditText(wxCommandEvent&) {}
