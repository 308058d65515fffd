#include <gtest/gtest.h>
#include <wx/app.h>
#include <wx/progdlg.h>
#include <wx/stopwatch.h>
#include <wx/uiaction.h>
#include <wx/weakref.h>

#include <cstdlib>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "app/CommandIds.h"
#include "app/MyFrame.h"
#include "model/Messages.h"
#include "model/MyCanvas.h"
#include "support/CloseRequest.h"
#include "support/Files.h"
#include "support/Pictures.h"
#include "support/RealInput.h"
#include "support/TestPrompter.h"

MyFrame* CreateMainFrame();

// A close of the window, the quit command or File > Open that comes while a
// document's pictures are read (the wait lets the window's events through)
// waits for the reading: a close and the quit stop it first. Nothing acts on
// a half-read figure, and the window goes only after the reading has ended.
// The progress dialog keeps none of them from the window.

namespace {

void sendCommand(MyFrame* f, int command) {
    wxCommandEvent ev(wxEVT_MENU, ToolkitId(command));
    f->ProcessWindowEvent(ev);
}

// A document of two pictures whose children hold their answers until a
// byte more comes in their files.
struct HeldDocument {
    std::string path;
    std::vector<std::string> held;

    HeldDocument() {
        const std::string dir = pictures::WorkingDirectory();
        std::string doc = "point A=Pt(10,10);";
        for (int i = 0; i < 2; i++) {
            const std::string name = dir + "/held" + std::to_string(i) + ".png";
            PutFile(name, std::string("\x89PNG\r\n\x1A\n", 8));
            held.push_back(name);
            doc += "image x=Image(held" + std::to_string(i) + ".png,0,0,2,2);";
        }
        path = dir + "/held.qvf";
        PutFile(path, doc);
    }
    void Release() const {
        for (const std::string& file : held) PutFile(file, FileText(file) + "x");
    }
};

int picturesShown(MyFrame* f) {
    int shown = 0;
    for (GImage* im = f->canvas->imHead; im; im = im->next) shown += im->loaded;
    return shown;
}

int pointsOf(MyFrame* f) {
    int n = 0;
    for (GPoint* p = f->canvas->ptHead; p; p = p->next) n++;
    return n;
}

std::vector<std::string> told(const TestPrompter& p) {
    std::vector<std::string> out;
    for (const TestPrompter::Call& c : p.calls) out.push_back(c.kind + " " + c.text);
    return out;
}

// What the child is told from File > Open on: the document, its question,
// then, when a close or the quit stopped the reading, that it stopped and
// the question before quitting; when File > Open came during the reading,
// its own chooser after it.
std::vector<std::string> toldAfter(bool stops, bool opensAgain) {
    std::vector<std::string> out = {"file untitled.qvf", std::string("ask ") + OnOpenMakeSure};
    if (stops) {
        out.push_back("message " + pictures::StoppedMessage(2));
        out.push_back(std::string("ask ") + OnCloseMakeSure);
    } else if (opensAgain) {
        out.push_back("file untitled.qvf");
    }
    return out;
}

// Quits without saving.
void quit(MyFrame* f, TestPrompter& prompts) {
    wxWeakRef<MyFrame> alive(f);
    prompts.answers = {wxNO};
    f->Close(true);
    wxTheApp->ProcessIdle();
    EXPECT_FALSE(alive);
}

}  // namespace

