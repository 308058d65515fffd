#include "app/MyFrame.h"

#include "model/MyCanvas.h"

MyFrame::MyFrame(wxFrame* parent, const wxString& title, const wxPoint& pos, const wxSize& size)
    : wxFrame(parent, wxID_ANY, title, pos, size) {
    canvas = new MyCanvas(this);
}
