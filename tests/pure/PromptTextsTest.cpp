// What the toolkit's boxes and choosers are given: boxes cut to a small
// screen, choosers' patterns free of case with the callers' names kept.

#include <gtest/gtest.h>

#include <string>

#include "base/PromptTexts.h"

namespace {

wxString repeated(const wxString& piece, int n) {
    wxString out;
    for (int i = 0; i < n; i++) out += piece;
    return out;
}

wxString numberedLines(int n, const wxString& body = "x") {
    wxString out;
    for (int i = 1; i <= n; i++) out << (i > 1 ? "\n" : "") << i << body;
    return out;
}

const wxString kCut(wxUniChar(0x2026));
// あ: two columns.
const wxString kKana(wxUniChar(0x3042));
// 「, 。 and 」.
const wxString kOpen(wxUniChar(0x300C)), kStop(wxUniChar(0x3002)), kClose(wxUniChar(0x300D));
// Two sentences and a head of a list, 104 columns (a decoder that cannot
// start), as a box is given them and as it shows them.
const char* const kLongFirstLine =
    "\xE7\x94\xBB\xE5\x83\x8F\xE3\x82\x92\xE8\xAA\xAD\xE3\x82\x80\xE3\x83\x97\xE3\x83\xAD\xE3\x82\xB0\xE3\x83\xA9\xE3"
    "\x83\xA0\xE3\x82\x92\xE8\xB5\xB7\xE5\x8B\x95\xE3\x81\xA7\xE3\x81\x8D\xE3\x81\xAA\xE3\x81\x8B\xE3\x81\xA3\xE3\x81"
    "\x9F\xE3\x81\xAE\xE3\x81\xA7\xE3\x80\x81\xE7\x94\xBB\xE5\x83\x8F\xE3\x82\x92\xE8\xA1\xA8\xE7\xA4\xBA\xE3\x81\xA7"
    "\xE3\x81\x8D\xE3\x81\xBE\xE3\x81\x9B\xE3\x82\x93\xE3\x80\x82\xE7\x94\xBB\xE5\x83\x8F\xE3\x81\xAF\xE6\x96\x87\xE6"
    "\x9B\xB8\xE3\x81\xAB\xE6\xAE\x8B\xE3\x81\xA3\xE3\x81\xA6\xE3\x81\x84\xE3\x81\xBE\xE3\x81\x99\xE3\x80\x82\xE6\x8E"
    "\xA2\xE3\x81\x97\xE3\x81\x9F\xE5\xA0\xB4\xE6\x89\x80\xEF\xBC\x9A";
const char* const kLongFirstLineInRows =
    "\xE7\x94\xBB\xE5\x83\x8F\xE3\x82\x92\xE8\xAA\xAD\xE3\x82\x80\xE3\x83\x97\xE3\x83\xAD\xE3\x82\xB0\xE3\x83\xA9\xE3"
    "\x83\xA0\xE3\x82\x92\xE8\xB5\xB7\xE5\x8B\x95\xE3\x81\xA7\xE3\x81\x8D\xE3\x81\xAA\xE3\x81\x8B\xE3\x81\xA3\xE3\x81"
    "\x9F\xE3\x81\xAE\xE3\x81\xA7\xE3\x80\x81\n\xE7\x94\xBB\xE5\x83\x8F\xE3\x82\x92\xE8\xA1\xA8\xE7\xA4\xBA\xE3\x81\xA7"
    "\xE3\x81\x8D\xE3\x81\xBE\xE3\x81\x9B\xE3\x82\x93\xE3\x80\x82\xE7\x94\xBB\xE5\x83\x8F\xE3\x81\xAF\xE6\x96\x87\xE6"
    "\x9B\xB8\xE3\x81\xAB\xE6\xAE\x8B\xE3\x81\xA3\xE3\x81\xA6\xE3\x81\x84\xE3\x81\xBE\xE3\x81\x99\xE3\x80\x82\n\xE6\x8E"
    "\xA2\xE3\x81\x97\xE3\x81\x9F\xE5\xA0\xB4\xE6\x89\x80\xEF\xBC\x9A";

}  // namespace

