#include <cairo.h>
#include <gtest/gtest.h>
#include <wx/dcmemory.h>
#include <wx/image.h>

#include <algorithm>
#include <functional>
#include <random>
#include <set>
#include <vector>

#include "render/CairoOf.h"
#include "render/DiscStamps.h"
#include "render/LabelFonts.h"
#include "render/PtBmp.h"
#include "render/SpriteBlend.h"

// Kept pictures blended on a plain image target must leave the very words
// the toolkit's DrawBitmap leaves, clipped or not, on either kind of target.

namespace {

constexpr int kW = 64, kH = 48;

struct Target {
    const char* what;
    bool alpha;           // a target with an alpha channel
    int originX, originY;  // the DC's device origin
    wxRect clip;          // empty: none
};

const Target kTargets[] = {
    {"plain", false, 0, 0, wxRect()},
    {"with alpha", true, 0, 0, wxRect()},
    {"clipped", false, 0, 0, wxRect(9, 7, 40, 30)},
    {"moved and clipped, with alpha", true, 5, -3, wxRect(-2, 4, 50, 33)},
};

// Fills every word of the DC's surface with noise, alpha byte included.
void noise(cairo_t* cr, unsigned seed) {
    cairo_surface_t* s = cairo_get_target(cr);
    cairo_surface_flush(s);
    auto* words = reinterpret_cast<uint32_t*>(cairo_image_surface_get_data(s));
    const int stride = cairo_image_surface_get_stride(s) / 4;
    std::mt19937 random(seed);
    for (int y = 0; y < kH; y++)
        for (int x = 0; x < kW; x++) words[y * stride + x] = random();
    cairo_surface_mark_dirty(s);
}

// The surface's words after draw, on noise, in a DC set up as s says.
std::vector<uint32_t> paint(const Target& s, const std::function<void(wxDC&)>& draw, std::set<int>* formats) {
    wxBitmap bmp(kW, kH, s.alpha ? 32 : 24);
    wxMemoryDC dc(bmp);
    cairo_t* cr = CairoOf(dc);
    if (!cr) return {};
    noise(cr, 7);
    dc.SetDeviceOrigin(s.originX, s.originY);
    if (!s.clip.IsEmpty()) dc.SetClippingRegion(s.clip);
    draw(dc);
    cairo_surface_t* surface = cairo_get_target(cr);
    cairo_surface_flush(surface);
    formats->insert(cairo_image_surface_get_format(surface));
    const auto* words = reinterpret_cast<const uint32_t*>(cairo_image_surface_get_data(surface));
    const int stride = cairo_image_surface_get_stride(surface) / 4;
    std::vector<uint32_t> out;
    for (int y = 0; y < kH; y++) out.insert(out.end(), words + y * stride, words + y * stride + kW);
    return out;
}

// Clear, opaque and part-clear pixels in runs of one to seven, in any order
// and up to either side, colours at random.
wxBitmap randomPicture() {
    wxImage im(23, 17);
    im.InitAlpha();
    std::mt19937 random(3);
    for (int y = 0; y < im.GetHeight(); y++)
        for (int x = 0; x < im.GetWidth();) {
            const unsigned kind = random() % 3;
            for (int end = std::min(im.GetWidth(), x + 1 + int(random() % 7)); x < end; x++) {
                im.SetRGB(x, y, random() & 255, random() & 255, random() & 255);
                im.SetAlpha(x, y, kind == 0 ? 0 : kind == 1 ? 255 : random() & 255);
            }
        }
    return wxBitmap(im);
}

}  // namespace

TEST(SpriteBlend, LeavesTheWordsDrawBitmapLeaves) {
    PtBmp ball;
    ball.LoadData(0);
    ASSERT_FALSE(ball.selStrip.frames.empty());
    DiscStamps discs;
    DiscSet set;
    set.count = 2;
    set.discs[0] = {Rgb{200, 255, 200}, 9};
    set.discs[1] = {Rgb{255, 130, 180}, 5};
    const wxFont font(12, wxFONTFAMILY_DEFAULT, wxFONTSTYLE_NORMAL, wxFONTWEIGHT_NORMAL, false);
    const wxBitmap pictures[] = {ball.selStrip.frames[0].picture, discs.Get(set).sprite.picture,
                                 MakeTextStamp("Wg", font, wxColour(0, 0, 128)), randomPicture()};
    // Inside, across each side of the target and of the clip, and outside.
    const wxPoint places[] = {{20, 15}, {-7, 20}, {50, 3}, {10, -9}, {30, 40}, {-30, -30}, {-15, 42}, {kW, 0}, {5, 30}};
    std::set<int> formats;
    for (const Target& s : kTargets)
        for (const wxBitmap& picture : pictures) {
            const KeptSprite sprite(picture);
            ASSERT_FALSE(sprite.pixels.Empty());
            for (const wxPoint& at : places) {
                SCOPED_TRACE(testing::Message() << s.what << ", a " << picture.GetWidth() << " x "
                                                << picture.GetHeight() << " picture at " << at.x << ", " << at.y);
                const std::vector<uint32_t> drawn =
                    paint(s, [&](wxDC& dc) { dc.DrawBitmap(picture, at.x, at.y, true); }, &formats);
                const std::vector<uint32_t> blended = paint(
                    s,
                    [&](wxDC& dc) {
                        SpriteTarget target(dc);
                        EXPECT_TRUE(target.Direct());
                        target.Draw(sprite, at.x, at.y);
                    },
                    &formats);
                ASSERT_EQ(drawn.size(), size_t(kW * kH));
                int differ = 0;
                for (size_t i = 0; i < drawn.size(); i++) differ += drawn[i] != blended[i];
                EXPECT_EQ(differ, 0);
            }
        }
    EXPECT_EQ(formats, (std::set<int>{CAIRO_FORMAT_RGB24, CAIRO_FORMAT_ARGB32}));
}

// A target scaled or moved by part of a pixel is left to the DC.
TEST(SpriteBlend, OtherTargetsAreLeftToTheDC) {
    wxBitmap bmp(kW, kH);
    {
        wxMemoryDC dc(bmp);
        dc.SetUserScale(2, 2);
        EXPECT_FALSE(SpriteTarget(dc).Direct());
    }
    {
        wxMemoryDC dc(bmp);
        cairo_translate(CairoOf(dc), 0.5, 0);
        EXPECT_FALSE(SpriteTarget(dc).Direct());
    }
    wxMemoryDC dc(bmp);
    EXPECT_TRUE(SpriteTarget(dc).Direct());
}
