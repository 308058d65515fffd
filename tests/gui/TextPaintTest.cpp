#include <gtest/gtest.h>

#include <limits>
#include <string>
#include <vector>

#include "gui/PaintTestSupport.h"
#include "render/PaintCaches.h"
#include "render/TextMetrics.h"
#include "support/CanvasFixture.h"
#include "support/Figures.h"

// Text elements on a memory DC, against the same lines drawn by hand.

using namespace painttest;

namespace {

wxFont TextFont(int points) {
    return wxFont(points, wxFONTFAMILY_DEFAULT, wxFONTSTYLE_NORMAL, wxFONTWEIGHT_NORMAL, false, "",
                  wxFONTENCODING_DEFAULT);
}

struct Extent {
    int w, h;  // height plus descent
};
Extent Measure(wxDC& dc, const wxFont& font, const char* line) {
    wxCoord w, h, d;
    dc.GetTextExtent(wxString::FromUTF8(line), &w, &h, &d, nullptr, &font);
    return Extent{w, h + d};
}

class TextPaint : public CanvasFixture {
protected:
    GText* AddText(const std::string& text, double x, double y, double size) {
        GText* t = canvas->NewText(text);
        t->x = x;
        t->y = y;
        t->fontSize = size;
        t->red = t->green = t->blue = 0;
        canvas->AssignText(t);
        return t;
    }
    wxImage DrawTexts(int w = 400, int h = 200) {
        return DrawOn(w, h, [&](wxDC& dc) { canvas->DrawTexts(canvas->txHead, dc); });
    }
};

}  // namespace

TEST_F(TextPaint, LinesStandWhereTheirHeightsAlignmentAndEmphasisPutThem) {
    struct Case {
        const char* what;
        const char* text;
        bool centred;
        double emphasis;
        // The expected picture, drawn by hand with the text font at (20, 30).
        std::function<void(wxDC&)> expected;
    };
    const wxFont f18 = TextFont(18), f36 = TextFont(36);
    const Case cases[] = {
        {"A CR LF B: B two line heights below A", "A\r\nB", false, 1.0,
         [&](wxDC& dc) {
             dc.SetFont(f18);
             dc.DrawText("A", 20, 30);
             dc.DrawText("B", 20, 30 + Measure(dc, f18, "A").h + Measure(dc, f18, "").h);
         }},
        {"centred: the short line moves half the difference", "ABC\nD", true, 1.0,
         [&](wxDC& dc) {
             dc.SetFont(f18);
             dc.DrawText("ABC", 20, 30);
             dc.DrawText("D", 20 + (Measure(dc, f18, "ABC").w - Measure(dc, f18, "D").w) / 2,
                         30 + Measure(dc, f18, "ABC").h);
         }},
        {"emphasis 2: twice the size, a quarter of the width left", "Hello", false, 2.0,
         [&](wxDC& dc) {
             dc.SetFont(f36);
             const Extent e = Measure(dc, f36, "Hello");
             dc.DrawText("Hello", 20 - e.w / 4, 30 - e.h / 4);
         }},
        {"percent signs are drawn as they are", "%d%s%n%%", false, 1.0,
         [&](wxDC& dc) {
             dc.SetFont(f18);
             dc.DrawText(wxString::FromUTF8("%d%s%n%%"), 20, 30);
         }},
    };
    GText* t = AddText("", 20.7, 30.2, 18);
    for (const Case& c : cases) {
        t->text = c.text;
        t->centred = c.centred;
        t->emphScale = c.emphasis;
        const wxImage expected = DrawOn(400, 200, c.expected);
        // The second frame copies the lines' kept pictures: the same pixels.
        for (int frame = 1; frame <= 2; frame++) {
            const wxImage drawn = DrawTexts();
            EXPECT_FALSE(InkBox(drawn).IsEmpty()) << c.what;
            EXPECT_EQ(Differences(drawn, expected), 0) << c.what << ", frame " << frame;
        }
    }
}

TEST_F(TextPaint, ShownTextFillsLiveValuesAndRestoresCommas) {
    GPoint* a = figures::FreePoint(canvas, 1.5, -2, "A");
    EXPECT_EQ(canvas->ShownText("A=({Ax}\\,{Ay})"), "A=(+1.5000,-2.0000)");
    a->x = CComplex(3.25, 0);
    canvas->EvaluateConst(canvas->cnHead);
    EXPECT_EQ(canvas->ShownText("{Ax}"), "+3.2500");
    // A placeholder with nothing before its selector empties the whole text.
    AddText("{x}", 20, 30, 18);
    EXPECT_TRUE(InkBox(DrawTexts()).IsEmpty());
}

TEST_F(TextPaint, FadedTextsMoveTowardTheBackgroundAndVanishAtFour) {
    canvas->Caches().looks.Background(canvas->drawnStyles.background).fade = Rgb{200, 200, 200};
    GText* t = AddText("IIII", 20, 30, 40);
    t->fade = 3;
    // Black three quarters of the way to the background's fade colour.
    EXPECT_EQ(Darkest(DrawTexts()), 150);
    for (int fade : {4, 7}) {
        t->fade = fade;
        EXPECT_TRUE(InkBox(DrawTexts()).IsEmpty()) << fade;
    }
}

