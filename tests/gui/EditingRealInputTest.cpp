#include <gtest/gtest.h>

#include <wx/textctrl.h>

#include "app/ToolRows.h"
#include "base/TextCodec.h"
#include "commands/BracketPropertyDialog.h"
#include "commands/ScriptDialog.h"
#include "gui/MouseTestSupport.h"
#include "gui/ShownCanvas.h"
#include "support/DialogInput.h"

// Taking steps back and forth, erasing and changing a bracket's look as a
// child does it: the shown window, the real mouse and keyboard of the test
// display, the tools clicked where the toolbar put them.

namespace {

class EditingRealInput : public MouseTest {
protected:
    void SetUp() override {
        MouseTest::SetUp();
        shown::Show(frame, canvas);
    }
    wxPoint Client(double x, double y) const { return shown::Client(canvas, x, y); }
    // A click on a tool; done() tells that its command has run.
    template <class Done>
    void Tool(int command, Done done) {
        const wxRect r = frame->toolbar->GetToolScreenRect(command);
        ASSERT_FALSE(r.IsEmpty()) << command;
        ASSERT_TRUE(ClickIn(frame->toolbar, r));
        ASSERT_TRUE(PumpUntil("the command of tool " + std::to_string(command), done));
    }
    // A click on a tool that chooses its tool mode.
    void ToolMode(int command) {
        Tool(command, [&] { return canvas->toolMode == command; });
    }
    // A press at world (x1, y1) dragged to (x2, y2) and released.
    void Drag(double x1, double y1, double x2, double y2) {
        const wxPoint from = Client(x1, y1), to = Client(x2, y2);
        shown::RealDrag(canvas, from, to.x - from.x, to.y - from.y, true);
    }
    // A key typed; done() tells that it has done its work.
    template <class Done>
    void Key(int key, int modifiers, const char* what, Done done) {
        wxUIActionSimulator().Char(key, modifiers);
        ASSERT_TRUE(PumpUntil(what, done));
    }
};

}  // namespace

// The line A->B and the circle about A through B drawn; Ctrl+Z twice takes
// the circle, then the line away; Ctrl+Y twice brings them back; A selected
// with the right button and erased leaves B alone.
TEST_F(EditingRealInput, UndoRedoAndTheEraserOnAFigureDrawnWithTheMouse) {
    ToolMode(CMD_LINE);
    Drag(-1, 0, 1, 0);
    ToolMode(CMD_CIRCLE);
    Drag(-1, 0, 1, 0);
    ASSERT_EQ(StepTypes(), "CONST_FREE CONST_FREE CONST_JOIN CONST_MULTI_CIRCLE");
    GPoint* A = canvas->ptHead;
    GPoint* B = A->next;
    GLine* a = canvas->lnHead;
    GCircle* c = canvas->ccHead;
    ASSERT_TRUE(B && a && c);
    EXPECT_EQ(A->name + B->name + a->name + c->name, "ABaC1");
    EXPECT_NEAR(X(A), -1, 0.02);
    EXPECT_NEAR(X(B), 1, 0.02);

    // On the segment between A and B, and the top of the circle.
    const wxPoint onLine = Client((X(A) + X(B)) / 2, Y(A));
    const wxPoint top = Client(X(A), Y(A) + std::hypot(X(B) - X(A), Y(B) - Y(A)));
    const wxPoint atA = Client(X(A), Y(A)), atB = Client(X(B), Y(B));
    auto expectShown = [&](const wxImage& im, bool line, bool circle) {
        EXPECT_GT(shown::Ink(im, atA), 100);
        EXPECT_GT(shown::Ink(im, atB), 100);
        EXPECT_EQ(shown::Ink(im, onLine) > 100, line);
        EXPECT_EQ(shown::Ink(im, top) > 100, circle);
    };
    expectShown(shown::Shot(canvas, "undo-drawn"), true, true);

    Key('z', wxMOD_CONTROL, "the circle undone", [&] { return c->invisible; });
    EXPECT_FALSE(a->invisible);
    Key('z', wxMOD_CONTROL, "the line undone", [&] { return a->invisible; });
    EXPECT_FALSE(A->invisible || B->invisible);
    EXPECT_EQ(StepTypes(), "CONST_FREE CONST_FREE");
    EXPECT_EQ(canvas->redoCount, 2);
    expectShown(shown::Shot(canvas, "undo-twice"), false, false);

    Key('y', wxMOD_CONTROL, "the line redone", [&] { return !a->invisible; });
    Key('y', wxMOD_CONTROL, "the circle redone", [&] { return !c->invisible; });
    EXPECT_EQ(StepTypes(), "CONST_FREE CONST_FREE CONST_JOIN CONST_MULTI_CIRCLE");
    EXPECT_EQ(canvas->redoCount, 0);
    expectShown(shown::Shot(canvas, "redo-twice"), true, true);

    ASSERT_TRUE(ClickOn(canvas, atA, wxMOUSE_BTN_RIGHT));
    ASSERT_EQ(SelectedPoints(), std::vector<GPoint*>{A});
    ASSERT_EQ(SelectedCount(), 1);
    Tool(CMD_ERASER, [&] { return canvas->ptHead != A; });
    EXPECT_EQ(StepTypes(), "CONST_FREE");
    ASSERT_EQ(canvas->ptHead, B);
    EXPECT_EQ(B->next, nullptr);
    EXPECT_EQ(canvas->lnHead, nullptr);
    EXPECT_EQ(canvas->ccHead, nullptr);
    EXPECT_EQ(SelectedCount(), 0);
    const std::string script = SheetScript(*canvas);
    EXPECT_NE(script.find("point B=Pt("), std::string::npos) << script;
    EXPECT_EQ(script.find("A="), std::string::npos) << script;
    const wxImage erased = shown::Shot(canvas, "erased");
    EXPECT_GT(shown::Ink(erased, atB), 100);
    EXPECT_EQ(shown::Ink(erased, atA), 0);
    EXPECT_EQ(shown::Ink(erased, onLine), 0);
    EXPECT_EQ(shown::Ink(erased, top), 0);
}

