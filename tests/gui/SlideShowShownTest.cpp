#include <gtest/gtest.h>

#include <wx/uiaction.h>

#include <functional>
#include <string>

#include "base/TextCodec.h"
#include "gui/ScriptTestSupport.h"
#include "gui/ShownCanvas.h"
#include "model/Messages.h"
#include "render/SlideMotion.h"
#include "support/CanvasFixture.h"

// A two-sheet show played in the shown window with the real keyboard and
// mouse. The repaint timer is stopped, so the show moves only by the paints
// the test asks for; each one is a tick. A screenshot paints once more, so
// it is a tick too.

using namespace scripttest;
using ShownSlideShow = CanvasFixture;

namespace {

// Sheet 1: a point sliding in from the right on a click, a circle fading in
// with emphasis, a Japanese text sliding down from the top; sheet 2: a line
// leaving to the left on a click.
std::string document() {
    const std::string welcome = FromWx(wxString::FromUTF8("\xE3\x82\x88\xE3\x81\x86\xE3\x81\x93\xE3\x81\x9D"));
    return "//Sheet 0;point A=Pt(0,0);point B=Pt(-2.5,0);point C=Pt(-1.5,0);circle c=Circle(B,C);"
           "text T=Text(" + welcome + ",330.000,60.000,36.000,200,0,0);"
           "void EffectPoint(A,withClick,right,in,noEffect);"
           "void EffectCircle(c,immediately,fade,in,withEffect);"
           "void EffectText(T,immediately,top,in,noEffect);"
           "//Sheet 1;point D=Pt(-3,-1);point E=Pt(3,1);line d=Join(D,E);"
           "void EffectLine(d,withClick,left,out,noEffect);";
}

// One paint of the canvas; whether it came.
bool Paint(MyCanvas* c) {
    Seen<wxPaintEvent> paints(c, {wxEVT_PAINT});
    c->Refresh(false);
    c->Update();
    const auto painted = PumpUntil("a paint of the show", [&] { return paints.count > 0; });
    EXPECT_TRUE(painted);
    return painted;
}

// Paints until done() holds (at most 100 paints); whether it did.
bool PaintUntil(MyCanvas* c, const std::function<bool()>& done) {
    for (int i = 0; i < 100 && !done(); i++)
        if (!Paint(c)) return false;
    return done();
}

void ClickCanvas(MyCanvas* c) { ASSERT_TRUE(ClickOn(c, wxPoint(c->GetClientSize().x / 2, 40))); }

// The most ink within two pixels of at.
int InkNear(const wxImage& im, wxPoint at) {
    int most = 0;
    for (int dy = -2; dy <= 2; dy++)
        for (int dx = -2; dx <= 2; dx++) {
            const wxPoint p = at + wxPoint(dx, dy);
            if (p.x >= 0 && p.y >= 0 && p.x < im.GetWidth() && p.y < im.GetHeight())
                most = std::max(most, shown::Ink(im, p));
        }
    return most;
}

// Clearly drawn, not a faint background flower.
const int kInk = 200;

}  // namespace

