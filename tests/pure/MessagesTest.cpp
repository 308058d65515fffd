// The message texts are raw code page 932 bytes; these tests compare them with
// byte sequences written out independently, so a wrong encoding (UTF-8, a
// different Shift-JIS variant) or a mis-split hex escape shows up here.

#include "model/Messages.h"

#include <gtest/gtest.h>

#include <wx/arrstr.h>
#include <wx/string.h>

#include "base/PromptTexts.h"
#include "base/TextCodec.h"
#include "model/MessageFormats.h"
#include "script/ScriptStatements.h"

#include <cstdio>
#include <string>
#include <utility>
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

// text with each %s and %d filled in turn with the next of values.
std::string Filled(const char* text, const std::vector<std::string>& values) {
    std::string out;
    size_t next = 0;
    // '%' is never a byte of a double-byte character of code page 932.
    for (const char* p = text; *p; p++) {
        if (p[0] == '%' && (p[1] == 's' || p[1] == 'd') && next < values.size()) {
            out += values[next++];
            p++;
        } else {
            out += *p;
        }
    }
    return out;
}

// Columns as a box takes them: a wide character two.
int Columns(const wxString& row) {
    int n = 0;
    for (wxUniChar c : row) n += c.GetValue() < 0x1100 || (c.GetValue() >= 0xFF61 && c.GetValue() <= 0xFFDC) ? 1 : 2;
    return n;
}

// Words of the boxes that a row may never end inside.
const char* const kWords[] = {
    "共有フォルダー", "共有フォルダ", "フォルダー", "ファイル", "ネットワーク", "コンピューター", "プログラム",
    "プロセス", "メモリ", "エラー", "スライドショー", "ハイライト", "データ", "読み込み", "読み込め", "読み込ん",
    "読み取り専用", "書き込まれて", "書けない", "見つからない", "こわれて", "足りな", "起動", "表示", "応答",
    "保存", "画像", "設定", "文書", "名前", "場所", "時間", "上書き", "残って", "移して", "ください", "変える",
    "作れない", "新しい", "いっぱい", "いっしょ", "大きすぎ", "作図", "操作", "途中", "切れて", "終了", "余裕",
    "要素", "直線", "探した", "三角形", "面積", "求め方", "ています", "います", "ません", "でした",
    "できません", "しました", "あります", "とおります", "接します", "ありません", "いいですか", "分かりません",
    "呼べません", "始めます", "ふつう", "止めた", "開け", "lesson.qvf", "そのまま", "書き換えません", "上書きしません",
    "ziRA.pref", "印刷",
};

