/*
 * Tests script statements for curves, loci, texts, angles, tangents and derived points, from
 * script to canvas and back. Read parses a document statement by statement into steps on the
 * canvas and returns 1, or stops at the first error with one message and returns 0; Document
 * writes the steps out as script again. The tests look steps up by the name of the object they
 * made. Curve slots belong to the canvas, while formula nodes come from one global pool, so leaks
 * are found by counting both before and after a read.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <cstdio>

#include "gui/ScriptTestSupport.h"
#include "model/GCalculation.h"
#include "model/TextValues.h"
#include "support/CanvasFixture.h"

using namespace scripttest;
using ScriptCurves = CanvasFixture;

namespace {

// Five statements: points A (0,0), B (4,0), C (1,3), line a = AB, circle c
// about A through B.
const char* const kBase = "point A=Pt(0,0);point B=Pt(4,0);point C=Pt(1,3);line a=Join(A,B);circle c=Circle(A,B);";

// Gets the expected code from the parser itself, so the table below need not repeat numbers. The
// tree is deleted at once, or its nodes would disturb the NodesInUse counts.
int ParserCode(std::string formula) {
    GCalculation* root = nullptr;
    int code = MakeCalcPolynomial(formula, &root);
    DeleteGCalc(root);
    return code;
}

std::string FormulaError(int line, int code) {
    char buf[64];
    std::snprintf(buf, sizeof buf, "line %d : Graph syntax error %d", line, code);
    return buf;
}

// Counts the slots and not the canvas list, so a curve that was taken but never assigned is found
// too.
int CurvesInUse(MyCanvas* c) {
    int n = 0;
    for (const GParaCurve& k : c->curves) n += k.inuse;
    return n;
}

// The pool is shared by all formulas, whichever canvas or curve holds them.
int NodesInUse() {
    int n = 0;
    for (const GCalculation& g : gcalbuffer) n += g.inuse;
    return n;
}

bool OnLine(GLine* l, GPoint* p) {
    for (GIncident* r = l->icHead; r; r = r->next)
        if (r->point == p) return true;
    return false;
}

// A text element made as the text tool makes it, with its step.
GText* TextStep(MyCanvas* c, const std::string& text, const char* name) {
    GText* t = c->NewText(text);
    t->name = name;
    t->x = 10;
    t->y = 20;
    t->fontSize = 12;
    // Text and step are both needed: the list lets the canvas own the text, and the step is what
    // Document writes.
    c->AssignText(t);
    c->NewConst(CONST_TEXT)->TextOutput = t;
    return t;
}

}  // namespace

TEST_F(ScriptCurves, StatementErrorsStopTheReadingAndLeaveNothingOfTheStatement) {
    // One faulty statement with the exact message and caption it must produce.
    struct Case {
        const char* statement;
        std::string text;
        const char* caption;
    };
    // The number in a message counts statements: five in kBase, so the faulty one is 6. Arguments
    // are split at commas before a formula is parsed, so Graph(sin(x,-2,2) hands the parser just
    // "sin(x". When both formulas of a ParaCurve are wrong, their codes are combined with a
    // bitwise or.
    const Case cases[] = {
        {"curve x1=Graph(sin(x),-2);", "line 6 : Graph syntax error", "Syntax error"},
        {"curve x1=Graph(sin(x,-2,2);", FormulaError(6, ParserCode("sin(x")), "syntax error"},
        {"curve x1=ParaCurve(cos(x),sin(x),0);", "line 6 : Graph syntax error", "Syntax error"},
        {"curve x1=ParaCurve(cos(x),sin(x)),0,1);", FormulaError(6, ParserCode("sin(x))")), "syntax error"},
        {"curve x1=ParaCurve(cos(x,sin(x)),0,1);", FormulaError(6, ParserCode("cos(x") | ParserCode("sin(x))")),
         "syntax error"},
        // A value escape that is not closed leaves no formula.
        {"curve x1=Graph({Ax+1,0,1);", FormulaError(6, ParserCode("")), "syntax error"},
        {"curve o=OrbitOnCircle(A);", "line 6 :OrbitOnCircle syntax error", "Syntax error"},
        {"curve o=OrbitOnCircle(A,a);", "line 6 :OrbitOnCircle syntax error", "Syntax error"},
        {"curve o=OrbitOnLine(A,Z);", "line 6 :OrbitOnLine syntax error", "Syntax error"},
        {"text TA=Text(Hi,1,2);", "line 6 :Text syntax error", "Syntax error"},
        {"line t=Tangent(a,A);", "line 6 : Tangent syntax error", "Syntax error"},
        {"line t=CurveTangent(c,A);", "line 6 : TangentGraph syntax error", "Syntax error"},
        {"circle k=Compass(A,B);", "line 6 :Compass syntax error", "Syntax error"},
        {"circle k=Compass(A,B,a);", "line 6 :Compass syntax error", "Syntax error"},
        {"point P=PtOnCurve(a,1);", "line 6 : PtOnGraph syntax error", "Syntax error"},
        // Reported where it stands, not at a later statement naming P.
        {"point P=Orthocenter(A,B);", "line 6 : Orthocenter syntax error", "Syntax error"},
        {"point P=Orthocenter(A,B,Z);", "line 6 : Orthocenter syntax error", "Syntax error"},
        {"point P=PtOn3PBisector(A,B,C);", "line 6 : syntax error", "Syntax error"},
        {"point P=PtOnBisector(a,c,1,0);", "line 6 : syntax error", "Syntax error"},
        {"point P=PtOnTangent(c,A);", "line 6 : syntax error", "Syntax error"},
        {"point P=PtOnCurveTangent(c,A,1);", "line 6 : syntax error", "Syntax error"},
        {"point P=PtOnLineWithAngle(a,A,B,0.5);", "line 6 : PtOnLineWithAngle : syntax error", "Syntax error"},
        {"point P=PtOnLineWithAngleDegree(A,A,30,1);", "line 6 : PtOnLineWithAngleDegree : syntax error",
         "Syntax error"},
        {"angle ag1=AngleBy3P(A,B);", "line 6 : Angle By 3P syntax error", "Syntax error"},
        {"angle ag1=AngleBy3P(A,a,C);", "line 6 : Angle By 3P syntax error", "Syntax error"},
        {"line b=LineWithAngle(a,A,B);", "line 6 : LineWithAngle syntax error", "Syntax error"},
        {"line b=LineWithAngleDegree(A,A,45);", "line 6 : LineWithAngle syntax error", "Syntax error"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.statement);
        prompts.p.calls.clear();
        // Taken before the read so that the comparison below shows what a refused statement left
        // behind.
        const int curves = CurvesInUse(canvas), nodes = NodesInUse();
        // Z2 is valid and follows the error, so the count of five steps also proves that reading
        // stopped.
        EXPECT_EQ(Read(canvas, std::string(kBase) + c.statement + "point Z2=Pt(1,1);"), 0);
        ASSERT_EQ(prompts.p.calls.size(), 1u);
        EXPECT_EQ(prompts.p.calls[0].text, c.text);
        EXPECT_EQ(prompts.p.calls[0].caption, c.caption);
        EXPECT_EQ(CountSteps(canvas->cnHead), 5);
        EXPECT_EQ(canvas->pcHead, nullptr);
        EXPECT_EQ(canvas->agHead, nullptr);
        EXPECT_EQ(canvas->txHead, nullptr);
        // A graph takes its curve and formula nodes before its arguments are fully checked, so the
        // failing path has to return them.
        EXPECT_EQ(CurvesInUse(canvas), curves);
        EXPECT_EQ(NodesInUse(), nodes);
    }
}

TEST_F(ScriptCurves, CurvesAndLoci) {
    ASSERT_EQ(Read(canvas,
                   std::string(kBase) + "curve x1=Graph(sin(x),-2,2);graph x2=Graph(x,invisible,color2,color4);"
                                        "curve x3=ParaCurve(cos(x),sin(x),0,6.28,invisible,color3);"
                                        "point P=PtOnCircle(c,0);curve o=OrbitOnCircle(P,C,color5);",
                   false),
              1);
    GParaCurve* x1 = StepNamed(canvas, "x1")->CurveOutput;
    EXPECT_FALSE(x1->invisible);
    // Without a colour word the style is 0; colorN gives N - 1, so color4 below gives 3.
    EXPECT_EQ(x1->style, 0);
    EXPECT_EQ(x1->dmin, -2);
    EXPECT_EQ(x1->dmax, 2);
    // Sampled at once, within its domain.
    ASSERT_GT(x1->count, 10);
    for (int i = 0; i < x1->count; i++) {
        EXPECT_NEAR(x1->ys[i], std::sin(x1->xs[i]), 1e-9);
        EXPECT_LE(x1->xs[i], 2.0);
    }
    // The domain arguments are never options, even when they are option words.
    GParaCurve* x2 = StepNamed(canvas, "x2")->CurveOutput;
    EXPECT_FALSE(x2->invisible);
    EXPECT_EQ(x2->style, 3);
    // "invisible" stands where the lower bound belongs and reads as the number 0. The word color2
    // is used up as the upper bound in the same way, leaving color4 as the sole option.
    EXPECT_EQ(x2->dmin, 0);
    // x(t) is the second expression text, y(t) the first.
    GConst* para = StepNamed(canvas, "x3");
    EXPECT_EQ(para->Type, CONST_PARA_CURVE);
    EXPECT_EQ(para->CurveOutput->text2, "cos(x)");
    EXPECT_EQ(para->CurveOutput->text1, "sin(x)");
    EXPECT_TRUE(para->CurveOutput->invisible);
    EXPECT_EQ(para->CurveOutput->style, 2);
    // A locus of any two points, sampled only at the next evaluation.
    GConst* o = StepNamed(canvas, "o");
    EXPECT_EQ(o->Type, CONST_ORBIT1);
    // The first input is the point that runs round the circle, the second the point whose path is
    // drawn.
    EXPECT_EQ(o->PInput1, PointNamed(canvas, "P"));
    EXPECT_EQ(o->PInput2, PointNamed(canvas, "C"));
    EXPECT_EQ(o->CurveOutput->style, 4);
    EXPECT_EQ(o->CurveOutput->count, 0);
    canvas->EvaluateConst(canvas->cnHead);
    EXPECT_EQ(o->CurveOutput->count, 1);  // C stays where it is
}

TEST_F(ScriptCurves, Texts) {
    // The current text colour, used for texts that give none.
    canvas->textColour[0] = 1;
    canvas->textColour[1] = 2;
    canvas->textColour[2] = 3;
    ASSERT_EQ(Read(canvas,
                   "text TA=Text(A\\nB\\,C,100,50.5,18);text TB=Text(Hi,1,2,3,255,0,7,center);"
                   "text TC=Text(Hi,1,2,3,center,invisible);",
                   false),
              1);
    GText* ta = StepNamed(canvas, "TA")->TextOutput;
    // The two characters \n become a line break, while a comma keeps its backslash in the stored
    // text.
    EXPECT_EQ(ta->text, "A\nB\\,C");
    EXPECT_EQ(ta->x, 100);
    EXPECT_EQ(ta->y, 50.5);
    EXPECT_EQ(ta->fontSize, 18);
    // Packs the three components into one number: 1, 2, 3 gives 123.
    EXPECT_EQ(ta->red * 100 + ta->green * 10 + ta->blue, 123);
    EXPECT_FALSE(ta->centred);
    GText* tb = StepNamed(canvas, "TB")->TextOutput;
    EXPECT_EQ(tb->red * 10000 + tb->green * 100 + tb->blue, 2550007);
    EXPECT_TRUE(tb->centred);
    GText* tc = StepNamed(canvas, "TC")->TextOutput;
    // An option word right after the size means that no colour was given, so TC gets the current
    // colour as well.
    EXPECT_EQ(tc->red * 100 + tc->green * 10 + tc->blue, 123);
    EXPECT_TRUE(tc->centred);
    EXPECT_TRUE(tc->invisible);

    // A copy of the figure alone drops texts, even malformed ones.
    ASSERT_EQ(Read(canvas, "text TA=Text(Hi);point A=Pt(1,2);", true, false), 1);
    EXPECT_EQ(canvas->txHead, nullptr);
    EXPECT_NE(PointNamed(canvas, "A"), nullptr);
}

TEST_F(ScriptCurves, TextsReadBackAsTheyWereWhateverTheyHold) {
    // Double-byte characters whose second byte is a backslash: 表 and ソ.
    const std::string hyou = "\x95\x5c", so = "\x83\x5c";
    // A stored text and whether the plain form is enough to bring it back unchanged.
    struct Case {
        std::string text;
        bool escaped;  // needs the full escape form
    };
    const Case cases[] = {
        {"plain 100% " + hyou + so, false},
        {"a\\,b\nc", false},  // as the text tool stores a comma
        {"ends in " + hyou, false},
        {"a,b", true},  // a comma without its backslash
        {"a;b)", true},
        {"C:\\", true},   // would escape the comma after it
        {"a\\nb", true},  // a backslash and n, not a line break
        {"\\\\,;\n" + so + ",", true},
        {"lead\x81", true},  // a lead byte without its trail byte
        {std::string("nul\0byte", 8), true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text);
        canvas->ClearConst();
        TextStep(canvas, c.text, "TA");
        std::string doc = Document(canvas);
        // The option word must appear exactly when it is needed, so that ordinary texts keep the
        // plain form.
        EXPECT_EQ(doc.find(",escaped);") != std::string::npos, c.escaped);
        if (!c.escaped) {
            // In the plain form the text stands as ConvertText4Script gives it.
            EXPECT_NE(doc.find("Text(" + ConvertText4Script(c.text) + ","), std::string::npos);
        }
        ASSERT_EQ(Read(canvas, doc), 1);
        ASSERT_TRUE(prompts.p.calls.empty());
        ASSERT_NE(StepNamed(canvas, "TA"), nullptr);
        EXPECT_EQ(StepNamed(canvas, "TA")->TextOutput->text, c.text);
        EXPECT_EQ(StepNamed(canvas, "TA")->TextOutput->x, 10);
        // Writing the text that was read gives the same document, so the choice of form is stable
        // too.
        EXPECT_EQ(Document(canvas), doc);
    }
    // A document without the option word reads as ever: backslashes stay.
    ASSERT_EQ(Read(canvas, "text TA=Text(C:\\b\\c\\s,1,2,3,0,0,0);"), 1);
    // With the option word these would be a backslash, a comma and a semicolon.
    EXPECT_EQ(StepNamed(canvas, "TA")->TextOutput->text, "C:\\b\\c\\s");
}

TEST_F(ScriptCurves, DerivedPointsTangentsAndAngles) {
    ASSERT_EQ(
        Read(canvas,
             std::string(kBase) + "point H=Orthocenter(A,B,C,invisible);"
                                  "angle ag1=AngleBy3P(B,A,C,design:2,size:10,R:300,G:x,B:7);"
                                  "angle ag2=AngleBy3P(C,A,B,design:9,size:100);"
                                  "line b=LineWithAngleDegree(a,C,30.005);"
                                  "point P=PtOnLineWithAngleDegree(a,C,30,0.5);"
                                  "point Q=PtOnLineWithAngleDegree(a,C,30.02,0.5);"
                                  "circle k=Compass(A,C,B);"
                                  "curve x1=Graph(x,-3,3);point K=PtOnCurve(x1,2.5);point K2=PtOnCurve(x1,9999.25);",
             false),
        1);
    ASSERT_TRUE(prompts.p.calls.empty());
    // The circumcentre of A, B and C, hidden.
    GPoint* h = PointNamed(canvas, "H");
    // (2, 1) is at squared distance 5 from each of (0, 0), (4, 0) and (1, 3).
    EXPECT_NEAR(h->xz().re, 2, 1e-12);
    EXPECT_NEAR(h->yz().re, 1, 1e-12);
    EXPECT_TRUE(h->invisible);

    GAngle* ag1 = StepNamed(canvas, "ag1")->AngleOutput;
    EXPECT_FALSE(ag1->invisible);
    EXPECT_EQ(ag1->style, 2);
    // The requested size 10 is raised to 40, while 100 below is kept.
    EXPECT_EQ(ag1->size, 40);
    // G:x is not a number and reads as 0; it does not make the statement fail.
    EXPECT_EQ(ag1->green, 0);
    EXPECT_EQ(ag1->blue, 7);
    // C is at (1, 3) seen from A and B lies along the x axis, so the angle is atan(3), about 71.57
    // degrees. Its sign depends on the order of the points and is left out.
    EXPECT_NEAR(std::fabs(ag1->value.re), std::atan2(3, 1), 1e-12);
    // A design that is no angle style is ignored.
    GAngle* ag2 = StepNamed(canvas, "ag2")->AngleOutput;
    EXPECT_EQ(ag2->style, 0);
    EXPECT_EQ(ag2->size, 100);

    // Recorded on the line at 30.005 degrees, within 0.01 of 30, not at 30.02.
    GLine* b = StepNamed(canvas, "b")->LOutput;
    EXPECT_TRUE(OnLine(b, PointNamed(canvas, "P")));
    // Q's angle differs from the line's by 0.015 degrees, which is over the limit.
    EXPECT_FALSE(OnLine(b, PointNamed(canvas, "Q")));

    GCircle* k = StepNamed(canvas, "k")->COutput;
    // The first two points give the radius and the third the centre: A to C is 1 + 9 = 10 squared,
    // drawn about B.
    EXPECT_NEAR(k->cx.re, 4, 1e-12);
    EXPECT_NEAR(k->r2.re, 10, 1e-12);

    // Halfway between samples 2 and 3; past the last sample, between 0 and 1.
    const GParaCurve* x1 = StepNamed(canvas, "x1")->CurveOutput;
    ASSERT_GT(x1->count, 4);
    // The parameter 2.5 means index 2 with fraction 0.5.
    EXPECT_NEAR(PointNamed(canvas, "K")->xz().re, (x1->xs[2] + x1->xs[3]) / 2, 1e-12);
    // An index past the end falls back to 0 but keeps its fraction, here 0.25.
    EXPECT_NEAR(PointNamed(canvas, "K2")->xz().re, 0.75 * x1->xs[0] + 0.25 * x1->xs[1], 1e-12);
}

TEST_F(ScriptCurves, TangentsAndPointsOnTheirLines) {
    ASSERT_EQ(Read(canvas,
                   std::string(kBase) + "line v=Perp(a,B);"
                                        "line t=Tangent(c,B);"  // the line v again
                                        "point P=PtOnCircle(c,1);line u=Tangent(c,P);point U=PtOnTangent(c,P,0.5);"
                                        "curve x1=Graph(x,-3,3);point K=PtOnCurve(x1,5);line w=CurveTangent(x1,K);"
                                        "point W=PtOnCurveTangent(x1,K,0.5);",
                   false),
              1);
    ASSERT_TRUE(prompts.p.calls.empty());
    // Both lines are x = 4, so the tangent merged into v and its own step is gone.
    EXPECT_EQ(StepNamed(canvas, "t"), nullptr);
    EXPECT_FALSE(StepNamed(canvas, "v")->LOutput->invisible);

    GLine* u = StepNamed(canvas, "u")->LOutput;
    GPoint* p = PointNamed(canvas, "P");
    // P satisfies the line's equation, a x + b y + c = 0.
    EXPECT_NEAR((u->a * p->xz() + u->b * p->yz() + u->c).re, 0, 1e-9);
    // PtOnTangent does not name u, so the reader has to recognise that u is the same tangent.
    EXPECT_TRUE(OnLine(u, PointNamed(canvas, "U")));

    GConst* w = StepNamed(canvas, "w");
    // The tangent step refers to the step of K and not just to the point, since that step knows
    // the curve and the parameter.
    EXPECT_EQ(w->CnInput1, StepNamed(canvas, "K"));
    EXPECT_TRUE(OnLine(w->LOutput, PointNamed(canvas, "K")));
    EXPECT_TRUE(OnLine(w->LOutput, PointNamed(canvas, "W")));
    // The tangent of y = x is the curve itself.
    EXPECT_NEAR(w->LOutput->a.re, -w->LOutput->b.re, 1e-9);
}

TEST_F(ScriptCurves, WriteReadWriteGivesTheSameBytes) {
    const std::string japanese =
        "\x93\xfa\x96\x7b\x95\x5c"
        "\x83\x5c";  // 日本表ソ
    // Holds a wide mix of statements, with options, byte pairs ending in a backslash and percent
    // signs in the texts. Statements come after the ones they use, as the reader resolves names as
    // it goes.
    const std::string doc =
        "//Sheet 0;\r\n"
        "point A=Pt(0,0);point B=Pt(4,0);point C=Pt(1,3);point O=Pt(0.5,0.5);point R=Pt(1.5,0.5);"
        "line a=Join(A,B);line b=Join(A,C);line d=Join(B,C);circle c=Circle(O,R);"
        "point P=PtOnCircle(c,0.3);point M=Mid(P,C);curve o1=OrbitOnCircle(P,M,color2);"
        "point Q=PtOnLine(A,B,0.25,0.75);point N=Mid(Q,C);curve o2=OrbitOnLine(Q,N,invisible);"
        "curve x1=Graph(sin(x),-2,2);curve x2=Graph({Ax}x+1,-5,5,invisible,color3);"
        "curve x3=ParaCurve(cos(x),2sin(x),0,6.28);"
        "text TA=Text(a\\,b\\nline2 100% " +
        japanese +
        ",100,50,18,255,0,0,center);"
        "text TB=Text(%s%n,10,20.25,12,0,0,0,invisible);"
        "text TC=Text(x\\sy\\cz\\b,10,20,12,0,0,0,escaped);"
        "line t1=Tangent(c,P);point T1=PtOnTangent(c,P,0.5);"
        "point K=PtOnCurve(x1,2.5);line t2=CurveTangent(x1,K,clipping);point K2=PtOnCurveTangent(x1,K,0.3);"
        "circle k=Compass(A,C,B,clipping,color2);point H=Orthocenter(A,B,C,fontsize24);"
        "line s1=3PBisector(B,A,C);point S1=PtOn3PBisector(B,A,C,1);"
        "line s2=Bisector(a,d,1);point S2=PtOnBisector(a,d,1,0.7);"
        "angle ag1=AngleBy3P(B,A,C,design:2,size:50,R:10,G:20,B:30);"
        "line w1=LineWithAngle(d,A,ag1,color4);point W1=PtOnLineWithAngle(d,A,ag1,0.5,invisible);"
        "line w2=LineWithAngleDegree(b,B,30);point W2=PtOnLineWithAngleDegree(b,B,30,0.7);";
    ASSERT_EQ(Read(canvas, doc), 1);
    ASSERT_TRUE(prompts.p.calls.empty());
    // One step for each statement. A smaller count would mean that two objects had merged, and the
    // document written would be missing one.
    EXPECT_EQ(CountSteps(canvas->cnHead), 37);
    EXPECT_GT(StepNamed(canvas, "o1")->CurveOutput->count, 10);
    EXPECT_GT(StepNamed(canvas, "o2")->CurveOutput->count, 10);
    // The escapes \s, \c and \b stand for a semicolon, a comma and a backslash.
    EXPECT_EQ(StepNamed(canvas, "TC")->TextOutput->text, "x;y,z\\");

    // Numbers are written with three decimals, so 0.3 becomes 0.300 and the first output differs
    // from the source text. The byte comparison is therefore between the first and the second
    // output.
    std::string first = Document(canvas);
    for (const char* statement : {"curve o1=OrbitOnCircle(P,M,color2);\r\n", "curve o2=OrbitOnLine(Q,N,invisible);\r\n",
                                  "curve x2=Graph({Ax}x+1,-5.000,5.000,invisible,color3);\r\n",
                                  "curve x3=ParaCurve(cos(x),2sin(x),0.000,6.280);\r\n",
                                  "text TB=Text(%s%n,10.000,20.250,12.000,0,0,0,invisible);\r\n",
                                  "text TC=Text(x\\sy\\cz\\b,10.000,20.000,12.000,0,0,0,escaped);\r\n",
                                  "point S2=PtOnBisector(a,d,1.000,0.700);\r\n",
                                  "angle ag1=AngleBy3P(B,A,C,design:2,size:50,R:10,G:20,B:30);\r\n",
                                  "point W2=PtOnLineWithAngleDegree(b,B,30.000,0.700);\r\n"})
        EXPECT_NE(first.find(statement), std::string::npos) << statement;
    EXPECT_NE(first.find("text TA=Text(a\\,b\\nline2 100% " + japanese + ",100.000,50.000,18.000,255,0,0,center);"),
              std::string::npos);
    ASSERT_EQ(Read(canvas, first), 1);
    ASSERT_TRUE(prompts.p.calls.empty());
    // A value that lost precision, or an option dropped on the way in, would show up here.
    EXPECT_EQ(Document(canvas), first);
}
