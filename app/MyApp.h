#pragma once

#include <wx/app.h>

class MyFrame;

// The application: opens the main window; the program ends when it closes.
// An allocation that fails in an event handler ends that handler's command
// with a message; the event loop goes on.
class MyApp : public wxApp {
public:
    // Sets the program's start (model/ProgramStart.h), then starts the toolkit.
    bool Initialize(int& argc, wxChar** argv) override;
    bool OnInit() override;
    int OnExit() override;
    void CallEventHandler(wxEvtHandler* handler, wxEventFunctor& functor, wxEvent& event) const override;
    bool OnExceptionInMainLoop() override;

    MyFrame* frame = nullptr;
};

// The main window as the program opens it, not yet shown.
MyFrame* CreateMainFrame();
