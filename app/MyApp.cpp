#include "app/MyApp.h"

#include "app/MyFrame.h"
#include "app/OutOfMemory.h"
#include "model/FolderWork.h"
#include "model/ProgramStart.h"
#include "render/Pipeline.h"

MyFrame* CreateMainFrame() { return new MyFrame(wxT("Plumtree - untitled.qvf"), wxPoint(50, 50), wxSize(950, 700)); }

bool MyApp::Initialize(int& argc, wxChar** argv) {
    // What a launcher left must neither keep pictures from being read, nor
    // let a file size limit end the program, nor hold the window on the
    // working folder; set before the toolkit starts threads that read it.
    SetProgramStart();
    return wxApp::Initialize(argc, argv);
}

bool MyApp::OnInit() {
    frame = CreateMainFrame();
    frame->Show(true);
    SetTopWindow(frame);
    InitScreenBmp();
    return true;
}

int MyApp::OnExit() {
    // A write the quit gave up on a share that did not answer is finished
    // or taken back when the share answers: the program, its window gone,
    // stays until then rather than leave it half done.
    WaitForGivenUpWork();
    return 0;
}

void MyApp::CallEventHandler(wxEvtHandler* handler, wxEventFunctor& functor, wxEvent& event) const {
    // Caught at the handler, so the rest of the event's way and the loop run
    // as after any handler.
    try {
        wxApp::CallEventHandler(handler, functor, event);
    } catch (...) {
        if (!EndsOnlyTheCommand(std::current_exception())) throw;
        TellOutOfMemory();
    }
}

bool MyApp::OnExceptionInMainLoop() {
    // What failed outside any handler, in the toolkit's own work.
    if (!EndsOnlyTheCommand(std::current_exception())) throw;
    TellOutOfMemory();
    return true;
}