// A bracket drawn with its tool, selected with the right button, given the
// caption "AB = {br1_}" through the property tool: the screen shows the
// length at its middle; E then shows the sheet's statements.
TEST_F(EditingRealInput, ABracketSelectedAndCaptionedThroughThePropertyTool) {
    ToolMode(CMD_BRACKET);
    Drag(-1, -1, 1, -1);
    ASSERT_EQ(StepTypes(), "CONST_FREE CONST_FREE CONST_BRACKET");
    GBracket* br = canvas->brHead;
    ASSERT_NE(br, nullptr);
    EXPECT_EQ(br->name, "br1");

    // A click on nothing clears; one on the apex, off the chord's middle by
    // the height times the chord, selects the bracket alone.
    ASSERT_TRUE(ClickOn(canvas, Client(0, 1.5), wxMOUSE_BTN_RIGHT));
    EXPECT_EQ(SelectedCount(), 0);
    GPoint* A = canvas->ptHead;
    GPoint* B = A->next;
    const double midX = (X(A) + X(B)) / 2, chord = X(B) - X(A);
    const wxPoint apex = Client(midX, Y(A) - chord * br->height);
    ASSERT_TRUE(ClickOn(canvas, apex, wxMOUSE_BTN_RIGHT));
    ASSERT_EQ(canvas->selBrackets.count, 1);
    ASSERT_EQ(SelectedCount(), 1);
    const wxImage before = shown::Shot(canvas, "caption-before");

    prompts.p.dialogs.push_back([](wxDialog& d) {
        auto& bd = dynamic_cast<BracketPropertyDialog&>(d);
        EXPECT_EQ(bd.nameField->GetValue(), "br1");
        dialoginput::Choose(bd.captionRadio);
        bd.captionField->SetValue("AB = {br1_}");
        return wxID_OK;
    });
    Tool(CMD_PROPERTY, [&] { return prompts.p.dialogs.empty(); });
    EXPECT_EQ(br->kind, -1);
    EXPECT_EQ(br->caption, "AB = {br1_}");
    char expected[32];
    std::snprintf(expected, sizeof expected, "AB = %.4f", chord);
    EXPECT_EQ(canvas->ShownText(br->caption), expected);

    // The caption sits around the bracket's middle, where before only the
    // arc was.
    const wxImage after = shown::Shot(canvas, "caption-after");
    const wxRect middle(apex.x - 60, apex.y - 40, 120, 80);
    EXPECT_GT(shown::Changed(before, after, middle), 100);

    std::string script;
    prompts.p.dialogs.push_back([&](wxDialog& d) {
        script = dynamic_cast<ScriptDialog&>(d).EditorText();
        return wxID_CANCEL;
    });
    Key('e', 0, "the script dialog", [&] { return prompts.p.dialogs.empty(); });
    EXPECT_NE(script.find("point A=Pt("), std::string::npos) << script;
    EXPECT_NE(script.find("point B=Pt("), std::string::npos) << script;
    EXPECT_NE(script.find("br1"), std::string::npos) << script;
    EXPECT_NE(script.find("AB = {br1_}"), std::string::npos) << script;
}
