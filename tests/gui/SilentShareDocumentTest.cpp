#include <gtest/gtest.h>
#include <wx/app.h>

#include <string>
#include <vector>

#include "gui/ScriptTestSupport.h"
#include "model/DecoderProcesses.h"
#include "model/Messages.h"
#include "support/CanvasFixture.h"
#include "support/Files.h"
#include "support/Pictures.h"
#include "support/RealInput.h"
#include "support/SilentShare.h"

// A document naming pictures on a share whose server went away, and
// pictures beside it: the share's stay in the document unshown, are named
// in one message and written back, and those beside it are shown.

using SilentShareDocument = CanvasFixture;

TEST_F(SilentShareDocument, ItsPicturesOnTheShareAreKeptAndToldAndTheOthersShown) {
    const std::string dir = pictures::WorkingDirectory();
    shares::SilentShare share(dir + "/share", 3);
    ASSERT_SHARE_MOUNTED_OR_SKIP(share);
    canvas->documentFolder = dir;
    ASSERT_TRUE(pictures::WritePng(dir + "/good.png", 8, 6));
    const std::string doc =
        "image a=Image(share/0.png,0,0,8,6);image b=Image(share/1.png,9,0,8,6);"
        "image c=Image(good.png,18,0,8,6);image d=Image(share/2.png,27,0,8,6);";
    {
        // A stall limit short enough to wait for once.
        const pictures::ScopedDecoder decoder(PLUMTREE_DECODER, pictures::kTestDecodeCpuSeconds, 2.0);
        ASSERT_EQ(scripttest::Read(canvas, doc), 1);
    }
    EXPECT_EQ(prompts.p.Messages(),
              std::vector<std::string>{MessageWithList(
                  PicturesUnanswered, {"line 1 : share/0.png", "line 2 : share/1.png", "line 4 : share/2.png"})});
    std::string shown;
    for (GImage* im = canvas->imHead; im; im = im->next) shown += im->loaded ? "+" : "-";
    EXPECT_EQ(shown, "--+-");
    // Written back as they were read.
    const std::string written = scripttest::Document(canvas);
    for (const char* kept : {"share/0.png,0,0,8,6", "share/1.png,9,0,8,6", "good.png,18,0,8,6", "share/2.png,27,0,8,6"})
        EXPECT_NE(written.find(kept), std::string::npos) << kept;
    EXPECT_EQ(share.Counted().held, 1);
    // Let go, the held child is waited for at the program's idle look.
    share.End();
    EndPictureDecoder();
    EXPECT_TRUE(PumpUntil("the decoder's processes waited for", [] {
        wxTheApp->ProcessIdle();
        return !ReapDecoders();
    }));
}