TEST(PromptTexts, ChoosersMatchAnyCaseUnderTheCallersNames) {
    const struct {
        const char* given;
        const char* toolkit;
    } cases[] = {
        {"image files|*.bmp;*.jpg;*.png;*.gif",
         "image files|*.bmp;*.[bB][mM][pP];*.jpg;*.[jJ][pP][gG];*.png;*.[pP][nN][gG];*.gif;*.[gG][iI][fF]"},
        {"Plumtree files(*.qvf)|*.qvf", "Plumtree files(*.qvf)|*.qvf;*.[qQ][vV][fF]"},
        {"CSV files(*.csv)|*.csv", "CSV files(*.csv)|*.csv;*.[cC][sS][vV]"},
        {"BMP files (*.bmp)|*.bmp", "BMP files (*.bmp)|*.bmp;*.[bB][mM][pP]"},
        // Several filters; one without letters gains nothing.
        {"all|*|docs|*.QVF", "all|*|docs|*.QVF;*.[qQ][vV][fF]"},
        {"mixed|Plan-2*.Txt", "mixed|Plan-2*.Txt;[pP][lL][aA][nN]-2*.[tT][xX][tT]"},
        // Without a bar the text is name and patterns both: the name stays.
        {"*.csv", "*.csv|*.csv;*.[cC][sS][vV]"},
        // A bracket is the caller's own matching; a name's letters are no pattern.
        {"c|*.[ch]", "c|*.[ch]"},
        {"\xE7\x94\xBB\xE5\x83\x8F|*.png", "\xE7\x94\xBB\xE5\x83\x8F|*.png;*.[pP][nN][gG]"},
        // Empty pieces keep their places.
        {"gaps|;*.a;", "gaps|;*.a;*.[aA];"},
        {"", ""},
    };
    for (const auto& c : cases)
        EXPECT_EQ(CaseFreeWildcard(wxString::FromUTF8(c.given)), wxString::FromUTF8(c.toolkit)) << c.given;
}

TEST(PromptTexts, BoxesStayWithinTheRowsAndColumnsOfASmallScreen) {
    const wxString path = "/home/" + repeated("folder/", 40) + "picture.png";
    // The path cut in its middle, in the rows it is broken into at its
    // slashes: its start, the cut, its file name.
    const wxString cut = path.Left(49) + kCut + path.Right(49);
    const wxString cutInRows = cut.Left(48) + "\n" + cut.Mid(48, 40) + "\n" + cut.Mid(88);
    ASSERT_EQ(cut.Mid(88), "picture.png");
    // Lines of 71 or 72 columns, in two rows each.
    const auto twoRowLines = [](int n) {
        wxString out;
        for (int i = 1; i <= n; i++) {
            const wxString line = wxString() << i << repeated("x", 70);
            out << (i > 1 ? "\n" : "") << line.Left(kRowColumns) << "\n" << line.Mid(kRowColumns);
        }
        return out;
    };
    const struct {
        const char* name;
        wxString given, shown;
    } cases[] = {
        {"short", "Head\nline 1 : a.png\n", "Head\nline 1 : a.png\n"},
        {"empty", "", ""},
        {"full", numberedLines(kBoxRows), numberedLines(kBoxRows)},
        {"one row over", numberedLines(kBoxRows + 1), numberedLines(kBoxRows - 1) + "\n" + kCut},
        {"ninety", numberedLines(90), numberedLines(kBoxRows - 1) + "\n" + kCut},
        // Lines of two rows: fifteen fill the box, a sixteenth cuts it at
        // fourteen, each kept or dropped whole.
        {"two-row lines", numberedLines(15, repeated("x", 70)), twoRowLines(15)},
        {"two-row lines over", numberedLines(16, repeated("x", 70)), twoRowLines(14) + "\n" + kCut},
        // A long line keeps its start and its end: a path its file name.
        {"long path", "Head\n" + path, "Head\n" + cutInRows},
        {"exactly a row", repeated("y", kRowColumns), repeated("y", kRowColumns)},
        {"wide characters", "Head\n" + repeated(kKana, 51),
         "Head\n" + repeated(kKana, 24) + kCut + "\n" + repeated(kKana, 24)},
        {"long line, many times", "Head\n" + repeated(path + "\n", 40),
         "Head\n" + repeated(cutInRows + "\n", (kBoxRows - 2) / 3) + kCut},
        // The first line says what the box is for: a long one loses nothing,
        // its rows ending where its phrases do.
        {"a long first line", wxString::FromUTF8(kLongFirstLine) + "\n/usr/lib/plumtree-decoder",
         wxString::FromUTF8(kLongFirstLineInRows) + "\n/usr/lib/plumtree-decoder"},
        {"a long first line without phrases", repeated("x", 120) + "\nend",
         repeated("x", kRowColumns) + "\n" + repeated("x", kRowColumns) + "\n" + repeated("x", 20) + "\nend"},
        {"a first line of two rows", repeated("y", kLineColumns),
         repeated("y", kRowColumns) + "\n" + repeated("y", kRowColumns)},
        // 。」 at the break: the bracket closes the sentence, and goes with it.
        {"a closing bracket after the phrase's end", kOpen + repeated(kKana, 23) + kStop + kClose + repeated(kKana, 30),
         kOpen + repeated(kKana, 23) + kStop + kClose + "\n" + repeated(kKana, 25) + "\n" + repeated(kKana, 5)},
        {"a path first", path.Left(105), path.Left(48) + "\n" + path.Mid(48, 49) + "\n" + path.Mid(97, 8)},
        {"a first line past the box", repeated("z", kRowColumns * 40),
         repeated(repeated("z", kRowColumns) + "\n", kBoxRows - 1) + kCut},
    };
    for (const auto& c : cases) EXPECT_EQ(FitInBox(c.given), c.shown) << c.name;
}

