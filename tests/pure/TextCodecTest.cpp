#include <gtest/gtest.h>

#include "base/TextCodec.h"
#include "model/Messages.h"

TEST(TextCodec, RoundTripsJapanese) {
    const std::string cases[] = {
        "\xB1\xB2\xB3",                      // half-width katakana
        "\x82\x4F\x82\x50\x82\x58",          // full-width digits
        "\x83\x7B\x81\x5B\x83\x8B",          // a trail byte that is "{"
        "\x95\x5C n\\",                      // a trail byte that is "\" and a real backslash
        "\x87\x40\xFA\xB1",                  // NEC and IBM extensions
        OnPrefixSyntaxError, IncidentMsgPLAB, ToolText_ModeImage, OnSaveCsvMakeSure,
    };
    for (const std::string& s : cases) {
        wxString w = ToWx(s);
        EXPECT_FALSE(w.empty()) << s;
        EXPECT_EQ(FromWx(w), s);
    }
    EXPECT_EQ(ToWx("\\")[0], wxUniChar('\\'));
}

TEST(TextCodec, BadBytesDoNotBlankTheText) {
    wxString w = ToWx("ab\x81" "cd\xFF" "e\x83");
    EXPECT_TRUE(w.StartsWith("ab"));
    EXPECT_TRUE(w.Contains("d"));
    EXPECT_TRUE(w.EndsWith(wxString(wxUniChar(0xFFFD))));
    // A character with no code page 932 form becomes '?', the rest stays.
    EXPECT_EQ(FromWx(wxString::FromUTF8("a\xC3\xA9" "b")), "a?b");
}

// A path in a message is shown as the chooser shows it; a text's own bytes,
// the mark among them, are shown as ever.
TEST(TextCodec, AMessageShowsAPathWithEveryLetter) {
    const std::string cafe = "/tmp/caf\xC3\xA9\xF0\x9F\x98\x80.png";  // café😀.png
    const std::string cat = "/tmp/\xE3\x81\xAD\xE3\x81\x93.png";       // ねこ.png
    EXPECT_EQ(PathForMessage(cat), "/tmp/\x82\xCB\x82\xB1.png");
    struct Case {
        std::string text, shown;  // shown in UTF-8
    } cases[] = {
        {"\x82\xA0\n" + PathForMessage(cafe), "\xE3\x81\x82\n" + cafe},
        {PathForMessage(cafe) + " " + PathForMessage(cafe), cafe + " " + cafe},
        {"a\xFF" "b", "a\xEF\xBF\xBD" "b"},
        {"a\xFF" "4142\xFF" + PathForMessage(cafe), "a\xEF\xBF\xBD" "4142\xEF\xBF\xBD" + cafe},
        {"x\xFF" "41G2\xFF", "x\xEF\xBF\xBD" "41G2\xEF\xBF\xBD"},
    };
    for (const Case& k : cases) EXPECT_EQ(MessageToWx(k.text).utf8_string(), k.shown) << k.text;
}
