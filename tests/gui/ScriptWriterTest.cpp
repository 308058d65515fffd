/*
 * Pins down, byte for byte, the script text a construction is written as. Steps come either from a
 * script given to Read or are built by hand with step and point, where a test fills the fields the
 * writer uses. The result is then compared at one of three levels: statementOf for one step,
 * SetConstSrc for the list of one sheet, Document for the whole file with its sheet headers. The
 * last test sends the output back through the reader and expects the second writing to equal the
 * first.
 */
#include <gtest/gtest.h>

#include "gui/ScriptTestSupport.h"
#include "support/CanvasFixture.h"

using namespace scripttest;
using ScriptWriter = CanvasFixture;

namespace {
// What SetConstSrc puts before the statements of any non-empty list while the canvas still has its
// starting styles and size. EachSheetIsWrittenWithItsOwnStyles and the round trip spell the same
// defaults out again, so a changed default has to be changed there too.
const char* const kModeLines =
    "void SetPtMode(0,1,2,3,4);\r\nvoid SetLnMode(0,1,2,3,4);\r\nvoid SetBgMode(0);\r\n"
    "void SetPointTextColor(0,0,0);\r\nvoid WindowSize(950,600);\r\n";

// Starts from an empty string, so the comparison sees this step's statement and nothing else.
std::string statementOf(const GConst* s) {
    std::string out;
    s->ConstSrc(out);
    return out;
}

// A step of type with one output made by make, appended to the current sheet.
GConst* step(MyCanvas* c, int type) { return c->NewConst(type); }

// A free point is input and output of its own step, hence the double assignment. On an empty
// canvas the first call makes the step at cnHead, which is how the tests below reach it.
GPoint* point(MyCanvas* c, double x, double y, const char* name) {
    GPoint* p = c->NewPoint(CComplex(x, 0), CComplex(y, 0));
    p->name = name;
    GConst* s = step(c, CONST_FREE);
    s->PInput1 = s->POutput = p;
    c->AssignPoint(p);
    return p;
}
}  // namespace

// The script is given on one line with short numbers. It comes back with three decimals (1.5 as
// 1.500) and each statement ended by CR LF, the options kept in their order.
TEST_F(ScriptWriter, ASheetIsItsModeLinesAndOneStatementPerStep) {
    ASSERT_EQ(Read(canvas, "point A=Pt(1.5,-2,color3,fontsize24);point B=Pt(0,1);"
                           "line a=Join(A,B,clipping,invisible);"),
              1);
    // The reader's input is left alone.
    canvas->scriptText = "kept ";
    EXPECT_EQ(canvas->SetConstSrc(canvas->cnHead), std::string(kModeLines) +
                                                       "point A=Pt(1.500,-2.000,color3,fontsize24);\r\n"
                                                       "point B=Pt(0.000,1.000);\r\n"
                                                       "line a=Join(A,B,clipping,invisible);\r\n");
    EXPECT_EQ(canvas->scriptText, "kept ");
    // An empty list writes nothing, not even the mode lines.
    EXPECT_EQ(canvas->SetConstSrc(nullptr), "");
}

TEST_F(ScriptWriter, ZoomAndHidingStepsWriteNothing) {
    // The casts give the braced list a single element type, int, to match the bare 2033 and 2034.
    for (int type : {int(CONST_ZOOMIN), int(CONST_ZOOMOUT), int(CONST_INVISIBLE), int(CONST_CLIPPING), 2033, 2034}) {
        GConst* s = step(canvas, type);
        EXPECT_EQ(statementOf(s), "") << type;
    }
    // The six steps are in the list, so it is not empty and the mode lines are due, unlike for the
    // null list above.
    EXPECT_EQ(canvas->SetConstSrc(canvas->cnHead), kModeLines);
}

// Both values would change if they passed through a float: 16777217 is 2^24 + 1 and would become
// 16777216, and 1234567.891 would become 1234567.875.
TEST_F(ScriptWriter, NumbersAreWrittenFromTheFullDouble) {
    GPoint* p = point(canvas, 1234567.891, 16777217, "P");
    EXPECT_EQ(statementOf(canvas->cnHead), "point P=Pt(1234567.891,16777217.000);\r\n");
    // Rounding to three decimals leaves zero but keeps the sign, so -0.0001 is written as -0.000.
    p->x = CComplex(-0.0001, 0);
    p->y = CComplex(2.0004, 0);
    EXPECT_EQ(statementOf(canvas->cnHead), "point P=Pt(-0.000,2.000);\r\n");
}

