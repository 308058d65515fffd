/*
 * Cuts, compares and joins byte strings: the m functions stop at the first zero byte, while
 * CutOnCharacter steps through the string by CharLen932, so it never splits a two-byte character.
 */
#include "model/ByteString.h"

#include <cstring>

namespace {
bool isLeadByte(unsigned char b) { return (b >= 0x81 && b <= 0x9F) || (b >= 0xE0 && b <= 0xFC); }
bool isTrailByte(unsigned char b) { return (b >= 0x40 && b <= 0x7E) || (b >= 0x80 && b <= 0xFC); }

// Length up to the first zero byte, as the texts are treated as C strings.
int textLen(const std::string& s) { return static_cast<int>(std::strlen(s.c_str())); }
}  // namespace

std::string mMid(const std::string& s, int i) {
    int len = textLen(s);
    if (i < 0 || i >= len) return std::string();
    return s.substr(i, len - i);
}

std::string mMid(const std::string& s, int i, int n) {
    int len = textLen(s);
    if (i < 0 || i >= len || n <= 0) return std::string();
    // Comparing n with len - i keeps i + n from overflowing: length 5, i 3, n 10 ends at 5.
    int end = (n > len - i) ? len : i + n;
    return s.substr(i, end - i);
}

std::string mLeft(const std::string& s, int n) {
    int len = textLen(s);
    if (n < 0 || n > len) return std::string();
    return s.substr(0, n);
}

// Returns 1 for equal texts, the reverse of strcmp.
int mStrcmp(const std::string& a, const std::string& b) { return std::strcmp(a.c_str(), b.c_str()) == 0; }

int mStrcmp(const std::string& a, const char* b) { return b && std::strcmp(a.c_str(), b) == 0; }

int mAppend(std::string& a, const std::string& b) {
    // Dropping a's first zero byte and what follows keeps b visible to C-string reads.
    std::string joined = a.substr(0, textLen(a));
    joined.append(b, 0, textLen(b));
    a = joined;
    return 0;
}

size_t CharLen932(const std::string& s, size_t i) {
    if (i + 1 < s.size() && isLeadByte(static_cast<unsigned char>(s[i])) &&
        isTrailByte(static_cast<unsigned char>(s[i + 1])))
        return 2;
    return 1;
}

std::string CutOnCharacter(const std::string& s, size_t maxBytes) {
    size_t end = 0;
    while (end < s.size()) {
        const size_t n = CharLen932(s, end);
        // With maxBytes 4, a two-byte character starting at 3 is left out whole.
        if (end + n > maxBytes) break;
        end += n;
    }
    return s.substr(0, end);
}
