/*
 * Drives the script reader through a canvas fixture and pins what it builds, what it says and what
 * it leaves behind on failure. A test typically hands script text to Read, compares the returned 1
 * or 0 and the recorded prompts, then looks steps and objects up by name to check coordinates,
 * options and list membership. The canvas shows one sheet at a time through its own fields, so
 * results on another sheet are reached with NextSheet or through the stored sheets. A few tests
 * call helpers such as StepNameIndex, TakeFirstCandidate and ReadEffectOptions directly. The
 * prompt log grows until a test clears it, so tables of cases clear it before each read.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <cstdio>
#include <vector>

#include "gui/ScriptTestSupport.h"
#include "model/Messages.h"
#include "render/PaintCaches.h"
#include "script/ScriptStatements.h"
#include "support/CanvasFixture.h"

using namespace scripttest;
using ScriptReader = CanvasFixture;

namespace {
// Three statements, so a statement appended to them is number 4 in messages and 3 steps stand
// before it. A and B lie on the x axis and C on the y axis, which keeps the expected coordinates
// easy to work out by hand.
const char* const kPoints = "point A=Pt(0,0);point B=Pt(4,0);point C=Pt(0,3);";

// Formats the program's own message constant, so these expectations follow its wording; the other
// messages in the table are spelled out.
std::string prefixError(int n) {
    char buf[128];
    std::snprintf(buf, sizeof buf, OnPrefixSyntaxError, n);
    return buf;
}
}  // namespace

// A failing statement must add no step, and those before it must stay. The table covers prefix,
// name, function and argument errors in turn.
TEST_F(ScriptReader, ErrorsStopAtTheFailingStatementWithItsTextAndCaption) {
    // Two numbers and 19 options make 21 arguments. Since color2 is a valid option by itself, the
    // number of arguments is what the reader has to refuse here.
    std::string many = "point A=Pt(1,2";
    for (int i = 0; i < 19; i++) many += ",color2";
    many += ");";
    struct Case {
        std::string script;
        std::string text;
        std::string caption;
        int kept;  // steps left in the sheet
    };
    // A std::string, because two char pointers cannot be joined with + in the table below.
    const std::string three = kPoints;
    // Statements count from 1. For an illegal function name the caption is the name itself, empty
    // when there is no parenthesis as in "void Foo;". Rows with %s%n check that text from the
    // script is shown as it stands and not taken as a format.
    const Case cases[] = {
        {" point A=Pt(1,2);", prefixError(1), "Syntax error", 0},
        {"\tpoint A=Pt(1,2);", prefixError(1), "Syntax error", 0},
        {"point A=Pt(1,2);;", prefixError(2), "Syntax error", 1},
        {"point A=Pt(1,2);\r\n;", prefixError(2), "Syntax error", 1},
        {"point A=Pt(1,2);point A=Pt(3,4);", "line 2 : element name error : A ", "Syntax error", 1},
        {"point A Pt(1,2);", "line 1 : element name error :  ", "Syntax error", 0},
        {"point %s%n=Pt(1,2);point %s%n=Pt(1,2);", "line 2 : element name error : %s%n ", "Syntax error", 1},
        {"point A=pt(1,2);", "line 1 : illegal function name", "pt", 0},
        {"void Foo;", "line 1 : illegal function name", "", 0},
        {"point %n=%s%n(1);", "line 1 : illegal function name", "%s%n", 0},
        {"point A=Pt(1);", "line 1 : Pt : syntax error", "Syntax error", 0},
        {many, "line 1 : Pt : syntax error", "Syntax error", 0},
        {"point A=Pt(0,0);line a=Join(A,A);", "line 2 : Join : syntax error", "Syntax error", 1},
        {three + "line a=Join(A,b);", "line 4 : Join : syntax error", "Syntax error", 3},
        {three + "line a=Join(A,B);point D=PtOnLine(A,B,1,-1);", "line 5 : syntax error", "Syntax error", 4},
        {three + "line a=Join(A,B);point P=PtOnPerp(a,A);", "line 5 : syntax error", "Syntax error", 4},
        {three + "line a=Join(A,B);point P=Meet(a,a);", "line 5 : syntax error", "Syntax error", 4},
        // A name of the wrong kind: a line where a circle is needed.
        {three + "line a=Join(A,B);point P=PtOnCircle(a,1);", "line 5 : syntax error", "Syntax error", 4},
        {three + "circle c=Circle(A,B);point P=Meet2Circles(c,A,0,0,0,0);", "line 5 : Meet_CC syntax error",
         "Syntax error", 4},
        {"void SetPtMode(1,2,3,4);", "line 1 : SetPtMode : syntax error", "Syntax error", 0},
        {"void WindowSize(950);", "line 1 : WindowSize : syntax error", "Syntax error", 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.script);
        prompts.p.calls.clear();
        EXPECT_EQ(Read(canvas, c.script), 0);
        // Must be an ASSERT: the lines below index the first call, which does not exist if the
        // reader stayed silent.
        ASSERT_EQ(prompts.p.calls.size(), 1u);
        EXPECT_EQ(prompts.p.calls[0].kind, "message");
        EXPECT_EQ(prompts.p.calls[0].text, c.text);
        EXPECT_EQ(prompts.p.calls[0].caption, c.caption);
        EXPECT_EQ(CountSteps(canvas->cnHead), c.kept);
    }
}

// Blanks and line breaks inside a statement do not matter, but a comment is a statement like the
// others and runs up to a semicolon.
TEST_F(ScriptReader, LayoutOfStatementsAndComments) {
    const char* script =
        "// a comment without its end swallows the next statement\r\npoint X=Pt(9,9);\r\n"
        "point A=Pt(1.5,\r\n-2);point B=Pt(3,4);point C = Pt ( 5 , 6 );\r\n"
        "void Pt(7,8);circle D=Pt(1,1);void Clipping(A);void Angle(1,2);void AngleByDegree(x);\r\n";
    EXPECT_EQ(Read(canvas, script), 1);
    EXPECT_TRUE(prompts.p.calls.empty());
    // A, B, C, the unnamed point and D. Clipping, Angle and AngleByDegree are accepted without
    // making a step, whatever their arguments here.
    EXPECT_EQ(CountSteps(canvas->cnHead), 5);
    // The semicolon after Pt(9,9) is the first one the comment meets, so X is part of the comment.
    EXPECT_EQ(StepNamed(canvas, "X"), nullptr);
    GPoint* a = PointNamed(canvas, "A");
    ASSERT_NE(a, nullptr);
    EXPECT_DOUBLE_EQ(a->xz().re, 1.5);
    EXPECT_DOUBLE_EQ(a->yz().re, -2);
    GPoint* c = PointNamed(canvas, "C");
    ASSERT_NE(c, nullptr);
    EXPECT_DOUBLE_EQ(c->xz().re, 5);
    // "void" makes an unnamed point; the prefix does not choose the kind.
    EXPECT_EQ(PointNamed(canvas, "")->xz().re, 7);
    EXPECT_NE(PointNamed(canvas, "D"), nullptr);
    // An empty text reads nothing and succeeds.
    EXPECT_EQ(Read(canvas, ""), 1);
    EXPECT_EQ(canvas->cnHead, nullptr);
    EXPECT_EQ(canvas->sheetCount, 1);
}

TEST_F(ScriptReader, TextOtherThanBlanksAfterTheLastSemicolonIsToldAsACutStatement) {
    // Returns a std::string made from the buffer, which is gone once the lambda ends.
    auto unfinished = [](int n) {
        char buf[256];
        std::snprintf(buf, sizeof buf, UnfinishedStatement, n);
        return std::string(buf);
    };
    const struct {
        // Not a char pointer, so that the row with a NUL keeps its 32 bytes: 16 for the first
        // statement, 2 for CR LF, 1 for the NUL and 13 behind it. Reading ends at the NUL, so the
        // cut statement after it is not reported.
        std::string script;
        bool clearFirst;
        int kept;
        // Doubles as the expected result: no messages means that Read returns 1, otherwise 0.
        std::vector<std::string> messages;
    } cases[] = {
        {"point A=Pt(1,2);\r\npoint B=Pt(3,4);\r\n \t\r\n", true, 2, {}},
        {"point A=Pt(1,2);\r\npoint B=Pt(3,", true, 1, {unfinished(2)}},
        {"point A=Pt(1,2);point B=Pt(3,4)", true, 1, {unfinished(2)}},
        {"//Sheet 0;\r\npoint A=Pt(1,2);\r\n//She", true, 1, {unfinished(3)}},
        {"point A=Pt(1,2);// a last comment without end", true, 1, {unfinished(2)}},
        {"point A=Pt(1,2);\r\npoint B", false, 1, {unfinished(2)}},
        {std::string("point A=Pt(1,2);\r\n\0point B=Pt(3,", 32), true, 1, {}},
        // An error stops the reading before the end: one message only.
        {"point A=Pt(1);point B", true, 0, {"line 1 : Pt : syntax error"}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.script);
        prompts.p.calls.clear();
        // Empties the canvas first, because the row with clearFirst false adds to what is there
        // and its count of kept steps would include the previous row's.
        Read(canvas, "", true);
        EXPECT_EQ(Read(canvas, c.script, c.clearFirst), c.messages.empty() ? 1 : 0);
        EXPECT_EQ(prompts.p.Messages(), c.messages);
        // The second condition matters when the comparison above has failed: EXPECT goes on, and
        // back() on an empty vector is undefined.
        if (!c.messages.empty() && !prompts.p.calls.empty()) {
            EXPECT_EQ(prompts.p.calls.back().caption, "Syntax error");
        }
        EXPECT_EQ(CountSteps(canvas->cnHead), c.kept);
    }
    // What was read before the cut is evaluated and drawn as usual.
    Read(canvas, "point A=Pt(1,2);point B=Pt(3,4);line a=Join(A,B);point C=Mid(A,B);line b=Jo");
    ASSERT_NE(PointNamed(canvas, "C"), nullptr);
    // Midway between x = 1 and x = 3. A step that had merely been listed, without being evaluated,
    // could not be relied on to show this.
    EXPECT_DOUBLE_EQ(PointNamed(canvas, "C")->xz().re, 2);
}

// A message text serves as a format just when the statement number is all it asks for. A %s or a
// second %d would make the formatting read an argument that was not passed, so such texts appear
// unformatted; %% asks for nothing and becomes a single percent sign.
TEST_F(ScriptReader, AnErrorTextThatDoesNotTakeTheNumberAloneIsShownAsItStands) {
    ShowScriptError("line %s : edited badly", 3, "Syntax error");
    ShowScriptError("line %d%d : edited badly", 3, "Syntax error");
    ShowScriptError("line %d : 100%% wrong", 3, "Syntax error");
    EXPECT_EQ(prompts.p.Messages(),
              (std::vector<std::string>{"line %s : edited badly", "line %d%d : edited badly", "line 3 : 100% wrong"}));
}

TEST_F(ScriptReader, StatementNumbersCountCommentsAndSeparators) {
    const char* doc =
        "//Sheet 0;\r\n"
        "void SetPtMode(0,1,2,3,4);\r\nvoid SetLnMode(0,1,2,3,4);\r\nvoid SetBgMode(0);\r\n"
        "void SetPointTextColor(0,0,0);\r\nvoid WindowSize(950,600);\r\n"
        "point A=Pt(1);\r\n";
    // The separator is statement 1 and the five settings are 2 to 6, so the faulty point is 7. The
    // line breaks do not enter into the count.
    EXPECT_EQ(Read(canvas, doc), 0);
    EXPECT_EQ(prompts.p.Messages(), std::vector<std::string>{"line 7 : Pt : syntax error"});
}

// The number written in a separator does not choose the sheet: three times "//Sheet 0;" gives
// sheets 0, 1 and 2. "//sheet 1;" and "//Sheet1;" differ in case or lack the blank and are plain
// comments.
TEST_F(ScriptReader, SeparatorsMakeSheetsAndTheReaderEndsOnTheFirst) {
    const char* doc =
        "//Sheet 0;\r\npoint A=Pt(1,2);\r\n"
        "//Sheet 0;\r\npoint A=Pt(3,4);void SetBgMode(3);\r\n"
        "//sheet 1;//Sheet1;\r\n"
        "//Sheet 0;\r\n";
    EXPECT_EQ(Read(canvas, doc), 1);
    EXPECT_EQ(canvas->sheetCount, 3);
    EXPECT_EQ(canvas->curSheet, 0);
    EXPECT_DOUBLE_EQ(PointNamed(canvas, "A")->xz().re, 1);
    // The setting stays with the second sheet's stored state, while the canvas shows the first
    // sheet's background again.
    EXPECT_EQ(canvas->sheets[1].bgIndex, 3);
    EXPECT_EQ(canvas->bgIndex, 0);
    EXPECT_EQ(CountSteps(canvas->sheets[2].cnHead), 0);
    // The tail of an empty list holds the address of the canvas's head pointer, not of the sheet's
    // stored copy. A change to how sheets are saved has to keep this.
    EXPECT_EQ(canvas->sheets[2].cnTail, &canvas->cnHead);
    // Brings the second sheet into the canvas's fields, so the same lookup of A now gives the
    // other point.
    ASSERT_TRUE(canvas->NextSheet());
    EXPECT_DOUBLE_EQ(PointNamed(canvas, "A")->xz().re, 3);
    EXPECT_EQ(canvas->bgIndex, 3);
    // Statements before the first separator do not survive it.
    EXPECT_EQ(Read(canvas, "point Z=Pt(0,0);//Sheet 0;point A=Pt(1,1);"), 1);
    EXPECT_EQ(CountSteps(canvas->cnHead), 1);
    EXPECT_EQ(StepNamed(canvas, "Z"), nullptr);
}

TEST_F(ScriptReader, AnErrorInALaterSheetKeepsWhatWasRead) {
    const char* doc = "//Sheet 0;point A=Pt(1,2);//Sheet 1;point B=Pt(0,0);point B=Pt(1,1);point C=Pt(2,2);";
    EXPECT_EQ(Read(canvas, doc), 0);
    EXPECT_EQ(canvas->sheetCount, 2);
    // After an error the reader stays on the sheet where it stopped, whereas a complete read
    // returns to the first.
    EXPECT_EQ(canvas->curSheet, 1);
    // The first B alone: the second is refused, and C behind it is not read.
    EXPECT_EQ(CountSteps(canvas->cnHead), 1);
    EXPECT_EQ(CountSteps(canvas->sheets[0].cnHead), 1);
    // Numbers run on across sheets: separator 1, A 2, separator 3, B 4, and the repeated B is 5.
    EXPECT_EQ(prompts.p.Messages(), std::vector<std::string>{"line 5 : element name error : B "});
}

// Names are looked up through an index while reading; each case here has an
// answer that depends on which step a walk of the sheet's list meets first.
TEST_F(ScriptReader, NamesFindTheFirstStepOfTheSheetThatMakesThem) {
    struct Case {
        const char* script;
        int result;
        std::string message;     // empty when none
        // Tells which objects were found. With A at 6 and B at 2 on the second sheet M lands at 4;
        // taking the first sheet's A at 0 would give 1.
        double midX;             // where M ends up, when it is made
        int sheet = 0;           // M's sheet
    };
    // In the first two rows the order of the unnamed statements decides. If Join comes first, the
    // empty name leads to a line and Mid fails; if Pt(4,0) comes first, M is midway between 4 and
    // 0, at 2.
    const Case cases[] = {
        // Unnamed objects all have the empty name: the first one made is found.
        {"point A=Pt(0,0);point B=Pt(2,0);void Join(A,B);void Pt(4,0);point M=Mid(,A);", 0,
         "line 5 : syntax error", 0},
        {"point A=Pt(0,0);point B=Pt(2,0);void Pt(4,0);void Join(A,B);point M=Mid(,A);", 1, "", 2},
        // A name used before the statement that makes it.
        {"point A=Pt(0,0);point M=Mid(A,B);point B=Pt(2,0);", 0, "line 2 : syntax error", 0},
        // A point that coincides with an earlier one goes with its step and name.
        {"point A=Pt(0,0);point B=Pt(2,0);point N=Mid(A,B);point C=Mid(B,A);point M=Mid(C,A);", 0,
         "line 5 : syntax error", 0},
        // Each sheet has its own names.
        {"//Sheet 0;point A=Pt(0,0);point B=Pt(2,0);//Sheet 1;point A=Pt(6,0);point M=Mid(A,B);", 0,
         "line 6 : syntax error", 0},
        {"//Sheet 0;point A=Pt(0,0);//Sheet 1;point A=Pt(6,0);point B=Pt(2,0);point M=Mid(A,B);", 1, "", 4, 1},
        // A name is taken on its own sheet only, from the statement after its own.
        {"//Sheet 0;point A=Pt(0,0);//Sheet 1;point B=Pt(2,0);point A=Pt(6,0);point A=Pt(8,0);", 0,
         "line 6 : element name error : A ", 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.script);
        prompts.p.calls.clear();
        EXPECT_EQ(Read(canvas, c.script), c.result);
        EXPECT_EQ(prompts.p.Messages(), c.message.empty() ? std::vector<std::string>{}
                                                           : std::vector<std::string>{c.message});
        // A complete read ends on the first sheet, so M has to be looked up after moving to its
        // own.
        if (c.sheet == 1) {
            ASSERT_TRUE(canvas->NextSheet());
        }
        GPoint* m = PointNamed(canvas, "M");
        // The rows that succeed are the ones that make M, so the result also says whether it must
        // exist.
        EXPECT_EQ(m != nullptr, c.result == 1);
        if (m) {
            EXPECT_NEAR(m->xz().re, c.midX, 1e-12);
        }
    }
}

// Passing false keeps the sheet, so the new text may use its names, the empty one included, and
// may not take them again.
TEST_F(ScriptReader, TextReadIntoASheetFindsTheNamesItAlreadyHas) {
    ASSERT_EQ(Read(canvas, "point A=Pt(0,0);point B=Pt(2,0);void Pt(4,0);"), 1);
    EXPECT_EQ(Read(canvas, "point M=Mid(A,B);point N=Mid(,B);point B=Pt(5,5);", false), 0);
    // Numbers start again with each text: B is the third statement here, although the sheet
    // already held three steps.
    EXPECT_EQ(prompts.p.Messages(), std::vector<std::string>{"line 3 : element name error : B "});
    ASSERT_NE(PointNamed(canvas, "M"), nullptr);
    EXPECT_NEAR(PointNamed(canvas, "M")->xz().re, 1, 1e-12);
    ASSERT_NE(PointNamed(canvas, "N"), nullptr);
    // The empty name finds the unnamed point at 4, and midway to B at 2 is 3.
    EXPECT_NEAR(PointNamed(canvas, "N")->xz().re, 3, 1e-12);
}

// The index's own answers when the list changes under it between seals.
TEST_F(ScriptReader, TheNameIndexFollowsChangesOfTheStepList) {
    ASSERT_EQ(Read(canvas, "//Sheet 0;point A=Pt(0,0);point B=Pt(2,0);point C=Pt(4,0);//Sheet 1;point A=Pt(1,1);"),
              1);
    canvas->PrevSheet();
    ASSERT_EQ(canvas->curSheet, 0);
    StepNameIndex names;
    // Seals the index on the list as it stands. The changes below come after this, and Find must
    // still answer for the list as it is when asked.
    names.Seal(*canvas);
    GConst* found = nullptr;
    GConst* b = StepNamed(canvas, "B");
    ASSERT_TRUE(b);
    // Find returns 1 and sets found on a hit, and returns 0 when no step of the shown list makes
    // the name.
    ASSERT_EQ(names.Find(*canvas, "B", &found), 1);
    EXPECT_EQ(found, b);

    // Its name emptied in place, as deleting its point does.
    b->POutput->name.clear();
    EXPECT_EQ(names.Find(*canvas, "B", &found), 0);

    // Taken back: the step leaves the list, its hidden point keeps its name.
    ASSERT_TRUE(StepNamed(canvas, "C"));
    // Takes back the last step of the sheet, which is C.
    canvas->OnUndo();
    ASSERT_EQ(StepNamed(canvas, "C"), nullptr);
    EXPECT_EQ(names.Find(*canvas, "C", &found), 0);
    // Sealing again must not pick the undone step up either, even though its point still carries
    // the name.
    names.Seal(*canvas);
    EXPECT_EQ(names.Find(*canvas, "C", &found), 0);
    // A step made since the seal.
    GConst* made = canvas->NewConst(CONST_FREE);
    // Output and name are given after the step was made, so the index cannot rely on the name a
    // step had at its creation.
    made->POutput = canvas->NewPoint(CComplex(9, 0), CComplex(0, 0));
    made->POutput->name = "E";
    ASSERT_EQ(names.Find(*canvas, "E", &found), 1);
    EXPECT_EQ(found, made);

    // Another sheet's list: its own A.
    canvas->NextSheet();
    // There was no seal since the sheet changed; entries of the first sheet must not be answered
    // for this one.
    EXPECT_EQ(names.Find(*canvas, "B", &found), 0);
    ASSERT_EQ(names.Find(*canvas, "A", &found), 1);
    EXPECT_EQ(found, StepNamed(canvas, "A"));
}

TEST_F(ScriptReader, TooManySheetsIsAnError) {
    std::string doc;
    // Runs once more than there may be sheets. Each separator makes one sheet, so with the limit
    // at 1000 it is the 1001st statement that fails.
    for (int i = 0; i <= MAX_SHEETS; i++) doc += "//Sheet 0;\r\n";
    EXPECT_EQ(Read(canvas, doc), 0);
    EXPECT_EQ(canvas->sheetCount, MAX_SHEETS);
    EXPECT_EQ(prompts.p.Messages(), std::vector<std::string>{"line 1001 : too many sheets"});
}

TEST_F(ScriptReader, AFullPoolIsReportedAndNothingIsMade) {
    ASSERT_EQ(Read(canvas, "point A=Pt(0,0);point B=Pt(1,0);"), 1);
    // Takes points until the pool returns null. These points have no steps, so the step count
    // below is not affected.
    while (canvas->NewPoint(CComplex(), CComplex())) {
    }
    // Join needs a line and a step but no new point, so it still succeeds; Pt is the statement
    // that meets the full pool.
    EXPECT_EQ(Read(canvas, "line a=Join(A,B);point C=Pt(1,1);", false), 0);
    EXPECT_EQ(prompts.p.Messages(), std::vector<std::string>{"line 2 : Pt : too many objects"});
    // A, B and the line a; the refused point left no step behind.
    EXPECT_EQ(CountSteps(canvas->cnHead), 3);

    // With the step pool full, the line taken for the statement goes back.
    prompts.p.calls.clear();
    // Marks the slots by hand instead of making steps, which fills the pool without touching the
    // sheet's list.
    for (GConst& s : canvas->consts) s.InUse = true;
    // Counts the pool's flags and not the sheet's list, so a line that was taken but never listed
    // would show up too.
    auto linesInUse = [this] {
        int n = 0;
        for (GLine& l : canvas->lines) n += l.inuse;
        return n;
    };
    int before = linesInUse();
    EXPECT_EQ(Read(canvas, "line b=Parallel(a,A);", false), 0);
    EXPECT_EQ(prompts.p.Messages(), std::vector<std::string>{"line 1 : Parallel : too many objects"});
    EXPECT_EQ(linesInUse(), before);
}

// The modes a user has chosen must not leak into a document, or the same text would give different
// drawings.
TEST_F(ScriptReader, ObjectsTakeTheStatementDefaultsNotTheCurrentModes) {
    canvas->labelSize = 30;
    canvas->curPtStyle = CMD_POINT_STYLE_0 + 3;
    canvas->curLnStyle = CMD_LINE_STYLE_0 + 2;
    // Dirties the whole pools, free slots included, so the checks below fail if a reused line or
    // circle keeps its old flag.
    for (GLine& l : canvas->lines) l.segment = true;
    for (GCircle& c : canvas->circles) c.arc = true;
    ASSERT_EQ(Read(canvas, std::string(kPoints) + "line a=Join(A,B);circle c=Circle(A,B);"), 1);
    GPoint* a = PointNamed(canvas, "A");
    EXPECT_EQ(a->labelSize, 18);
    EXPECT_EQ(a->style, 0);
    EXPECT_EQ(a->nametheta, 0);
    GConst* s = StepNamed(canvas, "A");
    EXPECT_EQ(s->Type, CONST_FREE);
    // A free point is recorded as its own first input.
    EXPECT_EQ(s->PInput1, a);
    GLine* l = StepNamed(canvas, "a")->LOutput;
    EXPECT_FALSE(l->segment);
    EXPECT_EQ(l->style, 0);
    GCircle* c = StepNamed(canvas, "c")->COutput;
    EXPECT_FALSE(c->arc);
    EXPECT_EQ(c->style, 0);
}

TEST_F(ScriptReader, PointAndLineOptions) {
    struct Case {
        const char* options;
        int label;
        double theta;
        int style;
        bool hidden;
    };
    // Font sizes 7 to 100 and name angles from -6.28 to 6.28 are taken; one step beyond, the
    // default stays and the read still succeeds. colorN gives style N - 1, and of two colours the
    // last stands. Options are matched exactly: a capital or a leading blank makes "invisible"
    // ineffective.
    const Case cases[] = {
        {"fontsize7", 7, 0, 0, false},         {"fontsize100", 100, 0, 0, false},
        {"fontsize6", 18, 0, 0, false},        {"fontsize101", 18, 0, 0, false},
        {"nametheta6.28", 18, 6.28, 0, false}, {"nametheta6.29", 18, 0, 0, false},
        {"nametheta-6.28", 18, -6.28, 0, false},
        {"color2,color3", 18, 0, 2, false},    {"color1,Invisible, invisible", 18, 0, 0, false},
        {"invisible,color5", 18, 0, 4, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.options);
        ASSERT_EQ(Read(canvas, std::string("point A=Pt(1,2,") + c.options + ");"), 1);
        GPoint* a = PointNamed(canvas, "A");
        EXPECT_EQ(a->labelSize, c.label);
        EXPECT_DOUBLE_EQ(a->nametheta, c.theta);
        EXPECT_EQ(a->style, c.style);
        EXPECT_EQ(a->invisible, c.hidden);
    }
    ASSERT_EQ(Read(canvas, std::string(kPoints) +
                               "line s=Join(A,B,clipping,color3);circle c=Circle(A,B,clipping,invisible,color5);"),
              1);
    GLine* s = StepNamed(canvas, "s")->LOutput;
    // The same word "clipping" sets the segment flag on a line and the arc flag on a circle.
    EXPECT_TRUE(s->segment);
    EXPECT_EQ(s->style, 2);
    GCircle* c = StepNamed(canvas, "c")->COutput;
    EXPECT_TRUE(c->arc);
    EXPECT_TRUE(c->invisible);
    EXPECT_EQ(c->style, 4);
}

namespace {
// Walks an incidence list from its head; an empty list gives false.
bool listed(GIncident* r, GPoint* p) {
    for (; r; r = r->next)
        if (r->point == p) return true;
    return false;
}
}  // namespace

TEST_F(ScriptReader, LinesAndPointsOnThemStartWhereTheirStatementPutsThem) {
    std::string doc = std::string(kPoints) +
                      "line a=Join(A,B);"
                      "point D=PtOnLine(B,A,0.25,0.75);"
                      "line p=Parallel(a,C);line q=Perp(a,C);"
                      "point E=PtOnParallel(a,C,2);point F=PtOnPerp(a,C,2);"
                      "point M=Mid(A,B);"
                      "point N=Pt(1,5);line b=Join(N,C);point G=Meet(a,b);"
                      "point H=Meet(a,p);";
    ASSERT_EQ(Read(canvas, doc, false), 1);
    GLine* a = StepNamed(canvas, "a")->LOutput;
    // Through (0,0) and (4,0): 0 : 4 : 0.
    EXPECT_TRUE(a->a == CComplex(0, 0) && a->b == CComplex(4, 0) && a->c == CComplex(0, 0));
    // The two points that define the line, the one placed on it and both intersections have to be
    // listed, even H, which lies at infinity.
    for (const char* on : {"A", "B", "D", "G", "H"}) EXPECT_TRUE(listed(a->icHead, PointNamed(canvas, on))) << on;

    GPoint* d = PointNamed(canvas, "D");  // a quarter of the way from B to A
    // 0.25 * 0 + 0.75 * 4 = 3: the first weight goes with the second point named.
    EXPECT_NEAR(d->xz().re, 3, 1e-12);
    GConst* ds = StepNamed(canvas, "D");
    EXPECT_TRUE(ds->Param1 == CComplex(0.25, 0) && ds->Param2 == CComplex(0.75, 0));

    GLine* p = StepNamed(canvas, "p")->LOutput;  // y = 3
    // C is (0,3), so in a*x + b*y + c the first term drops out and 3b + c must vanish.
    EXPECT_NEAR((p->b * CComplex(3, 0) + p->c).re, 0, 1e-12);
    GPoint* e = PointNamed(canvas, "E");  // C - b*t along the parallel
    // C's x is 0 and b of line a is 4, so with t = 2 this is 0 - 4 * 2.
    EXPECT_NEAR(e->xz().re, -8, 1e-12);
    EXPECT_NEAR(e->yz().re, 3, 1e-12);
    EXPECT_TRUE(listed(p->icHead, PointNamed(canvas, "C")));
    EXPECT_TRUE(listed(p->icHead, e));
    GPoint* f = PointNamed(canvas, "F");
    // From C's y of 3, the same 4 * 2 is added along the perpendicular.
    EXPECT_NEAR(f->yz().re, 11, 1e-12);
    EXPECT_TRUE(listed(StepNamed(canvas, "q")->LOutput->icHead, f));
    EXPECT_NEAR(PointNamed(canvas, "M")->xz().re, 2, 1e-12);
    // Line b through (1,5) and (0,3) is y = 2x + 3, which crosses the x axis at -1.5.
    EXPECT_NEAR(PointNamed(canvas, "G")->xz().re, -1.5, 1e-12);
    // Parallel lines meet at infinity.
    EXPECT_TRUE(PointNamed(canvas, "H")->z.zerop());
}

TEST_F(ScriptReader, CirclesAndTheirIntersections) {
    // The four numbers of an intersection are the recorded x and y, each as real and imaginary
    // part; the candidate nearer to them is taken. Option notX names an intersection to stay away
    // from.
    std::string doc = std::string(kPoints) +
                      "point R=Pt(1,0);circle c=Circle(A,R);"
                      "point P=PtOnCircle(c,1.5707963);"
                      "line a=Join(A,B);"
                      "point Q1=MeetCircleAndLine(c,a,1,0,0,0);"
                      "point Q2=MeetCircleAndLine(c,a,-1,0,0,0,notQ1,fontsize6,nametheta7);"
                      "line e=Join(A,C);point Q3=MeetCircleAndLine(c,e,0,5,0,0,nota,fontsize30,notQ3);"
                      "point V=Pt(0.5,9);point W=Pt(0.5,8);line v=Join(V,W);"
                      "point Q4=MeetCircleAndLine(c,v,0.5,0,-0.8,0);"
                      "circle k=Circle(A,B);point K=Meet2Circles(c,k,0,0,0,0,notK,fontsize6);"
                      "point S=Pt(2,0);circle d=Circle(S,A);point T=Meet2Circles(c,d,0.25,0,0.9,0);";
    ASSERT_EQ(Read(canvas, doc, false), 1);
    EXPECT_TRUE(prompts.p.calls.empty());
    GCircle* c = StepNamed(canvas, "c")->COutput;
    EXPECT_TRUE(c->cx == CComplex(0, 0) && c->r2 == CComplex(1, 0));
    GPoint* p = PointNamed(canvas, "P");  // a quarter turn clockwise on the screen: down
    EXPECT_NEAR(p->yz().re, -1, 1e-6);
    EXPECT_TRUE(listed(c->icHead, p));

    // Meet_CL gives (1,0) first and (-1,0) second here.
    GPoint* q1 = PointNamed(canvas, "Q1");
    GPoint* q2 = PointNamed(canvas, "Q2");
    GPoint* q3 = PointNamed(canvas, "Q3");
    EXPECT_NEAR(q1->xz().re, 1, 1e-12);
    EXPECT_NEAR(q2->xz().re, -1, 1e-12);
    ASSERT_NE(q3, nullptr);
    // The recorded x of 5i is equally far from (0,1) and (0,-1), so the test accepts either sign.
    EXPECT_NEAR(std::fabs(q3->yz().re), 1, 1e-12);
    GConst* s2 = StepNamed(canvas, "Q2");
    // notQ1 turns into the step's first point input.
    EXPECT_EQ(s2->PInput1, q1);
    EXPECT_TRUE(s2->Param1 == CComplex(-1, 0) && s2->Param2 == CComplex(0, 0));
    EXPECT_TRUE(s2->Param3 == CComplex(999, 999) && s2->Param4 == CComplex(999, 999));
    // fontsize6 is out of range and leaves 14 for this kind of statement, while the same option
    // leaves 18 on K, made by Meet2Circles.
    EXPECT_EQ(q2->labelSize, 14);
    EXPECT_EQ(q2->nametheta, 0);
    // "not" with a line's name, or the point's own name, names no other point.
    EXPECT_EQ(StepNamed(canvas, "Q3")->PInput1, nullptr);
    EXPECT_EQ(q3->labelSize, 30);
    EXPECT_TRUE(listed(c->icHead, q1));
    EXPECT_TRUE(listed(StepNamed(canvas, "a")->LOutput->icHead, q1));

    // A vertical line: both candidates share x = -c / a.
    GPoint* q4 = PointNamed(canvas, "Q4");
    EXPECT_NEAR(q4->xz().re, 0.5, 1e-12);
    // The candidates are y = +0.866 and -0.866, and the recorded -0.8 picks the lower.
    EXPECT_NEAR(q4->yz().re, -std::sqrt(0.75), 1e-12);

    // Concentric circles meet at infinity; the point is made and listed all the same.
    GPoint* k = PointNamed(canvas, "K");
    EXPECT_TRUE(k->x == CComplex(1, 0) && k->y == CComplex(1, 0) && k->z == CComplex(0, 0));
    EXPECT_EQ(StepNamed(canvas, "K")->PInput1, nullptr);
    EXPECT_EQ(k->labelSize, 18);
    GPoint* t = PointNamed(canvas, "T");
    // Subtracting x^2 + y^2 = 1 from (x - 2)^2 + y^2 = 4 leaves -4x + 4 = 3, so x = 0.25.
    EXPECT_NEAR(t->xz().re, 0.25, 1e-9);
    EXPECT_NEAR(t->yz().re, std::sqrt(1 - 0.0625), 1e-9);
    EXPECT_TRUE(listed(c->icHead, t));
    EXPECT_TRUE(listed(StepNamed(canvas, "d")->COutput->icHead, t));
}

TEST(ScriptMeetCandidates, TheFirstIsTakenOnlyWhenClearlyNearer) {
    // Candidates (1, 0) and (-1, 0); the recorded x and y are complex.
    const CComplex x1(1, 0), y1(0, 0), x2(-1, 0), y2(0, 0);
    // A recorded x of 0.006 is 0.994 from the first candidate and 1.006 from the second, near
    // enough to take the first. At 0.004 the lead is 0.008 and the second is taken, as it is on a
    // tie.
    const struct {
        CComplex p, q;
        bool first;
    } cases[] = {
        {CComplex(0.006, 0), CComplex(0, 0), true},
        {CComplex(0.004, 0), CComplex(0, 0), false},
        {CComplex(0, 0), CComplex(0, 0), false},
        {CComplex(0.9, 0.2), CComplex(0, 0), true},
        {CComplex(-0.9, 0), CComplex(0, 0.3), false},
    };
    for (const auto& c : cases)
        EXPECT_EQ(TakeFirstCandidate(x1, y1, x2, y2, c.p, c.q), c.first) << c.p.re << "," << c.p.im;
}

TEST_F(ScriptReader, BisectorsAreEvaluatedAtOnce) {
    const char* doc =
        "point A=Pt(0,0);point B=Pt(4,0);point C=Pt(0,3);line a=Join(A,B);line b=Join(A,C);"
        "line s=Bisector(a,b,0);line t=Bisector(a,b,0.5);point D=Pt(3,3);line u=3PBisector(B,A,D,color2);";
    ASSERT_EQ(Read(canvas, doc, false), 1);
    // The third argument is kept as a sign: 0 becomes -1 and 0.5 becomes 1.
    EXPECT_TRUE(StepNamed(canvas, "s")->Param1 == CComplex(-1, 0));
    EXPECT_TRUE(StepNamed(canvas, "t")->Param1 == CComplex(1, 0));
    GLine* u = StepNamed(canvas, "u")->LOutput;
    EXPECT_EQ(u->style, 1);
    // The bisector of the 45 degree angle at A, no longer the x axis it started as.
    ASSERT_NE(u, nullptr);
    // The slope is -a / b and must be that of 22.5 degrees, half the angle between B and D seen
    // from A.
    EXPECT_NEAR((u->a / u->b).re, -std::tan(M_PI / 8), 1e-9);
    EXPECT_GT(std::fabs(u->a.re), 1e-6);
}

TEST_F(ScriptReader, SettingStatementsSetTheSheetAndTheCanvas) {
    const char* doc =
        "//Sheet 0;void SetPtMode(16,17,18,19,20);void SetLnMode(1,2,3,4,40);void SetBgMode(3);"
        "void SetPointTextColor(255,0,0);"
        "//Sheet 1;void SetPointTextColor(0,0,255);";
    // Set beforehand so that the check below proves that reading a new background clears it.
    canvas->backgroundValid = true;
    ASSERT_EQ(Read(canvas, doc), 1);
    // A value has to arrive in three places: the canvas, the stored sheet and the styles actually
    // drawn.
    for (int i = 0; i < 5; i++) {
        EXPECT_EQ(canvas->ptStyle[i], 16 + i);
        EXPECT_EQ(canvas->sheets[0].ptStyle[i], 16 + i);
        EXPECT_EQ(canvas->drawnStyles.point[i], 16 + i);
    }
    EXPECT_EQ(canvas->lnStyle[4], 40);
    EXPECT_EQ(canvas->drawnStyles.line[4], 0);  // unknown styles draw like style 0
    EXPECT_EQ(canvas->bgIndex, 3);
    EXPECT_EQ(canvas->drawnStyles.background, 3);
    EXPECT_FALSE(canvas->backgroundValid);
    // Sheet 1 kept the theme's styles; the name colour is one for the canvas.
    EXPECT_EQ(canvas->sheets[1].ptStyle[0], 0);
    EXPECT_EQ(canvas->sheets[1].bgIndex, 0);
    // Sheet 1's blue was read last and stands, although the reader is back on sheet 0.
    EXPECT_EQ(canvas->pointNameColour[2], 255);
    EXPECT_EQ(canvas->pointNameColour[0], 0);
}

// The looks are made once: a document read again, or a sheet shown again,
// draws the pictures and line styles already made.
TEST_F(ScriptReader, ReadingAndChangingSheetsMakeNoLookAgain) {
    const char* doc =
        "//Sheet 0;void SetPtMode(0,1,2,3,4);void SetLnMode(0,1,2,3,4);void SetBgMode(0);"
        "//Sheet 1;void SetPtMode(16,17,15,19,20);void SetLnMode(5,6,7,8,9);void SetBgMode(3);";
    // Asks for the five point styles, five line styles and the background of the sheet shown, as
    // drawing it would.
    auto drawEverySlot = [&] {
        for (int i = 0; i < 5; i++) {
            canvas->PointStyleOf(i);
            canvas->LineStyleOf(i);
        }
        canvas->BackgroundLook();
    };
    ASSERT_EQ(Read(canvas, doc), 1);
    drawEverySlot();
    ASSERT_TRUE(canvas->NextSheet());
    drawEverySlot();
    const int made = canvas->Caches().looks.Made();
    // Ten looks for points, ten for lines and two backgrounds, 22 in all. This holds because the
    // two sheets share no style number; a shared one would be made once and lower the count.
    EXPECT_EQ(made, 2 * 5 + 2 * 5 + 2);
    ASSERT_EQ(Read(canvas, doc), 1);
    drawEverySlot();
    ASSERT_TRUE(canvas->NextSheet());
    drawEverySlot();
    canvas->PrevSheet();
    drawEverySlot();
    EXPECT_EQ(canvas->Caches().looks.Made(), made);
}

TEST_F(ScriptReader, WindowSizeAppliesTheRuleOnceForTheWholeDocument) {
    // Saved at 950 x 550, shown at 950 x 600: one zoom by 550 / 500.
    const char* doc =
        "//Sheet 0;void WindowSize(950,550);//Sheet 1;void WindowSize(950,550);"
        "//Sheet 2;void WindowSize(950,550);";
    ASSERT_EQ(Read(canvas, doc), 1);
    // Applied once per sheet, the factor 500 / 550 would be cubed: about 0.751 instead of 0.909.
    EXPECT_NEAR(canvas->scale, 0.01 * 500 / 550, 1e-15);
    EXPECT_EQ(canvas->layoutH, 600);
    // At the present size the statement changes nothing.
    ASSERT_EQ(Read(canvas, "void WindowSize(950,600);"), 1);
    EXPECT_NEAR(canvas->scale, 0.01 * 500 / 550, 1e-15);
    // Opening a document saved at an absurd size again and again never takes
    // the view out of the zoom range.
    for (int i = 0; i < 60; i++) ASSERT_EQ(Read(canvas, "void WindowSize(950,100000);"), 1);
    EXPECT_LE(canvas->scale, 0.12);
    EXPECT_GT(canvas->scale, 0.0008);
}

TEST_F(ScriptReader, EffectOptions) {
    GConst step;
    // Values that are no defaults, so the checks show that the call writes the fields even when no
    // option is given.
    step.click = 7;
    step.direction = 9;
    // The 1 is the index of the first option; the argument before it names the object.
    ReadEffectOptions({"A"}, 1, &step);
    EXPECT_EQ(step.click, 1);
    EXPECT_EQ(step.direction, 0);
    EXPECT_EQ(step.inout, 0);
    EXPECT_EQ(step.effect, 0);
    ReadEffectOptions({"A", "immediately", "top", "out", "withEffect", "sideways"}, 1, &step);
    EXPECT_EQ(step.click, 0);
    // The unknown word "sideways" is passed over and leaves the direction that "top" set.
    EXPECT_EQ(step.direction, 3);
    EXPECT_EQ(step.inout, 1);
    EXPECT_EQ(step.effect, 1);
    ReadEffectOptions({"A", "right", "left"}, 1, &step);
    EXPECT_EQ(step.direction, 2);
}