TEST(CloseWhileReading, ACloseOrACommandWaitsForTheReading) {
    // Read when the fake decoder starts, at the first picture.
    ::setenv("PLUMTREE_FAKE_DECODER_DOES", "held", 1);
    const pictures::ScopedDecoder decoder(PLUMTREE_FAKE_DECODER);
    const struct {
        const char* what;
        std::function<void(MyFrame*)> during;
        // Whether the reading is stopped, or goes on to its end.
        bool stops;
        bool opensAgain;
    } cases[] = {
        {"closing the window", [](MyFrame* f) { f->Close(); }, true, false},
        {"a close that cannot be refused", [](MyFrame* f) { f->Close(true); }, true, false},
        {"the quit command", [](MyFrame* f) { sendCommand(f, CMD_QUIT); }, true, false},
        {"File > Open", [](MyFrame* f) { sendCommand(f, CMD_OPEN); }, false, true},
        {"a click of the point tool on the canvas",
         [](MyFrame* f) {
             f->canvas->toolMode = CMD_POINT;
             for (wxEventType type : {wxEVT_LEFT_DOWN, wxEVT_LEFT_UP}) {
                 wxMouseEvent click(type);
                 click.m_x = click.m_y = 300;
                 click.m_leftDown = type == wxEVT_LEFT_DOWN;
                 f->canvas->ProcessWindowEvent(click);
             }
         },
         false, false},
    };
    for (const auto& k : cases) {
        SCOPED_TRACE(k.what);
        const HeldDocument doc;
        ScopedTestPrompter prompts;
        // The document, then File > Open's own chooser, cancelled.
        prompts.p.files = {doc.path};
        // Open it, and quit without saving.
        prompts.p.answers = {wxYES, wxNO};
        MyFrame* f = CreateMainFrame();
        wxWeakRef<MyFrame> alive(f);
        bool done = false;
        int waitsAfter = 0;
        prompts.p.whileBusy = [&] {
            if (done) {
                // A reading that was to stop and goes on is let end, so that
                // the test fails rather than waits.
                if (++waitsAfter == 50) doc.Release();
                return;
            }
            done = true;
            k.during(f);
            // The window is still there for the reading, and its figure.
            EXPECT_TRUE(alive);
            if (!k.stops) doc.Release();
        };
        sendCommand(f, CMD_OPEN);
        EXPECT_TRUE(done);
        ASSERT_TRUE(alive);
        // Every picture stays in the document, read or not.
        int pictures = 0;
        for (GImage* im = f->canvas->imHead; im; im = im->next) pictures++;
        EXPECT_EQ(pictures, 2);
        EXPECT_EQ(picturesShown(f), k.stops ? 0 : 2);
        EXPECT_EQ(pointsOf(f), 1);
        // What waited runs once the reading is over.
        for (int i = 0; i < 5 && alive; i++) wxTheApp->ProcessIdle();
        EXPECT_EQ(told(prompts.p), toldAfter(k.stops, k.opensAgain));
        EXPECT_EQ(bool(alive), !k.stops);
        if (alive) quit(f, prompts.p);
    }
    ::unsetenv("PLUMTREE_FAKE_DECODER_DOES");
}

namespace {

// The toolkit's own signs of long work, its progress dialog among them;
// boxes and choosers answered and recorded as the tests' prompter does.
class ProgressShown : public ToolkitPrompter {
public:
    void Message(const std::string& text, const std::string& caption) override { boxes.Message(text, caption); }
    int Ask(const std::string& text, const std::string& caption, long flags) override {
        return boxes.Ask(text, caption, flags);
    }
    std::string ChooseFile(wxWindow* parent, const std::string& caption, const std::string& wildcard, bool save,
                           const std::string& defaultName, const std::string& folder) override {
        return boxes.ChooseFile(parent, caption, wildcard, save, defaultName, folder);
    }
    void KeepBusy() override {
        ToolkitPrompter::KeepBusy();
        if (whileBusy) whileBusy();
    }
    TestPrompter boxes;
    std::function<void()> whileBusy;
};

wxGenericProgressDialog* progressShown() {
    for (wxWindow* w : wxTopLevelWindows)
        if (auto* dialog = dynamic_cast<wxGenericProgressDialog*>(w); dialog && w->IsShown()) return dialog;
    return nullptr;
}

// Ctrl and a letter typed with the real keyboard where the pointer is.
void typeControl(int letter) {
    wxUIActionSimulator sim;
    sim.Char(letter, wxMOD_CONTROL);
}

}  // namespace

