#include <gtest/gtest.h>

#include <functional>
#include <string>

#include "model/GAngle.h"
#include "model/GBracket.h"
#include "model/GConst.h"
#include "model/GPoint.h"
#include "model/TextValues.h"

namespace {

// Code page 932 bytes of a few words whose second bytes look like ASCII.
const std::string kBo = "\x83\x7B";                       // ボ: 0x7B is '{'
const std::string kBall = kBo + "\x81\x5B\x83\x8B";       // ボール
const std::string kHyo = "\x95\x5C";                      // 表: 0x5C is '\'
const std::string kMa = "\x83\x7D";                       // マ: 0x7D is '}'

// A step list with the points A (1.5, -2), B (0.5, 0.25 - 3i) at z = 2,
// "my pt" and マ, the angle mark ag1 of a right angle and the bracket br1
// from (0, 0) to (3, 4).
class TextValues : public ::testing::Test {
protected:
    void SetUp() override {
        a.x = CComplex(1.5, 0);
        a.y = CComplex(-2, 0);
        a.name = "A";
        b.x = CComplex(1, 0);
        b.y = CComplex(0.5, -6);
        b.z = CComplex(2, 0);
        b.name = "B";
        spaced.name = "my pt";
        spaced.x = CComplex(7, 0);
        ma.name = kMa;
        ma.x = CComplex(-1, 0);
        angle.value = CComplex(1.5707963267948966, 0);
        angle.name = "ag1";
        bracket.x2 = CComplex(6, 0);
        bracket.y2 = CComplex(8, 0);
        bracket.z2 = CComplex(2, 0);
        bracket.name = "br1";

        sa.POutput = &a;
        sb.POutput = &b;
        sspaced.POutput = &spaced;
        sma.POutput = &ma;
        sangle.AngleOutput = &angle;
        sbracket.BracketOutput = &bracket;
        GConst* order[] = {&sa, &sb, &sspaced, &sma, &sangle, &sbracket};
        for (int i = 0; i + 1 < 6; i++) order[i]->next = order[i + 1];
    }

