// What the toolkit's choosers are given: patterns free of case, with the
// callers' names kept.

#include "base/PromptTexts.h"

#include <gtest/gtest.h>

#include <string>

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
