// Texts and patterns fitted to the toolkit's boxes and choosers, in the
// toolkit's characters, so that a double-byte character is never split.

#include "base/PromptTexts.h"

#include <algorithm>
#include <iterator>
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

int rowsOf(const wxString& line) { return std::max(1, (columnsOf(line) + kRowColumns - 1) / kRowColumns); }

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

// Where a row may end: after a word, a folder or a phrase.
bool endsAPhrase(wxUniChar c) { return c == ' ' || c == '/' || c == wxUniChar(0x3001) || c == wxUniChar(0x3002); }

// A mark that closes what stands before it (、。，．！？ and the closing
// brackets), which a row never begins with.
bool closesWhatPrecedes(wxUniChar c) {
    static const wxUint32 kMarks[] = {0x3001, 0x3002, 0xFF0C, 0xFF0E, 0xFF01, 0xFF1F, 0xFF09,
                                      0x300D, 0x300F, 0x3011, 0x3015, 0x3009, 0x300B};
    return std::find(std::begin(kMarks), std::end(kMarks), c.GetValue()) != std::end(kMarks);
}

// The line in rows of kRowColumns columns, each ending where a phrase does
// when one ends in its second half. A closing mark stays on the row it
// closes, past the columns: the box wraps later than kRowColumns.
std::vector<wxString> brokenIntoRows(const wxString& line) {
    std::vector<wxString> rows(1);
    // Where the row may end (a count of its characters), and its columns there.
    size_t end = 0;
    int used = 0, usedAtEnd = 0;
    for (wxUniChar c : line) {
        if (used + columnsOf(c) > kRowColumns && !closesWhatPrecedes(c)) {
            const bool atPhrase = end > 0 && usedAtEnd * 2 >= kRowColumns;
            const wxString rest = atPhrase ? rows.back().Mid(end) : wxString();
            if (atPhrase) rows.back().Truncate(end);
            rows.push_back(rest);
            used = columnsOf(rest);
            end = 0;
        }
        // A closing mark right after a phrase's end belongs to that phrase.
        const bool closesThePhrase = end > 0 && end == rows.back().length() && closesWhatPrecedes(c);
        rows.back() += c;
        used += columnsOf(c);
        if (endsAPhrase(c) || closesThePhrase) {
            end = rows.back().length();
            usedAtEnd = used;
        }
    }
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
    std::vector<wxString> lines = split(text, '\n');
    if (columnsOf(lines[0]) > kLineColumns) {
        std::vector<wxString> rows = brokenIntoRows(lines[0]);
        lines.erase(lines.begin());
        lines.insert(lines.begin(), rows.begin(), rows.end());
    }
    wxString out;
    int rows = 0;
    for (size_t i = 0; i < lines.size(); i++) {
        const wxString line = shortened(lines[i]);
        const int r = rowsOf(line);
        if (i > 0) out += '\n';
        // The last line kept leaves a row for the mark, unless it ends the text.
        const bool last = i + 1 == lines.size();
        if (rows + r > kBoxRows || (rows + r == kBoxRows && !last)) return out + kEllipsis;
        out += line;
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
