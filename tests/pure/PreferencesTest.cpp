/*
 * Checks the preferences text both ways: ScanPreferences turns bytes into pairs of setting and
 * value, and PreferencesText turns a set of values into tokens. Each is held to a table of its own
 * first, then the text written is scanned again and must give the same values back.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "app/Preferences.h"

namespace {

using Tokens = std::vector<PrefToken>;

}  // namespace

// Tokens are found anywhere in the bytes, matched exactly by case and spelling, and told in the
// order they stand. A setting given twice is told twice, as PT_4 then PT_2, so choosing between
// them is left to the caller.
TEST(PreferencesTest, OnlyTheTablesTokensCount) {
    // The bytes are a std::string because two rows hold zero bytes. Those rows pass their length,
    // 15 and 14, since a bare literal would end at its first zero.
    const struct {
        std::string bytes;
        Tokens found;
    } cases[] = {
        {"", {}},
        {"GMode=TARN;ThemeMode=THM_CAT;", {{PREF_GMODE, 1501}, {PREF_THEME, 6001}}},
        // The style tokens are compared without their ';'.
        {"GMode=LUMEN", {{PREF_GMODE, 1500}}},
        {"xxGMode=PANELzzz", {{PREF_GMODE, 1503}}},
        {"GMode=LUMEN;ThemeMode=THM_STANDARD;PointMode=PT_1;LineMode=LN_1;AngleMode=AG_1;WriteLogfile;",
         {{PREF_GMODE, 1500},
          {PREF_THEME, 6000},
          {PREF_POINT, 3100},
          {PREF_LINE, 4100},
          {PREF_ANGLE, 5500},
          {PREF_LOG, 1}}},
        {"ThemeMode=THM_RAILROAD;ThemeMode=THM_SKELETON;", {{PREF_THEME, 6003}, {PREF_THEME, 6007}}},
        {"PointMode=PT_4;PointMode=PT_2;", {{PREF_POINT, 3103}, {PREF_POINT, 3101}}},
        {"LineMode=LN_5;AngleMode=AG_3;", {{PREF_LINE, 4104}, {PREF_ANGLE, 5502}}},
        // Outside the table, other case, other spelling.
        {"PointMode=PT_9;PointMode=PT_0;pointmode=pt_2;gmode=tarn;GMode=TARn;ThemeMode=THM_CAT", {}},
        {"ThemeMode=THM_STAR ;WriteLogFile;", {}},
        // Cut at the end of the file.
        {"WriteLogfile", {}},
        {"GMode=TAR", {}},
        {"PointMode=PT_3", {}},
        // Zero bytes are bytes like any other.
        {std::string("\0WriteLogfile;\0", 15), {{PREF_LOG, 1}}},
        {std::string("Write\0Logfile;", 14), {}},
    };
    for (const auto& c : cases) EXPECT_EQ(ScanPreferences(c.bytes), c.found) << c.bytes;
}

// Each value is checked by itself: in the last row four fall outside their tables, yet LN_1 and
// the log token are still written.
TEST(PreferencesTest, WritesOneTokenPerSettingInTableOrder) {
    const struct {
        // Filled by position, so the rows depend on the order of the fields in PrefValues.
        PrefValues values;
        const char* text;
    } cases[] = {
        {{1500, 6000, 3100, 4100, 5500, true},
         "GMode=LUMEN;ThemeMode=THM_STANDARD;PointMode=PT_1;LineMode=LN_1;AngleMode=AG_1;WriteLogfile;"},
        {{1501, 6001, 3102, 4100, 5500, false},
         "GMode=TARN;ThemeMode=THM_CAT;PointMode=PT_3;LineMode=LN_1;AngleMode=AG_1;"},
        {{1503, 6007, 3104, 4104, 5504, true},
         "GMode=PANEL;ThemeMode=THM_SKELETON;PointMode=PT_5;LineMode=LN_5;AngleMode=AG_5;WriteLogfile;"},
        // A value outside its table writes no token.
        {{1502, 6008, 3099, 4105, 0, false}, ""},
        {{-1, 5999, 3105, 4100, 5505, true}, "LineMode=LN_1;WriteLogfile;"},
    };
    for (const auto& c : cases) EXPECT_EQ(PreferencesText(c.values), c.text);
}

TEST(PreferencesTest, WhatIsWrittenReadsBack) {
    for (int theme = 6000; theme <= 6007; theme++)
        for (int slot = 0; slot < 5; slot++) {
            // The line slot runs backwards so that a mix-up with the point slot shows: slot 1
            // gives 3101 but 4103, and only slot 2 has both alike.
            PrefValues v{1500 + (slot % 2), theme, 3100 + slot, 4104 - slot, 5500 + slot, slot % 2 == 0};
            Tokens expected{{PREF_GMODE, v.gmode},
                            {PREF_THEME, theme},
                            {PREF_POINT, v.pointSlot},
                            {PREF_LINE, v.lineSlot},
                            {PREF_ANGLE, v.angleSlot}};
            // A log setting that is off writes no token, so the scan has nothing to tell of it.
            if (v.log) expected.push_back({PREF_LOG, 1});
            EXPECT_EQ(ScanPreferences(PreferencesText(v)), expected) << theme << " " << slot;
        }
}
