#include "model/TextValues.h"

#include <cmath>
#include <cstdio>

#include "model/ByteString.h"
#include "model/GAngle.h"
#include "model/GBracket.h"
#include "model/GCalculation.h"
#include "model/GConst.h"
#include "model/GPoint.h"
#include "model/MyCanvas.h"
#include "model/StepGeometry.h"

namespace {

bool isLeadByte(unsigned char b) { return (b >= 0x81 && b <= 0x9F) || (b >= 0xE0 && b <= 0xFC); }
size_t charLen(const std::string& s, size_t i) { return CharLen932(s, i); }

// Fixed notation of the largest double: sign, 309 digits, point, 4 decimals.
constexpr size_t kFixedDoubleLen = 1 + 309 + 1 + 4;

// The value as "+1.5000", or "+1.5000-2.0000i" when it is not real.
void appendSigned(std::string& out, CComplex v) {
    char buf[2 * kFixedDoubleLen + 2];
    if (v.realp())
        std::snprintf(buf, sizeof buf, "%+.4f", v.re);
    else
        std::snprintf(buf, sizeof buf, "%+.4f%+.4fi", v.re, v.im);
    out += buf;
}

void appendUnsigned(std::string& out, double v) {
    char buf[kFixedDoubleLen + 1];
    std::snprintf(buf, sizeof buf, "%.4f", v);
    out += buf;
}

double bracketLength(const GBracket& b) {
    double x1 = (b.x1 / b.z1).re, y1 = (b.y1 / b.z1).re;
    double x2 = (b.x2 / b.z2).re, y2 = (b.y2 / b.z2).re;
    return std::sqrt((x1 - x2) * (x1 - x2) + (y1 - y2) * (y1 - y2));
}

// The value of one escape, or nothing when the name or selector has none.
void appendValue(std::string& out, GConst* first, const std::string& name, char selector, bool brackets) {
    GConst* step = nullptr;
    if (!FindNameFromCns(first, name, &step) || !step) return;
    std::string value;
    if ((selector == 'x' || selector == 'y') && step->POutput) {
        appendSigned(value, selector == 'x' ? step->POutput->xz() : step->POutput->yz());
    } else if (selector == '_' && step->AngleOutput) {
        const double toDegrees = 180.0 / kPi;
        CComplex a = step->AngleOutput->value;
        appendSigned(value, CComplex(a.re * toDegrees, a.im * toDegrees));
    } else if (selector == '_' && step->BracketOutput) {
        appendUnsigned(value, bracketLength(*step->BracketOutput));
    } else {
        return;
    }
    if (brackets) out += '(';
    out += value;
    if (brackets) out += ')';
}

// Copies text, turning each two-byte sequence escape+from into to and
// leaving double-byte characters whole.
std::string unescape(const std::string& text, char from, char to) {
    std::string out;
    out.reserve(text.size());
    for (size_t i = 0; i < text.size();) {
        size_t n = charLen(text, i);
        if (n == 1 && text[i] == '\\' && i + 1 < text.size() && text[i + 1] == from) {
            out += to;
            i += 2;
            continue;
        }
        out.append(text, i, n);
        i += n;
    }
    return out;
}

int hexDigit(char c) {
    if (c >= '0' && c <= '9') return c - '0';
    if (c >= 'A' && c <= 'F') return c - 'A' + 10;
    if (c >= 'a' && c <= 'f') return c - 'a' + 10;
    return -1;
}

}  // namespace

int EvaluateText(GConst* first, const std::string& in, std::string& out, bool brackets) {
    out.clear();
    std::string result;
    result.reserve(in.size());
    for (size_t i = 0; i < in.size();) {
        size_t n = charLen(in, i);
        if (n == 2 || in[i] != '{') {
            result.append(in, i, n);
            i += n;
            continue;
        }
        // Up to the next '}', by characters; the last one before it is the selector.
        size_t j = i + 1, selector = 0;
        int chars = 0;
        while (j < in.size() && in[j] != '}') {
            selector = j;
            chars++;
            j += charLen(in, j);
        }
        if (j >= in.size() || chars < 2) return 1;
        // A double-byte character is no selector: the escape has no value.
        if (charLen(in, selector) == 1)
            appendValue(result, first, in.substr(i + 1, selector - (i + 1)), in[selector], brackets);
        i = j + 1;
    }
    out = result;
    return 0;
}

