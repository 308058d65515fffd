#include <gtest/gtest.h>
#include <sys/stat.h>
#include <wx/app.h>
#include <wx/image.h>

#include <algorithm>
#include <string>
#include <vector>

#include "base/TextCodec.h"
#include "gui/MouseTestSupport.h"
#include "gui/ScriptTestSupport.h"
#include "model/DecoderProcesses.h"
#include "model/Messages.h"
#include "model/PictureFiles.h"
#include "support/ChildProcesses.h"
#include "support/Files.h"
#include "support/Pictures.h"
#include "support/Processes.h"
#include "support/RealInput.h"

// The picture tool's release: a file chosen through the prompt layer, placed
// at its natural size with its top-left corner at the release.

namespace {

class PictureToolTest : public MouseTest {
protected:
    void SetUp() override {
        MouseTest::SetUp();
        dir = pictures::WorkingDirectory();
    }
    // The log written by one release of the picture tool at (px, py) after
    // the chooser answered file ("" cancels).
    std::string Place(const std::string& file, int px, int py) {
        prompts.p.files = {file};
        const std::string before = ReadTodaysLog();
        Click(CMD_IMAGE, px, py);
        return ReadTodaysLog().substr(before.size());
    }
    int Pictures() const {
        int n = 0;
        for (GImage* im = canvas->imHead; im; im = im->next) n++;
        return n;
    }
    std::string dir;
};

}  // namespace

TEST_F(PictureToolTest, APictureIsPlacedAtItsSizeWithItsStep) {
    ASSERT_TRUE(pictures::WritePng(dir + "/p.png", 120, 80));
    GPoint* a = Pt(0, 0, "A");
    GConst* current = canvas->curConst;

    EXPECT_EQ(Place("", 300, 200), "");
    ASSERT_EQ(prompts.p.calls.size(), 1u);
    EXPECT_EQ(prompts.p.calls[0].kind, "file");
    EXPECT_EQ(prompts.p.calls[0].caption, "Choose a image file");
    EXPECT_EQ(prompts.p.calls[0].text, "untitled");
    EXPECT_EQ(prompts.p.calls[0].wildcard, "image files|*.bmp;*.jpg;*.png;*.gif");

    EXPECT_EQ(Place(dir + "/p.png", 300, 200),
              "LUp_Image : g_ImagePath=" + dir + "/p.png\nNewConst: CONST_IMAGE\nLUp_Image : NewImage=im1\n");
    GImage* im = canvas->imHead;
    ASSERT_NE(im, nullptr);
    EXPECT_EQ(im->name, "im1");
    EXPECT_EQ(im->path, dir + "/p.png");
    EXPECT_EQ(wxRect(im->x, im->y, im->width, im->height), wxRect(300, 200, 120, 80));
    EXPECT_TRUE(im->loaded);
    ASSERT_TRUE(im->bitmap.IsOk());
    EXPECT_EQ(im->bitmap.GetSize(), wxSize(120, 80));
    EXPECT_EQ(Last()->Type, CONST_IMAGE);
    EXPECT_EQ(Last()->ImageOutput, im);
    EXPECT_EQ(canvas->curConst, current);
    EXPECT_EQ(a->name, "A");

    // The same file again, and one larger than the canvas, unscaled; a file
    // of another name whose bytes are a picture is a picture too.
    ASSERT_TRUE(pictures::WritePng(dir + "/big.dat", 1200, 700));
    Place(dir + "/p.png", 10, 10);
    Place(dir + "/big.dat", 500, 400);
    ASSERT_EQ(Pictures(), 3);
    GImage* second = im->next;
    GImage* big = second->next;
    EXPECT_EQ(second->name, "im2");
    EXPECT_EQ(second->path, im->path);
    EXPECT_EQ(big->name, "im3");
    EXPECT_EQ(wxRect(big->x, big->y, big->width, big->height), wxRect(500, 400, 1200, 700));
    EXPECT_EQ(big->bitmap.GetSize(), wxSize(1200, 700));
    EXPECT_EQ(Steps(), 4);

    // Longer than a picture may be shown, it shrinks as a whole, keeping its shape.
    ASSERT_TRUE(pictures::WritePng(dir + "/long.png", 5000, 100));
    Place(dir + "/long.png", 0, 0);
    GImage* longest = big->next;
    ASSERT_NE(longest, nullptr);
    EXPECT_EQ(wxSize(longest->width, longest->height), wxSize(kMaxPictureSide, 82));
    // No more of it is kept than can be shown.
    EXPECT_EQ(longest->image.GetSize(), wxSize(kMaxPictureSide, 82));
}

