#include <gtest/gtest.h>
#include <wx/dcmemory.h>
#include <wx/image.h>
#include <wx/mstream.h>
#include <wx/quantize.h>

#include <algorithm>
#include <cstdlib>
#include <memory>
#include <string>
#include <vector>

#include "gui/MouseTestSupport.h"
#include "gui/ScriptTestSupport.h"
#include "model/PictureFiles.h"
#include "support/Files.h"
#include "support/Pictures.h"

// Picture files are read by GdkPixbuf's loaders alone: BMP, JPEG, PNG and
// GIF pictures look as they did when the toolkit's own readers read them,
// a file cut short is left out, a JPEG too, which its decoder would complete
// with grey, and the program registers no reader that a file from outside
// could reach.

namespace {

class PictureFormats : public MouseTest {
protected:
    void SetUp() override {
        MouseTest::SetUp();
        dir = pictures::WorkingDirectory();
    }
    // image as the canvas draws a picture of it, over a colour none of the
    // pictures here has, so that what is transparent shows.
    wxImage Drawn(const wxImage& image) {
        GImage* im = canvas->PlaceImage("p", image, 0, 0, image.GetWidth(), image.GetHeight(), nullptr);
        EXPECT_TRUE(im && im->loaded);
        wxBitmap target(image.GetWidth(), image.GetHeight(), 24);
        {
            wxMemoryDC dc(target);
            dc.SetBackground(wxBrush(wxColour(3, 250, 7)));
            dc.Clear();
            if (im) canvas->DrawOneImage(im, dc);
        }
        return target.ConvertToImage();
    }
    std::string dir;
};

// The picture the toolkit's own reader made of bytes. It marks what is
// transparent with a mask colour, which the canvas never drew by, so such
// pixels showed in that colour; they show what lies under them now.
wxImage ReadByToolkit(wxImageHandler& handler, const std::string& bytes) {
    wxMemoryInputStream in(bytes.data(), bytes.size());
    wxImage image;
    EXPECT_TRUE(handler.LoadFile(&image, in, false));
    if (image.HasMask()) image.InitAlpha();
    return image;
}

// The largest difference of a colour channel between two pictures of one size.
int LargestDifference(const wxImage& a, const wxImage& b) {
    if (a.GetSize() != b.GetSize()) return 256;
    const unsigned char *p = a.GetData(), *q = b.GetData();
    int largest = 0;
    for (size_t i = 0, n = size_t(a.GetWidth()) * a.GetHeight() * 3; i < n; i++)
        largest = std::max(largest, std::abs(int(p[i]) - int(q[i])));
    return largest;
}

// A theme's stored frame, with a hole and a fading band of transparency.
wxImage Transparent(wxImage image) {
    image.InitAlpha();
    unsigned char* alpha = image.GetAlpha();
    const int w = image.GetWidth(), h = image.GetHeight();
    for (int y = 0; y < h; y++)
        for (int x = 0; x < w; x++)
            alpha[y * w + x] = x < 40 && y < 30 ? 0 : y < 60 ? static_cast<unsigned char>(255 * y / 60) : 255;
    return image;
}

// The same frame in a palette, with a corner of one colour kept for
// transparency.
wxImage Paletted(wxImage source) {
    source.SetRGB(wxRect(0, 0, 40, 30), 255, 0, 255);
    wxImage image;
    EXPECT_TRUE(wxQuantize::Quantize(source, image, 255, nullptr, wxQUANTIZE_FILL_DESTINATION_IMAGE));
    image.SetMaskColour(image.GetRed(0, 0), image.GetGreen(0, 0), image.GetBlue(0, 0));
    return image;
}

}  // namespace