int ParseCurveText(GConst* first, const std::string& text, GCalculation** root) {
    std::string expanded;
    EvaluateText(first, text, expanded, true);
    DeleteGCalc(*root);
    *root = nullptr;
    return MakeCalcPolynomial(expanded, root);
}

void AddYenCommaOnText(std::string& text) {
    std::string out;
    out.reserve(text.size() + 8);
    bool afterLoneLead = false;
    for (size_t i = 0; i < text.size();) {
        size_t n = charLen(text, i);
        // A lead byte would take the backslash as its second byte, and the
        // pair would never come apart again: that comma stays bare.
        if (n == 1 && text[i] == ',' && !afterLoneLead) out += '\\';
        afterLoneLead = n == 1 && isLeadByte(static_cast<unsigned char>(text[i]));
        out.append(text, i, n);
        i += n;
    }
    text = out;
}

void RemoveYenCommaOnText(std::string& text) { text = unescape(text, ',', ','); }

std::string ConvertText4Script(const std::string& text) {
    std::string out;
    out.reserve(text.size() + 8);
    for (size_t i = 0; i < text.size();) {
        size_t n = charLen(text, i);
        if (n == 1 && text[i] == '\n') {
            out += "\\n";
        } else if (!(n == 1 && text[i] == '\r')) {
            out.append(text, i, n);
        }
        i += n;
    }
    return out;
}

std::string ConvertTextFromScript(const std::string& text) { return unescape(text, 'n', '\n'); }

namespace {
// The text as the script holds it: carriage returns never reach it, so every
// decision on escapes is taken without them (a backslash before CR LF stands
// before the line break, a lead byte before CR pairs with what follows).
std::string withoutCR(const std::string& text) {
    std::string out;
    out.reserve(text.size());
    for (char c : text)
        if (c != '\r') out += c;
    return out;
}
}  // namespace

bool TextNeedsScriptEscapes(const std::string& original) {
    const std::string text = withoutCR(original);
    bool afterBackslash = false;
    for (size_t i = 0; i < text.size();) {
        size_t n = charLen(text, i);
        char c = text[i];
        if (n == 1 && (c == ';' || c == '\0' || (c == ',' && !afterBackslash) || (c == 'n' && afterBackslash)))
            return true;
        // A lead byte without its trail byte: the script takes the next byte,
        // whatever it is, as the second half of the character.
        if (n == 1 && isLeadByte(static_cast<unsigned char>(c))) return true;
        afterBackslash = n == 1 && c == '\\';
        i += n;
    }
    return afterBackslash;
}

std::string EscapeText4Script(const std::string& original) {
    const std::string text = withoutCR(original);
    std::string out;
    out.reserve(text.size() + 16);
    for (size_t i = 0; i < text.size();) {
        size_t n = charLen(text, i);
        if (n == 2) {
            out.append(text, i, 2);
        } else {
            switch (text[i]) {
                case '\\': out += "\\b"; break;
                case ',': out += "\\c"; break;
                case ';': out += "\\s"; break;
                case '\n': out += "\\n"; break;
                case '\0': out += "\\0"; break;
                default:
                    if (isLeadByte(static_cast<unsigned char>(text[i]))) {
                        char hex[8];
                        std::snprintf(hex, sizeof hex, "\\x%02X", static_cast<unsigned char>(text[i]));
                        out += hex;
                    } else {
                        out += text[i];
                    }
                    break;
            }
        }
        i += n;
    }
    return out;
}

std::string UnescapeTextFromScript(const std::string& text) {
    std::string out;
    out.reserve(text.size());
    for (size_t i = 0; i < text.size();) {
        size_t n = charLen(text, i);
        if (n == 1 && text[i] == '\\' && i + 1 < text.size()) {
            const char* const from = "bcsn0";
            const char to[] = {'\\', ',', ';', '\n', '\0'};
            for (int k = 0; k < 5; k++)
                if (text[i + 1] == from[k]) {
                    out += to[k];
                    n = 2;
                    break;
                }
            if (n == 1 && text[i + 1] == 'x' && i + 3 < text.size() && hexDigit(text[i + 2]) >= 0 &&
                hexDigit(text[i + 3]) >= 0) {
                out += static_cast<char>(hexDigit(text[i + 2]) * 16 + hexDigit(text[i + 3]));
                n = 4;
            }
            if (n > 1) {
                i += n;
                continue;
            }
        }
        out.append(text, i, n);
        i += n;
    }
    return out;
}

std::string MyCanvas::ConvertTextFromScript(const std::string& text) const { return ::ConvertTextFromScript(text); }
