#include <gtest/gtest.h>

#include <cmath>
#include <string>

#include "gui/PaintTestSupport.h"
#include "gui/ScriptTestSupport.h"
#include "render/PaintCaches.h"
#include "support/CanvasFixture.h"
#include "support/Pictures.h"

// Angle marks, brackets and pictures on a memory DC. The start view puts the
// world origin at pixel (475, 300), 100 pixels a unit.

using namespace painttest;
using namespace scripttest;

namespace {

const wxColour kRed(255, 0, 0);

class MarksPaint : public CanvasFixture {
protected:
    void SetUp() override {
        CanvasFixture::SetUp();
        canvas->highlightColour[0] = 255;
        canvas->highlightColour[1] = canvas->highlightColour[2] = 0;
    }
    void Build(const std::string& script) { ASSERT_EQ(Read(canvas, script), 1) << script; }
    wxImage Angles() { return DrawOn(950, 600, [&](wxDC& dc) { canvas->DrawAngles(canvas->agHead, dc); }); }
    wxImage Brackets() { return DrawOn(950, 600, [&](wxDC& dc) { canvas->DrawBrackets(canvas->brHead, dc); }); }
    wxImage Images() { return DrawOn(300, 200, [&](wxDC& dc) { canvas->DrawImages(canvas->imHead, dc); }); }
    // Inked rows of column x between y0 and y1.
    static int InkedRows(const wxImage& im, int x, int y0, int y1) {
        int n = 0;
        for (int y = y0; y <= y1; y++) n += Inked(im, x, y);
        return n;
    }
};

const char* const kRightAngle = "point A=Pt(0,0);point B=Pt(1,0);point C=Pt(0,1);";

}  // namespace

TEST_F(MarksPaint, ARightAngleIsAQuarterArcOfItsSize) {
    Build(std::string(kRightAngle) + "angle ag1=AngleBy3P(B,A,C,size:40,R:0,G:0,B:0);");
    const wxImage arc = Angles();
    // Radius 40 toward the upper right (28 * sqrt 2 = 39.6), nothing in the other quadrants.
    EXPECT_TRUE(Inked(arc, 475 + 28, 300 - 28));
    EXPECT_FALSE(Inked(arc, 475 - 28, 300 + 28));
    EXPECT_FALSE(Inked(arc, 475 + 28, 300 + 28));
    EXPECT_FALSE(Inked(arc, 475 - 28, 300 - 28));
    EXPECT_FALSE(Inked(arc, 475 + 20, 300 - 20));
    const wxRect box = InkBox(arc);
    EXPECT_GE(box.x, 472);
    EXPECT_LE(box.GetRight(), 475 + 42);
    EXPECT_GE(box.y, 300 - 42);
    EXPECT_LE(box.GetBottom(), 302);

    // The same points in the other order mark the same inner angle.
    Build(std::string(kRightAngle) + "angle ag1=AngleBy3P(C,A,B,size:40,R:0,G:0,B:0);");
    EXPECT_EQ(Differences(Angles(), arc), 0);

    // At emphasis 2 the radius doubles and the pen stays 3 pixels wide: the
    // arc crosses the column 10 pixels right of the vertex near y = 220.6.
    canvas->agHead->emphScale = 2.0;
    const wxImage big = Angles();
    EXPECT_TRUE(Inked(big, 475 + 57, 300 - 57));
    EXPECT_FALSE(Inked(big, 475 + 28, 300 - 28));
    const int rows = InkedRows(big, 485, 200, 240);
    EXPECT_GE(rows, 2);
    EXPECT_LE(rows, 4);
}

TEST_F(MarksPaint, AnglesNearlyInLineDrawNothing) {
    struct Case {
        double degrees;
        bool drawn;
    } cases[] = {{2, false}, {3, true}, {178, false}};
    for (const Case& c : cases) {
        const double r = c.degrees * 3.14159265358979 / 180;
        char script[200];
        std::snprintf(script, sizeof script,
                      "point A=Pt(0,0);point B=Pt(1,0);point C=Pt(%.6f,%.6f);angle ag1=AngleBy3P(B,A,C,size:40);",
                      std::cos(r), std::sin(r));
        Build(script);
        EXPECT_EQ(InkBox(Angles()).IsEmpty(), !c.drawn) << c.degrees;
    }
}

