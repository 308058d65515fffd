#include <gtest/gtest.h>
#include <unistd.h>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstring>
#include <string>
#include <vector>

#include "gui/MouseTestSupport.h"
#include "gui/ScriptTestSupport.h"
#include "model/Messages.h"
#include "model/PictureFiles.h"
#include "support/Files.h"
#include "support/Pictures.h"

// All the pictures of a document share one budget of memory: what lies
// beyond it is named and left out, the earlier pictures kept, and memory
// that cannot be had leaves a picture out the same way.

using namespace scripttest;

namespace {

class PictureBudget : public MouseTest {
protected:
    void SetUp() override {
        MouseTest::SetUp();
        dir = pictures::WorkingDirectory();
        canvas->documentFolder = dir;
    }
    void TearDown() override {
        SetPictureMemoryProbe(nullptr);
        MouseTest::TearDown();
    }
    // The pictures of sheet, in order.
    std::vector<GImage*> Pictures(int sheet) {
        canvas->SyncSheet();
        std::vector<GImage*> all;
        for (GImage* im = canvas->sheets[sheet].imHead; im; im = im->next) all.push_back(im);
        return all;
    }
    // The picture tool's release at (px, py) after the chooser answered file.
    void Place(const std::string& file, int px, int py) {
        prompts.p.files = {file};
        Click(CMD_IMAGE, px, py);
    }
    static std::string Statement(const char* file, int x, int y, int w, int h) {
        char buf[128];
        std::snprintf(buf, sizeof buf, "image p=Image(%s,%d,%d,%d,%d);", file, x, y, w, h);
        return buf;
    }
    // The message naming pictures of path at lines, under head.
    static std::string Named(const char* head, const std::vector<int>& lines, const std::string& path) {
        std::string text = head;
        for (int line : lines) text += "\nline " + std::to_string(line) + " : " + path;
        return text;
    }
    std::string dir;
};

// How many pictures shown at the largest size the budget holds, all from one file of that many bytes.
uint64_t LargestThatFit(uint64_t sourceBytes) {
    return (kPictureBudgetBytes - sourceBytes) / PictureBitmapBytes(kMaxPictureSide, kMaxPictureSide);
}

}  // namespace