// Once the progress dialog shows, it does not keep a close request, the
// quit's key or a command's key from the main window: the window system's
// close and Ctrl+Q, in the dialog or in the window, stop the reading and
// ask to save; Ctrl+O opens once the reading is over.
TEST(CloseWhileReading, WithTheProgressShownACloseRequestOrAKeyStillActs) {
    ::setenv("PLUMTREE_FAKE_DECODER_DOES", "held", 1);
    const pictures::ScopedDecoder decoder(PLUMTREE_FAKE_DECODER);
    enum class Where { Dialog, Window };
    const struct {
        const char* what;
        // Sends it, to where the pointer and the keys are.
        std::function<void(MyFrame*)> send;
        Where where;
        bool stops;
    } cases[] = {
        {"the window system's close request", [](MyFrame* f) { RequestClose(f); }, Where::Window, true},
        {"Ctrl+Q in the dialog", [](MyFrame*) { typeControl('q'); }, Where::Dialog, true},
        {"Ctrl+Q in the window", [](MyFrame*) { typeControl('q'); }, Where::Window, true},
        {"Ctrl+O in the dialog", [](MyFrame*) { typeControl('o'); }, Where::Dialog, false},
    };
    for (const auto& k : cases) {
        SCOPED_TRACE(k.what);
        const HeldDocument doc;
        ProgressShown prompts;
        SetPrompter(&prompts);
        prompts.boxes.files = {doc.path};
        prompts.boxes.answers = {wxYES, wxNO};
        MyFrame* f = CreateMainFrame();
        wxWeakRef<MyFrame> alive(f);
        // As the program has it: the window the dialog shows over.
        wxTheApp->SetTopWindow(f);
        ASSERT_TRUE(ShowForInput(f));
        std::unique_ptr<CloseRequests> closes;
        std::unique_ptr<Seen<wxCommandEvent>> commands;
        bool sent = false, released = false;
        wxStopWatch sinceSent;
        prompts.whileBusy = [&] {
            if (released) return;
            wxGenericProgressDialog* dialog = progressShown();
            if (!sent) {
                if (!dialog) return;
                // The keys go where the pointer rests and the focus is, as a
                // window manager gives a new window the focus, or the child a
                // window clicked.
                wxWindow* to = f->canvas;
                if (k.where == Where::Dialog) to = dialog;
                wxGetTopLevelParent(to)->Raise();
                to->SetFocus();
                wxUIActionSimulator().MouseMove(to->GetScreenPosition() + wxPoint(10, 10));
                closes = std::make_unique<CloseRequests>(f);
                commands = std::make_unique<Seen<wxCommandEvent>>(f, std::initializer_list<wxEventType>{wxEVT_MENU});
                k.send(f);
                sent = true;
                sinceSent.Start();
                return;
            }
            const bool arrived = closes->Count() + commands->count > 0;
            // Once it has been handled, a reading it stops has stopped; any
            // other is let end. What never arrives fails the test.
            if (arrived && !k.stops) doc.Release();
            if (arrived && k.stops && !BusyWorkCancelled()) doc.Release();
            if (!arrived && sinceSent.Time() > kWaitBoundMs) {
                ADD_FAILURE() << "waited " << kWaitBoundMs / 1000 << " s for it to reach the window";
                doc.Release();
            }
            released = arrived || sinceSent.Time() > kWaitBoundMs;
        };
        sendCommand(f, CMD_OPEN);
        commands.reset();
        closes.reset();
        EXPECT_TRUE(sent);
        ASSERT_TRUE(alive);
        EXPECT_EQ(picturesShown(f), k.stops ? 0 : 2);
        EXPECT_FALSE(progressShown());
        for (int i = 0; i < 5 && alive; i++) wxTheApp->ProcessIdle();
        EXPECT_EQ(told(prompts.boxes), toldAfter(k.stops, !k.stops));
        EXPECT_EQ(bool(alive), !k.stops);
        if (alive) quit(f, prompts.boxes);
        SetPrompter(nullptr);
        wxTheApp->SetTopWindow(nullptr);
    }
    ::unsetenv("PLUMTREE_FAKE_DECODER_DOES");
}