TEST_F(MarksPaint, ASelectedMarkIsASolidWedge) {
    Build(std::string(kRightAngle) + "angle ag1=AngleBy3P(B,A,C,design:2,size:40);");
    // Halfway along the bisector lies inside the wedge; 1.1 radii out, the tick.
    const int inside = static_cast<int>(20 * std::sqrt(0.5)), tick = static_cast<int>(44 * std::sqrt(0.5));
    wxImage plain = Angles();
    EXPECT_FALSE(Inked(plain, 475 + inside, 300 - inside));
    EXPECT_TRUE(Inked(plain, 475 + tick, 300 - tick));
    canvas->agHead->selected = true;
    wxImage selected = Angles();
    EXPECT_TRUE(Inked(selected, 475 + inside, 300 - inside));
    EXPECT_TRUE(Inked(selected, 475 + tick, 300 - tick));
}

TEST_F(MarksPaint, EveryPainterFadesTowardTheBackgroundAndStopsAtFour) {
    Build(std::string(kRightAngle) +
          "angle ag1=AngleBy3P(B,A,C,size:40,R:0,G:0,B:0);bracket br1=Bracket(B,C,0.3,0,0,0);"
          "text T=Text(IIII,20,20,40,0,0,0);");
    struct Kind {
        const char* name;
        GObject* object;
        std::function<void(wxDC&)> draw;
    } kinds[] = {
        {"angle", canvas->agHead, [&](wxDC& dc) { canvas->DrawAngles(canvas->agHead, dc); }},
        {"bracket", canvas->brHead, [&](wxDC& dc) { canvas->DrawBrackets(canvas->brHead, dc); }},
        {"text", canvas->txHead, [&](wxDC& dc) { canvas->DrawTexts(canvas->txHead, dc); }},
    };
    canvas->Caches().looks.Background(canvas->drawnStyles.background).fade = Rgb{200, 200, 200};
    for (const Kind& k : kinds) {
        k.object->fade = 2;
        // Black halfway to the background's fade colour.
        EXPECT_EQ(Darkest(DrawOn(950, 600, k.draw)), 100) << k.name;
        k.object->fade = 4;
        EXPECT_TRUE(InkBox(DrawOn(950, 600, k.draw)).IsEmpty()) << k.name;
        k.object->fade = 0;
    }
}

TEST_F(MarksPaint, ANearlyFlatBracketIsDrawnStraightAndKeepsItsHeight) {
    Build("point A=Pt(-1,0);point B=Pt(1,0);bracket br1=Bracket(A,B,0.01,0,0,0);");
    const wxImage flat = Brackets();
    EXPECT_DOUBLE_EQ(canvas->brHead->height, 0.01);
    EXPECT_TRUE(Inked(flat, 475, 300));
    EXPECT_EQ(InkedRows(flat, 475, 280, 320), InkedRows(flat, 400, 280, 320));
    EXPECT_EQ(Document(canvas).find("height:0.010") != std::string::npos, true);

    // Height 0.3 over 200 pixels bulges 60 pixels, to the left of the way
    // from B to A: down on the screen.
    canvas->brHead->height = 0.3;
    const wxImage bent = Brackets();
    EXPECT_TRUE(Inked(bent, 475, 360) || Inked(bent, 475, 359));
    EXPECT_FALSE(Inked(bent, 475, 300));
}

TEST_F(MarksPaint, TicksKeepTheirSizeAtAnyZoom) {
    Build("point A=Pt(-1,0);point B=Pt(1,0);bracket br1=Bracket(A,B,0.25,0,0,0,design:1);");
    // The mark point lies a quarter of the chord below it: 50 pixels at the
    // start scale, 25 at half the zoom.
    const int at100 = InkedRows(Brackets(), 475, 300, 400);
    canvas->OnModeZoomIn(0.5);
    const int at50 = InkedRows(Brackets(), 475, 300, 400);
    EXPECT_EQ(at100, at50);
    EXPECT_GE(at100, 20);
    EXPECT_LE(at100, 24);
    // A selected bracket draws its marks with the thicker pen too.
    canvas->brHead->selected = true;
    EXPECT_GE(InkedRows(Brackets(), 475, 300, 400), at50 + 2);
}

