#include <gtest/gtest.h>
#include <wx/progdlg.h>
#include <wx/utils.h>

#include <cstdlib>
#include <string>
#include <utility>

#include "gui/ScriptTestSupport.h"
#include "support/CanvasFixture.h"
#include "support/Files.h"
#include "support/Pictures.h"

// Reading a document's pictures may take seconds: the program shows the
// busy pointer at once, a progress dialog once the work has taken about a
// second, and neither once it is done.

namespace {

bool progressShown() {
    for (wxWindow* w : wxTopLevelWindows)
        if (dynamic_cast<wxGenericProgressDialog*>(w) && w->IsShown()) return true;
    return false;
}

// The toolkit's own signs of long work, looked at whenever a wait asks to
// keep them shown; once the dialog is seen, the held decoder may end.
class WatchedPrompter : public ToolkitPrompter {
public:
    explicit WatchedPrompter(std::string go) : go(std::move(go)) {}
    void KeepBusy() override {
        ToolkitPrompter::KeepBusy();
        pointerBusy = pointerBusy || wxIsBusy();
        if (!dialogShown && progressShown()) {
            dialogShown = true;
            PutFile(go, "");
        }
    }
    bool pointerBusy = false, dialogShown = false;

private:
    std::string go;
};

using BusyReading = CanvasFixture;

}  // namespace

TEST_F(BusyReading, SlowPicturesShowThePointerAndTheProgressBusy) {
    // The first picture's decoder is held until the dialog shows; the
    // decoder's time limit bounds the wait.
    const std::string go = pictures::WorkingDirectory() + "/go";
    ::setenv("PLUMTREE_FAKE_DECODER_DOES", "held", 1);
    ::setenv("PLUMTREE_FAKE_DECODER_GO", go.c_str(), 1);
    const pictures::ScopedDecoder decoder(PLUMTREE_FAKE_DECODER);
    std::string doc;
    for (int i = 0; i < 2; i++) {
        const std::string name = "p" + std::to_string(i) + ".png";
        // A PNG's first bytes, which the program looks at; the fake decoder reads nothing.
        PutFile(name, std::string("\x89PNG\r\n\x1A\n", 8));
        doc += "image x=Image(" + name + ",0,0,2,2);";
    }
    canvas->documentFolder = pictures::WorkingDirectory();
    WatchedPrompter watched(go);
    SetPrompter(&watched);
    const int read = scripttest::Read(canvas, doc);
    SetPrompter(&prompts.p);
    ::unsetenv("PLUMTREE_FAKE_DECODER_DOES");
    ::unsetenv("PLUMTREE_FAKE_DECODER_GO");
    EXPECT_EQ(read, 1);
    int pictures = 0;
    for (GImage* im = canvas->imHead; im; im = im->next) pictures++;
    EXPECT_EQ(pictures, 2);
    EXPECT_TRUE(watched.pointerBusy);
    EXPECT_TRUE(watched.dialogShown);
    EXPECT_FALSE(wxIsBusy());
    EXPECT_FALSE(progressShown());
}
