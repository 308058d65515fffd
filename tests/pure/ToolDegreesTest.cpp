#include <gtest/gtest.h>

#include <string>

#include "interaction/AngleDialog.h"

// Only a text that is one finite number, whole, sets the tool degrees; any
// other gives 60.
TEST(ToolDegrees, WholeFiniteNumbersOnly) {
    const struct {
        std::string text;
        double degrees;
    } cases[] = {
        {"45", 45},
        {" 45", 45},
        {"\t-30.5", -30.5},
        {"+15", 15},
        {"1e2", 100},
        {".5", 0.5},
        {"", 60},
        {"   ", 60},
        {"45deg", 60},
        {"45 ", 60},
        {"4 5", 60},
        {"+-5", 60},
        {"++5", 60},
        {"-", 60},
        {"nan", 60},
        {"inf", 60},
        {"-infinity", 60},
        {"1e999", 60},
        {"\x8A\x70", 60},  // a kanji, in code page 932
        {std::string(1000, '9'), 60},
    };
    for (const auto& c : cases) EXPECT_DOUBLE_EQ(ReadToolDegrees(c.text), c.degrees) << "\"" << c.text << "\"";
}
