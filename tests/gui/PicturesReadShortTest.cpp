#include <gtest/gtest.h>
#include <wx/image.h>

#include <filesystem>
#include <string>
#include <vector>

#include "gui/MouseTestSupport.h"
#include "gui/ScriptTestSupport.h"
#include "model/Messages.h"
#include "support/Files.h"
#include "support/LooseShare.h"
#include "support/Pictures.h"

// Pictures on a share whose reads end before their files do (none gives a
// byte, or none past byte 4096): their child compares what it read with
// the file's size, so none is shown cut, nor blamed as broken. A lesson
// names them as not read to their ends, keeps them unshown and writes them
// back, and reads on; the picture tool says so too and places nothing.

namespace fs = std::filesystem;

using PicturesReadShort = MouseTest;

TEST_F(PicturesReadShort, APictureWhoseReadsEndEarlyIsToldAndKeptAndTheReadingGoesOn) {
    wxImage frame;
    ASSERT_TRUE(frame.LoadFile(std::string(PLUMTREE_TEST_DATA) + "/theme-frames/6001.png", wxBITMAP_TYPE_PNG));
    wxJPEGHandler jpeg;
    wxPNGHandler png;
    wxBMPHandler bmp;
    const std::vector<std::pair<std::string, std::string>> files = {{"frame.jpg", pictures::Encoded(jpeg, frame)},
                                                                    {"frame.png", pictures::Encoded(png, frame)},
                                                                    {"frame.bmp", pictures::Encoded(bmp, frame)}};
    std::string script;
    std::vector<std::string> told;
    for (size_t i = 0; i < files.size(); i++) {
        ASSERT_GT(files[i].second.size(), 4096u) << files[i].first;
        const std::string name = "share/" + files[i].first;
        script += "image p" + std::to_string(i) + "=Image(" + name + "," + std::to_string(i * 70) + ",0,64,48);";
        told.push_back("line " + std::to_string(i + 1) + " : " + name);
    }
    script += "image local=Image(local.png,210,0,64,48);";
    for (const char* how : {"reads give nothing", "reads end at 4096"}) {
        SCOPED_TRACE(how);
        {
            LooseShare share(how, LooseShare::Seen::ByAll);
            ASSERT_SHARE_MOUNTED_OR_SKIP(share);
            for (const auto& [name, bytes] : files) PutFile("backing/" + name, bytes);
            ASSERT_TRUE(pictures::WritePng("local.png", 8, 6));
            canvas->ClearConst();
            canvas->documentFolder = pictures::WorkingDirectory();
            prompts.p.calls.clear();
            ASSERT_EQ(scripttest::Read(canvas, script), 1);
            EXPECT_EQ(prompts.p.Messages(), std::vector<std::string>{MessageWithList(PicturesNotReadWhole, told)});
            std::string shown;
            for (GImage* im = canvas->imHead; im; im = im->next) shown += im->loaded ? "+" : "-";
            EXPECT_EQ(shown, "---+");
            const std::string written = scripttest::Document(canvas);
            for (size_t i = 0; i < files.size(); i++) {
                const std::string kept = "Image(share/" + files[i].first + "," + std::to_string(i * 70) + ",0,64,48)";
                EXPECT_NE(written.find(kept), std::string::npos) << kept;
            }

            // The picture tool, given one of them.
            const std::string chosen = pictures::WorkingDirectory() + "/share/frame.png";
            prompts.p.calls.clear();
            prompts.p.files = {chosen};
            Click(CMD_IMAGE, 300, 200);
            EXPECT_EQ(prompts.p.Messages(), std::vector<std::string>{MessageWithList(PicturesNotReadWhole, {chosen})});
            int placed = 0;
            for (GImage* im = canvas->imHead; im; im = im->next) placed++;
            EXPECT_EQ(placed, 4);
        }
        fs::remove_all("backing");
        fs::remove_all("share");
    }
}
