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
// a file cut short is left out but for a JPEG cut after its headers, which
// shows what it holds, and the program registers no reader that a file from
// outside could reach.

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

// The bytes of image written by handler.
std::string Encoded(wxImageHandler& handler, wxImage image) {
    wxMemoryOutputStream out;
    EXPECT_TRUE(handler.SaveFile(&image, out, false));
    std::string bytes(out.GetLength(), '\0');
    out.CopyTo(bytes.data(), bytes.size());
    return bytes;
}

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
        bool cutIsLeftOut;
    };
    const Case cases[] = {
        {"frame.png", png, frame, 0, true},
        {"transparent.png", png, Transparent(frame), 0, true},
        {"frame.bmp", bmp, frame, 0, true},
        {"eight-bit.bmp", bmp, eightBit, 0, true},
        {"frame.jpg", jpeg, frame, 2, false},
        {"frame.gif", gif, Paletted(frame), 0, true},
    };
    for (const Case& k : cases) {
        SCOPED_TRACE(k.name);
        const std::string bytes = Encoded(k.handler, k.image);
        PutFile(dir + "/" + k.name, bytes);
        wxImage read;
        ASSERT_EQ(LoadPictureFile(dir + "/" + k.name, read), PictureLoad::Loaded);
        EXPECT_LE(LargestDifference(Drawn(read), Drawn(ReadByToolkit(k.handler, bytes))), k.tolerance);

        // Cut short, it is left out whole, but JPEG's decoder completes what
        // it has, as the toolkit's did.
        PutFile(dir + "/cut", bytes.substr(0, bytes.size() * 2 / 3));
        wxImage cut;
        EXPECT_EQ(LoadPictureFile(dir + "/cut", cut), k.cutIsLeftOut ? PictureLoad::NotAPicture : PictureLoad::Loaded);
    }
}

// A document's JPEG cut short after its headers shows what the file holds,
// the rest grey as JPEG's decoder completes it, and is not named as not
// read; one cut within its headers is, like any other picture cut short,
// and stays in the document unshown.
TEST_F(PictureFormats, AJpegCutShortIsShownWithWhatItHolds) {
    wxImage frame;
    ASSERT_TRUE(frame.LoadFile(std::string(PLUMTREE_TEST_DATA) + "/theme-frames/6001.png", wxBITMAP_TYPE_PNG));
    wxJPEGHandler jpeg;
    const std::string bytes = Encoded(jpeg, frame);
    PutFile(dir + "/whole.jpg", bytes);
    PutFile(dir + "/cut.jpg", bytes.substr(0, bytes.size() / 2));
    PutFile(dir + "/headers.jpg", bytes.substr(0, 100));
    wxImage whole;
    ASSERT_EQ(LoadPictureFile(dir + "/whole.jpg", whole), PictureLoad::Loaded);
    canvas->documentFolder = dir;
    ASSERT_EQ(scripttest::Read(canvas, "image i=Image(cut.jpg,0,0,64,64);image j=Image(headers.jpg,0,0,64,64);"), 1);
    const std::vector<std::string> messages = prompts.p.Messages();
    ASSERT_EQ(messages.size(), 1u);
    EXPECT_EQ(messages[0].find("cut.jpg"), std::string::npos) << messages[0];
    EXPECT_NE(messages[0].find("headers.jpg"), std::string::npos) << messages[0];
    // The other stays in the document, unshown.
    GImage* im = canvas->imHead;
    ASSERT_TRUE(im && im->loaded && im->next && !im->next->loaded && !im->next->next);
    const wxImage& cut = im->image;
    ASSERT_EQ(cut.GetSize(), frame.GetSize());
    const int w = cut.GetWidth(), h = cut.GetHeight();
    EXPECT_EQ(LargestDifference(cut.GetSubImage(wxRect(0, 0, w, 8)), whole.GetSubImage(wxRect(0, 0, w, 8))), 0)
        << "what the file holds";
    wxImage grey(w, 8);
    grey.SetRGB(wxRect(0, 0, w, 8), 128, 128, 128);
    EXPECT_EQ(LargestDifference(cut.GetSubImage(wxRect(0, h - 8, w, 8)), grey), 0) << "what it lacks";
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
