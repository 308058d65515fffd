#pragma once

#include <wx/app.h>

class MyFrame;

class MyApp : public wxApp {
public:
    bool OnInit() override;

    MyFrame* frame = nullptr;
};

// The main window as the program opens it.
MyFrame* CreateMainFrame();