// An option is written only where it differs from the default: style 0, angle 0 and label size 18
// leave no trace. Sizes from 7 to 100 are written, while 6 and 101 fall outside and are dropped.
// The colour number is the style plus one, so style 4 gives color5.
TEST_F(ScriptWriter, PointOptions) {
    GPoint* p = point(canvas, 0, 0, "A");
    const struct {
        int label;
        double theta;
        int style;
        const char* options;
    } cases[] = {
        {18, 0, 0, ""},
        {7, 0, 0, ",fontsize7"},
        {100, 0, 0, ",fontsize100"},
        {6, 0, 0, ""},
        {101, 0, 0, ""},
        {18, 1.5707963, 4, ",color5,nametheta1.570796"},
        {24, -0.5, 1, ",color2,fontsize24,nametheta-0.500000"},
    };
    // One point serves all the rows, so each row has to set all three fields or it would inherit
    // from the row before.
    for (const auto& c : cases) {
        p->labelSize = c.label;
        p->nametheta = c.theta;
        p->style = c.style;
        EXPECT_EQ(statementOf(canvas->cnHead), std::string("point A=Pt(0.000,0.000") + c.options + ");\r\n");
    }
}

TEST_F(ScriptWriter, StatementsOfEveryKind) {
    GPoint* a = point(canvas, 0, 0, "A");
    GPoint* b = point(canvas, 1, 0, "B");
    GPoint* c = point(canvas, 0, 1, "C");

    // The line break is stored as CR LF and written as a backslash and an n, which keeps the
    // statement on one line. The backslash before the comma is already in the stored text and
    // passes unchanged, as does the percent sign.
    GText* t = canvas->NewText("A\r\nB\\,100%");
    t->name = "TA";
    t->x = 10;
    t->y = 20.5;
    t->fontSize = 12;
    t->red = 1; t->green = 2; t->blue = 3;
    t->invisible = true;
    t->centred = true;
    GConst* ts = step(canvas, CONST_TEXT);
    ts->TextOutput = t;
    EXPECT_EQ(statementOf(ts), "text TA=Text(A\\nB\\,100%,10.000,20.500,12.000,1,2,3,invisible,center);\r\n");

    // The target is a step, and the statement names what it made, here A. Direction 4 is written
    // as bottom, while 7 below writes no direction word at all.
    GConst* es = step(canvas, CONST_EFFECT_POINT);
    es->target = canvas->cnHead;
    es->click = 1;
    es->direction = 4;
    es->inout = 0;
    es->effect = 1;
    EXPECT_EQ(statementOf(es), "void EffectPoint(A,withClick,bottom,in,withEffect);\r\n");
    es->click = 0;
    es->direction = 7;
    es->inout = 1;
    es->effect = 0;
    EXPECT_EQ(statementOf(es), "void EffectPoint(A,immediately,out,noEffect);\r\n");

    // The height is written twice, as the third argument and again as an option. With kind -1 the
    // caption follows it; with kind 0 the design takes its place, although the caption is still
    // set.
    GBracket* br = canvas->NewBracket(a, b);
    br->name = "br1";
    br->red = 1; br->green = 2; br->blue = 3;
    br->height = 0.25;
    br->kind = -1;
    br->caption = "{br1_} cm";
    GConst* bs = step(canvas, CONST_BRACKET);
    bs->PInput1 = a;
    bs->PInput2 = b;
    bs->BracketOutput = br;
    EXPECT_EQ(statementOf(bs), "bracket br1=Bracket(A,B,0.250,1,2,3,height:0.250,caption:{br1_} cm);\r\n");
    br->kind = 0;
    br->invisible = true;
    EXPECT_EQ(statementOf(bs), "bracket br1=Bracket(A,B,0.250,1,2,3,height:0.250,design:0,invisible);\r\n");

    // The design number is the style itself, not one more as with the colours. The angle's value,
    // 0.5, does not appear.
    GAngle* ag = canvas->NewAngle(0.5);
    ag->name = "ag1";
    ag->invisible = false;
    ag->style = 2;
    ag->red = 4; ag->green = 5; ag->blue = 6;
    GConst* as = step(canvas, CONST_3P_ANGLE);
    as->PInput1 = a; as->PInput2 = b; as->PInput3 = c;
    as->AngleOutput = ag;
    EXPECT_EQ(statementOf(as), "angle ag1=AngleBy3P(A,B,C,design:2,size:40,R:4,G:5,B:6);\r\n");

    // ParaCurve writes text2 before text1, so the cosine comes first.
    GParaCurve* f = canvas->NewCurve();
    f->name = "x1";
    f->text1 = "sin(t)";
    f->text2 = "cos(t)";
    f->dmin = -1234567.891;
    f->dmax = 2;
    f->style = 1;
    GConst* fs = step(canvas, CONST_PARA_CURVE);
    fs->CurveOutput = f;
    EXPECT_EQ(statementOf(fs), "curve x1=ParaCurve(cos(t),sin(t),-1234567.891,2.000,color2);\r\n");
    // The step's Type alone picks the form: the same curve is now written with text1 only.
    fs->Type = CONST_GRAPH;
    EXPECT_EQ(statementOf(fs), "curve x1=Graph(sin(t),-1234567.891,2.000,color2);\r\n");

    // Position and size are written without decimals here, unlike those of a text, and the space
    // in the path needs no quotes.
    GImage* im = canvas->NewImage();
    im->name = "im1";
    im->path = "a b.png";
    im->x = 10; im->y = 20; im->width = 99; im->height = 50;
    im->invisible = true;
    canvas->AssignImage(im);
    GConst* is = step(canvas, CONST_IMAGE);
    is->ImageOutput = im;
    EXPECT_EQ(statementOf(is), "image im1=Image(a b.png,10,20,99,50,invisible);\r\n");
}

