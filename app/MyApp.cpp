#include "app/MyApp.h"

#include "app/MyFrame.h"
#include "render/Pipeline.h"

MyFrame* CreateMainFrame() { return new MyFrame(wxT("Plumtree - untitled.qvf"), wxPoint(50, 50), wxSize(950, 700)); }

bool MyApp::OnInit() {
    frame = CreateMainFrame();
    frame->Show(true);
    SetTopWindow(frame);
    InitScreenBmp();
    return true;
}

int MyApp::OnExit() { return 0; }
