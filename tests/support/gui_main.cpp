#include <gtest/gtest.h>

#include <string>

#include <wx/app.h>
#include <wx/dialog.h>
#include <wx/image.h>
#include <wx/init.h>
#include <wx/modalhook.h>

#include "app/MyApp.h"
#include "support/ModalRun.h"
#include "support/Pictures.h"
#include "support/TempDir.h"

namespace {

// The program's application, so that events are handled as in the program,
// without its main window; its start (MyApp::Initialize) is the program's.
class TestApp : public MyApp {
public:
    bool OnInit() override { return true; }
};

void failOnAssert(const wxString& file, int line, const wxString& func, const wxString& cond, const wxString& msg) {
    ADD_FAILURE_AT(file.utf8_str().data(), line)
        << "toolkit assertion in " << func.utf8_str().data() << ": " << cond.utf8_str().data() << " "
        << msg.utf8_str().data();
}

// A modal dialog that bypassed the prompt layer would block the run: refuse
// it, unless a test runs it on purpose (support/ModalRun.h).
class NoModalHook : public wxModalDialogHook {
    int Enter(wxDialog* dialog) override {
        if (modalrun::Allowed(dialog)) return wxID_NONE;
        ADD_FAILURE() << "unexpected modal dialog: " << dialog->GetTitle().utf8_str().data();
        return wxID_CANCEL;
    }
    void Exit(wxDialog*) override {}
};

}  // namespace

int main(int argc, char** argv) {
    testing::InitGoogleTest(&argc, argv);
    // The list of tests needs no display (ctest asks for it).
    if (GTEST_FLAG_GET(list_tests)) return RUN_ALL_TESTS();

    wxApp::SetInstance(new TestApp);
    if (!wxEntryStart(argc, argv)) {
        std::fprintf(stderr, "cannot start the toolkit (no display?)\n");
        return 1;
    }
    wxTheApp->CallOnInit();
    // The tests write and read their own pictures as PNG and JPEG; the
    // program registers no reader, and no file from outside reaches these.
    wxImage::AddHandler(new wxPNGHandler);
    wxImage::AddHandler(new wxJPEGHandler);
    wxSetAssertHandler(failOnAssert);
    pictures::UseBuiltDecoder();
    NoModalHook hook;
    hook.Register();
    testing::UnitTest::GetInstance()->listeners().Append(new TempDirListener);
    int rc = RUN_ALL_TESTS();
    hook.Unregister();
    wxEntryCleanup();
    return rc;
}