TEST_F(ScriptWriter, LongStatementsAreWrittenAndReadWhole) {
    const std::string longText(5000, 'x');
    GText* t = canvas->NewText(longText);
    t->name = "TA";
    GConst* ts = step(canvas, CONST_TEXT);
    ts->TextOutput = t;
    EXPECT_EQ(statementOf(ts), "text TA=Text(" + longText + ",0.000,0.000,0.000,0,0,0);\r\n");

    // The name and an argument that is no known option are both very long; color2 after them must
    // still be read, giving style 1.
    const std::string longName(3000, 'P');
    ASSERT_EQ(Read(canvas, "point " + longName + "=Pt(1,2," + longText + ",color2);"), 1);
    EXPECT_EQ(PointNamed(canvas, longName)->style, 1);
}

// Q2 refers to the other crossing by name as notQ1, placed after the four numbers and before the
// usual options. Q1 was read without such a reference and gets none.
TEST_F(ScriptWriter, IntersectionsWriteTheirHistoryAndTheOtherPoint) {
    ASSERT_EQ(Read(canvas, "point A=Pt(0,0);point R=Pt(1,0);point B=Pt(4,0);circle c=Circle(A,R);"
                           "line a=Join(A,B);point Q1=MeetCircleAndLine(c,a,1,0,0,0);"
                           "point Q2=MeetCircleAndLine(c,a,-1,0,0,0,notQ1,invisible,color2);",
                   false),
              1);
    EXPECT_EQ(statementOf(StepNamed(canvas, "Q1")), "point Q1=MeetCircleAndLine(c,a,1.000,0.000,0.000,0.000);\r\n");
    EXPECT_EQ(statementOf(StepNamed(canvas, "Q2")),
              "point Q2=MeetCircleAndLine(c,a,-1.000,0.000,0.000,0.000,notQ1,invisible,color2);\r\n");
}