// Rows end after a phrase, before a bracket, or between words, which kana
// end and a kanji, a katakana or a Latin letter begins, as a reader parts
// them; never inside a word. The first three are boxes seen cut inside
// 「共有 / フォルダー」, 「ていま / す」 (by the box's own wrap, a line left
// to it) and 「書け / ない」.
TEST(PromptTexts, RowsBreakWhereAReaderExpects) {
    const struct {
        const char* name;
        const char* given;
        const char* shown;
    } cases[] = {
        {"the settings",
         "設定のファイルがあるフォルダー（ネットワークの共有フォルダーなど）が応答しませんでした。"
         "設定を読み込めなかったので、はじめの設定で始めます。",
         "設定のファイルがあるフォルダー\n（ネットワークの共有フォルダーなど）が\n"
         "応答しませんでした。設定を読み込めなかったので、\nはじめの設定で始めます。"},
        {"a reading stopped", "読み込みを止めたので、3個の画像を読みませんでした。画像は文書に残っています。",
         "読み込みを止めたので、3個の画像を読みませんでした。\n画像は文書に残っています。"},
        {"a name no lesson can hold",
         "次の画像は、ファイルかフォルダーの名前に文書に書けない文字があるので使えません。"
         "ファイルの名前を変えるか、ほかのフォルダーに移してください。",
         "次の画像は、ファイルかフォルダーの名前に文書に\n書けない文字があるので使えません。\n"
         "ファイルの名前を変えるか、\nほかのフォルダーに移してください。"},
        // み｜込 would end the row later, inside the word.
        {"a kanji's hiragana before a kanji", "ああああああああああああああああああああああの読み込みました",
         "ああああああああああああああああああああああの\n読み込みました"},
        // A name of Latin letters is a word, its particle goes with it.
        {"a Latin name", "このフォルダーには新しいファイルを作れないので、lesson-for-the-third-grade.qvfに保存できませんでした。",
         "このフォルダーには新しいファイルを作れないので、\nlesson-for-the-third-grade.qvfに\n保存できませんでした。"},
    };
    for (const auto& c : cases)
        EXPECT_EQ(FitInBox(wxString::FromUTF8(c.given)).utf8_string(), std::string(c.shown)) << c.name;
}
