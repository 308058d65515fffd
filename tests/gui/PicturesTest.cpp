#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <string>
#include <vector>

#include "pictures/Pictures.h"

namespace {

using pictures::Kind;

bool isBlack(const wxImage& im, int x, int y) {
    return im.GetRed(x, y) == 0 && im.GetGreen(x, y) == 0 && im.GetBlue(x, y) == 0;
}

// Pixels a strip frame shows (pure black is transparent).
int shown(const wxImage& strip, int frame) {
    int side = strip.GetHeight(), n = 0;
    for (int y = 0; y < side; y++)
        for (int x = frame * side; x < (frame + 1) * side; x++) n += !isBlack(strip, x, y);
    return n;
}

// A black pixel with shown pixels all round is a hole the figure did not
// mean: a dark pixel drawn pure black would let the background through.
int holes(const wxImage& strip, int frame) {
    int side = strip.GetHeight(), n = 0;
    for (int y = 1; y < side - 1; y++)
        for (int x = frame * side + 1; x < (frame + 1) * side - 1; x++) {
            if (!isBlack(strip, x, y)) continue;
            bool enclosed = true;
            for (int dy = -1; dy <= 1; dy++)
                for (int dx = -1; dx <= 1; dx++)
                    if ((dx || dy) && isBlack(strip, x + dx, y + dy)) enclosed = false;
            n += enclosed;
        }
    return n;
}

// How many pixels of line a differ clearly from the pixel beside them on line b
// (columns when across, rows otherwise).
int differing(const wxImage& im, bool across, int a, int b) {
    int n = 0, len = across ? im.GetHeight() : im.GetWidth();
    for (int i = 0; i < len; i++) {
        int xa = across ? a : i, ya = across ? i : a, xb = across ? b : i, yb = across ? i : b;
        int d = std::abs(im.GetRed(xa, ya) - im.GetRed(xb, yb)) + std::abs(im.GetGreen(xa, ya) - im.GetGreen(xb, yb)) +
                std::abs(im.GetBlue(xa, ya) - im.GetBlue(xb, yb));
        n += d > 12;
    }
    return n;
}

// A tile is seamless when the step across its wrap is no sharper than nearly
// every step between neighbouring lines inside it: a motif cut at the edge
// leaves a straight step as tall as the motif, where inside a motif's edge
// crosses a line in a few pixels only.
bool seamless(const wxImage& im) {
    for (bool across : {true, false}) {
        int len = across ? im.GetWidth() : im.GetHeight();
        std::vector<int> inside;
        for (int i = 0; i + 1 < len; i++) inside.push_back(differing(im, across, i, i + 1));
        std::sort(inside.begin(), inside.end());
        if (differing(im, across, len - 1, 0) > inside[inside.size() * 98 / 100]) return false;
    }
    return true;
}

struct StripCase {
    std::string name;
    int width, height, frames;
};

// Every point strip at the size and frame count the point painter cuts it by.
std::vector<StripCase> pointStrips() {
    std::vector<StripCase> v = {
        {"ball_r0_xpm", 240, 60, 4}, {"ball_h0_xpm", 480, 60, 8}, {"ball_r1_xpm", 240, 60, 4},
        {"ball_h1_xpm", 840, 60, 14}, {"ball_r2_xpm", 240, 60, 4}, {"ball_h2_xpm", 360, 60, 6},
        {"ball_r3_xpm", 240, 60, 4}, {"ball_h3_xpm", 240, 60, 4}, {"ball_r4_xpm", 240, 60, 4},
        {"ball_h4_xpm", 240, 60, 4}, {"skeleton_xpm", 96, 24, 4}, {"skeleton_r_xpm", 96, 24, 4},
    };
    for (std::string d : {"0", "1", "2", "3", "4"}) {
        v.push_back({"cat_r" + d + "_xpm", 200, 50, 4});
        v.push_back({"cat_h" + d + "_xpm", 350, 50, 7});
        v.push_back({"star_r" + d + "_xpm", 160, 40, 4});
        v.push_back({"star_h" + d + "_xpm", 400, 50, 8});
    }
    return v;
}

bool isFadeStrip(const std::string& name) {
    return name.find("_r") != std::string::npos && name.find("skeleton_r") == std::string::npos;
}

}  // namespace

