/*
 * Tests the graph dialog and the curve slots apart from the command that uses both: what
 * AskGraphInput shows and writes back, and what NewGraphCurve and NewParaCurve leave in a slot. A
 * queued handler plays the user; it works on the controls of the dialog it is given and returns
 * the button's id. The last test brings the two sides together with a full pool.
 */
#include <gtest/gtest.h>

#include <wx/button.h>
#include <wx/stattext.h>
#include <wx/textctrl.h>

#include "base/TextCodec.h"
#include "commands/GraphDialog.h"
#include "model/GCalculation.h"
#include "model/Messages.h"
#include "support/CanvasFixture.h"

using GraphInputTest = CanvasFixture;

namespace {

wxTextCtrl* field(wxDialog& d, int id) { return dynamic_cast<wxTextCtrl*>(d.FindWindow(id)); }

}  // namespace

TEST_F(GraphInputTest, OpensWithDefaultsAndCancelReadsNothing) {
    // The checks inside the handler count for nothing if it isn't called, so the flag is tested
    // afterwards.
    bool seen = false;
    prompts.p.dialogs.push_back([&](wxDialog& d) {
        seen = true;
        EXPECT_EQ(d.GetTitle(), "Input graph");
        wxTextCtrl* e = field(d, ID_GRAPH_EXPRESSION);
        wxTextCtrl* from = field(d, ID_GRAPH_FROM);
        wxTextCtrl* to = field(d, ID_GRAPH_TO);
        EXPECT_TRUE(e && from && to);
        // ASSERT_ macros return void and can't be used in a lambda that returns a value, hence the
        // plain test before the pointers are used.
        if (!e || !from || !to) return wxID_CANCEL;
        EXPECT_EQ(e->GetValue(), "x");
        EXPECT_EQ(from->GetValue(), "-5");
        EXPECT_EQ(to->GetValue(), "5");
        EXPECT_EQ(e->GetName(), GraphExpressionName);
        EXPECT_NE(dynamic_cast<wxButton*>(d.FindWindow(wxID_OK)), nullptr);
        EXPECT_NE(dynamic_cast<wxButton*>(d.FindWindow(wxID_CANCEL)), nullptr);
        // The help texts come from the message table.
        wxString labels;
        for (wxWindow* w : d.GetChildren())
            if (auto* s = dynamic_cast<wxStaticText*>(w)) labels += s->GetLabel() + "|";
        // The labels are joined with a bar between them, so a message has to be found within one
        // label and not across two.
        for (const char* m : {GraphDlogInput, GraphDlogHelp1, GraphDlogHelp2, GraphDlogHelp3})
            EXPECT_NE(labels.Find(ToWx(m)), wxNOT_FOUND) << m;
        // Edited before cancelling, so the check on "kept" below also shows that typed text is
        // dropped.
        e->SetValue("x^2");
        return wxID_CANCEL;
    });
    // The dialog showed "x", -5 and 5 although these fields say "kept": it opens with its own
    // defaults, not with the caller's values.
    GraphInput in{"kept", "kept", "kept"};
    EXPECT_EQ(AskGraphInput(frame, in), wxID_CANCEL);
    EXPECT_TRUE(seen);
    EXPECT_EQ(in.expression, "kept");
    ASSERT_EQ(prompts.p.calls.size(), 1u);
    EXPECT_EQ(prompts.p.calls[0].kind, "modal");
}

TEST_F(GraphInputTest, OkReadsTheThreeFields) {
    prompts.p.dialogs.push_back([](wxDialog& d) {
        field(d, ID_GRAPH_EXPRESSION)->SetValue("cos(x),sin(x)");
        field(d, ID_GRAPH_FROM)->SetValue("0");
        field(d, ID_GRAPH_TO)->SetValue("6.28");
        return wxID_OK;
    });
    GraphInput in;
    ASSERT_EQ(AskGraphInput(frame, in), wxID_OK);
    EXPECT_EQ(in.expression, "cos(x),sin(x)");
    EXPECT_EQ(in.from, "0");
    EXPECT_EQ(in.to, "6.28");
    EXPECT_EQ(GetRBInGraphText(in.expression), 1);
}

TEST_F(GraphInputTest, CurveSlotsForGraphsAndParametricPairs) {
    GParaCurve* g = canvas->NewGraphCurve("x^2");
    ASSERT_NE(g, nullptr);
    // A plain graph has its one expression in both texts.
    EXPECT_EQ(g->text1, "x^2");
    EXPECT_EQ(g->text2, "x^2");
    EXPECT_TRUE(g->inuse);

    // The y expression is the first text, the x expression the second.
    GParaCurve* p = canvas->NewParaCurve("cos(x)", "sin(x)");
    ASSERT_NE(p, nullptr);
    EXPECT_EQ(p->text1, "sin(x)");
    EXPECT_EQ(p->text2, "cos(x)");
    // A new slot has no calculation trees; these are made from the texts in a separate call, as
    // the next test does for calc1.
    EXPECT_EQ(p->calc1, nullptr);
    EXPECT_EQ(p->calc2, nullptr);
}

TEST_F(GraphInputTest, AReusedSlotComesBackVisibleWithTheCurrentStyle) {
    GParaCurve* g = canvas->NewGraphCurve("x");
    std::string text = "x";
    ASSERT_EQ(MakeCalcPolynomial(text, &g->calc1), 0);
    g->name = "x1";
    g->dmin = -1;
    g->fade = 7;
    g->invisible = true;
    // Clearing the flag is enough to free the slot for the next request, which then has to replace
    // the stale values set above.
    g->inuse = false;
    canvas->curLnStyle = CMD_LINE_STYLE_0 + 3;
    GParaCurve* again = canvas->NewParaCurve("x", "2x");
    ASSERT_EQ(again, g);
    EXPECT_EQ(again->calc1, nullptr);
    EXPECT_EQ(again->fade, 0);
    EXPECT_FALSE(again->invisible);
    // The slot stores the offset from CMD_LINE_STYLE_0, so the command id set above becomes 3.
    EXPECT_EQ(again->style, 3);
    // Name and domain are the caller's to set.
    EXPECT_EQ(again->name, "x1");
    EXPECT_EQ(again->dmin, -1);
}

TEST_F(GraphInputTest, FiftyCurvesAreTheLimit) {
    for (int i = 0; i < MAX_CURVES - 1; i++) ASSERT_NE(canvas->NewGraphCurve("x"), nullptr);
    // The very last slot is handed out too. Only the request after it gets null.
    EXPECT_EQ(canvas->NewGraphCurve("x^3"), &canvas->curves[MAX_CURVES - 1]);
    EXPECT_EQ(canvas->NewGraphCurve("x"), nullptr);
    EXPECT_EQ(canvas->NewParaCurve("x", "x"), nullptr);
    // The two refused requests must not have written over the last slot.
    EXPECT_EQ(canvas->curves[MAX_CURVES - 1].text1, "x^3");

    // The dialog still asks; the full pool is the graph command's to report.
    prompts.p.dialogs.push_back([](wxDialog& d) {
        field(d, ID_GRAPH_EXPRESSION)->SetValue("x^2");
        return wxID_OK;
    });
    GraphInput in;
    ASSERT_EQ(AskGraphInput(frame, in), wxID_OK);
    EXPECT_EQ(canvas->NewGraphCurve(in.expression), nullptr);
}
