// Sheet commands, the benchmark, the slide-show switch and its settings, and
// the property command. A sheet command first stops a running show: the
// show's current effect belongs to the sheet shown.

#include <wx/string.h>

#include "app/MyFrame.h"
#include "model/MyCanvas.h"

namespace {

// The short sheet text stands until the next paint writes its own.
void showSheetNumber(MyFrame* f) {
    if (f->GetStatusBar()) f->SetStatusText(wxString::Format("Sheet %d", f->canvas->curSheet + 1), 0);
}

}  // namespace

void MyFrame::OnNextSheet(wxCommandEvent&) {
    canvas->StopSlideShow();
    canvas->NextSheet();
    showSheetNumber(this);
    Refresh(false);
}

void MyFrame::OnPrevSheet(wxCommandEvent&) {
    canvas->StopSlideShow();
    canvas->PrevSheet();
    showSheetNumber(this);
    Refresh(false);
}

void MyFrame::OnInsertNew(wxCommandEvent&) {
    canvas->StopSlideShow();
    canvas->InsertNewSheet();
    showSheetNumber(this);
}

void MyFrame::OnInsertCopyFigure(wxCommandEvent&) {
    canvas->StopSlideShow();
    canvas->InsertCopyFigure(false);
    showSheetNumber(this);
}

void MyFrame::OnInsertCopyAll(wxCommandEvent&) {
    canvas->StopSlideShow();
    canvas->InsertCopyFigure(true);
    showSheetNumber(this);
}

void MyFrame::OnDeleteSheet(wxCommandEvent&) {
    canvas->StopSlideShow();
    canvas->DeleteSheet();
}

void MyFrame::OnBenchMark(wxCommandEvent&) { canvas->OnBenchMark(); }

void MyFrame::OnSlideShowStart(wxCommandEvent&) {
    canvas->ToggleSlideShow();
    Refresh(false);
}

void MyFrame::OnSlideShowProperty(wxCommandEvent&) { canvas->AnimationProperty(); }
void MyFrame::OnProperty(wxCommandEvent&) { canvas->OnProperty(); }
