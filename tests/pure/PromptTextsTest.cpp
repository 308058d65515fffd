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
    const struct {
        const char* name;
        wxString given, shown;
    } cases[] = {
        {"short", "Head\nline 1 : a.png\n", "Head\nline 1 : a.png\n"},
        {"empty", "", ""},
        {"full", numberedLines(kBoxRows), numberedLines(kBoxRows)},
        {"one row over", numberedLines(kBoxRows + 1), numberedLines(kBoxRows - 1) + "\n" + kCut},
        {"ninety", numberedLines(90), numberedLines(kBoxRows - 1) + "\n" + kCut},
        // Lines of two rows: fifteen fill the box, a sixteenth cuts it at fourteen.
        {"two-row lines", numberedLines(15, repeated("x", 70)), numberedLines(15, repeated("x", 70))},
        {"two-row lines over", numberedLines(16, repeated("x", 70)),
         numberedLines(14, repeated("x", 70)) + "\n" + kCut},
        // A long line keeps its start and its end: a path its file name.
        {"long path", "Head\n" + path, "Head\n" + path.Left(49) + kCut + path.Right(49)},
        {"exactly a line", repeated("y", kLineColumns), repeated("y", kLineColumns)},
        {"wide characters", repeated(kKana, 51), repeated(kKana, 24) + kCut + repeated(kKana, 24)},
        {"long line, many times", repeated(path + "\n", 40),
         repeated(path.Left(49) + kCut + path.Right(49) + "\n", kBoxRows / 2 - 1) + kCut},
    };
    for (const auto& c : cases) EXPECT_EQ(FitInBox(c.given), c.shown) << c.name;
}
