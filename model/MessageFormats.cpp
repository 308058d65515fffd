#include "model/MessageFormats.h"

#include <cstring>

namespace {

bool isDigit(char c) { return c >= '0' && c <= '9'; }

// Skips digits, or takes a '*' that reads an argument.
const char* widthOrPrecision(const char* p, std::vector<std::string>& out) {
    if (*p == '*') {
        out.push_back("*");
        return p + 1;
    }
    while (isDigit(*p)) p++;
    return p;
}

}  // namespace

std::vector<std::string> FormatConversions(const char* format) {
    std::vector<std::string> out;
    // '%' is no byte of a double-byte character of code page 932, whose
    // trail bytes start at 0x40, so the bytes can be walked one by one.
    for (const char* p = format; *p; p++) {
        if (*p != '%') continue;
        p++;
        if (*p == '%') continue;
        while (*p && std::strchr("-+ #0'", *p)) p++;
        p = widthOrPrecision(p, out);
        if (*p == '.') p = widthOrPrecision(p + 1, out);
        std::string length;
        while (*p && std::strchr("hlLqjzt", *p)) length += *p++;
        if (!*p || !std::strchr("diouxXeEfFgGaAcspn", *p)) {
            out.push_back("?");
            if (!*p) break;
            continue;
        }
        out.push_back(length + *p);
    }
    return out;
}

bool FormatTakes(const char* format, const std::vector<std::string>& conversions) {
    return FormatConversions(format) == conversions;
}
