// The interaction-style commands and the toolbar's tool commands.

#include "app/MyFrame.h"
#include "model/MyCanvas.h"

void MyFrame::OnGModeLumen(wxCommandEvent&) {}
void MyFrame::OnGModeTarn(wxCommandEvent&) {}
void MyFrame::OnGModePanel(wxCommandEvent&) {}
void MyFrame::OnModeMove(wxCommandEvent&) {}
void MyFrame::OnModeSPoint(wxCommandEvent&) {}
void MyFrame::OnModeMLine(wxCommandEvent&) {}
void MyFrame::OnModePara(wxCommandEvent&) {}
void MyFrame::OnModePerp(wxCommandEvent&) {}
void MyFrame::OnModeMid(wxCommandEvent&) {}
void MyFrame::OnModeMCircle(wxCommandEvent&) {}
void MyFrame::OnModeBisector(wxCommandEvent&) {}
void MyFrame::OnModeMeet(wxCommandEvent&) {}
void MyFrame::OnModeClipping(wxCommandEvent&) {}
void MyFrame::OnModeTangent(wxCommandEvent&) {}
void MyFrame::OnModeText(wxCommandEvent&) {}
void MyFrame::OnModeCompass(wxCommandEvent&) {}
void MyFrame::OnModeOrbit(wxCommandEvent&) {}
void MyFrame::OnModeCircleBy3(wxCommandEvent&) {}
void MyFrame::OnModeAngle(wxCommandEvent&) {}
void MyFrame::OnModeImage(wxCommandEvent&) {}
void MyFrame::OnModeBracket(wxCommandEvent&) {}
void MyFrame::OnModeSelect(wxCommandEvent&) {}
void MyFrame::OnModeEraser(wxCommandEvent&) {
    canvas->OnModeEraser();
    RefreshAfterCommand();
}

// The axes tool shows or hides the axes.
void MyFrame::OnModeAxis(wxCommandEvent&) {
    canvas->axisShown = !canvas->axisShown;
    canvas->Refresh(false);
}
