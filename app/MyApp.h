#pragma once

#include <wx/app.h>

class MyFrame;

// The application: opens the main window; the program ends when it closes.
class MyApp : public wxApp {
public:
    bool OnInit() override;
    int OnExit() override;

    MyFrame* frame = nullptr;
};

// The main window as the program opens it, not yet shown.
MyFrame* CreateMainFrame();
