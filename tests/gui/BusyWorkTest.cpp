#include <gtest/gtest.h>
#include <wx/progdlg.h>
#include <wx/utils.h>

#include <cstdlib>
#include <string>
#include <utility>
#include <vector>

#include "gui/ScriptTestSupport.h"
#include "model/Messages.h"
#include "model/MyCanvas.h"
#include "support/CanvasFixture.h"
#include "support/Files.h"
#include "support/Pictures.h"

// Reading a document's pictures may take seconds: the program shows the
// busy pointer at once, a progress dialog once the work has taken about a
// second, and neither once it is done.

namespace {

wxGenericProgressDialog* progressShown() {
    for (wxWindow* w : wxTopLevelWindows)
        if (auto* dialog = dynamic_cast<wxGenericProgressDialog*>(w); dialog && w->IsShown()) return dialog;
    return nullptr;
}

// The toolkit's own signs of long work, looked at whenever a wait asks to
// keep them shown; once the dialog is seen, the held decoders may end: each
// waits for a byte more in its picture file.
class WatchedPrompter : public ToolkitPrompter {
public:
    void KeepBusy() override {
        ToolkitPrompter::KeepBusy();
        pointerBusy = pointerBusy || wxIsBusy();
        if (dialogShown) {
            // A reading that was to stop and goes on is let end, so that
            // the test fails rather than waits.
            if (++waitsAfter == 50) release();
            return;
        }
        if (wxGenericProgressDialog* dialog = progressShown()) {
            dialogShown = true;
            if (!pressCancel) {
                release();
                return;
            }
            // As the child's click on its button does.
            wxCommandEvent click(wxEVT_BUTTON, wxID_CANCEL);
            click.SetEventObject(dialog);
            dialog->ProcessWindowEvent(click);
        }
    }
    // Boxes are recorded, not shown.
    void Message(const std::string& text, const std::string&) override { messages.push_back(text); }
    bool pointerBusy = false, dialogShown = false, pressCancel = false;
    std::vector<std::string> messages;

    std::vector<std::string> held;

private:
    void release() {
        for (const std::string& file : held) PutFile(file, FileText(file) + "x");
    }
    int waitsAfter = 0;
};

using BusyReading = CanvasFixture;

// Reads a document of two pictures whose decoders hold their answers until
// the progress dialog shows, under watched; the pictures shown.
int readHeldPictures(MyCanvas* canvas, TestPrompter& prompts, WatchedPrompter& watched) {
    // The test's own limits bound the wait.
    ::setenv("PLUMTREE_FAKE_DECODER_DOES", "held", 1);
    const pictures::ScopedDecoder decoder(PLUMTREE_FAKE_DECODER);
    std::string doc;
    std::vector<std::string> held;
    for (int i = 0; i < 2; i++) {
        const std::string name = "p" + std::to_string(i) + ".png";
        // A PNG's first bytes, which the program looks at; the fake decoder
        // reads only whether a ninth has come.
        PutFile(name, std::string("\x89PNG\r\n\x1A\n", 8));
        held.push_back(pictures::WorkingDirectory() + "/" + name);
        doc += "image x=Image(" + name + ",0,0,2,2);";
    }
    canvas->documentFolder = pictures::WorkingDirectory();
    watched.held = held;
    SetPrompter(&watched);
    EXPECT_EQ(scripttest::Read(canvas, doc), 1);
    SetPrompter(&prompts);
    ::unsetenv("PLUMTREE_FAKE_DECODER_DOES");
    int pictures = 0, shown = 0;
    for (GImage* im = canvas->imHead; im; im = im->next, pictures++) shown += im->loaded;
    // Read or not, both stay in the document.
    EXPECT_EQ(pictures, 2);
    EXPECT_FALSE(wxIsBusy());
    EXPECT_FALSE(progressShown());
    return shown;
}

}  // namespace

TEST_F(BusyReading, SlowPicturesShowThePointerAndTheProgressBusy) {
    WatchedPrompter watched;
    EXPECT_EQ(readHeldPictures(canvas, prompts.p, watched), 2);
    EXPECT_TRUE(watched.pointerBusy);
    EXPECT_TRUE(watched.dialogShown);
    EXPECT_TRUE(watched.messages.empty());
}

TEST_F(BusyReading, CancelInTheProgressDialogStopsTheReading) {
    WatchedPrompter watched;
    watched.pressCancel = true;
    EXPECT_EQ(readHeldPictures(canvas, prompts.p, watched), 0);
    EXPECT_TRUE(watched.dialogShown);
    EXPECT_EQ(watched.messages, std::vector<std::string>{pictures::StoppedMessage(2)});
}