TEST_F(PictureBudget, LargePicturesBeyondTheBudgetAreNamedAndKeptUnshown) {
    ASSERT_TRUE(pictures::WritePng(dir + "/a.png", 64, 64));
    const int fit = static_cast<int>(LargestThatFit(64 * 64 * 3));
    ASSERT_GE(fit, 1);
    const int side = kMaxPictureSide;

    // Sheet 1: the largest pictures that fit, two more, then a small one,
    // which still fits; sheet 2: one more large one, and a small one.
    std::string doc = "//Sheet 0;point A=Pt(0,0);";
    for (int i = 0; i < fit; i++) doc += Statement("a.png", 10 * i, 10 * i, side, side);
    doc += Statement("a.png", -5000, -5000, side, side) + Statement("a.png", -9000, -9000, side, side);
    doc += Statement("a.png", 5, 5, 100, 80);
    doc += "//Sheet 1;" + Statement("a.png", 0, 0, side, side) + Statement("a.png", 1, 2, 30, 20);
    PutFile(dir + "/notes.txt", "no picture");
    doc += Statement("notes.txt", 0, 0, 10, 10);
    ASSERT_EQ(Read(canvas, doc), 1);

    // They read fine: they are named apart from what could not be read, and
    // all of them, read or not, stay in the document unshown.
    const int firstOut = fit + 3, sheetTwo = fit + 7;
    EXPECT_EQ(prompts.p.Messages(),
              (std::vector<std::string>{Named(PicturesNotPictures, {sheetTwo + 2}, "notes.txt"),
                                        Named(PicturesTooLarge, {firstOut, firstOut + 1, sheetTwo}, "a.png")}));
    const std::vector<GImage*> one = Pictures(0), two = Pictures(1);
    ASSERT_EQ(one.size(), size_t(fit + 3));
    ASSERT_EQ(two.size(), 3u);
    for (int i = 0; i < fit; i++) {
        SCOPED_TRACE(i);
        EXPECT_TRUE(one[i]->loaded);
        EXPECT_EQ(one[i]->bitmap.GetSize(), wxSize(side, side));
        // One file read once: every picture of it shares the one decoded picture.
        EXPECT_EQ(one[i]->image.GetRefData(), one[0]->image.GetRefData());
    }
    for (GImage* out : {one[fit], one[fit + 1], two[0]}) {
        EXPECT_FALSE(out->loaded);
        EXPECT_FALSE(out->bitmap.IsOk());
        EXPECT_FALSE(out->image.IsOk());
        EXPECT_EQ(wxSize(out->width, out->height), wxSize(side, side));
    }
    EXPECT_FALSE(two[2]->loaded);
    EXPECT_EQ(wxSize(two[2]->width, two[2]->height), wxSize(10, 10));
    EXPECT_TRUE(one[fit + 2]->loaded);
    EXPECT_EQ(one[fit + 2]->bitmap.GetSize(), wxSize(100, 80));
    EXPECT_TRUE(two[1]->loaded);
    EXPECT_LE(canvas->PictureBytesHeld(), kPictureBudgetBytes);

    // What is not shown cannot be grabbed, and the document keeps every picture.
    EXPECT_EQ(canvas->Snap2Image(canvas->imHead, -4990, -4990), 0);
    const std::string written = Document(canvas);
    EXPECT_EQ(CountOf(written, "=Image(a.png,"), fit + 5);
    EXPECT_NE(written.find("=Image(a.png,-9000,-9000,4096,4096);"), std::string::npos);
    EXPECT_NE(written.find("=Image(notes.txt,0,0,10,10);"), std::string::npos);
}

TEST_F(PictureBudget, ThePictureToolShowsAPictureSmallerOrTellsThatItIsLeftOut) {
    ASSERT_TRUE(pictures::WritePng(dir + "/a.png", 64, 64));
    ASSERT_TRUE(pictures::WritePng(dir + "/photo.png", 1000, 800));
    // The budget filled to leave room to decode the photo, but not to show it whole.
    std::string doc;
    for (uint64_t i = 0; i < LargestThatFit(64 * 64 * 3); i++)
        doc += Statement("a.png", 0, 0, kMaxPictureSide, kMaxPictureSide);
    ASSERT_EQ(Read(canvas, doc), 1);
    const uint64_t room = 1000 * 800 * 4 + 1000 * 800 * 3 / 2;
    // Read into the sheet as it stands, so a.png is decoded once more.
    const int filler = static_cast<int>(std::sqrt(double(canvas->PictureBytesLeft() - room - 65536) / 8));
    ASSERT_EQ(Read(canvas, Statement("a.png", 0, 0, filler, filler), false), 1);
    ASSERT_TRUE(prompts.p.Messages().empty());
    ASSERT_GE(canvas->PictureBytesLeft(), room);
    const size_t before = Pictures(0).size();

    Place(dir + "/photo.png", 30, 40);
    const std::vector<GImage*> placed = Pictures(0);
    ASSERT_EQ(placed.size(), before + 1);
    GImage* photo = placed.back();
    EXPECT_TRUE(photo->loaded);
    EXPECT_LT(photo->width, 1000);
    EXPECT_GT(photo->width, 100);
    EXPECT_NEAR(double(photo->width) / photo->height, 1.25, 0.02);
    EXPECT_EQ(photo->bitmap.GetSize(), wxSize(photo->width, photo->height));
    EXPECT_TRUE(prompts.p.Messages().empty());
    EXPECT_LE(canvas->PictureBytesHeld(), kPictureBudgetBytes);

    // No room is left to decode it again: nothing is placed, and the child is told.
    const int steps = Steps();
    Place(dir + "/photo.png", 50, 60);
    EXPECT_EQ(Pictures(0).size(), before + 1);
    EXPECT_EQ(Steps(), steps);
    EXPECT_EQ(prompts.p.Messages(),
              std::vector<std::string>{std::string(PicturesTooLarge) + "\n" + dir + "/photo.png"});
}

