#include <gtest/gtest.h>
#include <wx/dcmemory.h>
#include <wx/image.h>

#include <set>

#include "pictures/Pictures.h"
#include "render/PtBmp.h"
#include "support/CanvasFixture.h"
#include "support/Figures.h"

namespace {

using figures::R;

class PointPaint : public CanvasFixture {
protected:
    // One point drawn by itself on a plain 300 x 200 ground.
    wxImage Draw(GPoint* p, wxColour ground = *wxWHITE) {
        wxBitmap bmp(300, 200);
        {
            wxMemoryDC dc(bmp);
            dc.SetBackground(wxBrush(ground));
            dc.Clear();
            canvas->DrawOnePoint(p, dc);
        }
        return bmp.ConvertToImage();
    }
    // A point named "W" at the world origin, shown at pixel (150, 100).
    GPoint* Point() {
        canvas->originX = 150;
        canvas->originY = 100;
        return figures::FreePoint(canvas, 0, 0, "W");
    }
};

wxColour At(const wxImage& im, int x, int y) { return wxColour(im.GetRed(x, y), im.GetGreen(x, y), im.GetBlue(x, y)); }

// Whether some pixel has colour c, each channel within tolerance.
bool Shows(const wxImage& im, wxColour c, int tolerance) {
    for (int y = 0; y < im.GetHeight(); y++)
        for (int x = 0; x < im.GetWidth(); x++)
            if (std::abs(im.GetRed(x, y) - c.Red()) <= tolerance && std::abs(im.GetGreen(x, y) - c.Green()) <= tolerance &&
                std::abs(im.GetBlue(x, y) - c.Blue()) <= tolerance)
                return true;
    return false;
}

// The bounding box of every pixel unlike the ground; empty when none.
wxRect Ink(const wxImage& im, wxColour ground, wxRect within = wxRect(0, 0, 300, 200)) {
    int x0 = 1 << 20, y0 = 1 << 20, x1 = -1, y1 = -1;
    for (int y = within.y; y < within.GetBottom() + 1; y++)
        for (int x = within.x; x < within.GetRight() + 1; x++)
            if (At(im, x, y) != ground) {
                x0 = std::min(x0, x), y0 = std::min(y0, y);
                x1 = std::max(x1, x), y1 = std::max(y1, y);
            }
    return x1 < 0 ? wxRect() : wxRect(wxPoint(x0, y0), wxPoint(x1, y1));
}

}  // namespace

