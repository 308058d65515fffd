/*
 * Runs the graph command from start to finish: a test queues the dialog's answers, sends
 * CMD_GRAPH, then looks at the step list, the curve list, the two pools, the prompter's calls and
 * the day's log. Answers have to be queued before the command is sent, because the handler runs
 * when the dialog opens. Lists and pools are counted separately, so a slot that was taken but not
 * linked, or not given back after an error, shows as a difference between the two.
 */
#include <gtest/gtest.h>

#include <wx/textctrl.h>

#include "app/CommandIds.h"
#include "commands/GraphDialog.h"
#include "model/GCalculation.h"
#include "model/Messages.h"
#include "support/CanvasFixture.h"
#include "support/Figures.h"
#include "support/LogReader.h"

namespace {

class GraphCommand : public CanvasFixture {
protected:
    // The next graph dialog gets these texts and ends with answer.
    void Answer(const std::string& expression, const std::string& from = "-5", const std::string& to = "5",
                int answer = wxID_OK) {
        // Captures by value, since the handler runs later than this call and the strings passed in
        // may be temporaries.
        prompts.p.dialogs.push_back([=](wxDialog& d) {
            dynamic_cast<wxTextCtrl*>(d.FindWindow(ID_GRAPH_EXPRESSION))->SetValue(expression);
            dynamic_cast<wxTextCtrl*>(d.FindWindow(ID_GRAPH_FROM))->SetValue(from);
            dynamic_cast<wxTextCtrl*>(d.FindWindow(ID_GRAPH_TO))->SetValue(to);
            return answer;
        });
    }
    void Graph(const std::string& expression, const std::string& from = "-5", const std::string& to = "5",
               int answer = wxID_OK) {
        Answer(expression, from, to, answer);
        Command(CMD_GRAPH);
    }

    int Steps() const {
        int n = 0;
        for (GConst* s = canvas->cnHead; s; s = s->next) n++;
        return n;
    }
    int Curves() const {
        int n = 0;
        for (GParaCurve* k = canvas->pcHead; k; k = k->next) n++;
        return n;
    }
    // Goes through the whole array by the inuse flag. A slot that was taken but never linked
    // counts here and not in Curves().
    static int SlotsTaken(MyCanvas* c) {
        int n = 0;
        for (const GParaCurve& k : c->curves) n += k.inuse;
        return n;
    }
    // gcalbuffer is global rather than part of the canvas, so tests compare this count before and
    // after instead of expecting a fixed number.
    static int NodesTaken() {
        int n = 0;
        for (const GCalculation& g : gcalbuffer) n += g.inuse;
        return n;
    }
    std::vector<std::string> Messages() const { return prompts.p.Messages(); }
};

}  // namespace

TEST_F(GraphCommand, AGraphAndAParametricCurve) {
    Graph("x");
    ASSERT_EQ(Curves(), 1);
    GParaCurve* k = canvas->pcHead;
    EXPECT_EQ(k->name, "x1");
    EXPECT_EQ(k->text1, "x");
    EXPECT_EQ(k->dmin, -5);
    EXPECT_EQ(k->dmax, 5);
    ASSERT_EQ(Steps(), 1);
    EXPECT_EQ(canvas->cnHead->Type, CONST_GRAPH);
    EXPECT_EQ(canvas->cnHead->CurveOutput, k);
    // Sampled at once: the line y = x across the view.
    ASSERT_GT(k->count, 10);
    for (int i = 0; i < k->count; i++) EXPECT_NEAR(k->xs[i], k->ys[i], 1e-9);
    // The entry is the step type, then the output curve, then the expression on a line of its own.
    EXPECT_NE(ReadTodaysLog().find("NewConst: CONST_GRAPH\n  CurveOutput=x1,\nx\n"), std::string::npos)
        << ReadTodaysLog();

    Graph("cos(x),sin(x)", "0", "6.3");
    ASSERT_EQ(Curves(), 2);
    GParaCurve* p = k->next;
    EXPECT_EQ(p->name, "x2");
    // The half before the comma is the x expression and goes to text2; the half after it is y and
    // goes to text1.
    EXPECT_EQ(p->text2, "cos(x)");
    EXPECT_EQ(p->text1, "sin(x)");
    GConst* s = canvas->cnHead->next;
    EXPECT_EQ(s->Type, CONST_PARA_CURVE);
    ASSERT_GT(p->count, 10);
    // The sum of squares is 1 just when both halves were evaluated at the same parameter, so a
    // mix-up between the two samples would show.
    for (int i = 0; i < p->count; i++) EXPECT_NEAR(p->xs[i] * p->xs[i] + p->ys[i] * p->ys[i], 1, 1e-6);
    EXPECT_NE(ReadTodaysLog().find("  CurveOutput=x2,\ncos(x),sin(x)\n"), std::string::npos) << ReadTodaysLog();
    EXPECT_TRUE(Messages().empty());
}

