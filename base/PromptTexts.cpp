// Patterns fitted to the toolkit's choosers, in the toolkit's characters, so
// that a double-byte character is never taken for a letter.

#include "base/PromptTexts.h"

#include <algorithm>
#include <vector>

namespace {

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
