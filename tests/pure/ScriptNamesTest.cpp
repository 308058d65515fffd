#include <gtest/gtest.h>

#include "script/StatementCut.h"

// A name the script cannot carry would come back as another name, or break
// the statement that makes the object, at the next opening of the document.
TEST(ScriptNames, OnlyNamesThatReadBackFit) {
    struct Case {
        std::string name;
        bool fits;
    } cases[] = {
        {"A", true},
        {"P1", true},
        {"\x83\x5C", true},       // ソ: its second byte is a backslash, not one of its own
        {"\x93\x5F\x82\x50", true},  // 点１
        {"", false},
        {"A,B", false},
        {"A B", false},
        {"P(1)", false},
        {"A)", false},
        {"A;", false},
        {"A=B", false},
        {"A\\", false},
        {"A\nB", false},
        {"A\r", false},
        {"A\tB", false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(NameFitsScript(c.name), c.fits);
    }
}
