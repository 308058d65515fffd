// Sheet commands, the benchmark, the slide-show switch and its settings, and
// the property command.

#include "app/MyFrame.h"
#include "model/MyCanvas.h"

void MyFrame::OnNextSheet(wxCommandEvent&) {}
void MyFrame::OnPrevSheet(wxCommandEvent&) {}
void MyFrame::OnInsertNew(wxCommandEvent&) {}
void MyFrame::OnInsertCopyFigure(wxCommandEvent&) {}
void MyFrame::OnInsertCopyAll(wxCommandEvent&) {}
void MyFrame::OnDeleteSheet(wxCommandEvent&) {}
void MyFrame::OnBenchMark(wxCommandEvent&) { canvas->OnBenchMark(); }
void MyFrame::OnSlideShowStart(wxCommandEvent&) {}
void MyFrame::OnSlideShowProperty(wxCommandEvent&) {}
void MyFrame::OnProperty(wxCommandEvent&) { canvas->OnProperty(); }
