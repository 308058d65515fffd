#include <gtest/gtest.h>
#include <wx/dcmemory.h>
#include <wx/image.h>

#include <cstdlib>
#include <string>

#include "app/CommandIds.h"
#include "gui/ScriptTestSupport.h"
#include "support/CanvasFixture.h"

// Each theme draws one fixed figure, a point, a line and a circle of every
// style slot, selected and faded ones among them, to the frame stored in
// tests/data/theme-frames: the looks are made once and shared, and a theme
// switch or a document read must not change a pixel of what they draw.
// PLUMTREE_WRITE_THEME_FRAMES=dir writes the frames there instead of
// comparing, for when a look is meant to change.

using namespace scripttest;

namespace {

constexpr int kW = 320, kH = 240;

const int kThemes[] = {CMD_THEME_STANDARD, CMD_THEME_CAT,    CMD_THEME_STAR,    CMD_THEME_TARN,
                       CMD_THEME_LUMEN,    CMD_THEME_PASTEL, CMD_THEME_SKELETON};

// Slot k (0 to 4) in column k: a point, a segment and, for slots 1 and 3,
// a circle.
std::string Figure() {
    static const char* const slot[] = {"", ",color2", ",color3", ",color4", ",color5"};
    std::string doc = "//Sheet 0;\r\n";
    char buf[512];
    for (int k = 0; k < 5; k++) {
        const double x = -1.3 + 0.6 * k;
        std::snprintf(buf, sizeof buf,
                      "point P%d=Pt(%.2f,0.95%s);\r\npoint A%d=Pt(%.2f,0.3%s);\r\npoint B%d=Pt(%.2f,-0.9%s);\r\n"
                      "line a%d=Join(A%d,B%d,clipping%s);\r\n",
                      k, x, slot[k], k, x, slot[k], k, x + 0.35, slot[k], k, k, k, slot[k]);
        doc += buf;
    }
    doc += "circle c1=Circle(A1,B0,color2);\r\ncircle c3=Circle(A3,P3,color4);\r\n";
    return doc;
}

class ThemeFrames : public CanvasFixture {
protected:
    // The figure read afresh, its names off (their fonts are not the
    // looks'), some of it selected or faded.
    void ReadFigure() {
        ASSERT_EQ(Read(canvas, Figure()), 1);
        // Whatever the read zoomed to.
        PinStartView();
        GObject* const picked[] = {PointNamed(canvas, "P1"), PointNamed(canvas, "P3"), ObjectNamed(canvas, "a2"),
                                   ObjectNamed(canvas, "a4"), ObjectNamed(canvas, "c3")};
        for (GObject* o : picked) ASSERT_TRUE(o);
        picked[0]->selected = picked[2]->selected = picked[4]->selected = true;
        picked[1]->fade = 2;
        picked[3]->fade = 1;
        for (GPoint* p = canvas->ptHead; p; p = p->next) p->name.clear();
    }
    // The background and the figure, no animation step taken; the middle
    // kW x kH, where the figure lies. The figure is drawn with pen and brush
    // in the DC.
    wxImage Frame(const wxPen& pen = *wxBLACK_PEN, const wxBrush& brush = *wxWHITE_BRUSH) {
        wxBitmap bmp(canvas->clientW, canvas->clientH);
        {
            wxMemoryDC dc(bmp);
            canvas->DrawBackGround(dc);
            dc.SetPen(pen);
            dc.SetBrush(brush);
            canvas->OnDraw(dc);
        }
        return bmp.ConvertToImage().GetSubImage(
            wxRect(canvas->originX - kW / 2, canvas->originY - kH / 2, kW, kH));
    }
};

std::string StoredFrame(int theme) { return std::string(PLUMTREE_TEST_DATA) + "/theme-frames/" + std::to_string(theme) + ".png"; }

bool SameRgb(const wxImage& a, const wxImage& b) {
    return a.GetWidth() == b.GetWidth() && a.GetHeight() == b.GetHeight() &&
           std::equal(a.GetData(), a.GetData() + 3 * a.GetWidth() * a.GetHeight(), b.GetData());
}

// Pixels of frame that differ from expected: exactly anywhere, except that
// antialiased edges (a pixel unlike one of its four neighbours in expected)
// may move by edgeLevels a channel.
int Differing(const wxImage& frame, const wxImage& expected, int edgeLevels) {
    const int w = expected.GetWidth(), h = expected.GetHeight();
    const unsigned char* e = expected.GetData();
    const unsigned char* f = frame.GetData();
    auto at = [w](int x, int y) { return 3 * (y * w + x); };
    auto edge = [&](int x, int y) {
        const int dx[] = {1, -1, 0, 0}, dy[] = {0, 0, 1, -1};
        for (int i = 0; i < 4; i++) {
            const int nx = x + dx[i], ny = y + dy[i];
            if (nx >= 0 && ny >= 0 && nx < w && ny < h && !std::equal(e + at(x, y), e + at(x, y) + 3, e + at(nx, ny)))
                return true;
        }
        return false;
    };
    int n = 0;
    for (int y = 0; y < h; y++)
        for (int x = 0; x < w; x++) {
            int most = 0;
            for (int c = 0; c < 3; c++) most = std::max(most, std::abs(f[at(x, y) + c] - e[at(x, y) + c]));
            if (most > (edge(x, y) ? edgeLevels : 0)) n++;
        }
    return n;
}

}  // namespace

