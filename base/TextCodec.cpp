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