TEST_F(GraphCommand, OnlyTheFirstCommaSplitsThePair) {
    Graph("cos(x),sin(x),x");
    // Both outcomes are accepted, a refusal or one curve. What must not happen is a second curve
    // or a slot left over from the third part.
    EXPECT_LE(Curves(), 1);
    EXPECT_LE(SlotsTaken(canvas), 1);
    if (Curves() == 1) {
        EXPECT_EQ(canvas->pcHead->text2, "cos(x)");
        EXPECT_EQ(canvas->pcHead->text1, "sin(x),x");
    }
}

TEST_F(GraphCommand, ABadFunctionIsReportedAndLeavesNothing) {
    int nodes = NodesTaken();
    // Even rounds send a pair, which splits into "x)" and "x)(", and odd rounds a single function.
    // Fifty rounds let a loss of one slot or node per attempt add up.
    for (int i = 0; i < 50; i++) Graph(i % 2 ? "x)(" : "x),x)(");
    EXPECT_EQ(Steps(), 0);
    EXPECT_EQ(Curves(), 0);
    EXPECT_EQ(SlotsTaken(canvas), 0);
    EXPECT_EQ(NodesTaken(), nodes);
    // Each attempt makes two calls, the dialog and then the error box, so 50 attempts give 100 and
    // calls[1] is the box of the first attempt.
    ASSERT_EQ(prompts.p.calls.size(), 100u);
    const TestPrompter::Call& box = prompts.p.calls[1];
    EXPECT_EQ(box.kind, "message");
    EXPECT_EQ(box.text, "error 2");
    EXPECT_EQ(box.caption, InvalidGraphInput);
    EXPECT_EQ(ReadTodaysLog().find("x)("), std::string::npos);

    // The pool is whole: a good function still gets its curve.
    Graph("x^2");
    EXPECT_EQ(Curves(), 1);
}

TEST_F(GraphCommand, CancelOrAnEmptyTextDoesNothing) {
    // The fields hold a good function here, so it is the answer alone that stops the command.
    Graph("x^2", "-5", "5", wxID_CANCEL);
    Graph("");
    EXPECT_EQ(Steps(), 0);
    EXPECT_EQ(SlotsTaken(canvas), 0);
    EXPECT_TRUE(Messages().empty());
}

TEST_F(GraphCommand, TheSameInEveryStyleAndTheToolModeStays) {
    for (int style : {GMODE_LUMEN, GMODE_TARN, GMODE_PANEL}) {
        canvas->GMode = style;
        // Set again in each round, so a style that resets the tool cannot hide behind the round
        // before.
        canvas->toolMode = CMD_CIRCLE;
        Graph("2x");
        EXPECT_EQ(canvas->toolMode, CMD_CIRCLE);
    }
    EXPECT_EQ(Curves(), 3);
}