TEST(PicturesTest, EveryPictureDecodesAtItsListedSize) {
    ASSERT_FALSE(pictures::All().empty());
    for (const auto& info : pictures::All()) {
        SCOPED_TRACE(info.name);
        wxImage im = pictures::Image(info.name);
        ASSERT_TRUE(im.IsOk());
        EXPECT_EQ(im.GetWidth(), info.width);
        EXPECT_EQ(im.GetHeight(), info.height);
        EXPECT_EQ(pictures::Find(info.name), &info);
        bool transparentBlack = info.kind == Kind::Strip || info.kind == Kind::StripMask || info.kind == Kind::Panel;
        if (info.kind == Kind::Strip || info.kind == Kind::StripMask) {
            EXPECT_EQ(info.frames, info.width / info.height);
        }
        wxBitmap bmp = pictures::Bitmap(info.name);
        ASSERT_TRUE(bmp.IsOk());
        EXPECT_EQ(bmp.GetMask() != nullptr, transparentBlack);
        EXPECT_EQ(im.HasAlpha(), info.kind == Kind::Tool || info.kind == Kind::Icon);
    }
    EXPECT_EQ(pictures::Find("no_such_xpm"), nullptr);
    EXPECT_FALSE(pictures::Image("no_such_xpm").IsOk());
    EXPECT_FALSE(pictures::Bitmap("").IsOk());
}

TEST(PicturesTest, PointStripsHaveThePaintersGeometry) {
    for (const auto& c : pointStrips()) {
        SCOPED_TRACE(c.name);
        const pictures::Info* info = pictures::Find(c.name);
        ASSERT_NE(info, nullptr);
        EXPECT_EQ(info->kind, Kind::Strip);
        EXPECT_EQ(info->width, c.width);
        EXPECT_EQ(info->height, c.height);
        EXPECT_EQ(info->frames, c.frames);
    }
    // The skeleton's masks are pictures of their own, one per strip, and agree with it.
    for (auto [strip, mask] : {std::pair{"skeleton_xpm", "skeleton_mask_xpm"}, {"skeleton_r_xpm", "skeleton_rmask_xpm"}}) {
        SCOPED_TRACE(mask);
        wxImage s = pictures::Image(strip), m = pictures::Image(mask);
        ASSERT_TRUE(m.IsOk());
        ASSERT_EQ(m.GetSize(), s.GetSize());
        for (int y = 0; y < s.GetHeight(); y++)
            for (int x = 0; x < s.GetWidth(); x++) {
                ASSERT_EQ(m.GetRed(x, y), isBlack(s, x, y) ? 0 : 255) << x << "," << y;
                ASSERT_TRUE(m.GetRed(x, y) == m.GetGreen(x, y) && m.GetGreen(x, y) == m.GetBlue(x, y));
            }
    }
}

TEST(PicturesTest, FadeFramesReallyFade) {
    for (const auto& c : pointStrips()) {
        if (!isFadeStrip(c.name) && c.name != "skeleton_xpm") continue;
        SCOPED_TRACE(c.name);
        wxImage im = pictures::Image(c.name);
        int full = shown(im, 0);
        ASSERT_GT(full, c.height * c.height / 20) << "frame 0 should show a figure";
        EXPECT_EQ(holes(im, 0), 0) << "no black pixel inside the figure";
        // Pictures are never blended, so each level hides about another quarter.
        for (int level = 1; level <= 3; level++) {
            double kept = double(shown(im, level)) / full;
            EXPECT_NEAR(kept, 1 - level / 4.0, 0.06) << "level " << level;
        }
    }
}

TEST(PicturesTest, SelectionFramesGrowThenLeadBack) {
    for (const auto& c : pointStrips()) {
        if (isFadeStrip(c.name) || c.name == "skeleton_xpm") continue;
        SCOPED_TRACE(c.name);
        wxImage im = pictures::Image(c.name);
        std::vector<int> size;
        for (int k = 0; k < c.frames; k++) {
            size.push_back(shown(im, k));
            EXPECT_EQ(holes(im, k), 0) << "frame " << k;
        }
        // Frames 0 to 5 are also the pulse, so they must grow.
        int rise = std::min(c.frames - 1, 5);
        for (int k = 1; k <= rise; k++) EXPECT_GT(size[k], size[k - 1]) << "frame " << k;
        // Later frames shrink back toward frame 0, so the loop does not jump.
        for (int k = rise + 1; k < c.frames; k++) {
            EXPECT_LT(size[k], size[k - 1]) << "frame " << k;
            EXPECT_GE(size[k], size[0]) << "frame " << k;
        }
        // The figure in frame 0 is at least as large as the unselected one.
        std::string fade = c.name == "skeleton_r_xpm" ? "skeleton_xpm" : c.name;
        if (fade != "skeleton_xpm") fade.replace(fade.find("_h"), 2, "_r");
        EXPECT_GE(size[0], shown(pictures::Image(fade), 0));
    }
}

TEST(PicturesTest, SeamCheckFindsACutMotif) {
    // A disc drawn at the left edge but not again past the right edge is cut by the wrap.
    auto tile = [](bool wrapped) {
        wxImage im(256, 192);
        im.SetRGB(wxRect(0, 0, 256, 192), 240, 189, 255);
        for (int y = 0; y < 192; y++)
            for (int x = 0; x < 256; x++) {
                bool in = (x - 3) * (x - 3) + (y - 96) * (y - 96) <= 100;
                if (wrapped) in = in || (x - 259) * (x - 259) + (y - 96) * (y - 96) <= 100;
                if (in) im.SetRGB(x, y, 250, 212, 255);
            }
        return im;
    };
    EXPECT_FALSE(seamless(tile(false)));
    EXPECT_TRUE(seamless(tile(true)));
}

