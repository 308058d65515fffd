#include <gtest/gtest.h>
#include <wx/dcmemory.h>
#include <wx/image.h>

#include "render/PaintCaches.h"
#include "support/CanvasFixture.h"

namespace {

wxColour At(const wxImage& im, int x, int y) { return wxColour(im.GetRed(x, y), im.GetGreen(x, y), im.GetBlue(x, y)); }

class Backgrounds : public CanvasFixture {};

}  // namespace

TEST_F(Backgrounds, EachLoadsItsTileAndFadeColourAndUnknownIndexesKeepTheCurrentOne) {
    struct Case {
        int index;
        Rgb fade;
    } cases[] = {{0, {240, 189, 255}}, {4, {0, 0, 96}}, {5, {0, 0, 0}}, {6, {177, 178, 198}}, {8, {184, 189, 255}}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.index);
        canvas->drawnStyles.SetBackground(c.index);
        const BGBmp& bg = canvas->BackgroundLook();
        EXPECT_EQ(bg.fade, c.fade);
        ASSERT_TRUE(bg.picture.IsOk());
        EXPECT_EQ(bg.picture.GetWidth(), 256);
        EXPECT_EQ(bg.picture.GetHeight(), 192);
    }
    // The flat Lumen tile is its own colour, not its fade colour.
    canvas->drawnStyles.SetBackground(6);
    EXPECT_EQ(At(canvas->BackgroundLook().picture.ConvertToImage(), 100, 100), wxColour(173, 178, 198));
    // The appearance dialog's user entries, and anything else, load nothing.
    for (int index : {9, 10, 11, -1, 99}) {
        canvas->drawnStyles.SetBackground(index);
        EXPECT_EQ(canvas->drawnStyles.background, 6);
        EXPECT_EQ(canvas->BackgroundLook().fade, (Rgb{177, 178, 198}));
    }
}

TEST_F(Backgrounds, TheTileRepeatsFromTheTopLeftCornerOverTheWholeClient) {
    canvas->drawnStyles.SetBackground(0);
    // A tile with a mark in its corner shows where each copy starts.
    BGBmp& bg = canvas->Caches().looks.Background(0);
    wxImage marked = bg.picture.ConvertToImage();
    marked.SetRGB(wxRect(0, 0, 4, 4), 255, 0, 0);
    bg.picture = wxBitmap(marked);
    canvas->ApplyClientSize(1024, 768);
    wxBitmap bmp(1100, 800);
    {
        wxMemoryDC dc(bmp);
        dc.SetBackground(*wxBLACK_BRUSH);
        dc.Clear();
        canvas->DrawBackGround(dc);
    }
    const wxImage im = bmp.ConvertToImage();
    // Five columns and rows: the last, at 1024 and 768, lies wholly outside.
    for (int i = 0; i < 5; i++)
        for (int j = 0; j < 4; j++) EXPECT_EQ(At(im, i * 256 + 1, j * 192 + 1), *wxRED) << i << ", " << j;
    EXPECT_EQ(At(im, 1024 + 1, 768 + 1), *wxRED);
    EXPECT_EQ(At(im, 300, 250), At(marked, 300 - 256, 250 - 192));
}
