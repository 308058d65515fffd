// New, open and save of documents.

#include "app/MyFrame.h"
#include "model/MyCanvas.h"

void MyFrame::OnNew(wxCommandEvent&) {}
void MyFrame::OnOpen(wxCommandEvent&) {}
void MyFrame::OnSave(wxCommandEvent&) {}

// Asks for a file name and saves the document; saves nothing yet.
void MyCanvas::OnSave() {}
