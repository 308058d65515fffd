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
