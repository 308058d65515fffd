#include <gtest/gtest.h>
#include <wx/app.h>
#include <wx/weakref.h>

#include <cstdlib>
#include <functional>
#include <string>
#include <vector>

#include "app/CommandIds.h"
#include "app/MyFrame.h"
#include "model/Messages.h"
#include "model/MyCanvas.h"
#include "support/Files.h"
#include "support/Pictures.h"
#include "support/TestPrompter.h"

MyFrame* CreateMainFrame();

// A close of the window, the quit command or File > Open that comes while a
// document's pictures are read (the wait lets the window's events through)
// waits for the reading: a close and the quit stop it first. Nothing acts on
// a half-read figure, and the window goes only after the reading has ended.

namespace {

void sendCommand(MyFrame* f, int command) {
    wxCommandEvent ev(wxEVT_MENU, ToolkitId(command));
    f->ProcessWindowEvent(ev);
}

}  // namespace

TEST(CloseWhileReading, ACloseOrACommandWaitsForTheReading) {
    // Read when the fake decoder starts, at the first picture.
    ::setenv("PLUMTREE_FAKE_DECODER_DOES", "held", 1);
    const pictures::ScopedDecoder decoder(PLUMTREE_FAKE_DECODER);
    const std::string dir = pictures::WorkingDirectory();
    const struct {
        const char* what;
        std::function<void(MyFrame*)> during;
        // Whether the reading is stopped, or goes on to its end.
        bool stops;
    } cases[] = {
        {"closing the window", [](MyFrame* f) { f->Close(); }, true},
        {"a close that cannot be refused", [](MyFrame* f) { f->Close(true); }, true},
        {"the quit command", [](MyFrame* f) { sendCommand(f, CMD_QUIT); }, true},
        {"File > Open", [](MyFrame* f) { sendCommand(f, CMD_OPEN); }, false},
    };
    for (const auto& k : cases) {
        SCOPED_TRACE(k.what);
        // Two pictures whose children hold their answers until a byte more
        // comes in their files.
        std::vector<std::string> held;
        std::string doc = "point A=Pt(10,10);";
        for (int i = 0; i < 2; i++) {
            const std::string name = dir + "/held" + std::to_string(i) + ".png";
            PutFile(name, std::string("\x89PNG\r\n\x1A\n", 8));
            held.push_back(name);
            doc += "image x=Image(held" + std::to_string(i) + ".png,0,0,2,2);";
        }
        PutFile(dir + "/held.qvf", doc);

        ScopedTestPrompter prompts;
        // The document, then File > Open's own chooser, cancelled.
        prompts.p.files = {dir + "/held.qvf"};
        // Open it, and quit without saving.
        prompts.p.answers = {wxYES, wxNO};
        MyFrame* f = CreateMainFrame();
        wxWeakRef<MyFrame> alive(f);
        bool done = false;
        int waitsAfter = 0;
        auto release = [&] {
            for (const std::string& file : held) PutFile(file, FileText(file) + "x");
        };
        prompts.p.whileBusy = [&] {
            if (done) {
                // A reading that was to stop and goes on is let end, so that
                // the test fails rather than waits.
                if (++waitsAfter == 50) release();
                return;
            }
            done = true;
            k.during(f);
            // The window is still there for the reading, and its figure.
            EXPECT_TRUE(alive);
            if (!k.stops) release();
        };
        sendCommand(f, CMD_OPEN);
        EXPECT_TRUE(done);
        ASSERT_TRUE(alive);
        int pictures = 0, shown = 0;
        for (GImage* im = f->canvas->imHead; im; im = im->next, pictures++) shown += im->loaded;
        // Every picture stays in the document, read or not.
        EXPECT_EQ(pictures, 2);
        EXPECT_EQ(shown, k.stops ? 0 : 2);
        // What waited runs once the reading is over.
        for (int i = 0; i < 5 && alive; i++) wxTheApp->ProcessIdle();
        std::vector<std::string> told;
        for (const TestPrompter::Call& c : prompts.p.calls) told.push_back(c.kind + " " + c.text);
        std::vector<std::string> expected = {"file untitled.qvf", std::string("ask ") + OnOpenMakeSure};
        if (k.stops) {
            expected.push_back("message " + pictures::StoppedMessage(2));
            expected.push_back(std::string("ask ") + OnCloseMakeSure);
        } else {
            expected.push_back("file untitled.qvf");
        }
        EXPECT_EQ(told, expected);
        EXPECT_EQ(bool(alive), !k.stops);
        if (alive) {
            prompts.p.answers = {wxNO};
            f->Close(true);
            wxTheApp->ProcessIdle();
        }
        EXPECT_FALSE(alive);
    }
    ::unsetenv("PLUMTREE_FAKE_DECODER_DOES");
}