TEST_F(GraphCommand, ALongFunctionIsReadWhole) {
    // Well past any fixed buffer: brackets take no nodes, and the 2 at the
    // very end must count.
    std::string text = std::string(150, '(') + "x" + std::string(150, ')') + "*2";
    Graph(text);
    ASSERT_EQ(Curves(), 1);
    GParaCurve* k = canvas->pcHead;
    EXPECT_EQ(k->text1, text);
    ASSERT_GT(k->count, 0);
    // A text cut off anywhere before its end would lose the factor and give y = x, or fail to
    // parse.
    for (int i = 0; i < k->count; i++) EXPECT_NEAR(k->ys[i], 2 * k->xs[i], 1e-9);
    EXPECT_NE(ReadTodaysLog().find("\n" + text + "\n"), std::string::npos);

    // More nodes than the expression pool holds: an error, and the pool as it was.
    int nodes = NodesTaken();
    std::string huge = "x";
    // Starts at 1 because huge already has its first x: GCAL_POOL_SIZE operands in all, joined by
    // one plus sign fewer.
    for (int i = 1; i < GCAL_POOL_SIZE; i++) huge += "+x";
    Graph(huge);
    EXPECT_EQ(Curves(), 1);
    EXPECT_EQ(NodesTaken(), nodes);
    EXPECT_EQ(Messages().size(), 1u);
}

TEST_F(GraphCommand, TheLogTakesTheTextAsItIs) {
    // In a printf format, %s would read an argument that isn't there and %n would write through
    // one, so the text must be passed as data.
    Graph("x%s%n");
    // Not a function, so not logged; the box shows its code alone.
    ASSERT_EQ(Messages().size(), 1u);
    // rfind with position 0 can match at the start alone, which makes this a "begins with" test.
    EXPECT_EQ(Messages()[0].rfind("error ", 0), 0u);
    // This text is accepted as a function, so its percent sign does reach the log and has to come
    // out unchanged.
    Graph("{%s}x");
    std::string log = ReadTodaysLog();
    EXPECT_NE(log.find("{%s}x\n"), std::string::npos) << log;
}

TEST_F(GraphCommand, RangeFieldsReadAsNumbersInDocuments) {
    // The leading number counts and the rest is dropped, so " -3abc" gives -3. Text without a
    // number gives 0, and so do infinities, NaN and values too large for a double such as 1e999.
    struct Case {
        const char* text;
        double value;
    } cases[] = {{"2.5", 2.5}, {" -3abc", -3}, {"abc", 0}, {"inf", 0}, {"nan", 0}, {"1e999", 0}, {"-1e999", 0}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text);
        Graph("x", c.text, c.text);
        // Curves from earlier rounds stay, and a new one is linked at the end, so the last in the
        // list belongs to this round. Both ends of the range are equal here, and a curve is still
        // made.
        GParaCurve* last = nullptr;
        for (GParaCurve* k = canvas->pcHead; k; k = k->next) last = k;
        ASSERT_NE(last, nullptr);
        EXPECT_EQ(last->dmin, c.value);
        EXPECT_EQ(last->dmax, c.value);
    }
}

TEST_F(GraphCommand, AFullPoolMakesNothingAndGivesEverythingBack) {
    for (int i = 0; i < MAX_CURVES; i++) ASSERT_EQ(canvas->AddGraph("x", -1, 1), 0);
    int nodes = NodesTaken(), steps = Steps();
    // One single function and one pair, as the pair has two expressions to give back when no slot
    // is free.
    Graph("x^2");
    Graph("cos(x),sin(x)");
    EXPECT_EQ(Steps(), steps);
    EXPECT_EQ(NodesTaken(), nodes);
    EXPECT_EQ(SlotsTaken(canvas), MAX_CURVES);

    // A full step pool with curve slots free.
    canvas->ClearConst();
    for (int i = 0; i < MAX_CONSTS; i++) figures::FreePoint(canvas, i * 0.001, 0, "P");
    // Counted again, because the earlier number was taken with the cleared curves in place.
    nodes = NodesTaken();
    // The step is what cannot be had here, so a curve slot or nodes taken on the way must be free
    // again afterwards.
    EXPECT_EQ(canvas->AddGraph("x^2", -1, 1), MyCanvas::GRAPH_NO_ROOM);
    EXPECT_EQ(SlotsTaken(canvas), 0);
    EXPECT_EQ(NodesTaken(), nodes);
    EXPECT_EQ(Steps(), MAX_CONSTS);
}