TEST_F(PictureToolTest, WhatIsNotReadIsToldAndPlacesNothing) {
    PutFile(dir + "/words.png", "no picture here");
    ASSERT_EQ(mkdir((dir + "/folder").c_str(), 0755), 0);
    ASSERT_EQ(mkfifo((dir + "/fifo").c_str(), 0644), 0);
    const struct {
        const char* name;
        const char* head;
    } notRead[] = {
        {"/words.png", PicturesNotPictures},
        {"/missing.png", PicturesNotFound},
        {"/folder", PicturesNotFound},
        {"/fifo", PicturesNotFound},
    };
    for (const auto& k : notRead) {
        SCOPED_TRACE(k.name);
        prompts.p.calls.clear();
        EXPECT_EQ(Place(dir + k.name, 300, 200),
                  "LUp_Image : g_ImagePath=" + dir + k.name + "\nLUp_Image : failed to load image file.\n");
        EXPECT_EQ(prompts.p.Messages(), std::vector<std::string>{std::string(k.head) + "\n" + dir + k.name});
    }
    ASSERT_TRUE(pictures::WritePng(dir + "/p.png", 4, 4));
    PutFile(dir + "/slow.bmp", FileText(std::string(PLUMTREE_TEST_DATA) + "/hostile-pictures/timeout-bmp-rle-tall.bmp"));
    // The reasons a document's reading gives, told as it tells them.
    const struct {
        const char* name;
        std::string decoder;
        double cpuSeconds;
        std::string told;
    } told[] = {
        {"/p.png", "/nonexistent/plumtree-decoder", pictures::kTestDecodeCpuSeconds,
         std::string(DecoderNotStarted) + "\n/nonexistent/plumtree-decoder"},
        {"/slow.bmp", PLUMTREE_DECODER, 0.2, std::string(PicturesTooSlow) + "\n" + dir + "/slow.bmp"},
    };
    for (const auto& k : told) {
        SCOPED_TRACE(k.name);
        const pictures::ScopedDecoder decoder(k.decoder, k.cpuSeconds);
        prompts.p.calls.clear();
        Place(dir + k.name, 300, 200);
        EXPECT_EQ(prompts.p.Messages(), std::vector<std::string>{k.told});
    }
    EXPECT_EQ(canvas->imHead, nullptr);
    EXPECT_EQ(Steps(), 0);
    // No name was used.
    Place(dir + "/p.png", 0, 0);
    ASSERT_NE(canvas->imHead, nullptr);
    EXPECT_EQ(canvas->imHead->name, "im1");
}