// Every text of this table a box shows, filled as the program fills it (a
// lesson's name of many words, a list of one picture), is broken into rows
// where a reader expects: it loses nothing, no row is wider than a row but
// by the closing marks that hang, none begins with one, and no row ends
// inside a word.
TEST(Messages, EveryBoxBreaksItsRowsBetweenWordsAndKeepsItsText) {
    const std::string lesson = FromWx(wxString::FromUTF8("授業で使った三角形の面積の求め方.qvf"));
    const std::vector<std::string> file{lesson}, number{"12"};
    const std::vector<std::string> points{"A", "B", "C"};
    const struct {
        const char* name;
        std::string text;
    } boxes[] = {
        {"OnOpenMakeSure", OnOpenMakeSure},
        {"OnCloseMakeSure", OnCloseMakeSure},
        {"OnSaveCsvMakeSure", OnSaveCsvMakeSure},
        {"EndSlideShow", EndSlideShow},
        {"OnPrefixSyntaxError", Filled(OnPrefixSyntaxError, number)},
        {"UnfinishedStatement", Filled(UnfinishedStatement, number)},
        {"NameRefused", NameRefused},
        {"OutOfMemory", OutOfMemory},
        {"OverwriteMakeSure", Filled(OverwriteMakeSure, file)},
        {"FileNotWritten", Filled(FileNotWritten, file)},
        {"ReadOnlyNotWritten", Filled(ReadOnlyNotWritten, file)},
        {"FolderNotWritten", Filled(FolderNotWritten, file)},
        {"NotAFileNotWritten", Filled(NotAFileNotWritten, file)},
        {"FullNotWritten", Filled(FullNotWritten, file)},
        {"FolderClosedNotWritten", Filled(FolderClosedNotWritten, file)},
        {"FolderClosedNotWritten, a Latin name", Filled(FolderClosedNotWritten, {"lesson.qvf"})},
        {"DeviceNotWritten", Filled(DeviceNotWritten, file)},
        {"TooLargeNotWritten", Filled(TooLargeNotWritten, file)},
        {"PrintNotWritten", Filled(PrintNotWritten, file)},
        {"NotAFileNotPrinted", Filled(NotAFileNotPrinted, file)},
        {"FileNotRead", Filled(FileNotRead, file)},
        {"FileNotReadWhole", Filled(FileNotReadWhole, file)},
        {"NotADrawing", Filled(NotADrawing, file)},
        {"DocumentTooLarge", Filled(DocumentTooLarge, file)},
        {"FolderUnansweredNotRead", Filled(FolderUnansweredNotRead, file)},
        {"FolderUnansweredNotWritten", Filled(FolderUnansweredNotWritten, file)},
        {"OldNotReadNotWritten", Filled(OldNotReadNotWritten, file)},
        {"SettingsFolderUnanswered", std::string(SettingsFolderUnanswered) + SettingsNotRead + SettingsLeftAsTheyAre},
        {"SettingsNotOpened", std::string(SettingsNotOpened) + SettingsNotRead + SettingsLeftAsTheyAre},
        {"SettingsNotReadWhole", std::string(SettingsNotReadWhole) + SettingsNotRead + SettingsLeftAsTheyAre},
        {"SettingsNotAFile", std::string(SettingsNotAFile) + SettingsNotRead + SettingsLeftAsTheyAre},
        {"SettingsNoSetting", std::string(SettingsNoSetting) + SettingsNotRead + SettingsLeftAsTheyAre},
        {"SettingsNotKept", std::string(SettingsFolderUnanswered) + SettingsNotKept},
        {"PicturesNotFound", MessageWithList(PicturesNotFound, {"a.png"})},
        {"PicturesNotPictures", MessageWithList(PicturesNotPictures, {"a.png"})},
        {"PicturesWantResources", MessageWithList(PicturesWantResources, {"a.png"})},
        {"PicturesUnanswered", MessageWithList(PicturesUnanswered, {"a.png"})},
        {"PicturesNotReadWhole", MessageWithList(PicturesNotReadWhole, {"a.png"})},
        {"PicturesTooSlow", MessageWithList(PicturesTooSlow, {"a.png"})},
        {"PicturesTooLarge", MessageWithList(PicturesTooLarge, {"a.png"})},
        {"PicturesNameUnwritable", MessageWithList(PicturesNameUnwritable, {"a.png"})},
        {"PicturesNameUnwritableSaved", MessageWithList(PicturesNameUnwritableSaved, {"a.png"})},
        {"PicturesStopped", Filled(PicturesStopped, number)},
        {"DecoderNotStarted", MessageWithList(DecoderNotStarted, {DecoderNotFound})},
        {"IncidentMsg", Filled(IncidentMsg, points)},
        {"IncidentMsgC", Filled(IncidentMsgC, points)},
        {"IncidentMsgPL", Filled(IncidentMsgPL, points)},
        {"IncidentMsgPLAB", Filled(IncidentMsgPLAB, points)},
        {"IncidentMsgPC", Filled(IncidentMsgPC, points)},
        {"TangentMsgLC", Filled(TangentMsgLC, points)},
        {"TangentMsgLCAB", Filled(TangentMsgLCAB, points)},
        {"TangentMsgCL", Filled(TangentMsgCL, points)},
        {"TangentMsgCLAB", Filled(TangentMsgCLAB, points)},
        {"TangentMsgCC", Filled(TangentMsgCC, points)},
    };
    const wxString closing = wxString::FromUTF8("、。，．！？）」』】〕〉》");
    std::vector<std::pair<std::string, std::string>> texts;
    for (const auto& b : boxes) texts.emplace_back(b.name, b.text);
    for (const char* error : ScriptErrorFormats()) texts.emplace_back(error, Filled(error, number));
    for (const auto& [name, text] : texts) {
        SCOPED_TRACE(name);
        const wxString given = MessageToWx(text);
        const wxString shown = FitInBox(given);
        // Where each row ends in the text, its line breaks left out.
        std::vector<size_t> ends;
        wxString whole;
        for (const wxString& row : wxSplit(shown, '\n', '\0')) {
            EXPECT_FALSE(!row.empty() && closing.Contains(row[0])) << row.utf8_string();
            size_t hanging = row.length();
            while (hanging > 0 && closing.Contains(row[hanging - 1])) hanging--;
            EXPECT_LE(Columns(row.Left(hanging)), kRowColumns) << row.utf8_string();
            whole += row;
            ends.push_back(whole.length());
        }
        wxString unbroken = given;
        unbroken.Replace("\n", "");
        ASSERT_EQ(whole, unbroken);
        for (const char* word : kWords) {
            const wxString w = wxString::FromUTF8(word);
            for (size_t at = whole.find(w); at != wxString::npos; at = whole.find(w, at + 1))
                for (size_t end : ends)
                    EXPECT_FALSE(end > at && end < at + w.length())
                        << word << " is split in\n" << shown.utf8_string();
        }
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
        {"NotAFileNotPrinted", NotAFileNotPrinted, s},
        {"NotADrawing", NotADrawing, s},
        {"DocumentTooLarge", DocumentTooLarge, s},
        {"FolderUnansweredNotRead", FolderUnansweredNotRead, s},
        {"FolderUnansweredNotWritten", FolderUnansweredNotWritten, s},
        {"OldNotReadNotWritten", OldNotReadNotWritten, s},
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
