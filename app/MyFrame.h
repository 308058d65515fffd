#pragma once

#include <wx/frame.h>

class MyCanvas;

// The main window; it owns the canvas.
class MyFrame : public wxFrame {
public:
    MyFrame(wxFrame* parent, const wxString& title, const wxPoint& pos, const wxSize& size);

    MyCanvas* canvas = nullptr;
    int toolbarRows = 2;
};
