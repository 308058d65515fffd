#include <gtest/gtest.h>

#include "model/ByteString.h"

TEST(ByteString, CutsStayInsideTheText) {
    const std::string abc = "abc";
    struct Case {
        std::string got, want;
    } cases[] = {
        {mMid(abc, 1), "bc"},       {mMid(abc, 3), ""},         {mMid(abc, -1), ""},
        {mMid(abc, 0, 0), ""},      {mMid(abc, 1, 5), "bc"},    {mMid(abc, 1, 1), "b"},
        {mMid(abc, 1, -3), ""},     {mMid(abc, 99, 2), ""},     {mMid(abc, 2, 2147483647), "c"},
        {mLeft(abc, 3), "abc"},     {mLeft(abc, 0), ""},        {mLeft(abc, 4), ""},
        {mLeft(abc, -1), ""},       {mMid("100%d%s", 3), "%d%s"}, {mLeft("%n%s%%", 3), "%n%"},
        // A cut through a double-byte character keeps the lone lead byte.
        {mLeft("A\x83\x7B", 2), "A\x83"},
        // A text ends at its first zero byte.
        {mMid(std::string("ab\0cd", 5), 3), ""},
    };
    for (const Case& c : cases) EXPECT_EQ(c.got, c.want);
}

TEST(ByteString, CompareAndAppend) {
    EXPECT_EQ(mStrcmp(std::string("AB"), std::string("AB")), 1);
    EXPECT_EQ(mStrcmp(std::string("A"), std::string("AB")), 0);
    EXPECT_EQ(mStrcmp(std::string(), std::string()), 1);
    EXPECT_EQ(mStrcmp(std::string("x1"), "x1"), 1);
    EXPECT_EQ(mStrcmp(std::string("x1"), "x2"), 0);
    EXPECT_EQ(mStrcmp(std::string("x1"), nullptr), 0);

    std::string a = "abc";
    EXPECT_EQ(mAppend(a, std::string()), 0);
    EXPECT_EQ(a, "abc");
    std::string e;
    mAppend(e, a);
    EXPECT_EQ(e, "abc");
    std::string j = "\x93\xFA";
    mAppend(j, std::string("%s"));
    EXPECT_EQ(j, "\x93\xFA%s");
}

TEST(ByteString, CutOnACharacterBoundary) {
    const std::string kana = "\x82\xA0";  // あ
    std::string doubles;
    for (int i = 0; i < 1500; i++) doubles += kana;
    struct Case {
        std::string text;
        size_t max;
        size_t kept;
    } cases[] = {
        {doubles, 1023, 1022},  // never between a lead byte and its trail byte
        {"A" + doubles, 1023, 1023},
        {std::string(3000, 'x'), 1023, 1023},
        {"ab", 1023, 2},
        {"a\x82\xA0", 2, 1},
        {"a\x83\\b", 3, 3},           // the backslash is a trail byte here
        {"a\x82", 2, 2},              // a lone lead byte at the end is one byte
        {std::string("a\0\x82\xA0", 4), 4, 4},  // zero bytes count like others
        {"", 5, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text.substr(0, 8));
        const std::string cut = CutOnCharacter(c.text, c.max);
        EXPECT_EQ(cut.size(), c.kept);
        EXPECT_EQ(cut, c.text.substr(0, c.kept));
    }
}
