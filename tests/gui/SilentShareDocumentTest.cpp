#include <gtest/gtest.h>
#include <wx/app.h>
#include <wx/weakref.h>

#include <string>
#include <vector>

#include "app/CommandIds.h"
#include "app/MyFrame.h"
#include "gui/ScriptTestSupport.h"
#include "model/DecoderProcesses.h"
#include "model/Messages.h"
#include "support/CanvasFixture.h"
#include "support/Files.h"
#include "support/Pictures.h"
#include "support/RealInput.h"
#include "support/SilentShare.h"
#include "support/TestPrompter.h"

MyFrame* CreateMainFrame();

// A document naming pictures on a share whose server went away, and
// pictures beside it: the share's stay in the document unshown, are named
// in one message and written back, and those beside it are shown; a quit
// meanwhile acts at once.

using SilentShareDocument = CanvasFixture;

namespace {

// A document of ten pictures on the share and two beside it, one of them
// among the share's; with how each line names its picture.
struct ShareDocument {
    std::string script;
    std::vector<std::string> names;
    explicit ShareDocument(const std::string& dir) {
        pictures::WritePng(dir + "/good.png", 8, 6);
        for (int i = 0; i < 12; i++) {
            const std::string name = i == 3 || i == 11 ? "good.png" : "share/" + std::to_string(i < 3 ? i : i - 1) + ".png";
            names.push_back(name);
            script += "image p" + std::to_string(i) + "=Image(" + name + "," + std::to_string(9 * i) + ",0,8,6);";
        }
    }
};

}  // namespace

TEST_F(SilentShareDocument, ItsPicturesOnTheShareAreKeptAndToldAndTheOthersShown) {
    const std::string dir = pictures::WorkingDirectory();
    const ShareDocument doc(dir);
    const struct {
        shares::Silence silence;
        const char* name;
    } kinds[] = {{shares::Silence::Reads, "silent at reads"},
                 {shares::Silence::Everything, "silent at everything"},
                 {shares::Silence::Stopped, "its server stopped"}};
    for (const auto& [silence, name] : kinds) {
        SCOPED_TRACE(name);
        shares::SilentShare share(dir + "/share", 10, silence);
        ASSERT_SHARE_MOUNTED_OR_SKIP(share);
        canvas->documentFolder = dir;
        prompts.p.calls.clear();
        {
            // A stall limit short enough to wait for once.
            const pictures::ScopedDecoder decoder(PLUMTREE_DECODER, pictures::kTestDecodeCpuSeconds, 2.0);
            ASSERT_EQ(scripttest::Read(canvas, doc.script), 1);
        }
        std::vector<std::string> unanswered;
        std::string shown;
        for (int i = 0; i < 12; i++) {
            if (doc.names[size_t(i)] != "good.png")
                unanswered.push_back("line " + std::to_string(i + 1) + " : " + doc.names[size_t(i)]);
        }
        for (GImage* im = canvas->imHead; im; im = im->next) shown += im->loaded ? "+" : "-";
        EXPECT_EQ(prompts.p.Messages(), std::vector<std::string>{MessageWithList(PicturesUnanswered, unanswered)});
        EXPECT_EQ(shown, "---+-------+");
        // Written back as they were read.
        const std::string written = scripttest::Document(canvas);
        for (int i = 0; i < 12; i++) {
            const std::string kept = "Image(" + doc.names[size_t(i)] + "," + std::to_string(9 * i) + ",0,8,6)";
            EXPECT_NE(written.find(kept), std::string::npos) << kept;
        }
        // A stopped share tells nothing: its one stall is counted apart.
        if (silence != shares::Silence::Stopped) {
            const shares::SilentShare::Reads reads = share.Counted();
            EXPECT_EQ(reads.held, 1);
            EXPECT_EQ(reads.own, 0) << "the program made a call on the share itself";
        }
        // Let go, the held child is waited for at the program's idle look.
        share.End();
        EndPictureDecoder();
        EXPECT_TRUE(PumpUntil("the decoder's processes waited for", [] {
            wxTheApp->ProcessIdle();
            return !ReapDecoders();
        }));
    }
}

// The quit that comes while the share holds the first picture's child, with
// no stall limit near, stops the reading there and asks to save as ever,
// every picture kept.
TEST(SilentShareQuit, TheQuitStopsAReadingTheShareHoldsAndKeepsEveryPicture) {
    const std::string dir = pictures::WorkingDirectory();
    const ShareDocument doc(dir);
    shares::SilentShare share(dir + "/share", 10, shares::Silence::Everything);
    ASSERT_SHARE_MOUNTED_OR_SKIP(share);
    PutFile(dir + "/lesson.qvf", "//Sheet 0;\r\n" + doc.script);
    ScopedTestPrompter prompts;
    prompts.p.files = {dir + "/lesson.qvf"};
    // Open it, and quit without saving.
    prompts.p.answers = {wxYES, wxNO};
    MyFrame* f = CreateMainFrame();
    wxWeakRef<MyFrame> alive(f);
    bool quitSent = false;
    prompts.p.whileBusy = [&] {
        if (quitSent || share.Counted().held == 0) return;
        quitSent = true;
        wxCommandEvent quit(wxEVT_MENU, ToolkitId(CMD_QUIT));
        f->ProcessWindowEvent(quit);
    };
    wxCommandEvent open(wxEVT_MENU, ToolkitId(CMD_OPEN));
    f->ProcessWindowEvent(open);
    EXPECT_TRUE(quitSent) << "the share never held the reading";
    ASSERT_TRUE(alive);
    int kept = 0;
    for (GImage* im = f->canvas->imHead; im; im = im->next) kept++;
    EXPECT_EQ(kept, 12);
    for (int i = 0; i < 5 && alive; i++) wxTheApp->ProcessIdle();
    EXPECT_FALSE(alive) << "the quit did not end the program";
    std::vector<std::string> told;
    for (const TestPrompter::Call& c : prompts.p.calls) told.push_back(c.kind + " " + c.text);
    EXPECT_EQ(told, (std::vector<std::string>{"file untitled.qvf", std::string("ask ") + OnOpenMakeSure,
                                              "message " + pictures::StoppedMessage(12),
                                              std::string("ask ") + OnCloseMakeSure}));
    EXPECT_EQ(share.Counted().own, 0);
    share.End();
    EndPictureDecoder();
    EXPECT_TRUE(PumpUntil("the decoder's processes waited for", [] { return !ReapDecoders(); }));
}
