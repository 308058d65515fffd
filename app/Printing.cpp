// Printing the figure on one page, its preview and the page set-up.

#include "app/MyFrame.h"

void MyFrame::OnPrint(wxCommandEvent&) {}
void MyFrame::OnPrintPreview(wxCommandEvent&) {}
void MyFrame::OnPageSetup(wxCommandEvent&) {}
