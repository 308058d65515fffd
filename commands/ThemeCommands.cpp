// The theme commands and the point, line and angle style slot commands.

#include "app/MyFrame.h"
#include "base/Commands.h"
#include "model/MyCanvas.h"

namespace {

void applyTheme(MyFrame* f, int id) {
    f->canvas->SetTheme(id, true);
    f->Refresh(false);
}

// The slot's item is ticked here: the menu unticks a ticked item chosen again.
template <void (MyCanvas::*Command)(int), int FirstSlot>
void applySlot(MyFrame* f, int i) {
    (f->canvas->*Command)(i);
    f->CheckCommand(FirstSlot + i, true);
    f->Refresh(false);
}

}  // namespace

void MyFrame::OnThemeStandard(wxCommandEvent&) { applyTheme(this, 6000); }
void MyFrame::OnThemeCat(wxCommandEvent&) { applyTheme(this, 6001); }
void MyFrame::OnThemeStar(wxCommandEvent&) { applyTheme(this, 6002); }
void MyFrame::OnThemeTarn(wxCommandEvent&) { applyTheme(this, 6004); }
void MyFrame::OnThemeLumen(wxCommandEvent&) { applyTheme(this, 6005); }
void MyFrame::OnThemePastel(wxCommandEvent&) { applyTheme(this, 6006); }
void MyFrame::OnThemeSkeleton(wxCommandEvent&) { applyTheme(this, 6007); }
void MyFrame::OnPt0(wxCommandEvent&) { applySlot<&MyCanvas::OnPt, CMD_POINT_STYLE_0>(this, 0); }
void MyFrame::OnPt1(wxCommandEvent&) { applySlot<&MyCanvas::OnPt, CMD_POINT_STYLE_0>(this, 1); }
void MyFrame::OnPt2(wxCommandEvent&) { applySlot<&MyCanvas::OnPt, CMD_POINT_STYLE_0>(this, 2); }
void MyFrame::OnPt3(wxCommandEvent&) { applySlot<&MyCanvas::OnPt, CMD_POINT_STYLE_0>(this, 3); }
void MyFrame::OnPt4(wxCommandEvent&) { applySlot<&MyCanvas::OnPt, CMD_POINT_STYLE_0>(this, 4); }
void MyFrame::OnLn0(wxCommandEvent&) { applySlot<&MyCanvas::OnLn, CMD_LINE_STYLE_0>(this, 0); }
void MyFrame::OnLn1(wxCommandEvent&) { applySlot<&MyCanvas::OnLn, CMD_LINE_STYLE_0>(this, 1); }
void MyFrame::OnLn2(wxCommandEvent&) { applySlot<&MyCanvas::OnLn, CMD_LINE_STYLE_0>(this, 2); }
void MyFrame::OnLn3(wxCommandEvent&) { applySlot<&MyCanvas::OnLn, CMD_LINE_STYLE_0>(this, 3); }
void MyFrame::OnLn4(wxCommandEvent&) { applySlot<&MyCanvas::OnLn, CMD_LINE_STYLE_0>(this, 4); }
void MyFrame::OnAg0(wxCommandEvent&) { applySlot<&MyCanvas::OnAg, CMD_ANGLE_STYLE_0>(this, 0); }
void MyFrame::OnAg1(wxCommandEvent&) { applySlot<&MyCanvas::OnAg, CMD_ANGLE_STYLE_0>(this, 1); }
void MyFrame::OnAg2(wxCommandEvent&) { applySlot<&MyCanvas::OnAg, CMD_ANGLE_STYLE_0>(this, 2); }
void MyFrame::OnAg3(wxCommandEvent&) { applySlot<&MyCanvas::OnAg, CMD_ANGLE_STYLE_0>(this, 3); }
void MyFrame::OnAg4(wxCommandEvent&) { applySlot<&MyCanvas::OnAg, CMD_ANGLE_STYLE_0>(this, 4); }