TEST_F(PictureBudget, PicturesOnlyRedoHoldsDoNotKeepANewPictureOut) {
    // A photo shown at most 4096 x 2731: four fill the budget but a little.
    wxImage photo(6000, 4000);
    photo.SetRGB(wxRect(0, 0, 3000, 2000), 200, 30, 30);
    ASSERT_TRUE(photo.SaveFile(wxString::FromUTF8((dir + "/photo.jpg").c_str()), wxBITMAP_TYPE_JPEG));
    photo.Destroy();
    PutFile(dir + "/notes.txt", "no picture");
    const std::string path = dir + "/photo.jpg";
    const wxSize whole(kMaxPictureSide, 2731);
    auto shown = [](const GImage* im) { return im->loaded && !im->invisible ? im->bitmap.GetSize() : wxSize(); };

    for (int i = 0; i < 5; i++) Place(path, 10 * i, 10 * i);
    std::vector<GImage*> placed = Pictures(0);
    ASSERT_EQ(placed.size(), 5u);
    for (int i = 0; i < 4; i++) EXPECT_EQ(shown(placed[i]), whole) << i;
    const wxSize fifth = shown(placed[4]);
    ASSERT_GT(fifth.x, 0);
    ASSERT_LT(fifth.x, whole.x);
    for (int i = 0; i < 5; i++) Command(CMD_UNDO);
    for (GImage* im : placed) EXPECT_TRUE(im->invisible);

    // No new step is made, so redo is kept: by a cancelled chooser, and by
    // a file that is no picture.
    Place("", 0, 0);
    Place(dir + "/notes.txt", 0, 0);
    EXPECT_EQ(prompts.p.Messages(),
              std::vector<std::string>{std::string(PicturesNotPictures) + "\n" + dir + "/notes.txt"});
    ASSERT_EQ(canvas->redoCount, 5);
    for (int i = 0; i < 4; i++) Command(CMD_REDO);
    for (int i = 0; i < 4; i++) EXPECT_EQ(shown(placed[i]), whole) << i;

    // The pictures redone still count, the undone one does not.
    prompts.p.calls.clear();
    Place(path, 100, 100);
    placed = Pictures(0);
    ASSERT_EQ(placed.size(), 5u);
    EXPECT_EQ(shown(placed[4]), fifth);
    EXPECT_EQ(canvas->redoCount, 0);

    // With every picture undone, the photo is shown as a lone one is.
    for (int i = 0; i < 5; i++) Command(CMD_UNDO);
    Place(path, 200, 200);
    placed = Pictures(0);
    ASSERT_EQ(placed.size(), 1u);
    EXPECT_EQ(wxRect(placed[0]->x, placed[0]->y, placed[0]->width, placed[0]->height), wxRect(200, 200, 4096, 2731));
    EXPECT_EQ(shown(placed[0]), whole);
    EXPECT_TRUE(prompts.p.Messages().empty());
    EXPECT_LE(canvas->PictureBytesHeld(), kPictureBudgetBytes);
}