TEST_F(PointPaint, NothingOfAPointThatIsNotRealOrHidden) {
    GPoint* p = Point();
    ASSERT_FALSE(Ink(Draw(p), *wxWHITE).IsEmpty());
    struct Case {
        const char* what;
        CComplex x, y, z;
        bool invisible;
    } cases[] = {
        {"a circle and a line that miss", CComplex(0.2, 0.5), R(0), R(1), false},
        {"at infinity", R(1), R(1), R(0), false},
        {"hidden", R(0), R(0), R(1), true},
        {"a billion screens away", R(1e300), R(0), R(1), false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        p->x = c.x, p->y = c.y, p->z = c.z;
        p->invisible = c.invisible;
        EXPECT_TRUE(Ink(Draw(p), *wxWHITE).IsEmpty());
    }
}

TEST_F(PointPaint, PlainPointFadesTowardTheBackground) {
    canvas->SetTheme(THM_LUMEN, true);
    canvas->drawnStyles.SetBackground(0);  // fade colour (240, 189, 255)
    canvas->drawnStyles.SetPoint(0, 16);
    GPoint* p = Point();
    p->fade = 2;
    p->name.clear();
    wxImage im = Draw(p);
    EXPECT_EQ(At(im, 150, 100), wxColour(248, 94, 127));      // inner disc, radius 6
    // The middle disc shows as a one-pixel ring, its edge smoothed.
    EXPECT_TRUE(Shows(im, wxColour(120, 94, 127), 3));
    EXPECT_EQ(At(im, 150 + 9, 100), *wxWHITE);

    // Selected: the white outer disc shows, at full colour, on a grey ground.
    p->selected = true;
    p->fade = 5;
    p->name = "W";
    const wxColour grey(90, 90, 90);
    im = Draw(p, grey);
    EXPECT_EQ(At(im, 150, 100), wxColour(255, 0, 0));
    EXPECT_EQ(At(im, 150 + 8, 100), *wxWHITE);
    // Fade 5: no label, however selected.
    EXPECT_EQ(Ink(im, grey, wxRect(165, 60, 100, 60)), wxRect());
    p->selected = false;
    EXPECT_TRUE(Ink(Draw(p, grey), grey).IsEmpty());
}

TEST_F(PointPaint, PictureFramesForFadePulseAndSelection) {
    GPoint* p = Point();
    p->name.clear();
    // The drawn square must be the named frame, pixel for pixel where it is opaque.
    auto showsFrame = [&](const wxImage& im, const char* strip, int frame) {
        wxImage pic = pictures::Image(strip);
        const int side = pic.GetHeight();
        int opaque = 0;
        for (int y = 0; y < side; y++)
            for (int x = 0; x < side; x++) {
                const int sx = frame * side + x;
                if (!(pic.GetRed(sx, y) | pic.GetGreen(sx, y) | pic.GetBlue(sx, y))) continue;
                opaque++;
                const wxColour want(pic.GetRed(sx, y), pic.GetGreen(sx, y), pic.GetBlue(sx, y));
                if (At(im, 150 - side / 2 + x, 100 - side / 2 + y) != want) return false;
            }
        return opaque > 0;
    };
    // Black is transparent: a frame needs a ground of another colour to tell.
    const wxColour ground(10, 200, 30);
    p->emphScale = 1.5;
    EXPECT_TRUE(showsFrame(Draw(p, ground), "ball_h0_xpm", 2));
    p->emphScale = 1.0;
    p->fade = 1;
    EXPECT_TRUE(showsFrame(Draw(p, ground), "ball_r0_xpm", 1));
    // The fifth pulse step holds the last of a four-frame strip.
    canvas->drawnStyles.SetPoint(0, 3);
    p->emphScale = 1.0 + 0.2 + 0.2 + 0.2 + 0.2 + 0.2;
    EXPECT_TRUE(showsFrame(Draw(p, ground), "ball_h3_xpm", 3));
    p->fade = 4;
    p->emphScale = 1.0;
    EXPECT_TRUE(Ink(Draw(p, ground), ground).IsEmpty());

    // Selected: frames 3, 0, 1, 2, 3 on four frames, one a paint of the canvas.
    canvas->Sethilighted(p);
    canvas->animateFrame = true;
    for (int want : {3, 0, 1, 2, 3}) {
        SCOPED_TRACE(want);
        EXPECT_TRUE(showsFrame(Draw(p, ground), "ball_h3_xpm", want));
    }
    canvas->animateFrame = false;
    EXPECT_EQ(p->frameCount, 4);
    EXPECT_EQ(p->spriteFrame, 0);
    // Any other drawing, an exported picture's or a page's, steps no frame.
    EXPECT_TRUE(showsFrame(Draw(p, ground), "ball_h3_xpm", 0));
    EXPECT_EQ(p->spriteFrame, 0);
}

TEST_F(PointPaint, SkeletonTakesItsMaskFromItsOwnPicture) {
    canvas->drawnStyles.SetPoint(0, 15);
    const PtBmp& s = canvas->PointStyleOf(0);
    ASSERT_EQ(s.fadeStrip.FrameCount(), 4);
    ASSERT_EQ(s.selStrip.FrameCount(), 4);
    // Its own mask decides, not the black of the picture.
    wxImage mask = pictures::Image("skeleton_mask_xpm");
    wxImage frame = s.fadeStrip.frames[0].picture.ConvertToImage();
    int shown = 0;
    for (int y = 0; y < 24; y++)
        for (int x = 0; x < 24; x++) {
            const bool open = mask.GetRed(x, y) | mask.GetGreen(x, y) | mask.GetBlue(x, y);
            shown += open;
            EXPECT_EQ(frame.GetAlpha(x, y) != 0, open) << x << ", " << y;
        }
    EXPECT_GT(shown, 0);
}

TEST_F(PointPaint, LoadingAStyle) {
    PtBmp slot;
    struct Case {
        int style;
        int side, fadeFrames, selSide, selFrames;
    } pictures[] = {
        {0, 60, 4, 60, 8}, {1, 60, 4, 60, 14}, {2, 60, 4, 60, 6}, {4, 60, 4, 60, 4},
        {7, 50, 4, 50, 7}, {12, 40, 4, 50, 8}, {15, 24, 4, 24, 4},
    };
    for (const Case& c : pictures) {
        SCOPED_TRACE(c.style);
        slot.LoadData(c.style);
        EXPECT_TRUE(slot.hasPicture);
        EXPECT_EQ(slot.fadeStrip.height, c.side);
        EXPECT_EQ(int(slot.fadeStrip.frames.size()), c.fadeFrames);
        EXPECT_EQ(slot.selStrip.height, c.selSide);
        EXPECT_EQ(int(slot.selStrip.frames.size()), c.selFrames);
    }
    // Plain styles keep the strips but no longer use them; the user styles
    // repeat Pastel4.
    slot.LoadData(33);
    EXPECT_FALSE(slot.hasPicture);
    EXPECT_EQ(slot.selStrip.FrameCount(), 4);
    EXPECT_EQ(slot.plain.c3, (Rgb{130, 180, 255}));
    EXPECT_EQ(slot.plain.r0, 9);
    slot.LoadData(21);
    EXPECT_EQ(slot.plain.c1, (Rgb{255, 0, 0}));
    EXPECT_EQ(slot.plain.r2, 4);
    for (int bad : {36, -1}) {
        slot.LoadData(bad);
        EXPECT_EQ(slot.style, 21);
        EXPECT_EQ(slot.plain.c1, (Rgb{255, 0, 0}));
    }
}

TEST_F(PointPaint, LabelStandsRightOfAndAboveThePointInTheNameColour) {
    canvas->SetTheme(THM_LUMEN, true);
    GPoint* p = Point();
    p->name = "WW";
    canvas->pointNameColour[0] = 0, canvas->pointNameColour[1] = 0, canvas->pointNameColour[2] = 200;
    wxImage im = Draw(p);
    // Right of the discs: only the label.
    wxRect label = Ink(im, *wxWHITE, wxRect(160, 0, 140, 200));
    ASSERT_FALSE(label.IsEmpty());
    EXPECT_GE(label.x, 150 + 19);
    EXPECT_LE(label.x, 150 + 19 + 3);
    EXPECT_GE(label.y, 100 - 18);
    EXPECT_LT(label.y, 100);
    bool blue = false;
    for (int y = label.y; y <= label.GetBottom(); y++)
        for (int x = label.x; x <= label.GetRight(); x++) blue |= At(im, x, y) == wxColour(0, 0, 200);
    EXPECT_TRUE(blue);
    // The label slides with the point.
    p->slideX = 40;
    p->slideY = 30;
    wxRect slid = Ink(Draw(p), *wxWHITE, wxRect(200, 0, 100, 200));
    EXPECT_EQ(slid.x, label.x + 40);
    EXPECT_EQ(slid.y, label.y + 30);
}
