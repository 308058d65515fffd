/*
 * Pins down how formula text is parsed into trees of GCalculation nodes, how those trees evaluate
 * and print, and how the fixed pool behind them is used. MakeCalcPolynomial takes its nodes from
 * the global gcalbuffer, Evaluate walks the tree, and DeleteGCalc gives the nodes back. Because
 * the trees share that one pool, the fixture clears it around its tests, and many checks count
 * free nodes to show that nothing leaked. The text helpers for commas, letters and splitting are
 * tested directly.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <cstdio>
#include <string>

#include "model/GCalculation.h"

namespace {

// Walks the whole buffer instead of trusting a counter, so a node still marked in use after a
// failed parse shows up as a difference from GCAL_POOL_SIZE.
int freeNodes() {
    int n = 0;
    for (const GCalculation& g : gcalbuffer) n += g.inuse ? 0 : 1;
    return n;
}

// Compact picture of a tree: sum(a,b), prod, div, pow, sin(a), numbers by %g,
// variables by their letter.
std::string shape(const GCalculation* n) {
    // A missing operand shows as "null" in the text, so a half-built tree gives a readable
    // mismatch instead of a crash.
    if (!n) return "null";
    char num[32];
    switch (n->kind) {
        case GCAL_SUM: return "sum(" + shape(n->left) + "," + shape(n->right) + ")";
        case GCAL_PROD: return "prod(" + shape(n->left) + "," + shape(n->right) + ")";
        case GCAL_DIV: return "div(" + shape(n->left) + "," + shape(n->right) + ")";
        case GCAL_POWER: return "pow(" + shape(n->left) + "," + shape(n->right) + ")";
        case GCAL_SIN: return "sin(" + shape(n->left) + ")";
        case GCAL_COS: return "cos(" + shape(n->left) + ")";
        case GCAL_TAN: return "tan(" + shape(n->left) + ")";
        case GCAL_LOG: return "log(" + shape(n->left) + ")";
        case GCAL_VAR: return n->name;
        case GCAL_CONST:
            // %g keeps six significant digits, which is why the constant for e appears as 2.71828
            // in the expected trees.
            std::snprintf(num, sizeof num, "%g", n->input1);
            return num;
        default: return "?";
    }
}

int parse(const std::string& text, GCalculation** root) {
    // The parser eats the string it is given, so it works on a copy and the caller's text stays
    // whole.
    std::string scratch = text;
    return MakeCalcPolynomial(scratch, root);
}

// Every test starts and ends with an empty pool.
class GCalc : public ::testing::Test {
protected:
    void SetUp() override { ClearGcals(); }
    // Runs even when an ASSERT has left the test early, so nodes still held then do not reach the
    // next test.
    void TearDown() override { ClearGcals(); }
};

using GCalcParse = GCalc;
using GCalcEval = GCalc;
using GCalcPool = GCalc;

TEST_F(GCalcParse, TreesFollowTheLanguage) {
    struct Case {
        const char* text;
        // A sign becomes a product with 1 or -1, but a first term without a sign gets none. So
        // "x^2-3x+1" is x^2 plus the rest, where "-3" is prod(-1,3) and "+1" is prod(1,1). In
        // "1e-3" the number ends before the minus, which leaves 1 minus 3.
        const char* tree;
    } cases[] = {
        {"x^2-3x+1", "sum(pow(x,2),sum(prod(prod(-1,3),x),prod(1,1)))"},
        // Products and quotients nest to the right.
        {"8/2*4", "div(8,prod(2,4))"},
        {"8/2/4", "div(8,div(2,4))"},
        {"x/2x", "div(x,prod(2,x))"},
        // A function takes the rest of its term.
        {"sin(x)^2", "sin(pow(x,2))"},
        {"sinxcosx", "sin(prod(x,cos(x)))"},
        {"2sinx+1", "sum(prod(2,sin(x)),prod(1,1))"},
        {"log(x)tan(x)", "log(prod(x,tan(x)))"},
        {"(sinx)^2", "pow(sin(x),2)"},
        // '^' binds one factor and chains to the right.
        {"x^2^3", "pow(x,pow(2,3))"},
        {"x^2x", "prod(pow(x,2),x)"},
        {"x^-1", "pow(x,prod(-1,1))"},
        {"-x^2", "prod(-1,pow(x,2))"},
        {"(x+1)^(x-1)", "pow(sum(x,prod(1,1)),sum(x,prod(-1,1)))"},
        // Number tokens swallow e, p and i.
        {"e^x", "pow(2.71828,x)"},
        {"2e^x", "pow(2,x)"},
        {"1e-3", "sum(1,prod(-1,3))"},
        {"1e3x", "prod(1000,x)"},
        {"2pi", "2"},
        {"3.1.4", "3.1"},
        {"x(x+1)", "prod(x,sum(x,prod(1,1)))"},
        {"xy", "prod(x,y)"},
        {"((x))", "x"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text);
        std::string text = c.text;
        GCalculation* root = nullptr;
        EXPECT_EQ(MakeCalcPolynomial(text, &root), 0);
        // Success means the whole text was used up.
        EXPECT_EQ(text, "");
        EXPECT_EQ(shape(root), c.tree);
        DeleteGCalc(root);
        // Checked after each case, so a node that DeleteGCalc missed is pinned to the text that
        // caused it.
        EXPECT_EQ(freeNodes(), GCAL_POOL_SIZE);
    }
}

TEST_F(GCalcParse, ErrorCodesAndNothingLeftBehind) {
    struct Case {
        const char* text;
        // The code depends on where the parse fails, not just on what is wrong: "t" alone gives 2,
        // but inside "cos(t)" it gives 1.
        int code;
    } cases[] = {
        {"", 2},       {"t", 2},      {"cos(t)", 1}, {"X", 2},    {" x", 2},     {"x y", 1},
        {"(x+1", 2},   {"x+1)", 1},   {")", 2},      {"-(q)", 2}, {"()", 2},     {"x*-1", 1},
        {"2/-x", 1},   {"x+-1", 1},   {"--x", 1},    {"x^", 2},   {"-", 2},      {"(x)^", 2},
        {"x+", 1},     {"2,3", 1},    {"\x82\xA0", 2},
        // A function name with nothing after it still splits off as a factor,
        // so its empty argument fails inside it.
        {"sin", 1},
        // After a token led by "e" the exponent is counted from byte 2.
        {"e2^x", 1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text);
        // Starts as a real node, so the null check below proves that a failing parse overwrites
        // the caller's pointer.
        GCalculation* root = &gcalbuffer[0];
        EXPECT_EQ(parse(c.text, &root), c.code);
        EXPECT_EQ(root, nullptr);
        EXPECT_EQ(freeNodes(), GCAL_POOL_SIZE);
    }
}

TEST_F(GCalcParse, StrayClosingBracketIsTraced) {
    struct Case {
        const char* text;
        // Only a closing bracket too many prints a line. One that is missing, as in "(x+1", fails
        // silently.
        bool traced;
    } cases[] = {{"x+1)", true}, {")", true}, {"(x+1", false}, {"x+1", false}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text);
        GCalculation* root = nullptr;
        testing::internal::CaptureStdout();
        parse(c.text, &root);
        EXPECT_EQ(testing::internal::GetCapturedStdout(), c.traced ? "Error\n" : "");
    }
}

TEST_F(GCalcParse, SplitsIntoTermsAndFactors) {
    struct Case {
        // Both splitters share this signature: the first piece moves into the second argument and
        // the rest stays in the first. A minus right after '^' belongs to the exponent, so
        // "x^-1+2" splits into "x^-1" and "+2"; but a text that begins with '^' is cut right after
        // it.
        int (*split)(std::string&, std::string&);
        const char* text;
        // An unclosed bracket is 128 from GetFirstMonomial but 1 from GetFirstVariable. On either
        // failure the text is left as it was.
        int code;
        const char* first;
        const char* rest;
    } cases[] = {
        {GetFirstMonomial, "x^2-3x+1", 0, "x^2", "-3x+1"},
        {GetFirstMonomial, "-x", 0, "-x", ""},
        {GetFirstMonomial, "x^-1+2", 0, "x^-1", "+2"},
        {GetFirstMonomial, "^-1", 0, "^", "-1"},
        {GetFirstMonomial, "(x-1)+2", 0, "(x-1)", "+2"},
        {GetFirstMonomial, "x-", 0, "x-", ""},
        {GetFirstMonomial, "", 0, "", ""},
        {GetFirstMonomial, "(x", 128, "", "(x"},
        {GetFirstVariable, "-2x", 0, "-2", "x"},
        {GetFirstVariable, "x^-1y", 0, "x^-1", "y"},
        {GetFirstVariable, "(x+1)^2x", 0, "(x+1)^2", "x"},
        {GetFirstVariable, "2.5e3pi^xy", 0, "2.5e3pi^x", "y"},
        {GetFirstVariable, "sinx+1", 0, "sinx", "+1"},
        {GetFirstVariable, "(x", 1, "", "(x"},
        {GetFirstVariable, "*x", 1, "", "*x"},
        {GetFirstVariable, "pxi", 1, "", "pxi"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text);
        // The junk shows that the output is emptied on failure, not left with its old content.
        std::string text = c.text, first = "junk";
        EXPECT_EQ(c.split(text, first), c.code);
        EXPECT_EQ(first, c.first);
        EXPECT_EQ(text, c.rest);
    }
}

TEST_F(GCalcParse, DeepOrLongInputFailsWithoutCrashing) {
    // Large enough that one unbounded recursive call for each bracket or sign could use up the
    // stack; the parser has to refuse such texts with a code.
    const int n = 100000;
    std::string repeated;
    for (int i = 0; i < n / 3; i++) repeated += "x^(";
    std::string products;
    for (int i = 0; i < n / 2; i++) products += "x*";
    const std::string cases[] = {
        std::string(n, '(') + "x" + std::string(n, ')'),
        // Brackets as deep as the parser goes, around a long text.
        std::string(1990, '(') + products + "x" + std::string(1990, ')'),
        std::string(n, '-') + "x",
        repeated + "x" + std::string(n / 3, ')'),
        "x" + std::string(n, '+'),
    };
    for (const std::string& text : cases) {
        GCalculation* root = nullptr;
        EXPECT_NE(parse(text, &root), 0);
        EXPECT_EQ(root, nullptr);
        EXPECT_EQ(freeNodes(), GCAL_POOL_SIZE);
    }

    // Deep nesting that fits the pool still parses: 450 signed brackets take 901 nodes.
    std::string deep;
    for (int i = 0; i < 450; i++) deep += "-(";
    deep += "x" + std::string(450, ')');
    GCalculation* root = nullptr;
    ASSERT_EQ(parse(deep, &root), 0);
    // Each "-(" costs a product and its -1, so 2 * 450 nodes and one for x.
    EXPECT_EQ(freeNodes(), GCAL_POOL_SIZE - 901);
    double v = 0;
    EXPECT_TRUE(root->Evaluate(2.0, &v));
    // An even number of signs cancels out, so x comes back unchanged.
    EXPECT_EQ(v, 2.0);
    // Plain brackets leave no node of their own, so this tree is a single x. The deep tree before
    // it still holds its 901 nodes, since root is overwritten without a delete; TearDown frees
    // them.
    ASSERT_EQ(parse(std::string(1000, '(') + "x" + std::string(1000, ')'), &root), 0);
}

TEST_F(GCalcParse, PrintIndentsThreeSpacesALevel) {
    GCalculation* root = nullptr;
    ASSERT_EQ(parse("2x+1", &root), 0);
    testing::internal::CaptureStdout();
    // The argument is the starting level. The labels i1 and i2 stand at their operator's own
    // indent and the operands one level further in, so a constant inside the product inside the
    // sum starts at six spaces.
    root->Print(0);
    EXPECT_EQ(testing::internal::GetCapturedStdout(),
              "sum {\n"
              "i1:\n"
              "   prod {\n"
              "   i1:\n"
              "      const {\n"
              "      input1:=2.000000\n"
              "      }\n"
              "   i2:\n"
              "      var x\n"
              "   }\n"
              "i2:\n"
              "   prod {\n"
              "   i1:\n"
              "      const {\n"
              "      input1:=1.000000\n"
              "      }\n"
              "   i2:\n"
              "      const {\n"
              "      input1:=1.000000\n"
              "      }\n"
              "   }\n"
              "}\n");
}

TEST_F(GCalcEval, ValuesAndFailures) {
    // This is 1e-401, below the smallest number a double can hold, so it reads as 0.
    const std::string tiny = "0." + std::string(400, '0') + "1";
    struct Case {
        std::string text;
        double t;
        // The value expected in the output even where ok is false: "(x-1)^0.5+1" at 0 has a failed
        // root that counts as 0, so the sum still stores 1. For "pi" and "e" it is the parser's
        // own shortened constant, which differs from the full double value.
        double want;
        bool ok;
    } cases[] = {
        {"x^2-3x+1", 2, -1, true},
        {"y", 3, 3, true},
        {"xy", 3, 9, true},
        {"pi", 0, 3.1415926535, true},
        {"e", 0, 2.718281828, true},
        {"1e3", 0, 1000, true},
        {"1e-3", 0, -2, true},
        {"2e^x", 3, 8, true},
        {"8/2*4", 0, 1, true},
        {"8/2/4", 0, 16, true},
        {"x/2x", 3, 0.5, true},
        {"sin(x)^2", 1.5, std::sin(2.25), true},
        {"2sinx+1", 0.5, 2 * std::sin(0.5) + 1, true},
        {"1/0", 5, 0, false},
        {"1/x", 0, 0, false},
        {"1/x", 1e-300, 1e300, true},
        {"x^0.5", 4, 2, true},
        {"x^0.5", 0, 0, false},
        {"x^0.5", -4, 0, false},
        {"x^2", -3, 9, true},
        // An exponent this close to 2 is taken as 2, negative base or not.
        {"x^2.00005", -2, 4, true},
        {"x^1.99995", -2, 4, true},
        {"x^-1", 0, 0, false},
        {"log(x)", 1, 0, true},
        // Overflow is no value; underflow reads as 0 like any tiny number.
        {"1e999", 0, 0, false},
        {"x^1000", 10, 0, false},
        {"x^x", 1e5, 0, false},
        {tiny, 0, 0, true},
        // A failed operand does not stop its parent from computing.
        {"(x-1)^0.5+1", 0, 1, false},
        {"2log(x)", -1, 0, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text + " at " + std::to_string(c.t));
        GCalculation* root = nullptr;
        ASSERT_EQ(parse(c.text, &root), 0);
        // No case wants -123, so an Evaluate that left the output alone would be noticed.
        double v = -123.0;
        EXPECT_EQ(root->Evaluate(c.t, &v), c.ok);
        EXPECT_DOUBLE_EQ(v, c.want);
        DeleteGCalc(root);
    }
}

TEST_F(GCalcEval, FailuresThatLeaveTheOutputAlone) {
    GCalculation* root = nullptr;
    ASSERT_EQ(parse("log(x)", &root), 0);
    for (double t : {0.0, -1.0}) {
        // Set again for each t. A log that fails at the top of the tree does not write, unlike
        // "2log(x)" above, where the product still stores 0.
        double v = 42.0;
        EXPECT_FALSE(root->Evaluate(t, &v));
        EXPECT_EQ(v, 42.0);
    }

    // Trees put together by hand: a missing operand or an unknown kind is no value.
    GCalculation* sum = NewGCalculation(GCAL_SUM);
    double v = 42.0;
    EXPECT_FALSE(sum->Evaluate(1.0, &v));
    // The right operand is still missing, so one valid side is not enough.
    sum->left = NewGCalculation(GCAL_VAR);
    EXPECT_FALSE(sum->Evaluate(1.0, &v));
    // NewGCalculation hands out a node for a kind it does not know; the refusal comes only from
    // Evaluate.
    GCalculation* odd = NewGCalculation(8008);
    // Reset because the sums above may have written to it, and only the return value was checked
    // there.
    v = 42.0;
    EXPECT_FALSE(odd->Evaluate(1.0, &v));
    EXPECT_EQ(v, 42.0);
}

TEST_F(GCalcEval, NearIntegerTest) {
    struct Case {
        double x;
        bool near;
    } cases[] = {{2.0, true},  {2.00005, true}, {1.99995, true}, {-3.00009, true},
                 {0.0, true},  {2.0002, false}, {1.9998, false}, {0.5, false}};
    // The cases put the limit between 0.00009 and 0.0002 on either side of an integer, with
    // negative numbers and zero included.
    for (const Case& c : cases) EXPECT_EQ(intP(c.x), c.near) << c.x;
}

TEST_F(GCalcPool, TakesFirstFreeNodeAndRunsOut) {
    GCalculation* a = NewGCalculation(GCAL_SUM);
    GCalculation* b = NewGCalculation(GCAL_CONST);
    EXPECT_EQ(a, &gcalbuffer[0]);
    EXPECT_EQ(b, &gcalbuffer[1]);
    // Left in the node on purpose, to see further down what a reused node keeps.
    b->input1 = 7.0;
    a->left = b;
    // Makes b reachable by two links. Deleting a must still free just two nodes, and the link must
    // be gone when the node is taken again.
    a->spare[1] = b;
    for (int i = 2; i < GCAL_POOL_SIZE; i++) ASSERT_NE(NewGCalculation(GCAL_VAR), nullptr);
    // A full pool answers with null, so whoever takes a node has to check for it.
    EXPECT_EQ(NewGCalculation(GCAL_VAR), nullptr);

    // A sum with one operand gives back both nodes; the next take reuses the first.
    DeleteGCalc(a);
    // Null is accepted and frees nothing, so the count below is still 2.
    DeleteGCalc(nullptr);
    EXPECT_EQ(freeNodes(), 2);
    GCalculation* c = NewGCalculation(GCAL_PROD);
    EXPECT_EQ(c, &gcalbuffer[0]);
    EXPECT_EQ(c->kind, GCAL_PROD);
    EXPECT_EQ(c->left, nullptr);
    EXPECT_EQ(c->spare[1], nullptr);
    // This take gets b's old node, and its 7 is still there: taking a node clears the links but
    // not input1, so the code that makes a constant must set the number itself.
    EXPECT_EQ(NewGCalculation(GCAL_CONST)->input1, 7.0);

    // Frees the nodes without needing their roots; the pointers held in this test must not be used
    // as trees afterwards.
    ClearGcals();
    EXPECT_EQ(freeNodes(), GCAL_POOL_SIZE);
}

TEST_F(GCalcPool, ExhaustionFailsCleanlyAndClearGcalsRecovers) {
    // "x^2-3x+1" takes 13 nodes; with fewer free, every attempt fails and
    // gives back whatever it had taken.
    for (int spare = 0; spare < 13; spare++) {
        ClearGcals();
        // Leaves exactly "spare" nodes free. The last round has 12, one short of what the text
        // needs.
        for (int i = spare; i < GCAL_POOL_SIZE; i++) NewGCalculation(GCAL_VAR);
        GCalculation* root = nullptr;
        int code = parse("x^2-3x+1", &root);
        // Either code is right, as it depends on the point in the parse where the pool ran out.
        EXPECT_TRUE(code == 1 || code == 2) << spare << " free: " << code;
        EXPECT_EQ(root, nullptr);
        EXPECT_EQ(freeNodes(), spare);
    }
    // No pointer to the filler nodes was kept, so clearing the pool is the only way to get them
    // back.
    ClearGcals();
    GCalculation* root = nullptr;
    ASSERT_EQ(parse("x^2-3x+1", &root), 0);
    EXPECT_EQ(freeNodes(), GCAL_POOL_SIZE - 13);
    double v = 0;
    EXPECT_TRUE(root->Evaluate(2.0, &v));
    EXPECT_EQ(v, -1.0);
}

TEST_F(GCalcPool, TreesShareThePool) {
    // 200 terms of x take 797 nodes (each "+x" is a sum and 1 times x); a
    // second such text no longer fits.
    std::string sum200 = "x";
    // The first x takes one node and each of the 199 "+x" takes four, which makes 797.
    for (int i = 1; i < 200; i++) sum200 += "+x";
    GCalculation *first = nullptr, *second = nullptr, *small = nullptr;
    ASSERT_EQ(parse(sum200, &first), 0);
    ASSERT_EQ(parse("sinx", &small), 0);
    EXPECT_NE(parse(sum200, &second), 0);
    // 797 for the long sum and 2 for "sinx"; the failed second parse has returned all that it
    // took.
    EXPECT_EQ(freeNodes(), GCAL_POOL_SIZE - 799);

    double v = 0;
    EXPECT_TRUE(first->Evaluate(0.5, &v));
    EXPECT_DOUBLE_EQ(v, 100.0);
    DeleteGCalc(first);
    EXPECT_EQ(freeNodes(), GCAL_POOL_SIZE - 2);
    ASSERT_EQ(parse(sum200, &second), 0);
    // The small tree has lived through a failed parse, a delete and a new parse that reused the
    // freed nodes, and must still hold its own values.
    EXPECT_TRUE(small->Evaluate(0.5, &v));
    EXPECT_DOUBLE_EQ(v, std::sin(0.5));
}

TEST(GCalcText, CommaTestAndLetters) {
    EXPECT_EQ(GetRBInGraphText("cos(x),sin(x)"), 1);
    EXPECT_EQ(GetRBInGraphText("sin(x)"), 0);
    EXPECT_EQ(GetRBInGraphText(""), 0);
    // Starting at -1 shows that the counts are set, not added to. The second call below relies on
    // the same, as it reuses the variables.
    int nx = -1, ny = -1, nt = -1, nc = -1;
    CountChInGraphText("t,t", &nx, &ny, &nt, &nc);
    EXPECT_EQ(nx, 0);
    EXPECT_EQ(ny, 0);
    EXPECT_EQ(nt, 2);
    EXPECT_EQ(nc, 1);
    // The byte between y and x counts as none of the four and does not stop the scan, so the last
    // x makes three.
    CountChInGraphText("xy^x,y\x82x", &nx, &ny, &nt, &nc);
    EXPECT_EQ(nx, 3);
    EXPECT_EQ(ny, 2);
    EXPECT_EQ(nt, 0);
    EXPECT_EQ(nc, 1);

    for (char c : std::string("AZaqtwz")) EXPECT_TRUE(AlphabetP(c)) << c;
    // x and y are refused although they are letters. '@', '[', '`' and '{' sit right beside the
    // letter ranges in ASCII, so they catch a bound that is off by one.
    for (char c : std::string("xy09 ^(@[`{\x82\xA0")) EXPECT_FALSE(AlphabetP(c)) << c;
}

}  // namespace
