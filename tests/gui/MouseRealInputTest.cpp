#include <gtest/gtest.h>

#include <wx/frame.h>
#include <wx/panel.h>
#include <wx/utils.h>

#include <memory>

#include "gui/MouseTestSupport.h"
#include "gui/ScriptTestSupport.h"
#include "gui/ShownCanvas.h"
#include "model/Messages.h"
#include "model/ViewTransform.h"
#include "support/RealInput.h"

namespace {
using MouseRealInput = MouseTest;

// Stands for a box shown during a press, such as the end message: while it
// is up it has the keys and disables the other windows, as a modal run does,
// so the release goes nowhere the canvas sees; Return closes it.
class Box {
public:
    explicit Box(wxWindow* parent)
        : frame_(new wxFrame(parent, wxID_ANY, "box", wxPoint(300, 300), wxSize(200, 100))),
          face_(new wxPanel(frame_)) {
        Seen<wxPaintEvent> painted(face_, {wxEVT_PAINT});
        frame_->Show();
        EXPECT_TRUE(PumpUntil("the box on the screen", [&] { return painted.count > 0; }));
        frame_->Raise();
        face_->SetFocus();
        EXPECT_TRUE(PumpUntil("the keys at the box", [&] { return wxWindow::FindFocus() == face_; }));
        modal_ = std::make_unique<wxWindowDisabler>(frame_);
    }
    // Return pressed on the box: it closes once the key has come, and with it
    // all that came before.
    void Close() {
        {
            Seen<wxKeyEvent> keys(face_, {wxEVT_KEY_DOWN});
            wxUIActionSimulator().Char(WXK_RETURN);
            EXPECT_TRUE(PumpUntil("Return at the box", [&] { return keys.count > 0; }));
        }
        modal_.reset();
        frame_->Destroy();
        frame_ = nullptr;
    }
    ~Box() {
        if (frame_) frame_->Destroy();
    }
    // Where it lies on the screen, while it is up.
    wxRect ScreenRect() const { return frame_->GetScreenRect(); }

private:
    wxFrame* frame_;
    wxPanel* face_;
    std::unique_ptr<wxWindowDisabler> modal_;
};

}  // namespace

// The real mouse of the test display on the shown window: a line dragged with
// the line tool, then a double click with the point tool.
TEST_F(MouseRealInput, ALineDraggedAndAPointDoubleClicked) {
    ASSERT_TRUE(ShowForInput(frame));
    canvas->toolMode = CMD_LINE;
    ASSERT_TRUE(PointerOn(canvas, wxPoint(300, 300)));
    ASSERT_TRUE(PressOn(canvas));
    for (int x = 320; x <= 500; x += 20) ASSERT_TRUE(PointerOn(canvas, wxPoint(x, 300)));
    ASSERT_TRUE(ReleaseOn(canvas));

    canvas->toolMode = CMD_POINT;
    ASSERT_TRUE(DoubleClickOn(canvas, wxPoint(400, 420)));

    EXPECT_EQ(StepTypes(), "CONST_FREE CONST_FREE CONST_JOIN CONST_FREE");
    std::string names;
    for (GPoint* p = canvas->ptHead; p; p = p->next) names += p->name;
    EXPECT_EQ(names, "ABC");
    ASSERT_NE(canvas->lnHead, nullptr);
    EXPECT_EQ(canvas->lnHead->name, "a");
    EXPECT_EQ(canvas->lnHead->next, nullptr);
    const ViewWindow v = canvas->View();
    GPoint* B = canvas->ptHead->next;
    EXPECT_NEAR(X(canvas->ptHead), ToWorldX(v, 300), 1e-9);
    EXPECT_NEAR(X(B), ToWorldX(v, 500), 1e-9);
    EXPECT_NEAR(Y(B), ToWorldY(v, 300), 1e-9);
    EXPECT_FALSE(canvas->leftHeld);
    EXPECT_FALSE(canvas->creation.active);
}

// A window shown for input has handled the motion of the pointer put on it
// before the test goes on, though an earlier test left the pointer on that
// very spot: a window mapped under the pointer gets a motion of its own, and
// one still to come would have the toolkit drop the test's first move.
TEST_F(MouseRealInput, AWindowShownForInputHasHadThePointersMotion) {
    const wxPoint spot = realinput::InputSpot(frame);
    ASSERT_TRUE(PointerTo(spot));
    Seen<wxMouseEvent> motions(canvas, {wxEVT_MOTION});
    ASSERT_TRUE(ShowForInput(frame));
    EXPECT_EQ(motions.at, canvas->ScreenToClient(spot));
    EXPECT_TRUE(PointerOn(canvas, wxPoint(275, 200)));
}

// The slide show's end message comes up during the last click's press and
// takes its release. The box ends the press as it opens: while it is up, the
// button still down, and once it is closed, the curve is drawn as before the
// show, not as the squares of a held button.
TEST_F(MouseRealInput, TheEndMessageOfAShowTakesTheReleaseAndThePressEnds) {
    ASSERT_EQ(scripttest::Read(canvas, "curve x1=Graph(x*x/2,-5,5);"), 1);
    shown::Show(frame, canvas);
    const wxPoint top(canvas->clientW / 2, 40);
    ASSERT_TRUE(PointerOn(canvas, top));
    const wxImage before = shown::Shot(canvas, "end-message-before");

    wxUIActionSimulator().Char(WXK_F5);
    ASSERT_TRUE(PumpUntil("the show to start", [&] { return canvas->slideShowRunning; }));
    // The stand-in box comes up as soon as the press's handlers are done,
    // the button still down: waits inside a handler get no input events.
    std::unique_ptr<Box> box;
    prompts.p.whileMessageShown.push_back([&] { frame->CallAfter([&] { box = std::make_unique<Box>(frame); }); });
    ASSERT_TRUE(PressOn(canvas));
    ASSERT_EQ(prompts.p.Messages(), std::vector<std::string>{EndSlideShow});
    EXPECT_FALSE(canvas->slideShowRunning);
    ASSERT_TRUE(PumpUntil("the box", [&] { return box != nullptr; }));
    EXPECT_FALSE(canvas->leftHeld);
    const wxImage during = shown::Shot(canvas, "end-message-during");
    // The box lies over part of the canvas, and shows there what the screen
    // held before it (an earlier test's window, say) for as long as it
    // draws nothing of its own: the canvas is looked at beside it.
    const wxRect all(0, 0, canvas->clientW, canvas->clientH);
    const wxRect covered(canvas->ScreenToClient(box->ScreenRect().GetTopLeft()), box->ScreenRect().GetSize());
    EXPECT_EQ(shown::Changed(before, during, all) - shown::Changed(before, during, all.Intersect(covered)), 0);
    // The hand lets go while the box is up, then Return closes it; the
    // pointer stays on the canvas.
    wxUIActionSimulator().MouseUp();
    box->Close();

    EXPECT_FALSE(canvas->leftHeld);
    const wxImage after = shown::Shot(canvas, "end-message-after");
    EXPECT_EQ(shown::Changed(before, after, wxRect(0, 0, canvas->clientW, canvas->clientH)), 0);
}