TEST_F(MarksPaint, ACaptionShowsItsValueCentredInItsOwnFont) {
    Build("point A=Pt(-1,0);point B=Pt(1,0);bracket br1=Bracket(A,B,0.25,0,0,0,caption:{br1_});");
    EXPECT_EQ(canvas->ShownText(canvas->brHead->caption), "2.0000");
    const wxImage drawn = DrawOn(950, 600, [&](wxDC& dc) {
        dc.SetFont(wxFont(40, wxFONTFAMILY_ROMAN, wxFONTSTYLE_ITALIC, wxFONTWEIGHT_BOLD));
        canvas->DrawBrackets(canvas->brHead, dc);
    });
    EXPECT_EQ(Differences(drawn, Brackets()), 0);
    // The caption's ink, away from the arc, is centred on the mark point (475, 350).
    const wxImage caption = DrawOn(950, 600, [&](wxDC& dc) {
        canvas->DrawBrackets(canvas->brHead, dc);
        dc.SetPen(*wxWHITE_PEN);
        dc.SetBrush(*wxWHITE_BRUSH);
        dc.DrawRectangle(0, 0, 950, 335);
    });
    const wxRect box = InkBox(caption);
    EXPECT_NEAR(box.x + box.width / 2.0, 475, 3);
    EXPECT_GT(box.width, 30);
}

TEST_F(MarksPaint, BracketsWithoutARealEndAreNotDrawn) {
    Build("point A=Pt(-1,0);point B=Pt(1,0);bracket br1=Bracket(A,B,0.3,0,0,0,design:4);");
    GBracket* b = canvas->brHead;
    b->z1 = CComplex(0, 0);
    EXPECT_TRUE(InkBox(Brackets()).IsEmpty());
    b->z1 = CComplex(1, 0);
    b->x2 = CComplex(1, 0.5);
    EXPECT_TRUE(InkBox(Brackets()).IsEmpty());
    b->x2 = CComplex(1e300, 0);
    EXPECT_TRUE(InkBox(Brackets()).IsEmpty());
}

TEST_F(MarksPaint, ASelectedPictureHasItsFrameAndHandlesOutside) {
    wxImage picture(100, 50);
    picture.SetRGB(wxRect(0, 0, 100, 50), 40, 160, 90);
    GConst* step = nullptr;
    GImage* im = canvas->PlaceImage("p.png", picture, 10, 20, 100, 50, &step);
    ASSERT_TRUE(im);
    im->selected = true;
    const wxImage drawn = Images();
    const wxColour green(40, 160, 90);
    EXPECT_EQ(At(drawn, 10, 20), green);
    EXPECT_EQ(At(drawn, 109, 69), green);
    // Frame from (5, 15), 110 x 60; handles at (5, 15), (5, 70), (110, 15), (110, 70).
    EXPECT_EQ(At(drawn, 60, 15), kRed);
    EXPECT_EQ(At(drawn, 60, 74), kRed);
    EXPECT_EQ(At(drawn, 5, 40), kRed);
    for (wxPoint h : {wxPoint(7, 17), wxPoint(7, 72), wxPoint(112, 17), wxPoint(112, 72)}) EXPECT_EQ(At(drawn, h.x, h.y), kRed);
    EXPECT_FALSE(Inked(drawn, 8, 40));
    EXPECT_EQ(InkBox(drawn), wxRect(5, 15, 110, 60));

    // Pictures have no fade; hidden ones are not drawn.
    im->selected = false;
    im->fade = 4;
    EXPECT_EQ(InkBox(Images()), wxRect(10, 20, 100, 50));
    im->invisible = true;
    EXPECT_TRUE(InkBox(Images()).IsEmpty());
}
