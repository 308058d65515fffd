/*
 * Follows typed dialog text on its way into an object. The first tests take the conversions alone:
 * text to number, number within bounds, and name to index. The last two pass whole edits to
 * ApplyBracketEdit and ApplyAngleEdit, which change the object in place by those same rules. Text
 * without a number reads as 0, and the bounds then decide whether that 0 is stored or the old
 * value stays.
 */
#include <gtest/gtest.h>

#include <climits>
#include <string>

#include "commands/AnglePropertyDialog.h"
#include "commands/BracketPropertyDialog.h"
#include "commands/DialogFields.h"
#include "commands/Property.h"
#include "model/GAngle.h"
#include "model/GBracket.h"

TEST(DialogFields, NumbersReadAsTheCConversionsDo) {
    struct Case {
        const char* text;
        int integer;
        double real;
    };
    // Reading stops at the first character that does not fit: "1e-1x" is 1 as an integer, which
    // ends at the e, and 0.1 as a real. Integers too large for an int end at INT_MAX or INT_MIN.
    const Case cases[] = {
        {"12abc", 12, 12},   {"", 0, 0},           {"  -7", -7, -7},     {"\t+5", 5, 5},
        {"abc", 0, 0},       {"+-3", 0, 0},        {"3.9", 3, 3.9},      {"-0.25", 0, -0.25},
        {".5", 0, 0.5},      {"1e-1x", 1, 0.1},    {"99999999999", INT_MAX, 99999999999.0},
        {"-99999999999", INT_MIN, -99999999999.0}, {"- 4", 0, 0},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(FieldInt(c.text), c.integer) << '"' << c.text << '"';
        EXPECT_DOUBLE_EQ(FieldReal(c.text), c.real) << '"' << c.text << '"';
    }
}

TEST(DialogFields, ValuesOutsideTheirBoundsKeepTheOldOne) {
    struct Case {
        const char* text;
        int colour;  // 0..255, old 7
        int size;    // 20..100, old 40
        double height;  // -0.5..0.5, old 0.3
    };
    // Each text is tried against three ranges, ends included. The empty text reads as 0, which
    // lies within 0..255 and -0.5..0.5 and is stored there, but lies outside 20..100, so the size
    // stays 40.
    const Case cases[] = {
        {"300", 7, 40, 0.3},   {"-1", 7, 40, 0.3},  {"12abc", 12, 40, 0.3}, {"", 0, 40, 0.0},
        {"255", 255, 40, 0.3}, {"0", 0, 40, 0.0},   {"20", 20, 20, 0.3},    {"100", 100, 100, 0.3},
        {"19", 19, 40, 0.3},   {"101", 101, 40, 0.3}, {"0.5", 0, 40, 0.5},  {"-0.5", 0, 40, -0.5},
        {"0.51", 0, 40, 0.3},  {"-0.6", 0, 40, 0.3},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(IntWithin(c.text, 0, 255, 7), c.colour) << c.text;
        EXPECT_EQ(IntWithin(c.text, 20, 100, 40), c.size) << c.text;
        EXPECT_DOUBLE_EQ(RealWithin(c.text, -0.5, 0.5, 0.3), c.height) << c.text;
    }
}

TEST(DialogFields, NamesMatchByExactBytesAndIndexesStayInTheirTable) {
    struct Case {
        const char* text;
        int index;
    };
    const Case cases[] = {{"Simple", 0}, {"Check", 4}, {"simple", -1}, {" Check", -1},
                          {"Check ", -1}, {"", -1},    {"Circle", 3}};
    for (const Case& c : cases) {
        EXPECT_EQ(NameIndex(c.text, BracketStyleNames, 5), c.index) << c.text;
        // The same search, but a name not found gives the caller's fallback, here 9, in place of
        // -1.
        EXPECT_EQ(NamedIndex(c.text, BracketStyleNames, 5, 9), c.index < 0 ? 9 : c.index) << c.text;
    }
    EXPECT_EQ(NameAt(4, BracketStyleNames, 5), "Check");
    for (int odd : {-1, 5, 40, INT_MIN, INT_MAX}) EXPECT_EQ(NameAt(odd, BracketStyleNames, 5), "") << odd;
}

TEST(PropertyEdits, BracketModesAndBounds) {
    GBracket start;
    // A kind of -1 means caption mode; 0 and up index the style names.
    start.kind = -1;
    start.caption = "AB";
    start.height = 0.2;
    start.red = 10;
    start.green = 20;
    start.blue = 30;

    struct Case {
        const char* what;
        BracketEdit edit;
        int kind;
        const char* caption;
        double height;
        int red, green, blue;
    };
    // The two flags pick the mode: false, true stores the caption, and true, false looks up the
    // style name. In the first case red "300" and green "-1" are out of range and keep 10 and 20,
    // while the empty blue reads as 0 and is stored.
    const Case cases[] = {
        {"caption mode stores the caption as typed", {"300", "-1", "", false, true, "Simple", "a,b;c", "0.5"},
         -1, "a,b;c", 0.5, 10, 20, 0},
        {"an empty caption still means caption mode", {"1", "2", "3", false, true, "Check", "", "-0.6"}, -1, "", 0.2,
         1, 2, 3},
        {"a name chosen from caption mode keeps the caption", {"", "", "", true, false, "Simple", "x", ""}, 0, "AB",
         0.0, 0, 0, 0},
        {"no name: the stored style stays", {"10", "20", "30", true, false, "simple", "x", "abc"}, -1, "AB", 0.0, 10,
         20, 30},
    };
    for (const Case& c : cases) {
        GBracket b = start;
        ApplyBracketEdit(c.edit, b);
        EXPECT_EQ(b.kind, c.kind) << c.what;
        EXPECT_EQ(b.caption, c.caption) << c.what;
        EXPECT_DOUBLE_EQ(b.height, c.height) << c.what;
        EXPECT_EQ(b.red, c.red) << c.what;
        EXPECT_EQ(b.green, c.green) << c.what;
        EXPECT_EQ(b.blue, c.blue) << c.what;
    }

    // A style the name table lacks survives an untouched, empty box.
    GBracket odd;
    // The table has five names, so 7 has none and its box is empty. Empty text matches no name
    // either, and the stored kind stays.
    odd.kind = 7;
    ApplyBracketEdit({"0", "0", "0", true, false, "", "", "0.3"}, odd);
    EXPECT_EQ(odd.kind, 7);
}

TEST(PropertyEdits, AngleStyleAndSize) {
    struct Case {
        AngleEdit edit;
        int style, size, red;
    };
    // Angles have a name table of their own: "Circle" is 4 here but 3 for brackets. In the third
    // case "circle" matches nothing and keeps style 2, 19 is below the smallest size and keeps 40,
    // and the empty red becomes 0.
    const Case cases[] = {
        {{"5", "6", "7", "Circle", "20"}, 4, 20, 5},
        {{"256", "6", "7", "Double", "100"}, 1, 100, 9},
        {{"", "6", "7", "circle", "19"}, 2, 40, 0},
        {{"9", "6", "7", "", "101"}, 2, 40, 9},
        {{"9", "6", "7", "Simple", ""}, 0, 40, 9},
    };
    for (const Case& c : cases) {
        GAngle a;
        a.style = 2;
        a.size = 40;
        a.red = 9;
        ApplyAngleEdit(c.edit, a);
        EXPECT_EQ(a.style, c.style) << c.edit.styleText;
        EXPECT_EQ(a.size, c.size) << c.edit.size;
        EXPECT_EQ(a.red, c.red) << c.edit.red;
    }
}