    GPoint a, b, spaced, ma;
    GAngle angle;
    GBracket bracket;
    GConst sa, sb, sspaced, sma, sangle, sbracket;
};

TEST_F(TextValues, EscapesBecomeValues) {
    struct Case {
        std::string in;
        bool brackets;
        std::string out;
    } cases[] = {
        {"A=({Ax},{Ay})", false, "A=(+1.5000,-2.0000)"},
        {"x^{Ax}", true, "x^(+1.5000)"},
        {"2{Ay}", true, "2(-2.0000)"},
        {"{By}", false, "+0.2500-3.0000i"},
        {"{Bx}", false, "+0.5000"},
        // Degrees from pi: a right angle is 90 exactly.
        {"{ag1_}", false, "+90.0000"},
        {"{br1_}", true, "(5.0000)"},
        {"{my ptx}", false, "+7.0000"},
        // No such object, no such selector, no such value: the escape goes.
        {"a{Zx}b", false, "ab"},
        {"a{Aq}b", false, "ab"},
        {"{A_}{ag1x}", false, ""},
        {"a}b", false, "a}b"},
        {"", false, ""},
        // Double-byte characters: their second bytes are no braces.
        {kBall + "{Ax}", false, kBall + "+1.5000"},
        {"{" + kMa + "x}" + kHyo, false, "-1.0000" + kHyo},
        {"{A" + kBo + "}", false, ""},
    };
    for (const Case& c : cases) {
        std::string out = "old";
        EXPECT_EQ(EvaluateText(&sa, c.in, out, c.brackets), 0) << c.in;
        EXPECT_EQ(out, c.out) << c.in;
    }
}

TEST_F(TextValues, HugeValuesAreWrittenInFull) {
    // Fixed notation of the largest doubles runs to over 300 digits.
    a.x = CComplex(-1e300, 0);
    b.y = CComplex(2e300, -4e300);
    bracket.x2 = CComplex(6e150, 0);
    std::string out;
    ASSERT_EQ(EvaluateText(&sa, "{Ax}|{By}|{br1_}", out, true), 0);
    size_t bar1 = out.find('|'), bar2 = out.find('|', bar1 + 1);
    ASSERT_NE(bar2, std::string::npos);
    std::string ax = out.substr(0, bar1), by = out.substr(bar1 + 1, bar2 - bar1 - 1), br = out.substr(bar2 + 1);
    EXPECT_EQ(ax.back(), ')');
    EXPECT_DOUBLE_EQ(std::stod(ax.substr(1)), -1e300);
    size_t imag = by.find('-', 2);
    ASSERT_NE(imag, std::string::npos);
    EXPECT_DOUBLE_EQ(std::stod(by.substr(1)), 1e300);
    EXPECT_DOUBLE_EQ(std::stod(by.substr(imag)), -2e300);
    EXPECT_EQ(by.substr(by.size() - 2), "i)");
    EXPECT_DOUBLE_EQ(std::stod(br.substr(1)), 3e150);
    EXPECT_EQ(br.back(), ')');
}

TEST_F(TextValues, MalformedEscapeEmptiesTheWholeText) {
    const std::string inputs[] = {"x{A}", "{}", "{", "abc{Ax", "ok {Ax} then {" + kBo, "{" + kHyo + "}"};
    for (const std::string& in : inputs) {
        std::string out = "old";
        EXPECT_EQ(EvaluateText(&sa, in, out, true), 1) << in;
        EXPECT_EQ(out, "") << in;
    }
}

TEST_F(TextValues, LookupStopsAtTheFirstStepThatBearsTheName) {
    GPoint other;
    other.x = CComplex(9, 0);
    other.name = "A";
    GConst s;
    s.POutput = &other;
    s.next = &sa;
    std::string out;
    EvaluateText(&s, "{Ax}", out, false);
    EXPECT_EQ(out, "+9.0000");
    EvaluateText(nullptr, "v{Ax}", out, false);
    EXPECT_EQ(out, "v");
}

TEST(TextEscapes, CommasAndLineBreaksRoundTrip) {
    std::string t = "a,b,,c";
    AddYenCommaOnText(t);
    EXPECT_EQ(t, "a\\,b\\,\\,c");
    RemoveYenCommaOnText(t);
    EXPECT_EQ(t, "a,b,,c");

    t = "a\\\\,b";
    RemoveYenCommaOnText(t);
    EXPECT_EQ(t, "a\\,b");

    EXPECT_EQ(ConvertText4Script("a\r\nb"), "a\\nb");
    EXPECT_EQ(ConvertTextFromScript("a\\nb"), "a\nb");

    std::string empty;
    AddYenCommaOnText(empty);
    RemoveYenCommaOnText(empty);
    EXPECT_EQ(empty, "");
    EXPECT_EQ(ConvertText4Script(""), "");
    EXPECT_EQ(ConvertTextFromScript(""), "");
}

TEST(TextEscapes, EveryByteStringComesBackFromTheCommaEscape) {
    // Every string of up to five of these bytes: commas, backslashes, a lead
    // byte that takes a backslash or a letter as its trail byte and none
    // before a comma, and plain letters.
    const char bytes[] = {',', '\\', '\x8b', 'A', '\x95'};
    std::string text;
    std::function<void(int)> each = [&](int left) {
        std::string stored = text;
        AddYenCommaOnText(stored);
        RemoveYenCommaOnText(stored);
        ASSERT_EQ(stored, text) << testing::PrintToString(text);
        if (left == 0) return;
        for (char b : bytes) {
            text.push_back(b);
            each(left - 1);
            text.pop_back();
        }
    };
    each(5);
    std::string leadComma = "\x8b,";
    AddYenCommaOnText(leadComma);
    EXPECT_EQ(leadComma, "\x8b,");
}

TEST(TextEscapes, JapaneseTextsComeBackUnchanged) {
    // 表 holds a backslash byte, here before 'n' and before a comma; a literal
    // backslash before a comma survives as well.
    const std::string texts[] = {kBall + "\n" + kHyo + "n", kHyo + "," + kBall, kHyo + kHyo + "\\,x" + kBo};
    for (const std::string& original : texts) {
        std::string stored = original;
        AddYenCommaOnText(stored);
        std::string line = ConvertText4Script(stored);
        EXPECT_EQ(line.find('\n'), std::string::npos);
        std::string back = ConvertTextFromScript(line);
        RemoveYenCommaOnText(back);
        EXPECT_EQ(back, original);
    }
    // A text that was never escaped is left as it is.
    std::string plain = kHyo + "n" + kHyo + ",";
    EXPECT_EQ(ConvertTextFromScript(plain), plain);
    RemoveYenCommaOnText(plain);
    EXPECT_EQ(plain, kHyo + "n" + kHyo + ",");
    std::string commas = kHyo + ",";
    AddYenCommaOnText(commas);
    EXPECT_EQ(commas, kHyo + "\\,");
}

}  // namespace
