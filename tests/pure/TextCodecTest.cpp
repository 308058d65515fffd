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
