// CSV export of the selected objects and BMP export of the figure.

#include "app/MyFrame.h"

void MyFrame::OnSaveCsv(wxCommandEvent&) {}
void MyFrame::OnSaveBmp(wxCommandEvent&) {}
