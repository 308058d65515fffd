// The message texts are raw code page 932 bytes; these tests compare them with
// byte sequences written out independently, so a wrong encoding (UTF-8, a
// different Shift-JIS variant) or a mis-split hex escape shows up here.

#include "model/Messages.h"

#include <gtest/gtest.h>

#include <wx/arrstr.h>

#include "base/PromptTexts.h"
#include "base/TextCodec.h"
#include "model/MessageFormats.h"
#include "script/ScriptStatements.h"

#include <cstdio>
#include <string>
#include <vector>

namespace {

std::string Bytes(const std::vector<unsigned char>& bytes) {
    return std::string(bytes.begin(), bytes.end());
}

// %d 行　：　型が不正です。  (ASCII blank, then ideographic spaces 0x81 0x40
// around the full-width colon 0x81 0x46)
const std::vector<unsigned char> kPrefixSyntaxError = {
    '%', 'd', ' ', 0x8D, 0x73, 0x81, 0x40, 0x81, 0x46, 0x81, 0x40, 0x8C, 0x5E,
    0x82, 0xAA, 0x95, 0x73, 0x90, 0xB3, 0x82, 0xC5, 0x82, 0xB7, 0x81, 0x42};

struct EncodedCase {
    const char* name;
    const char* text;
    std::vector<unsigned char> bytes;
};

TEST(Messages, TextsHoldCodePage932Bytes) {
    const EncodedCase cases[] = {
        {"OnPrefixSyntaxError", OnPrefixSyntaxError, kPrefixSyntaxError},
        // ｲﾒｰｼﾞ: half-width katakana, one byte each
        {"ToolText_ModeImage", ToolText_ModeImage, {0xB2, 0xD2, 0xB0, 0xBC, 0xDE}},
        // ハイライトしている要素のデータを\nCSVファイルに保存します。
        {"OnSaveCsvMakeSure", OnSaveCsvMakeSure,
         {0x83, 0x6E, 0x83, 0x43, 0x83, 0x89, 0x83, 0x43, 0x83, 0x67, 0x82, 0xB5,
          0x82, 0xC4, 0x82, 0xA2, 0x82, 0xE9, 0x97, 0x76, 0x91, 0x66, 0x82, 0xCC,
          0x83, 0x66, 0x81, 0x5B, 0x83, 0x5E, 0x82, 0xF0, '\n', 'C',  'S',  'V',
          0x83, 0x74, 0x83, 0x40, 0x83, 0x43, 0x83, 0x8B, 0x82, 0xC9, 0x95, 0xDB,
          0x91, 0xB6, 0x82, 0xB5, 0x82, 0xDC, 0x82, 0xB7, 0x81, 0x42}},
        // 新規(&N)\tCtrl+N: mnemonic and accelerator stay ASCII
        {"MenuFileNew", MenuFileNew,
         {0x90, 0x56, 0x8B, 0x4B, '(', '&', 'N', ')', '\t', 'C', 't', 'r', 'l', '+', 'N'}},
        // f(x,y) .. 陰関数（未対応）: full-width brackets
        {"GraphDlogHelp3", GraphDlogHelp3,
         {'f', '(', 'x', ',', 'y', ')', ' ', '.', '.', ' ', 0x89, 0x41, 0x8A, 0xD6,
          0x90, 0x94, 0x81, 0x69, 0x96, 0xA2, 0x91, 0xCE, 0x89, 0x9E, 0x81, 0x6A}},
        // サイズ＝
        {"EditTextDlogText2", EditTextDlogText2,
         {0x83, 0x54, 0x83, 0x43, 0x83, 0x59, 0x81, 0x81}},
        // 点１: full-width digit
        {"MenuPt1", MenuPt1, {0x93, 0x5F, 0x82, 0x50}},
        {"AngleText2", AngleText2, {0x81, 0xDA}},  // ∠
        // 次の画像は、いっしょに表示するには大きすぎます。: the second byte of 表 is a backslash
        {"PicturesTooLarge", PicturesTooLarge,
         {0x8E, 0x9F, 0x82, 0xCC, 0x89, 0xE6, 0x91, 0x9C, 0x82, 0xCD, 0x81, 0x41, 0x82, 0xA2, 0x82, 0xC1,
          0x82, 0xB5, 0x82, 0xE5, 0x82, 0xC9, 0x95, 0x5C, 0x8E, 0xA6, 0x82, 0xB7, 0x82, 0xE9, 0x82, 0xC9,
          0x82, 0xCD, 0x91, 0xE5, 0x82, 0xAB, 0x82, 0xB7, 0x82, 0xAC, 0x82, 0xDC, 0x82, 0xB7, 0x81, 0x42}},
        // 保存先がいっぱいなので、%sに保存できませんでした。
        {"FullNotWritten", FullNotWritten,
         {0x95, 0xDB, 0x91, 0xB6, 0x90, 0xE6, 0x82, 0xAA, 0x82, 0xA2, 0x82, 0xC1, 0x82, 0xCF, 0x82, 0xA2,
          0x82, 0xC8, 0x82, 0xCC, 0x82, 0xC5, 0x81, 0x41, '%', 's', 0x82, 0xC9, 0x95, 0xDB, 0x91, 0xB6,
          0x82, 0xC5, 0x82, 0xAB, 0x82, 0xDC, 0x82, 0xB9, 0x82, 0xF1, 0x82, 0xC5, 0x82, 0xB5, 0x82, 0xBD,
          0x81, 0x42}},
        {"AnimDlogLabels[0]", AnimDlogLabels[0], {'L', 'i', 's', 't'}},
        // ほかに%d件あります。
        {"MoreLines", MoreLines,
         {0x82, 0xD9, 0x82, 0xA9, 0x82, 0xC9, '%', 'd', 0x8C, 0x8F, 0x82, 0xA0, 0x82, 0xE8, 0x82, 0xDC, 0x82, 0xB7,
          0x81, 0x42}},
    };
    for (const EncodedCase& c : cases) {
        SCOPED_TRACE(c.name);
        ASSERT_NE(c.text, nullptr);
        EXPECT_EQ(std::string(c.text), Bytes(c.bytes));
    }
}

TEST(Messages, SharedTextsAreIdentical) {
    EXPECT_STREQ(MenuEditSource, MenuEditSourceTitle);
    EXPECT_STREQ(ScriptButtonCancel, AnimDlogLabels[16]);
    EXPECT_STREQ(ToolText_ModeEraser, AnimDlogLabels[12]);
}

TEST(Messages, PrefixSyntaxErrorFormatsStatementNumber) {
    char buf[128];
    std::snprintf(buf, sizeof buf, OnPrefixSyntaxError, 12);
    const std::string rest = Bytes(kPrefixSyntaxError).substr(2);  // from the blank on
    EXPECT_EQ(std::string(buf), "12" + rest);
}

// A list shows its first ten lines and then how many more there are.
TEST(Messages, ListsShowTenLinesAndCountTheRest) {
    auto lines = [](int n) {
        std::vector<std::string> out;
        for (int i = 1; i <= n; i++) out.push_back("p" + std::to_string(i));
        return out;
    };
    // ほかに / 件あります。
    const std::string more = Bytes({0x82, 0xD9, 0x82, 0xA9, 0x82, 0xC9});
    const std::string count = Bytes({0x8C, 0x8F, 0x82, 0xA0, 0x82, 0xE8, 0x82, 0xDC, 0x82, 0xB7, 0x81, 0x42});
    const std::string ten = "H\np1\np2\np3\np4\np5\np6\np7\np8\np9\np10";
    const struct {
        int lines;
        std::string text;
    } cases[] = {
        {0, "H"},
        {1, "H\np1"},
        {10, ten},
        {11, ten + "\n" + more + "1" + count},
        {90, ten + "\n" + more + "80" + count},
        {12345, ten + "\n" + more + "12335" + count},
    };
    for (const auto& c : cases) EXPECT_EQ(MessageWithList("H", lines(c.lines)), c.text) << c.lines;
}

// A box that lists pictures keeps its head whole in the rows it is broken
// into, and begins no row with a mark that closes the row before.
TEST(Messages, ListBoxesBeginNoRowWithAClosingMark) {
    const struct {
        const char* name;
        const char* head;
    } heads[] = {
        {"PicturesNotFound", PicturesNotFound},
        {"PicturesNotPictures", PicturesNotPictures},
        {"PicturesWantResources", PicturesWantResources},
        {"PicturesUnanswered", PicturesUnanswered},
        {"PicturesNotReadWhole", PicturesNotReadWhole},
        {"PicturesTooSlow", PicturesTooSlow},
        {"PicturesNameUnwritable", PicturesNameUnwritable},
        {"PicturesNameUnwritableSaved", PicturesNameUnwritableSaved},
        {"PicturesTooLarge", PicturesTooLarge},
        {"DecoderNotStarted", DecoderNotStarted},
    };
    const wxString closing = wxString::FromUTF8("\xE3\x80\x81\xE3\x80\x82\xEF\xBC\x89");  // 、。）
    for (const auto& h : heads) {
        std::vector<wxString> rows;
        for (const wxString& row : wxSplit(FitInBox(MessageToWx(MessageWithList(h.head, {"a.png"}))), '\n', '\0'))
            rows.push_back(row);
        ASSERT_GE(rows.size(), 2u) << h.name;
        EXPECT_EQ(rows.back(), "a.png") << h.name;
        rows.pop_back();
        wxString head;
        for (const wxString& row : rows) {
            EXPECT_FALSE(row.empty() || closing.Contains(row[0])) << h.name << ": " << row.utf8_string();
            head += row;
        }
        EXPECT_EQ(head, MessageToWx(h.head)) << h.name;
    }
}

using Conversions = std::vector<std::string>;

TEST(MessageFormats, ConversionsAreListedWithTheirLengths) {
    const struct {
        const char* format;
        Conversions conversions;
    } cases[] = {
        {"line %d : Pt : syntax error", {"d"}},
        {"%s\x82\xF0%s%s", {"s", "s", "s"}},
        {"100%% %s", {"s"}},
        {"%-5.2f|%+03d|% d|%#x", {"f", "d", "d", "x"}},
        {"%ld %lld %hhd %zu %Lf", {"ld", "lld", "hhd", "zu", "Lf"}},
        {"%*d %.*s", {"*", "d", "*", "s"}},
        {"%n", {"n"}},
        {"%y and %", {"?", "?"}},
        {"\x95\x5C%d", {"d"}},
        {"", {}},
    };
    for (const auto& c : cases) EXPECT_EQ(FormatConversions(c.format), c.conversions) << c.format;
    EXPECT_TRUE(FormatTakes("%s%s", {"s", "s"}));
    EXPECT_FALSE(FormatTakes("%s%d", {"s", "s"}));
}

// Each message that is given to printf or filled by name, with the arguments
// its callers pass: an edit of the table that changes them fails here.
TEST(MessageFormats, EveryFormattedMessageTakesWhatItsCallersPass) {
    const Conversions d{"d"}, s{"s"}, ss{"s", "s"}, sss{"s", "s", "s"};
    const struct {
        const char* name;
        const char* text;
        Conversions conversions;
    } cases[] = {
        // The script's errors: the statement number.
        {"OnPrefixSyntaxError", OnPrefixSyntaxError, d},
        {"UnfinishedStatement", UnfinishedStatement, d},
        // Files: the file's name, put in by FillName.
        {"OverwriteMakeSure", OverwriteMakeSure, s},
        {"FileNotWritten", FileNotWritten, s},
        {"FileNotRead", FileNotRead, s},
        {"FileNotReadWhole", FileNotReadWhole, s},
        {"ReadOnlyNotWritten", ReadOnlyNotWritten, s},
        {"FolderNotWritten", FolderNotWritten, s},
        {"NotAFileNotWritten", NotAFileNotWritten, s},
        {"FullNotWritten", FullNotWritten, s},
        {"FolderClosedNotWritten", FolderClosedNotWritten, s},
        {"DeviceNotWritten", DeviceNotWritten, s},
        {"TooLargeNotWritten", TooLargeNotWritten, s},
        {"PrintNotWritten", PrintNotWritten, s},
        {"NotADrawing", NotADrawing, s},
        {"DocumentTooLarge", DocumentTooLarge, s},
        // A list cut short: how many lines are left out.
        {"MoreLines", MoreLines, d},
        // Incidences and tangencies: the names of points and circles.
        {"IncidentMsg", IncidentMsg, s},
        {"IncidentMsgC", IncidentMsgC, s},
        {"IncidentMsgPL", IncidentMsgPL, s},
        {"IncidentMsgPLAB", IncidentMsgPLAB, sss},
        {"IncidentMsgPC", IncidentMsgPC, s},
        {"TangentMsgLC", TangentMsgLC, s},
        {"TangentMsgLCAB", TangentMsgLCAB, sss},
        {"TangentMsgCL", TangentMsgCL, s},
        {"TangentMsgCLAB", TangentMsgCLAB, sss},
        {"TangentMsgCC", TangentMsgCC, ss},
        // The pictures read so far, of how many.
        {"ReadingPictures", ReadingPictures, {"d", "d"}},
        // How many pictures a stopped reading left unread.
        {"PicturesStopped", PicturesStopped, d},
    };
    for (const auto& c : cases) EXPECT_EQ(FormatConversions(c.text), c.conversions) << c.name;
    // Every text the script reader fills with a statement number.
    const std::vector<const char*> script = ScriptErrorFormats();
    EXPECT_GT(script.size(), 50u);
    for (const char* text : script) EXPECT_EQ(FormatConversions(text), d) << text;
}

}  // namespace