// A file whose name, or its folder's, holds a character code page 932
// lacks could not be named by the document: told so, nothing placed.
// Japanese names are held.
TEST_F(PictureToolTest, AFileTheDocumentCannotNameIsToldAndPlacesNothing) {
    ASSERT_EQ(mkdir((dir + "/\xC3\xA9t\xC3\xA9").c_str(), 0755), 0);
    const std::string unnamable[] = {"/caf\xC3\xA9\xF0\x9F\x98\x80.jpg", "/\xC3\xA9t\xC3\xA9/p.png"};  // café😀, été
    for (const std::string& name : unnamable) {
        SCOPED_TRACE(name);
        ASSERT_TRUE(pictures::WritePng(dir + name, 6, 4));
        prompts.p.calls.clear();
        const std::string shown = PathToModel(dir + name);
        EXPECT_EQ(Place(dir + name, 300, 200),
                  "LUp_Image : g_ImagePath=" + shown + "\nLUp_Image : the document cannot name the file.\n");
        const std::vector<std::string> told = prompts.p.Messages();
        ASSERT_EQ(told.size(), 1u);
        // The box names the file as the chooser shows it, every letter kept.
        EXPECT_EQ(MessageToWx(told[0]).utf8_string(), ToWx(PicturesNameUnwritable).utf8_string() + "\n" + dir + name);
    }
    EXPECT_EQ(Pictures(), 0);
    EXPECT_EQ(Steps(), 0);

    const std::string cat = "/\xE3\x81\xAD\xE3\x81\x93.png";  // ねこ.png
    ASSERT_TRUE(pictures::WritePng(dir + cat, 6, 4));
    Place(dir + cat, 300, 200);
    ASSERT_EQ(Pictures(), 1);
    EXPECT_TRUE(canvas->imHead->loaded);
    EXPECT_EQ(canvas->imHead->path, PathToModel(dir) + "/\x82\xCB\x82\xB1.png");
}

TEST_F(PictureToolTest, AFullStepPoolPlacesNothing) {
    ASSERT_TRUE(pictures::WritePng(dir + "/p.png", 4, 4));
    for (GConst& s : canvas->consts) s.InUse = true;
    const std::string log = Place(dir + "/p.png", 0, 0);
    for (GConst& s : canvas->consts) s.InUse = false;
    EXPECT_EQ(log, "LUp_Image : g_ImagePath=" + dir + "/p.png\n");
    EXPECT_EQ(canvas->imHead, nullptr);
    EXPECT_EQ(canvas->nextName[MyCanvas::NAME_IMAGE], "im1");
}

TEST_F(PictureToolTest, EveryPictureIsReadAndEveryChildWaitedForOnceItHasEnded) {
    std::string doc;
    for (int i = 0; i < 4; i++) {
        const std::string name = "d" + std::to_string(i) + ".png";
        ASSERT_TRUE(pictures::WritePng(dir + "/" + name, 10 + i, 8));
        doc += "image x=Image(" + name + ",0,0,10,8);";
    }
    ASSERT_TRUE(pictures::WritePng(dir + "/p.png", 12, 9));
    canvas->documentFolder = dir;
    const pictures::ScopedDecoder decoder(PLUMTREE_DECODER);
    const std::vector<pid_t> before = processes::Children();
    const int missed = PictureChildrenMissed();
    EXPECT_EQ(scripttest::Read(canvas, doc), 1);
    Place(dir + "/p.png", 300, 200);
    EXPECT_EQ(Pictures(), 5);
    for (GImage* im = canvas->imHead; im; im = im->next) EXPECT_TRUE(im->loaded) << im->path;
    EXPECT_TRUE(prompts.p.Messages().empty());
    // The pictures' children, the warm decoder and its spares, all killed
    // once the decoder ends; no thread of the program's waits for them: the
    // program looks at them when idle and waits for each that has ended.
    std::vector<pid_t> made = processes::Children();
    made.erase(std::remove_if(made.begin(), made.end(),
                              [&](pid_t pid) { return std::count(before.begin(), before.end(), pid) > 0; }),
               made.end());
    EXPECT_FALSE(made.empty());
    EndPictureDecoder();
    EXPECT_TRUE(PumpUntil("the decoder's processes waited for", [&] {
        wxTheApp->ProcessIdle();
        return std::none_of(made.begin(), made.end(), processes::Unwaited);
    }));
    EXPECT_EQ(PictureChildrenMissed(), missed);
}
