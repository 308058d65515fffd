// Texts and patterns fitted to the toolkit's boxes and choosers, in the
// toolkit's characters, so that a double-byte character is never split.

#include "base/PromptTexts.h"

#include <algorithm>
#include <cctype>
#include <iterator>
#include <utility>
#include <vector>

namespace {

const wxUniChar kEllipsis(0x2026);

// Columns as a box's font takes them, near enough: ASCII, Latin and
// half-width katakana one, the rest (kana, kanji, full-width forms) two.
int columnsOf(wxUniChar c) {
    const wxUint32 u = c.GetValue();
    if (u < 0x1100 || (u >= 0xFF61 && u <= 0xFFDC)) return 1;
    return 2;
}

int columnsOf(const wxString& line) {
    int n = 0;
    for (wxUniChar c : line) n += columnsOf(c);
    return n;
}

// The line cut in its middle to at most kLineColumns columns.
wxString shortened(const wxString& line) {
    if (columnsOf(line) <= kLineColumns) return line;
    const int each = (kLineColumns - 1) / 2;
    wxString head, tail;
    int used = 0;
    for (auto it = line.begin(); it != line.end() && used + columnsOf(*it) <= each; ++it) {
        head += *it;
        used += columnsOf(*it);
    }
    used = 0;
    for (auto it = line.end(); it != line.begin();) {
        --it;
        if (used + columnsOf(*it) > each) break;
        tail.insert(0, 1, *it);
        used += columnsOf(*it);
    }
    return head + kEllipsis + tail;
}

// A mark that closes what stands before it (、。，．！？ and the closing
// brackets), which a row never begins with.
bool closesWhatPrecedes(wxUniChar c) {
    static const wxUint32 kMarks[] = {0x3001, 0x3002, 0xFF0C, 0xFF0E, 0xFF01, 0xFF1F, 0xFF09,
                                      0x300D, 0x300F, 0x3011, 0x3015, 0x3009, 0x300B};
    return std::find(std::begin(kMarks), std::end(kMarks), c.GetValue()) != std::end(kMarks);
}

// What a phrase ends with: a blank, a folder's slash, 、。，．！？ and ：.
bool endsAPhrase(wxUniChar c) {
    static const wxUint32 kEnds[] = {' ', '/', 0x3000, 0x3001, 0x3002, 0xFF0C, 0xFF0E, 0xFF01, 0xFF1F, 0xFF1A};
    return std::find(std::begin(kEnds), std::end(kEnds), c.GetValue()) != std::end(kEnds);
}

// A bracket that opens what follows it: （「『【〔〈《 and (.
bool opensWhatFollows(wxUniChar c) {
    static const wxUint32 kMarks[] = {'(', 0xFF08, 0x300C, 0x300E, 0x3010, 0x3014, 0x3008, 0x300A};
    return std::find(std::begin(kMarks), std::end(kMarks), c.GetValue()) != std::end(kMarks);
}

bool isHiragana(wxUniChar c) { return c.GetValue() >= 0x3041 && c.GetValue() <= 0x309F; }

bool isKanji(wxUniChar c) {
    const wxUint32 u = c.GetValue();
    return (u >= 0x4E00 && u <= 0x9FFF) || (u >= 0x3400 && u <= 0x4DBF) || (u >= 0xF900 && u <= 0xFAFF);
}

// A hiragana that follows a word rather than belonging to it: が を に は
// の で と へ も や か.
bool isParticle(wxUniChar c) {
    static const wxUint32 kParticles[] = {0x304C, 0x3092, 0x306B, 0x306F, 0x306E, 0x3067,
                                          0x3068, 0x3078, 0x3082, 0x3084, 0x304B};
    return std::find(std::begin(kParticles), std::end(kParticles), c.GetValue()) != std::end(kParticles);
}

// What may begin a word after kana: a kanji, a katakana but its long vowel
// mark and small letters, a Latin letter or a digit, half or full width.
bool beginsAWord(wxUniChar c) {
    const wxUint32 u = c.GetValue();
    static const wxUint32 kSmall[] = {0x30A1, 0x30A3, 0x30A5, 0x30A7, 0x30A9, 0x30C3,
                                      0x30E3, 0x30E5, 0x30E7, 0x30EE, 0x30F5, 0x30F6};
    if (u >= 0x30A1 && u <= 0x30FA) return std::find(std::begin(kSmall), std::end(kSmall), u) == std::end(kSmall);
    return isKanji(c) || (u < 0x80 && std::isalnum(int(u))) || (u >= 0xFF10 && u <= 0xFF19) ||
           (u >= 0xFF21 && u <= 0xFF3A) || (u >= 0xFF41 && u <= 0xFF5A) || (u >= 0xFF66 && u <= 0xFF6F) ||
           (u >= 0xFF71 && u <= 0xFF9D);
}

// How well a row may end before line[i]: not at all, between words, or
// after a phrase. A closing mark goes with what it closes, an opening
// bracket with what it opens. Words are told apart by their script, as a
// reader parts them: a word ends with the hiragana that end it (its
// inflection, its particles) where a kanji, a katakana or a Latin letter
// begins the next: 「ファイルが｜見つからない」「名前に｜文書に｜書けない｜文字」.
// Katakana or Latin letters before kanji are one word (共有フォルダー,
// CSVファイル), and so is a kanji's single hiragana before another kanji
// other than a particle (読み込み, 書き込まれて, 読み取り専用).
enum class Break { None, Word, Phrase };

Break breakBefore(const std::vector<wxUniChar>& line, size_t i) {
    if (i == 0 || i >= line.size() || closesWhatPrecedes(line[i])) return Break::None;
    // Back over the closing marks before i to what they close.
    size_t k = i;
    while (k > 0 && closesWhatPrecedes(line[k - 1]) && !endsAPhrase(line[k - 1])) k--;
    if (k > 0 && endsAPhrase(line[k - 1])) return Break::Phrase;
    if (opensWhatFollows(line[i]) && !opensWhatFollows(line[i - 1])) return Break::Phrase;
    if (k != i || !isHiragana(line[i - 1]) || !beginsAWord(line[i])) return Break::None;
    if (i >= 2 && isKanji(line[i - 2]) && isKanji(line[i]) && !isParticle(line[i - 1])) return Break::None;
    return Break::Word;
}

// The line in rows of kRowColumns columns at most, each ending where a
// phrase does when one ends in its second half, else between words there,
// else at the last place a row may end at all; only a row with no such
// place is cut where it is full. A closing mark stays on the row it closes,
// past the columns: the box wraps later than kRowColumns.
std::vector<wxString> brokenIntoRows(const wxString& text) {
    const std::vector<wxUniChar> line(text.begin(), text.end());
    std::vector<wxString> rows;
    size_t start = 0;
    int used = 0;
    auto take = [&](size_t end) {
        wxString row;
        for (size_t j = start; j < end; j++) row += line[j];
        rows.push_back(row);
        start = end;
    };
    for (size_t i = 0; i < line.size(); i++) {
        if (i > start && used + columnsOf(line[i]) > kRowColumns && !closesWhatPrecedes(line[i])) {
            // The best place at or before i, and the columns before it.
            size_t phrase = 0, word = 0, any = 0;
            int at = 0;
            for (size_t j = start + 1; j <= i; j++) {
                at += columnsOf(line[j - 1]);
                const Break b = breakBefore(line, j);
                if (b == Break::None) continue;
                any = j;
                const bool late = at * 2 >= kRowColumns;
                if (late && b == Break::Phrase) phrase = j;
                if (late) word = j;
            }
            const size_t end = phrase ? phrase : word ? word : any ? any : i;
            used = 0;
            for (size_t j = end; j < i; j++) used += columnsOf(line[j]);
            take(end);
        }
        used += columnsOf(line[i]);
    }
    if (start < line.size() || rows.empty()) take(line.size());
    return rows;
}

// The pieces between the separators, empty ones too.
std::vector<wxString> split(const wxString& text, wxUniChar separator) {
    std::vector<wxString> pieces(1);
    for (wxUniChar c : text) {
        if (c == separator)
            pieces.emplace_back();
        else
            pieces.back() += c;
    }
    return pieces;
}

bool isLetter(wxUniChar c) { return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z'); }

wxString caseFree(const wxString& pattern) {
    wxString out;
    for (wxUniChar c : pattern) {
        if (!isLetter(c)) {
            out += c;
            continue;
        }
        out << '[' << wxString(c).Lower() << wxString(c).Upper() << ']';
    }
    return out;
}

wxString withTwins(const wxString& patterns) {
    const std::vector<wxString> each = split(patterns, ';');
    wxString out;
    for (size_t i = 0; i < each.size(); i++) {
        const wxString& pattern = each[i];
        if (i > 0) out += ';';
        out += pattern;
        const bool hasLetter = std::any_of(pattern.begin(), pattern.end(), isLetter);
        if (hasLetter && !pattern.Contains("[")) out << ';' << caseFree(pattern);
    }
    return out;
}

}  // namespace

wxString FitInBox(const wxString& text) {
    const std::vector<wxString> lines = split(text, '\n');
    // What is kept or dropped whole, and its rows: each row of the first
    // line, each other line.
    std::vector<std::pair<wxString, int>> pieces;
    for (const wxString& row : brokenIntoRows(lines[0])) pieces.emplace_back(row, 1);
    for (size_t i = 1; i < lines.size(); i++) {
        const std::vector<wxString> rows = brokenIntoRows(shortened(lines[i]));
        wxString joined;
        for (size_t r = 0; r < rows.size(); r++) joined << (r ? "\n" : "") << rows[r];
        pieces.emplace_back(joined, int(rows.size()));
    }
    wxString out;
    int rows = 0;
    for (size_t i = 0; i < pieces.size(); i++) {
        const int r = pieces[i].second;
        if (i > 0) out += '\n';
        // The last piece kept leaves a row for the mark, unless it ends the text.
        const bool last = i + 1 == pieces.size();
        if (rows + r > kBoxRows || (rows + r == kBoxRows && !last)) return out + kEllipsis;
        out += pieces[i].first;
        rows += r;
    }
    return out;
}

wxString CaseFreeWildcard(const wxString& wildcard) {
    // Without a bar the toolkit takes the text as both name and patterns.
    if (!wildcard.Contains("|")) return wildcard.empty() ? wildcard : wildcard + "|" + withTwins(wildcard);
    const std::vector<wxString> parts = split(wildcard, '|');
    wxString out;
    for (size_t i = 0; i < parts.size(); i++) {
        if (i > 0) out += '|';
        out += i % 2 ? withTwins(parts[i]) : parts[i];
    }
    return out;
}
