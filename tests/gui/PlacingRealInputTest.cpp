#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cstdlib>
#include <string>

#include <wx/dcmemory.h>
#include <wx/textctrl.h>
#include <wx/utils.h>

#include "app/ToolRows.h"
#include "gui/ShownCanvas.h"
#include "interaction/EditTextDialog.h"
#include "support/CanvasFixture.h"
#include "support/LogReader.h"
#include "support/Pictures.h"
#include "support/RealInput.h"

// A text and a picture placed as a child places them: the tools clicked on
// the shown toolbar, the canvas clicked with the real mouse, the dialogs
// answered, then the document saved beside the picture and opened again from
// another working directory.

namespace {

class PlacingRealInput : public CanvasFixture {
protected:
    void SetUp() override {
        CanvasFixture::SetUp();
        shown::Show(frame, canvas);
    }
    static wxColour At(const wxImage& im, int x, int y) {
        return wxColour(im.GetRed(x, y), im.GetGreen(x, y), im.GetBlue(x, y));
    }
    // Pixels of the text colour in the box from (x, y), w x h.
    int Ink(const wxImage& im, int x, int y, int w, int h) const {
        const wxColour ink(canvas->textColour[0], canvas->textColour[1], canvas->textColour[2]);
        int n = 0;
        for (int j = y; j < y + h; j++)
            for (int i = x; i < x + w; i++) n += At(im, i, j) == ink;
        return n;
    }
};

}  // namespace

TEST_F(PlacingRealInput, ATextAndAPictureComeBackFromTheDocument) {
    const std::string root = pictures::WorkingDirectory();
    ASSERT_EQ(mkdir((root + "/doc").c_str(), 0755), 0);
    ASSERT_EQ(mkdir((root + "/elsewhere").c_str(), 0755), 0);
    ASSERT_TRUE(pictures::WritePng(root + "/doc/pic.png", 120, 80));

    prompts.p.dialogs.push_back([](wxDialog& d) {
        dynamic_cast<MyEditTextDialog&>(d).textField->SetValue("a,b");
        // For a person to look at: the dialog as it stands on the screen.
        if (const char* dir = std::getenv("PLUMTREE_SHOTS")) {
            Seen<wxPaintEvent> paints(&d, {wxEVT_PAINT});
            d.Show();
            EXPECT_TRUE(PumpUntil("the text dialog on the screen", [&] { return paints.count > 0; }));
            wxExecute(wxString::Format("import -window root %s/text-dialog.png", dir), wxEXEC_SYNC);
            d.Hide();
        }
        return wxID_OK;
    });
    ASSERT_TRUE(ClickIn(frame->toolbar, frame->toolbar->GetToolScreenRect(CMD_TEXT)));
    ASSERT_TRUE(PumpUntil("the text tool", [&] { return canvas->toolMode == CMD_TEXT; }));
    ASSERT_TRUE(ClickOn(canvas, wxPoint(100, 40)));
    ASSERT_TRUE(PumpUntil("the text", [&] { return canvas->txHead != nullptr; }));

    prompts.p.files = {root + "/doc/pic.png"};
    ASSERT_TRUE(ClickIn(frame->toolbar, frame->toolbar->GetToolScreenRect(CMD_IMAGE)));
    ASSERT_TRUE(PumpUntil("the picture tool", [&] { return canvas->toolMode == CMD_IMAGE; }));
    ASSERT_TRUE(ClickOn(canvas, wxPoint(100, 200)));
    ASSERT_TRUE(PumpUntil("the picture", [&] { return canvas->imHead != nullptr; }));
    ASSERT_TRUE(PointerOn(canvas, wxPoint(600, 500)));
    wxImage im = shown::Shot(canvas, "placing");

    GText* t = canvas->txHead;
    EXPECT_EQ(t->text, "a\\,b");
    EXPECT_EQ(wxPoint(t->x, t->y), wxPoint(100, 40));
    EXPECT_GT(Ink(im, 100, 40, 40, 30), 20);
    EXPECT_EQ(Ink(im, 100, 80, 40, 30), 0);
    GImage* p = canvas->imHead;
    EXPECT_EQ(wxRect(p->x, p->y, p->width, p->height), wxRect(100, 200, 120, 80));
    // The picture's two colours, each where the picture has it.
    EXPECT_EQ(At(im, 110, 210), wxColour(230, 120, 30));
    EXPECT_EQ(At(im, 210, 270), wxColour(40, 160, 90));

    prompts.p.files = {root + "/doc/figure"};
    ASSERT_TRUE(canvas->OnSave());
    ASSERT_TRUE(EnterFolder(root + "/elsewhere"));
    prompts.p.files = {root + "/doc/figure.qvf"};
    Command(CMD_NEW);
    EXPECT_EQ(canvas->txHead, nullptr);
    EXPECT_EQ(canvas->imHead, nullptr);
    Command(CMD_OPEN);
    ASSERT_TRUE(EnterFolder(root));
    EXPECT_TRUE(prompts.p.Messages().empty());
    ASSERT_NE(canvas->txHead, nullptr);
    EXPECT_EQ(canvas->txHead->text, "a\\,b");
    EXPECT_EQ(canvas->ShownText(canvas->txHead->text), "a,b");
    ASSERT_NE(canvas->imHead, nullptr);
    EXPECT_EQ(canvas->imHead->path, root + "/doc/pic.png");
    EXPECT_TRUE(canvas->imHead->loaded);
    EXPECT_EQ(canvas->imHead->bitmap.GetSize(), wxSize(120, 80));
}
