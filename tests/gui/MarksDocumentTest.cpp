#include <gtest/gtest.h>

#include <cmath>
#include <filesystem>
#include <string>

#include "app/CommandIds.h"
#include "gui/PaintTestSupport.h"
#include "gui/ScriptTestSupport.h"
#include "gui/ShownCanvas.h"
#include "support/CanvasFixture.h"
#include "support/Files.h"
#include "support/Pictures.h"

// A whole document of live texts, angle marks, brackets and a picture, opened
// through the File menu and painted through the pipeline; its values and
// brackets follow when a point moves.

using namespace painttest;
using namespace scripttest;

namespace {

// Triangle ABC with a live text and a captioned bracket on AB; a row of the
// five mark designs; a row of the six bracket designs, the picture over the
// last one.
const char* const kDocument =
    "//Sheet 0;\r\n"
    "point A=Pt(-3.5,-0.5);point B=Pt(-1,-0.5);point C=Pt(-3,1);\r\n"
    "line a=Join(A,B,clipping);line b=Join(B,C,clipping);line c=Join(C,A,clipping);\r\n"
    "angle ag1=AngleBy3P(B,A,C,design:0,size:40);\r\n"
    "bracket br1=Bracket(A,B,0.25,0,0,255,caption:{br1_});\r\n"
    "text T1=Text(A=({Ax}\\,{Ay}),20,20,18,0,0,0);\r\n"
    "text T2=Text(AB = {br1_}\\nangle A = {ag1_},20,50,18,200,0,0,center);\r\n"
    "point P1=Pt(0,1.5);point Q1=Pt(1,1.5);point R1=Pt(0.3,2.5);angle ag2=AngleBy3P(Q1,P1,R1,design:1,size:40);\r\n"
    "point P2=Pt(1.5,1.5);point Q2=Pt(2.5,1.5);point R2=Pt(1.8,2.5);angle ag3=AngleBy3P(Q2,P2,R2,design:2,size:40);\r\n"
    "point P3=Pt(3,1.5);point Q3=Pt(4,1.5);point R3=Pt(3.3,2.5);angle ag4=AngleBy3P(Q3,P3,R3,design:3,size:40);\r\n"
    "point P4=Pt(0,0);point Q4=Pt(1,0);point R4=Pt(0.3,1);angle ag5=AngleBy3P(R4,P4,Q4,design:4,size:40);\r\n"
    "point E1=Pt(-4.5,-2.2);point F1=Pt(-3.3,-2.2);bracket br2=Bracket(F1,E1,0.3,0,128,0,caption:{br2_});\r\n"
    "point E2=Pt(-3,-2.2);point F2=Pt(-1.8,-2.2);bracket br3=Bracket(F2,E2,0.3,0,128,0,design:0);\r\n"
    "point E3=Pt(-1.5,-2.2);point F3=Pt(-0.3,-2.2);bracket br4=Bracket(F3,E3,0.3,0,128,0,design:1);\r\n"
    "point E4=Pt(0,-2.2);point F4=Pt(1.2,-2.2);bracket br5=Bracket(F4,E4,0.3,0,128,0,design:2);\r\n"
    "point E5=Pt(1.5,-2.2);point F5=Pt(2.7,-2.2);bracket br6=Bracket(F5,E5,-0.3,0,128,0,design:3);\r\n"
    "point E6=Pt(3,-2.2);point F6=Pt(4.2,-2.2);bracket br7=Bracket(F6,E6,0.3,0,128,0,design:4);\r\n"
    "image im1=Image(pic.png,820,450,120,80);\r\n";

class MarksDocument : public CanvasFixture {
protected:
    void Open() {
        const std::string dir = std::filesystem::current_path().string();
        ASSERT_TRUE(pictures::WritePng(dir + "/pic.png", 120, 80));
        PutFile(dir + "/marks.qvf", kDocument);
        prompts.p.files = {dir + "/marks.qvf"};
        wxCommandEvent ev(wxEVT_MENU, ToolkitId(CMD_OPEN));
        frame->ProcessWindowEvent(ev);
        ASSERT_TRUE(prompts.p.Messages().empty());
    }
    wxImage Paint() {
        return DrawOn(950, 600, [&](wxDC& dc) { canvas->PaintFrame(dc); });
    }
    static int Count(GAngle* a) { return a ? 1 + Count(a->next) : 0; }
    static int Count(GBracket* b) { return b ? 1 + Count(b->next) : 0; }
};

}  // namespace