TEST_F(TextPaint, SelectedFrameIsTheBlockAtTheAnchor) {
    canvas->highlightColour[0] = 255;
    canvas->highlightColour[1] = canvas->highlightColour[2] = 0;
    // Centred, sliding and ending with a line feed: the frame ignores the
    // shifts and is one (empty) line taller than the visible lines.
    GText* t = AddText("ABC\nD\n", 40.5, 30.9, 18);
    t->centred = true;
    t->slideX = 25;
    t->slideY = -7;
    t->selected = true;
    int w = 0, h = 0;
    wxImage drawn = DrawOn(400, 200, [&](wxDC& dc) {
        canvas->DrawTexts(canvas->txHead, dc);
        canvas->GetMultiTextSize(t, dc, w, h);
        const wxFont f = TextFont(18);
        EXPECT_EQ(w, Measure(dc, f, "ABC").w);
        EXPECT_EQ(h, Measure(dc, f, "ABC").h + Measure(dc, f, "D").h + Measure(dc, f, "").h);
    });
    const wxColour red(255, 0, 0);
    // The left edge at the anchor, the bottom edge h rows down (corners are rounded).
    EXPECT_EQ(At(drawn, 39, 30 + h / 2), red);
    EXPECT_EQ(At(drawn, 39 + w / 4, 30 + h - 1), red);
    // A text too faded to draw keeps its frame, measured in its own font.
    t->fade = 4;
    drawn = DrawTexts();
    EXPECT_EQ(InkBox(drawn), wxRect(39, 30, w + 2, h));
}

TEST_F(TextPaint, OnlyAnAnchorInsideTheViewDraws) {
    GText* t = AddText("Hello", -0.5, 30, 18);
    wxBitmap bmp(400, 200);
    wxMemoryDC dc(bmp);
    EXPECT_EQ(canvas->DrawOneText(t, dc), 1);
    t->x = 0;
    EXPECT_EQ(canvas->DrawOneText(t, dc), 0);
    t->invisible = true;
    EXPECT_EQ(canvas->DrawOneText(t, dc), 1);
}

TEST_F(TextPaint, MeasuresAsDrawnWhateverFontTheContextHolds) {
    figures::FreePoint(canvas, 1.5, 0, "A");
    GText* t = AddText("x={Ax}\\, y\nsecond", 20, 30, 18);
    wxBitmap bmp(400, 200);
    wxMemoryDC dc(bmp);
    const wxFont f = TextFont(18);
    int w1 = 0, h1 = 0, w2 = 0, h2 = 0;
    dc.SetFont(wxFont(40, wxFONTFAMILY_ROMAN, wxFONTSTYLE_ITALIC, wxFONTWEIGHT_BOLD));
    const wxFont before = dc.GetFont();
    canvas->GetMultiTextSize(t, dc, w1, h1);
    EXPECT_TRUE(dc.GetFont() == before);
    dc.SetFont(TextFont(9));
    canvas->GetMultiTextSize(t, dc, w2, h2);
    EXPECT_EQ(w1, w2);
    EXPECT_EQ(h1, h2);
    EXPECT_EQ(w1, Measure(dc, f, "x=+1.5000, y").w);
    EXPECT_EQ(h1, Measure(dc, f, "x=+1.5000, y").h + Measure(dc, f, "second").h);
    // The string form measures in the context's font, as it stands.
    dc.SetFont(f);
    canvas->GetMultiTextSize("x=+1.5000, y\nsecond", dc, w2, h2);
    EXPECT_EQ(w2, w1);
    EXPECT_EQ(h2, h1);
}

TEST_F(TextPaint, SizesOutOfReasonStillDrawSafely) {
    const double nan = std::numeric_limits<double>::quiet_NaN();
    GText* t = AddText("size", 20, 30, 18);
    t->selected = true;
    for (double size : {0.0, -3.0, 0.4, nan, 1e12}) {
        t->fontSize = size;
        DrawTexts();  // a toolkit assertion would fail the test
        int w = -1, h = -1;
        DrawOn(10, 10, [&](wxDC& dc) { canvas->GetMultiTextSize(t, dc, w, h); });
        EXPECT_GT(w, 0) << size;
        EXPECT_GT(h, 0) << size;
    }
}

TEST(TextStamps, KeptFromTheSecondAskAndNeverWhenLarge) {
    TextMetrics metrics;
    const wxColour black(0, 0, 0), red(255, 0, 0);
    const LineExtent small{40, 20}, huge{5000, 1300};
    EXPECT_EQ(metrics.Stamp(18, black, "abc", small), nullptr);
    const wxBitmap* kept = metrics.Stamp(18, black, "abc", small);
    ASSERT_NE(kept, nullptr);
    EXPECT_TRUE(kept->IsOk());
    EXPECT_EQ(metrics.Stamp(18, black, "abc", small), kept);
    // Another colour, size or line is another picture.
    EXPECT_EQ(metrics.Stamp(18, red, "abc", small), nullptr);
    EXPECT_EQ(metrics.Stamp(19, black, "abc", small), nullptr);
    EXPECT_EQ(metrics.Stamp(18, black, "abd", small), nullptr);
    // A line in a thousand-point font stays text, however often it is drawn.
    for (int i = 0; i < 3; i++) EXPECT_EQ(metrics.Stamp(1000, black, "abc", huge), nullptr);
}
