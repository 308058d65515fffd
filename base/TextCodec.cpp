#include "base/TextCodec.h"

#include <wx/strconv.h>

namespace {

wxCSConv& conv() {
    // Never the "Shift_JIS" names: they map the backslash to a yen sign.
    static wxCSConv c(wxFONTENCODING_CP932);
    return c;
}

bool isLead(unsigned char b) { return (b >= 0x81 && b <= 0x9F) || (b >= 0xE0 && b <= 0xFC); }
bool isTrail(unsigned char b) { return b >= 0x40 && b <= 0xFC && b != 0x7F; }

// Opens and closes a path carried in a message: a byte that is no character
// of code page 932, nor the second byte of one, nor found in UTF-8.
constexpr char kPathMark = '\xFF';

int hexDigit(char c) {
    if (c >= '0' && c <= '9') return c - '0';
    if (c >= 'A' && c <= 'F') return c - 'A' + 10;
    return -1;
}

// The bytes of the hexadecimal text, or false when it is not such a text.
bool unhex(const std::string& hex, std::string* bytes) {
    if (hex.empty() || hex.size() % 2) return false;
    bytes->clear();
    for (size_t i = 0; i < hex.size(); i += 2) {
        const int hi = hexDigit(hex[i]), lo = hexDigit(hex[i + 1]);
        if (hi < 0 || lo < 0) return false;
        *bytes += static_cast<char>(hi * 16 + lo);
    }
    return true;
}

}  // namespace

wxString ToWx(const std::string& s) {
    if (s.empty()) return wxString();
    wxString whole(s.data(), conv(), s.size());
    if (!whole.empty()) return whole;
    // Conversion is all-or-nothing: redo it character by character.
    wxString out;
    size_t i = 0;
    while (i < s.size()) {
        unsigned char b = static_cast<unsigned char>(s[i]);
        size_t n = (isLead(b) && i + 1 < s.size() && isTrail(static_cast<unsigned char>(s[i + 1]))) ? 2 : 1;
        wxString piece(s.data() + i, conv(), n);
        if (piece.empty() && !(n == 1 && b == 0)) piece = wxString(wxUniChar(0xFFFD));
        out += piece;
        i += n;
    }
    return out;
}

std::string FromWx(const wxString& text) {
    if (text.empty()) return std::string();
    wxCharBuffer buf = text.mb_str(conv());
    if (buf.length() > 0) return std::string(buf.data(), buf.length());
    std::string out;
    for (wxString::const_iterator it = text.begin(); it != text.end(); ++it) {
        wxString one(*it);
        wxCharBuffer b = one.mb_str(conv());
        if (b.length() > 0) out.append(b.data(), b.length());
        else out += '?';
    }
    return out;
}

wxString PathToWx(const std::string& fsPath) {
    wxString wide(fsPath.c_str(), *wxConvFileName);
    return wide.empty() ? ToWx(fsPath) : wide;
}

std::string PathToModel(const std::string& fsPath) {
    wxString wide(fsPath.c_str(), *wxConvFileName);
    return wide.empty() ? fsPath : FromWx(wide);
}

std::string PathFromModel(const std::string& modelPath) {
    const wxCharBuffer name = ToWx(modelPath).fn_str();
    return name.data() ? std::string(name.data()) : std::string();
}

bool PathFitsModel(const std::string& fsPath) { return PathFromModel(PathToModel(fsPath)) == fsPath; }

std::string PathForMessage(const std::string& fsPath) {
    if (PathFitsModel(fsPath)) return PathToModel(fsPath);
    static const char digits[] = "0123456789ABCDEF";
    std::string out(1, kPathMark);
    for (unsigned char b : fsPath) {
        out += digits[b >> 4];
        out += digits[b & 15];
    }
    return out + kPathMark;
}

wxString MessageToWx(const std::string& text) {
    wxString out;
    size_t from = 0;
    while (from < text.size()) {
        const size_t open = text.find(kPathMark, from);
        if (open == std::string::npos) {
            out += ToWx(text.substr(from));
            break;
        }
        const size_t close = text.find(kPathMark, open + 1);
        std::string path;
        // Only a path the text could not hold is carried so.
        if (close != std::string::npos && unhex(text.substr(open + 1, close - open - 1), &path) &&
            !PathFitsModel(path)) {
            out += ToWx(text.substr(from, open - from));
            out += PathToWx(path);
            from = close + 1;
        } else {
            // A mark the text holds of its own stays a byte of the text.
            out += ToWx(text.substr(from, open + 1 - from));
            from = open + 1;
        }
    }
    return out;
}