TEST_F(MarksDocument, OpensWithEveryMarkAndThePictureOnTop) {
    Open();
    EXPECT_EQ(Count(canvas->agHead), 5);
    EXPECT_EQ(Count(canvas->brHead), 7);
    ASSERT_TRUE(canvas->imHead && canvas->imHead->loaded);
    EXPECT_EQ(canvas->ShownText(canvas->txHead->text), "A=(-3.5000,-0.5000)");
    EXPECT_EQ(canvas->ShownText(canvas->brHead->caption), "2.5000");

    const wxImage frame = Paint();
    // The picture covers the last bracket: its corners keep the picture's colours.
    EXPECT_EQ(At(frame, 821, 451), wxColour(230, 120, 30));
    EXPECT_EQ(At(frame, 938, 528), wxColour(40, 160, 90));
    // The caption of br1 sits on its mark point, a quarter of the 250-pixel
    // chord under AB (y -0.5 is row 350): around row 412.
    bool captionInked = false;
    for (int x = 230; x < 270; x++) captionInked |= Inked(frame, x, 412);
    EXPECT_TRUE(captionInked);
}

TEST_F(MarksDocument, MovingAPointUpdatesItsValuesAndBrackets) {
    Open();
    const wxImage before = Paint();
    GPoint* a = PointNamed(canvas, "A");
    ASSERT_TRUE(a);
    a->x = CComplex(-4, 0);
    a->y = CComplex(-1, 0);
    a->z = CComplex(1, 0);
    canvas->EvaluateConst(canvas->cnHead);
    EXPECT_EQ(canvas->ShownText(canvas->txHead->text), "A=(-4.0000,-1.0000)");
    EXPECT_EQ(canvas->ShownText(canvas->brHead->caption), "3.0414");
    const wxImage after = Paint();
    // The first text and the bracket under AB changed; the row of brackets did not.
    auto changedIn = [&](const wxRect& r) {
        int n = 0;
        for (int y = r.y; y < r.GetBottom(); y++)
            for (int x = r.x; x < r.GetRight(); x++) n += At(before, x, y) != At(after, x, y);
        return n;
    };
    EXPECT_GT(changedIn(wxRect(20, 20, 250, 25)), 0);
    EXPECT_GT(changedIn(wxRect(60, 350, 320, 100)), 0);
    EXPECT_EQ(changedIn(wxRect(0, 480, 800, 120)), 0);
}

// The shown window: A dragged with the real mouse and the Move tool. Its
// text's values, its angle mark and the bracket on AB follow; the row of
// marks and brackets away from A stays as it was.
TEST_F(MarksDocument, ARealMouseDragOfATakesItsValuesMarkAndBracketAlong) {
    shown::Show(frame, canvas);
    Open();
    canvas->toolMode = CMD_MOVE;
    GPoint* a = PointNamed(canvas, "A");
    ASSERT_TRUE(a);
    const double s = canvas->scale;
    const wxImage before = shown::Shot(canvas, "marks-before");
    shown::RealDrag(canvas, shown::Client(canvas, -3.5, -0.5), -50, 30, true);

    const double ax = a->xz().re, ay = a->yz().re;
    EXPECT_NEAR(ax, -3.5 - 50 * s, 1e-9);
    EXPECT_NEAR(ay, -0.5 - 30 * s, 1e-9);
    EXPECT_EQ(canvas->ShownText(canvas->txHead->text), wxString::Format("A=(%.4f,%.4f)", ax, ay).ToStdString());
    EXPECT_EQ(canvas->ShownText(canvas->brHead->caption),
              wxString::Format("%.4f", std::hypot(-1 - ax, -0.5 - ay)).ToStdString());
    const wxImage after = shown::Shot(canvas, "marks-after");
    auto pixels = [&](double x1, double y1, double x2, double y2) {
        const wxPoint p = shown::Client(canvas, x1, y1), q = shown::Client(canvas, x2, y2);
        return wxRect(p, q);
    };
    EXPECT_GT(shown::Changed(before, after, wxRect(20, 20, 250, 25)), 0);
    // Round A, where the mark is, and under AB, where the bracket bulges.
    EXPECT_GT(shown::Changed(before, after, pixels(-4.2, 0, -3.2, -1)), 0);
    EXPECT_GT(shown::Changed(before, after, pixels(-3, -0.9, -1.5, -1.5)), 0);
    EXPECT_EQ(shown::Changed(before, after, pixels(-4.6, -1.9, 4.3, -2.5)), 0);
    EXPECT_EQ(shown::Changed(before, after, pixels(-0.2, 1.3, 4.3, 2.7)), 0);
}
