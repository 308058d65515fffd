// The theme commands and the point, line and angle style slot commands.

#include "app/MyFrame.h"

void MyFrame::OnThemeStandard(wxCommandEvent&) {}
void MyFrame::OnThemeCat(wxCommandEvent&) {}
void MyFrame::OnThemeStar(wxCommandEvent&) {}
void MyFrame::OnThemeTarn(wxCommandEvent&) {}
void MyFrame::OnThemeLumen(wxCommandEvent&) {}
void MyFrame::OnThemePastel(wxCommandEvent&) {}
void MyFrame::OnThemeSkeleton(wxCommandEvent&) {}
void MyFrame::OnPt0(wxCommandEvent&) {}
void MyFrame::OnPt1(wxCommandEvent&) {}
void MyFrame::OnPt2(wxCommandEvent&) {}
void MyFrame::OnPt3(wxCommandEvent&) {}
void MyFrame::OnPt4(wxCommandEvent&) {}
void MyFrame::OnLn0(wxCommandEvent&) {}
void MyFrame::OnLn1(wxCommandEvent&) {}
void MyFrame::OnLn2(wxCommandEvent&) {}
void MyFrame::OnLn3(wxCommandEvent&) {}
void MyFrame::OnLn4(wxCommandEvent&) {}
void MyFrame::OnAg0(wxCommandEvent&) {}
void MyFrame::OnAg1(wxCommandEvent&) {}
void MyFrame::OnAg2(wxCommandEvent&) {}
void MyFrame::OnAg3(wxCommandEvent&) {}
void MyFrame::OnAg4(wxCommandEvent&) {}