TEST_F(PictureFormats, PicturesOfTheFourFormatsLookAsTheToolkitReadThem) {
    wxImage frame;
    ASSERT_TRUE(frame.LoadFile(std::string(PLUMTREE_TEST_DATA) + "/theme-frames/6001.png", wxBITMAP_TYPE_PNG));
    wxPNGHandler png;
    wxBMPHandler bmp;
    wxJPEGHandler jpeg;
    wxGIFHandler gif;
    wxImage eightBit = frame.Copy();
    eightBit.SetOption(wxIMAGE_OPTION_BMP_FORMAT, wxBMP_8BPP);
    struct Case {
        const char* name;
        wxImageHandler& handler;
        wxImage image;
        // JPEG's decoders may round their transforms apart.
        int tolerance;
    };
    const Case cases[] = {
        {"frame.png", png, frame, 0},
        {"transparent.png", png, Transparent(frame), 0},
        {"frame.bmp", bmp, frame, 0},
        {"eight-bit.bmp", bmp, eightBit, 0},
        {"frame.jpg", jpeg, frame, 2},
        {"frame.gif", gif, Paletted(frame), 0},
    };
    for (const Case& k : cases) {
        SCOPED_TRACE(k.name);
        const std::string bytes = pictures::Encoded(k.handler, k.image);
        ASSERT_FALSE(bytes.empty());
        PutFile(dir + "/" + k.name, bytes);
        wxImage read;
        ASSERT_EQ(LoadPictureFile(dir + "/" + k.name, read), PictureLoad::Loaded);
        EXPECT_LE(LargestDifference(Drawn(read), Drawn(ReadByToolkit(k.handler, bytes))), k.tolerance);

        // Cut short, it is left out whole.
        PutFile(dir + "/cut", bytes.substr(0, bytes.size() * 2 / 3));
        wxImage cut;
        EXPECT_EQ(LoadPictureFile(dir + "/cut", cut), PictureLoad::NotAPicture);
    }
}

// A document's JPEG cut short, after its headers or within them, which
// JPEG's decoder would complete with grey, is named as broken with any
// picture cut short, stays in the document unshown and is written back;
// one whose end mark stands further on than a decoder needs is shown.
TEST_F(PictureFormats, AJpegCutShortIsToldAsBrokenAndKept) {
    wxImage frame;
    ASSERT_TRUE(frame.LoadFile(std::string(PLUMTREE_TEST_DATA) + "/theme-frames/6001.png", wxBITMAP_TYPE_PNG));
    wxJPEGHandler jpeg;
    const std::string bytes = pictures::Encoded(jpeg, frame);
    ASSERT_EQ(bytes.substr(bytes.size() - 2), "\xFF\xD9");
    PutFile(dir + "/whole.jpg", bytes + "trailing bytes");
    PutFile(dir + "/cut.jpg", bytes.substr(0, bytes.size() / 2));
    PutFile(dir + "/unended.jpg", bytes.substr(0, bytes.size() - 2));
    PutFile(dir + "/headers.jpg", bytes.substr(0, 100));
    canvas->documentFolder = dir;
    const std::string script = "image i=Image(cut.jpg,0,0,64,64);image j=Image(headers.jpg,0,0,64,64);"
                               "image k=Image(unended.jpg,0,0,64,64);image l=Image(whole.jpg,0,0,64,64);";
    ASSERT_EQ(scripttest::Read(canvas, script), 1);
    EXPECT_EQ(prompts.p.Messages(),
              std::vector<std::string>{MessageWithList(
                  PicturesNotPictures, {"line 1 : cut.jpg", "line 2 : headers.jpg", "line 3 : unended.jpg"})});
    std::string shown;
    for (GImage* im = canvas->imHead; im; im = im->next) shown += im->loaded ? "+" : "-";
    EXPECT_EQ(shown, "---+");
    const std::string written = scripttest::Document(canvas);
    for (const char* name : {"cut.jpg", "headers.jpg", "unended.jpg", "whole.jpg"})
        EXPECT_NE(written.find(std::string("Image(") + name + ",0,0,64,64)"), std::string::npos) << name;
}

// The program's own pictures are decoded without registering a reader: the
// toolkit's BMP reader, which it always has, is the only one.
TEST(PictureReaders, TheProgramRegistersNone) {
    wxImage::CleanUpHandlers();
    wxImage::InitStandardHandlers();
    MyFrame* frame = CreateMainFrame();
    frame->canvas->Refresh();
    frame->canvas->Update();
    for (wxList::compatibility_iterator node = wxImage::GetHandlers().GetFirst(); node; node = node->GetNext())
        EXPECT_EQ(static_cast<wxImageHandler*>(node->GetData())->GetType(), wxBITMAP_TYPE_BMP);
    frame->Destroy();
    wxTheApp->ProcessIdle();
    wxImage::AddHandler(new wxPNGHandler);
    wxImage::AddHandler(new wxJPEGHandler);
}