TEST_F(PictureBudget, MemoryThatCannotBeHadLeavesAPictureOutAndNothingBreaks) {
    ASSERT_TRUE(pictures::WritePng(dir + "/a.png", 40, 30));
    // Memory runs out for anything of a megabyte or more.
    SetPictureMemoryProbe([](uint64_t bytes) { return bytes < (uint64_t(1) << 20); });
    ASSERT_EQ(Read(canvas, "point A=Pt(0,0);" + Statement("a.png", 0, 0, 40, 30) + Statement("a.png", 50, 0, 400, 300) +
                               Statement("a.png", 100, 0, 80, 60)),
              1);
    EXPECT_EQ(prompts.p.Messages(), std::vector<std::string>{Named(PicturesTooLarge, {3}, "a.png")});
    const std::vector<GImage*> read = Pictures(0);
    ASSERT_EQ(read.size(), 3u);
    EXPECT_TRUE(read[0]->loaded);
    EXPECT_FALSE(read[1]->loaded);
    EXPECT_FALSE(read[1]->bitmap.IsOk());
    EXPECT_EQ(wxSize(read[1]->width, read[1]->height), wxSize(400, 300));
    EXPECT_TRUE(read[2]->loaded);
    EXPECT_NE(Document(canvas).find("=Image(a.png,50,0,400,300);"), std::string::npos);
    canvas->Refresh();
    canvas->Update();

    // A corner dragged out grows the picture no further than memory allows:
    // it stays as it was.
    GImage* small = read[0];
    canvas->toolMode = CMD_MOVE;
    Press(-1, -1);
    ASSERT_EQ(canvas->grab.imagePart, 2);
    DragTo(-5, -5);
    EXPECT_EQ(wxRect(small->x, small->y, small->width, small->height), wxRect(-4, -4, 44, 34));
    DragTo(-700, -500);
    EXPECT_EQ(wxRect(small->x, small->y, small->width, small->height), wxRect(-4, -4, 44, 34));
    EXPECT_EQ(small->bitmap.GetSize(), wxSize(44, 34));
    Release(-700, -500);

    // The picture tool places nothing it cannot show.
    ASSERT_TRUE(pictures::WritePng(dir + "/wide.png", 600, 500));
    prompts.p.calls.clear();
    const int steps = Steps();
    Place(dir + "/wide.png", 10, 10);
    EXPECT_EQ(Pictures(0).size(), 3u);
    EXPECT_EQ(Steps(), steps);
    EXPECT_EQ(prompts.p.Messages(), std::vector<std::string>{std::string(PicturesTooLarge) + "\n" + dir + "/wide.png"});
}