TEST(PicturesTest, TilesRepeatWithoutSeamsAndStayQuiet) {
    const struct {
        int index;
        int r, g, b;  // the background's fade colour
    } tiles[] = {{0, 240, 189, 255}, {1, 187, 240, 240}, {2, 240, 240, 190}, {3, 255, 187, 206},
                 {4, 0, 0, 96},      {5, 0, 0, 0},       {8, 184, 189, 255}};
    for (const auto& t : tiles) {
        const char* name = pictures::BackgroundTileName(t.index);
        ASSERT_NE(name, nullptr) << t.index;
        SCOPED_TRACE(name);
        wxImage im = pictures::Image(name);
        ASSERT_TRUE(im.IsOk());
        ASSERT_EQ(im.GetSize(), wxSize(256, 192));
        EXPECT_TRUE(seamless(im));
        // Quiet: most of the tile is its fade colour or close to it, and nothing shouts.
        int near = 0, loud = 0;
        for (int y = 0; y < im.GetHeight(); y++)
            for (int x = 0; x < im.GetWidth(); x++) {
                int d = std::abs(im.GetRed(x, y) - t.r) + std::abs(im.GetGreen(x, y) - t.g) +
                        std::abs(im.GetBlue(x, y) - t.b);
                near += d <= 12;
                loud += d > 150;
            }
        EXPECT_GT(near, 256 * 192 * 7 / 10);
        EXPECT_EQ(loud, 0);
    }
    EXPECT_EQ(pictures::BackgroundTileName(6), nullptr);
    EXPECT_EQ(pictures::BackgroundTileName(7), nullptr);
    EXPECT_EQ(pictures::BackgroundTileName(9), nullptr);
    EXPECT_EQ(pictures::BackgroundTileName(-1), nullptr);
}

TEST(PicturesTest, ToolbarPicturesReadWhenGreyedOut) {
    for (int i = 0; i < 33; i++) {
        const char* name = pictures::ToolbarPictureName(i);
        ASSERT_NE(name, nullptr) << i;
        SCOPED_TRACE(name);
        wxImage im = pictures::Image(name);
        ASSERT_TRUE(im.IsOk());
        ASSERT_EQ(im.GetSize(), wxSize(24, 24));
        ASSERT_TRUE(im.HasAlpha());
        // A greyed-out picture keeps only its lightness: it needs a dark outline
        // against the light toolbar, not only colours side by side.
        int opaque = 0, dark = 0;
        for (int y = 0; y < 24; y++)
            for (int x = 0; x < 24; x++) {
                if (im.GetAlpha(x, y) < 200) continue;
                opaque++;
                int lum = (im.GetRed(x, y) * 30 + im.GetGreen(x, y) * 59 + im.GetBlue(x, y) * 11) / 100;
                dark += lum < 90;
            }
        EXPECT_GT(opaque, 24 * 24 / 8);
        EXPECT_GT(dark, opaque / 8);
    }
    EXPECT_STREQ(pictures::ToolbarPictureName(0), "filenew_xpm");
    EXPECT_STREQ(pictures::ToolbarPictureName(32), "property_xpm");
    EXPECT_EQ(pictures::ToolbarPictureName(33), nullptr);
    EXPECT_EQ(pictures::ToolbarPictureName(-1), nullptr);

    wxImage icon = pictures::Image("qv_xpm");
    ASSERT_TRUE(icon.IsOk());
    EXPECT_EQ(icon.GetSize(), wxSize(32, 32));
}

TEST(PicturesTest, PanelButtonsOffThenOnWithTransparentCorners) {
    wxImage im = pictures::Image("panel_button_xpm");
    ASSERT_TRUE(im.IsOk());
    ASSERT_EQ(im.GetSize(), wxSize(384, 32));
    for (int k = 0; k < 6; k++) {
        SCOPED_TRACE(k);
        EXPECT_TRUE(isBlack(im, 64 * k, 0));
        EXPECT_TRUE(isBlack(im, 64 * k + 63, 31));
        EXPECT_FALSE(isBlack(im, 64 * k + 32, 16));
    }
    // The on picture of each button differs from its off picture.
    for (int b = 0; b < 3; b++) {
        int differ = 0;
        for (int y = 0; y < 32; y++)
            for (int x = 0; x < 64; x++) {
                int off = 64 * b + x, on = 64 * (b + 3) + x;
                differ += im.GetRed(off, y) != im.GetRed(on, y) || im.GetGreen(off, y) != im.GetGreen(on, y) ||
                          im.GetBlue(off, y) != im.GetBlue(on, y);
            }
        EXPECT_GT(differ, 64 * 32 / 4) << b;
    }
}