TEST_F(ThemeFrames, EachThemeDrawsItsStoredFrameThroughSwitchesAndReads) {
    const char* writeTo = std::getenv("PLUMTREE_WRITE_THEME_FRAMES");
    for (size_t i = 0; i < std::size(kThemes); i++) {
        const int theme = kThemes[i];
        SCOPED_TRACE(theme);
        Command(theme);
        ReadFigure();
        const wxImage first = Frame();
        if (writeTo) {
            ASSERT_TRUE(first.SaveFile(std::string(writeTo) + "/" + std::to_string(theme) + ".png", wxBITMAP_TYPE_PNG));
            continue;
        }
        wxImage stored;
        ASSERT_TRUE(stored.LoadFile(StoredFrame(theme), wxBITMAP_TYPE_PNG)) << StoredFrame(theme);
        ASSERT_EQ(stored.GetWidth(), kW);
        ASSERT_EQ(stored.GetHeight(), kH);
        // The plain-line themes' lines are smoothed by the exact area each
        // pixel takes (the stored frames by cairo, which samples sub-rows).
        const bool plainLines = theme == CMD_THEME_TARN || theme == CMD_THEME_LUMEN;
        EXPECT_EQ(Differing(first, stored, plainLines ? 20 : 6), 0);

        // Another theme and back: the same looks again.
        Command(kThemes[(i + 1) % std::size(kThemes)]);
        Frame();
        Command(theme);
        EXPECT_TRUE(SameRgb(Frame(), first)) << "after a theme switch";
        // The document read again.
        ReadFigure();
        EXPECT_TRUE(SameRgb(Frame(), first)) << "after a second read";
    }
}

// The painters of the figure select what they draw with: whatever pen and
// brush an earlier painter (or the frame before) left in the DC, the pixels
// are the same. A pen of even width, or none, would take a thin pen's half
// pixel away from a painter that asked the DC's pen for it.
TEST_F(ThemeFrames, EachThemeDrawsTheSameWhateverPenAndBrushTheDcHolds) {
    const wxColour glaring(255, 0, 255);
    const struct {
        const char* name;
        wxPen pen;
        wxBrush brush;
    } left[] = {
        {"an even pen", wxPen(glaring, 2), wxBrush(glaring)},
        {"a wide odd pen", wxPen(glaring, 5), wxBrush(glaring, wxBRUSHSTYLE_CROSSDIAG_HATCH)},
        {"no pen, no brush", *wxTRANSPARENT_PEN, *wxTRANSPARENT_BRUSH},
    };
    for (int theme : kThemes) {
        SCOPED_TRACE(theme);
        Command(theme);
        ReadFigure();
        const wxImage neutral = Frame();
        for (const auto& l : left) EXPECT_TRUE(SameRgb(Frame(l.pen, l.brush), neutral)) << "after " << l.name;
    }
}
