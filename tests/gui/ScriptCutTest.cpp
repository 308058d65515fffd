/*
 * Checks the cutting of script text into statements and of statements into arguments, names and
 * numbers, with literal inputs and no canvas. One cutter's output is the next one's input: a
 * statement loses its prefix, then its name, then its keyword, and what follows the parenthesis is
 * split into arguments. The inputs lean towards the edges: zero bytes, blanks, missing terminators
 * and two-byte characters.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "script/ScriptStatements.h"
#include "script/StatementCut.h"

namespace {
std::vector<std::string> split(const std::string& afterParen) {
    // The stale element proves that the output is emptied first: for the input "" the expected
    // result is no arguments at all, so a leftover would show.
    std::vector<std::string> args{"left over from before"};
    Get_Variables(args, afterParen);
    return args;
}
}  // namespace

TEST(ScriptCut, StatementsAreCutAtSemicolonsOnlyAndStopAtNul) {
    std::string script = "point A=Pt(1,\r\n2);point B=Pt(3,4); line\r\n;tail without end";
    // The length is given because a plain literal would end at its leading zero byte; 1 for that
    // byte and 16 for the statement make 17.
    script += std::string("\0point C=Pt(5,6);", 17);
    int pos = 0;
    std::string st;
    std::vector<std::string> got;
    while (GetALine(st, script, &pos) == 0) got.push_back(st);
    ASSERT_EQ(got.size(), 3u);
    EXPECT_EQ(got[0], "point A=Pt(1,\r\n2);");
    EXPECT_EQ(got[1], "point B=Pt(3,4);");
    EXPECT_EQ(got[2], " line\r\n;");
    EXPECT_TRUE(st.empty());
    EXPECT_EQ(script.compare(pos, 4, "tail"), 0);  // the position stays where the last cut ended
}

TEST(ScriptCut, BytesWithoutAnyStatementAreNoScriptUnlessOnlyBlank) {
    const struct {
        std::string bytes;
        bool noScript;
    } cases[] = {
        {"", false},
        {" \t\r\n\r\n", false},
        {"//Sheet 0;\r\n", false},
        {"x;", false},
        {"point A=Pt(1,2)", true},
        {std::string("\x89PNG\r\n\x1A\n\0\0\0\rIHDR;", 17), true},
        // A zero byte ends the script, even when every byte before it is blank.
        {std::string("\r\n\0//Sheet 0;", 13), true},
        {std::string("\0", 1), true},
    };
    for (const auto& c : cases) EXPECT_EQ(NoScriptIn(c.bytes), c.noScript) << c.bytes;
}

TEST(ScriptCut, UnfinishedIsAnythingButBlanksBeforeTheEnd) {
    const struct {
        std::string script;
        int pos;
        bool unfinished;
    } cases[] = {
        {"a;\r\n", 2, false},
        {"a;", 2, false},
        {"a; \t\r\n  ", 2, false},
        {"a;\r\npoint B=Pt(3,", 2, true},
        {"a;//Sheet 1", 2, true},
        {std::string("a;\r\n\0point B=Pt(3,", 19), 2, false},
        {"a;", 7, false},
    };
    for (const auto& c : cases) EXPECT_EQ(UnfinishedFrom(c.script, c.pos), c.unfinished) << c.script;
}

// A backslash keeps the byte after it from splitting, so "A\\,B,x);" gives two arguments, not
// three. ");" still yields one empty argument, while empty input yields none.
TEST(ScriptCut, ArgumentsAreSplitByteForByte) {
    struct Case {
        std::string in;
        std::vector<std::string> out;
    };
    const Case cases[] = {
        {"1.000,2.000,color2);", {"1.000", "2.000", "color2"}},
        {" 1.000 , 2.000 );", {" 1.000 ", " 2.000 "}},
        {"A\\,B,x);", {"A\\,B", "x"}},
        // 0x95 0x5C is one character: its trail byte is no backslash.
        {"\x95\x5C,x);", {"\x95\x5C", "x"}},
        {"\x95\x5C\\,x);", {"\x95\x5C\\,x"}},
        // A ')' not followed by ';' is an ordinary byte; without ")" the last argument is lost.
        {"f(x),0);", {"f(x)", "0"}},
        {"1,2;", {"1"}},
        {"1,2) ;", {"1"}},
        {");", {""}},
        // A lead byte at the very end has no trail byte to step over.
        {"1,\x95", {"1"}},
        {"\x95", {}},
        {"", {}},
    };
    for (const Case& c : cases) EXPECT_EQ(split(c.in), c.out) << c.in;

    std::string many;
    for (int i = 0; i < 30; i++) many += "color2,";
    many += "x);";
    // Thirty commas close thirty arguments and ");" closes the last, hence 31.
    EXPECT_EQ(split(many).size(), 31u);
}

TEST(ScriptCut, PrefixNameAndKeyword) {
    // Each successful call takes its part off the front of st, so the three calls must run in this
    // order. The blank after the parenthesis survives, as arguments are kept byte for byte.
    std::string prefix, kw, st = "point  A = Pt ( 1.000 , 2.000 );";
    EXPECT_EQ(Check_Prefix(prefix, st), 0);
    EXPECT_EQ(prefix, "point");
    std::string name;
    EXPECT_EQ(Get_ElementName(nullptr, name, st), 0);
    EXPECT_EQ(name, "A");
    EXPECT_EQ(Get_FunctionName(kw, st), 0);
    EXPECT_EQ(kw, "Pt");
    EXPECT_EQ(st, " 1.000 , 2.000 );");

    for (const char* bad : {"\tpoint A=Pt(1,2);", ";", "Point A=Pt(1,2);", "points A=Pt(1,2);"}) {
        st = bad;
        EXPECT_EQ(Check_Prefix(prefix, st), 1) << bad;
    }
    for (const char* bad : {"pt(1);", "Pt;", "Effect(1);", "Text2(1);"}) {
        st = bad;
        EXPECT_EQ(Get_FunctionName(kw, st), 1) << bad;
    }
    st = "void Foo;";
    ASSERT_EQ(Check_Prefix(prefix, st), 0);
    EXPECT_EQ(Get_FunctionName(kw, st), 1);
    EXPECT_EQ(kw, "");
    // Without "=" there is no name, and the "A" read earlier must not linger in the output.
    st = "A Pt(1,2);";
    EXPECT_EQ(Get_ElementName(nullptr, name, st), 1);
    EXPECT_EQ(name, "");

    // Blanks, carriage returns and line feeds go, but the tab stays.
    std::string spaced = " a\r\n\tb ";
    RemoveSpace(spaced);
    EXPECT_EQ(spaced, "a\tb");
}

// The two readers part at "1e3": the real takes the exponent and gives 1000, the integer stops at
// the letter and gives 1. Integers out of range are held at the limits of int, and "nan" and "inf"
// read as 0.
TEST(ScriptCut, NumbersReadLikeTheCConversionsWithoutTheLocale) {
    const struct {
        const char* text;
        double real;
        int integer;
    } cases[] = {
        {"1.500", 1.5, 1},   {" -2", -2, -2},     {"+3.25", 3.25, 3},       {"x", 0, 0},
        {"", 0, 0},          {".5", 0.5, 0},      {"1e3", 1000, 1},         {"12abc", 12, 12},
        {"nan", 0, 0},       {"inf", 0, 0},       {"+-1", 0, 0},            {"\t7", 7, 7},
        {"99999999999", 99999999999.0, 2147483647}, {"-99999999999", -99999999999.0, -2147483647 - 1},
    };
    for (const auto& c : cases) {
        EXPECT_DOUBLE_EQ(ScriptReal(c.text), c.real) << c.text;
        EXPECT_EQ(ScriptInt(c.text), c.integer) << c.text;
    }
}