TEST_F(PictureBudget, AFileIsDecodedOnlyWithinWhatIsLeft) {
    ASSERT_TRUE(pictures::WritePng(dir + "/wide.png", 2000, 1000));
    wxImage jpeg(2000, 1000);
    jpeg.SetRGB(wxRect(0, 0, 1000, 1000), 200, 30, 30);
    ASSERT_TRUE(jpeg.SaveFile(wxString::FromUTF8((dir + "/wide.jpg").c_str()), wxBITMAP_TYPE_JPEG));
    // Sizes of 20000 x 20000 and 30000 x 30000 before a body that is no
    // picture: refused before any pixel is decoded.
    const std::string ihdr =
        std::string("\0\0\0\x0D", 4) + "IHDR" + std::string("\0\0\x4E\x20\0\0\x4E\x20\x08\x02\0\0\0", 13);
    PutFile(dir + "/huge.png", "\x89PNG\r\n\x1A\n" + ihdr + "\x6C\x12\xD1\x6E" + std::string("\0\0\x13\x88IDAT", 8) +
                                   std::string(5000, 'z'));
    const std::string side = std::string("\x30\x75\0\0", 4);
    PutFile(dir + "/huge.bmp", std::string("BM\0\0\0\0\0\0\0\0\x36\0\0\0\x28\0\0\0", 18) + side + side +
                                   std::string("\x01\0\x18\0", 4) + std::string(24, '\0') + std::string(5000, 'z'));

    // An animation of many frames: only the screen they are drawn on counts,
    // and a frame larger than its screen is refused.
    const std::string frame = std::string("\x2C\0\0\0\0\xE8\x03\xE8\x03\0\x02\x02\x4C\x01\0", 15);
    const std::string screen =
        std::string("GIF89a\xE8\x03\xE8\x03\x80\0\0", 13) + std::string(3, '\0') + "\xFF\xFF\xFF";
    std::string animation = screen;
    for (int i = 0; i < 600; i++) animation += frame;
    PutFile(dir + "/frames.gif", animation + ";");
    PutFile(dir + "/past.gif", std::string("GIF89a\x64\0\x64\0\x80\0\0", 13) + std::string(3, '\0') + "\xFF\xFF\xFF" +
                                   std::string("\x2C\0\0\0\0\x60\xEA\x60\xEA\0\x02\x02\x4C\x01\0;", 16));

    struct Case {
        const char* file;
        uint64_t bytesLeft;
        PictureLoad result;
        wxSize kept;
    };
    const Case cases[] = {
        {"wide.png", 8000000, PictureLoad::Loaded, {2000, 1000}},
        {"wide.png", 7999999, PictureLoad::TooLarge, {}},
        // A JPEG is decoded at a fraction of its size instead.
        {"wide.jpg", 2000000, PictureLoad::Loaded, {1000, 500}},
        {"wide.jpg", 130000, PictureLoad::Loaded, {250, 125}},
        {"wide.jpg", 10000, PictureLoad::TooLarge, {}},
        {"huge.png", kPictureBudgetBytes, PictureLoad::TooLarge, {}},
        {"huge.bmp", kPictureBudgetBytes, PictureLoad::TooLarge, {}},
        {"frames.gif", 4000000, PictureLoad::Loaded, {1000, 1000}},
        {"frames.gif", 3999999, PictureLoad::TooLarge, {}},
        {"past.gif", kPictureBudgetBytes, PictureLoad::NotAPicture, {}},
    };
    for (const Case& k : cases) {
        SCOPED_TRACE(std::string(k.file) + " in " + std::to_string(k.bytesLeft));
        wxImage image;
        EXPECT_EQ(LoadPictureFile(dir + "/" + k.file, image, k.bytesLeft), k.result);
        EXPECT_EQ(image.IsOk() ? image.GetSize() : wxSize(), k.kept);
    }
}

TEST_F(PictureBudget, AReadingHoldsNoMoreThanTheBudgetHoweverManyPicturesItLeavesOut) {
    // Pictures of the largest size kept, each from a file of its own: the
    // first find room to be shown and the rest do not; and pictures whose
    // size is told and whose decoding then fails.
    const long budgetKb = long(kPictureBudgetBytes >> 10);
    // Beyond the budget: the toolkit's own, and what the allocator keeps.
    const long marginKb = 320L << 10;
    for (const char* how : {"large", "hinted large, then dies"}) {
        SCOPED_TRACE(how);
        const pictures::FakeDecoderDoes does(how);
        const pictures::ScopedDecoder decoder(PLUMTREE_FAKE_DECODER);
        long grew[2] = {0, 0};
        const int counts[2] = {10, 40};
        for (int round = 0; round < 2; round++) {
            std::string doc;
            for (int i = 0; i < counts[round]; i++) {
                const std::string name = "p" + std::to_string(i) + ".png";
                PutFile(dir + "/" + name, "\x89PNG\r\n\x1A\n");
                doc += Statement(name.c_str(), 0, 0, kMaxPictureSide, kMaxPictureSide);
            }
            ASSERT_EQ(Read(canvas, ""), 1);
            pictures::ForgetPeak();
            const long before = pictures::PeakKb();
            ASSERT_EQ(Read(canvas, doc), 1);
            grew[round] = pictures::PeakKb() - before;
            EXPECT_EQ(Pictures(0).size(), size_t(counts[round]));
        }
        EXPECT_LT(grew[1], budgetKb + marginKb);
        EXPECT_LT(grew[1] - grew[0], marginKb);
    }
    ASSERT_EQ(Read(canvas, ""), 1);
}