TEST_F(ScriptWriter, EachSheetIsWrittenWithItsOwnStyles) {
    ASSERT_EQ(Read(canvas, "//Sheet 0;point A=Pt(0,0);//Sheet 1;//Sheet 2;void SetPtMode(5,6,7,8,9);"
                           "void SetBgMode(4);point A=Pt(1,1);"),
              1);
    // Set on the canvas and not on a sheet, so 9 and 800 appear in sheets 0 and 2 alike, while the
    // point modes and background differ. Sheet 1 has no steps and writes only its header.
    canvas->pointNameColour[0] = 9;
    canvas->layoutW = 800;
    std::string doc = Document(canvas);
    EXPECT_EQ(doc,
              "//Sheet 0;\r\n"
              "void SetPtMode(0,1,2,3,4);\r\nvoid SetLnMode(0,1,2,3,4);\r\nvoid SetBgMode(0);\r\n"
              "void SetPointTextColor(9,0,0);\r\nvoid WindowSize(800,600);\r\n"
              "point A=Pt(0.000,0.000);\r\n"
              "//Sheet 1;\r\n"
              "//Sheet 2;\r\n"
              "void SetPtMode(5,6,7,8,9);\r\nvoid SetLnMode(0,1,2,3,4);\r\nvoid SetBgMode(4);\r\n"
              "void SetPointTextColor(9,0,0);\r\nvoid WindowSize(800,600);\r\n"
              "point A=Pt(1.000,1.000);\r\n");
}

// The first output is not compared with the input, because writing rounds: 1.5707963 becomes
// 1.570796. From then on nothing may change. Texts, effects, brackets, angles, curves and images
// do not occur in this script.
TEST_F(ScriptWriter, WriteReadWriteGivesTheSameBytes) {
    const char* doc =
        "//Sheet 0;\r\n"
        "void SetPtMode(5,6,7,8,9);void SetLnMode(9,8,7,6,5);void SetBgMode(2);void SetPointTextColor(10,20,30);"
        "point A=Pt(0,0,fontsize7);point B=Pt(4,0,color2,nametheta1.5707963);point C=Pt(0.5,3,invisible);"
        "point N=Pt(1,5,fontsize100,color5);"
        "line a=Join(A,B,clipping,color3);line b=Join(N,C,invisible);"
        "point D=PtOnLine(B,A,0.25,0.75,color4);"
        "point G=Meet(a,b,nametheta-1);"
        "line p=Parallel(a,C);line q=Perp(a,C,clipping);"
        "point E=PtOnParallel(a,C,2);point F=PtOnPerp(a,C,-1.5,invisible);"
        "point M=Mid(A,N);"
        "point R=Pt(1,0);circle c=Circle(A,R,clipping,color2);"
        "point P=PtOnCircle(c,0.7);"
        "point Q1=MeetCircleAndLine(c,a,1,0,0,0);"
        "point Q2=MeetCircleAndLine(c,a,-1,0,0,0,notQ1,fontsize30);"
        "point S=Pt(1.5,0.2);circle d=Circle(S,A,invisible);"
        "point T1=Meet2Circles(c,d,0.2,0,0.9,0);"
        "point T2=Meet2Circles(c,d,0.2,0,-0.9,0,notT1,color3);"
        "line s=Bisector(a,b,1);line t=3PBisector(B,A,N,color4);"
        "//Sheet 1;\r\n"
        "//Sheet 2;\r\n"
        "point A=Pt(2,2);point B=Pt(3,-1);line a=Join(A,B);circle c=Circle(B,A);"
        "point Q=MeetCircleAndLine(c,a,4,0,-4,0,nametheta6.28);";
    ASSERT_EQ(Read(canvas, doc), 1);
    ASSERT_TRUE(prompts.p.calls.empty());
    std::string first = Document(canvas);
    // Sheet 2 sets no modes and must get the defaults, not the 5 to 9 set on sheet 0.
    EXPECT_NE(first.find("//Sheet 1;\r\n//Sheet 2;\r\nvoid SetPtMode(0,1,2,3,4);"), std::string::npos);
    EXPECT_NE(first.find("point B=Pt(4.000,0.000,color2,nametheta1.570796);\r\n"), std::string::npos);
    EXPECT_NE(first.find("point T2=Meet2Circles(c,d,"), std::string::npos);
    ASSERT_EQ(Read(canvas, first), 1);
    ASSERT_TRUE(prompts.p.calls.empty());
    EXPECT_EQ(Document(canvas), first);
}