TEST_F(ShownSlideShow, PlaysTwoSheetsWithTheRealKeyboardAndMouse) {
    ASSERT_EQ(Read(canvas, document()), 1);
    shown::Show(frame, canvas);
    canvas->repaintTimer.Stop();
    GObject* a = ObjectNamed(canvas, "A");
    GObject* circle = ObjectNamed(canvas, "c");
    GObject* text = ObjectNamed(canvas, "T");
    const wxPoint home = shown::Client(canvas, 0, 0);
    const wxPoint rim = shown::Client(canvas, -3.5, 0);

    wxUIActionSimulator sim;
    sim.Char(WXK_F5);
    ASSERT_TRUE(PumpUntil("the show to start", [&] { return canvas->slideShowRunning; }));
    ASSERT_TRUE(canvas->waitingForClick);
    wxImage im = shown::Shot(canvas, "1-waiting");
    // Nothing moves before the click: the point waits past the right edge,
    // the circle and the text unseen.
    EXPECT_GT(a->slideX, canvas->clientW - home.x);
    EXPECT_EQ(circle->fade, 4);
    EXPECT_LT(InkNear(im, home), kInk);
    EXPECT_LT(InkNear(im, rim), kInk);

    // The point slides in from the right after the click.
    ClickCanvas(canvas);
    ASSERT_FALSE(canvas->waitingForClick);
    ScreenBox box;
    ASSERT_TRUE(canvas->EffectBox(canvas->curEffect, a, &box));
    const int distance = SlideDistance(box, SLIDE_RIGHT, PixelRect{0, 0, canvas->clientW, canvas->clientH});
    ASSERT_TRUE(PaintUntil(canvas, [&] { return a->slideX <= distance / 2 + a->slideSpeed; }));
    im = shown::Shot(canvas, "2-point-halfway");
    EXPECT_GT(a->slideX, distance / 2 - a->slideSpeed);
    EXPECT_GT(InkNear(im, home + wxPoint(a->slideX, 0)), kInk);
    EXPECT_LT(InkNear(im, home), kInk);

    // The circle fades in and pulses.
    ASSERT_TRUE(PaintUntil(canvas, [&] { return circle->emphScale > 1.7; }));
    im = shown::Shot(canvas, "3-circle-pulse");
    EXPECT_GT(circle->emphScale, 1.9);
    EXPECT_EQ(a->slideX, 0);
    EXPECT_EQ(circle->fade, 0);
    EXPECT_GT(InkNear(im, home), kInk);
    EXPECT_GT(InkNear(im, rim), kInk);

    // The text comes down from the top.
    ASSERT_TRUE(PaintUntil(canvas, [&] { return text->slideY < 0 && text->slideY > -80; }));
    im = shown::Shot(canvas, "4-text-coming");
    EXPECT_EQ(circle->emphScale, 1.0);
    ASSERT_LT(text->slideY, 0);
    int inked = 0;
    for (int x = 330; x < 480; x += 2) inked += InkNear(im, wxPoint(x, 60 + text->slideY + 18)) > kInk;
    EXPECT_GT(inked, 5) << "the text drawn above its place";
    ASSERT_TRUE(PaintUntil(canvas, [&] { return canvas->waitingForClick; }));
    EXPECT_EQ(text->slideY, 0);

    // The next sheet: its line leaves to the left on a click. Clicked
    // quickly one after the other, as a child does.
    ClickCanvas(canvas);
    ASSERT_EQ(canvas->curSheet, 1);
    GObject* line = ObjectNamed(canvas, "d");
    ASSERT_TRUE(canvas->waitingForClick);
    ClickCanvas(canvas);
    ASSERT_FALSE(canvas->waitingForClick);
    ASSERT_TRUE(PaintUntil(canvas, [&] { return line->slideX < -200; }));
    im = shown::Shot(canvas, "5-line-leaving");
    const wxPoint onLine = shown::Client(canvas, 4, 4.0 / 3);
    EXPECT_LT(InkNear(im, onLine), kInk);
    EXPECT_GT(InkNear(im, onLine + wxPoint(line->slideX, 0)), kInk);
    ASSERT_TRUE(PaintUntil(canvas, [&] { return canvas->waitingForClick; }));

    // The last click ends the show and shows the whole figure again.
    ClickCanvas(canvas);
    EXPECT_FALSE(canvas->slideShowRunning);
    ASSERT_EQ(prompts.p.Messages(), (std::vector<std::string>{EndSlideShow}));
    EXPECT_EQ(prompts.p.calls[0].caption, "");
    EXPECT_EQ(line->slideX, 0);
    im = shown::Shot(canvas, "6-end");
    EXPECT_GT(InkNear(im, onLine), kInk);
}
