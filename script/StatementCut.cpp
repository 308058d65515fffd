/*
 * Splits script bytes into statements, and a statement into prefix, name, keyword and arguments.
 * GetALine copies out one statement and moves the position past it; the other cuts shorten that
 * copy from the front, so they run in the order prefix, name, keyword, arguments, what one leaves
 * being the next one's input. From "point A=Pt(1,2);" come point, A, Pt, and then 1 and 2.
 */
#include "script/StatementCut.h"

#include <cstring>

#include "model/MyCanvas.h"
#include "script/StatementTable.h"

namespace {

const char* const kPrefixes[] = {"line", "point", "circle", "void",  "graph",
                                 "text", "curve", "angle",  "image", "bracket"};

// Lead bytes of code page 932. The gap from 0xA0 to 0xDF is left out because half-width katakana
// there are single bytes; skipping the byte after one could swallow real punctuation.
bool isLeadByte(unsigned char c) { return (c >= 0x81 && c <= 0x9F) || (c >= 0xE0 && c <= 0xFC); }

bool isBlank(char c) { return c == ' ' || c == '\t' || c == '\r' || c == '\n'; }

bool onlyBlanks(const char* p, const char* end) {
    for (; p != end; p++)
        if (!isBlank(*p)) return false;
    return true;
}

}  // namespace

int GetALine(std::string& statement, const std::string& script, int* pos) {
    size_t from = static_cast<size_t>(*pos);
    size_t semi = from < script.size() ? script.find(';', from) : std::string::npos;
    // Nothing after a NUL byte belongs to the script.
    if (semi == std::string::npos || std::memchr(script.data() + from, '\0', semi - from)) {
        statement.clear();
        return 1;
    }
    // The ';' stays in the copy, because Get_Variables knows the closing ')' by it. From 0 in
    // "a;b;" the copy is "a;" and *pos becomes 2.
    statement.assign(script, from, semi + 1 - from);
    *pos = static_cast<int>(semi + 1);
    return 0;
}

bool UnfinishedFrom(const std::string& script, int pos) {
    const size_t from = static_cast<size_t>(pos);
    if (from >= script.size()) return false;
    const size_t nul = script.find('\0', from);
    const size_t end = nul == std::string::npos ? script.size() : nul;
    return !onlyBlanks(script.data() + from, script.data() + end);
}

bool NoScriptIn(const std::string& bytes) {
    std::string statement;
    int pos = 0;
    // One complete statement is enough to count as script, so only the first cut is tried. Empty
    // or all-blank bytes give false.
    return GetALine(statement, bytes, &pos) != 0 && !onlyBlanks(bytes.data(), bytes.data() + bytes.size());
}

void RemoveSpace(std::string& text) {
    // Compacts in place, as out never passes the read position. Tabs stay. Testing single bytes
    // cannot split a double-byte character, whose second byte is 0x40 or above.
    size_t out = 0;
    for (char c : text)
        if (c != ' ' && c != '\r' && c != '\n') text[out++] = c;
    text.resize(out);
}

int Check_Prefix(std::string& prefix, std::string& statement) {
    size_t blank = statement.find(' ');
    if (blank == std::string::npos) return 1;
    prefix.assign(statement, 0, blank);
    RemoveSpace(prefix);
    // The cut comes before the lookup, so an unknown prefix returns 1 with the statement already
    // shortened.
    statement.erase(0, blank + 1);
    for (const char* p : kPrefixes)
        if (prefix == p) return 0;
    return 1;
}

int Cut_ElementName(std::string& name, std::string& statement) {
    size_t eq = statement.find('=');
    if (eq == std::string::npos) {
        name.clear();
        return 1;
    }
    name.assign(statement, 0, eq);
    RemoveSpace(name);
    statement.erase(0, eq + 1);
    return 0;
}

int Get_ElementName(GConst* first, std::string& name, std::string& statement) {
    if (Cut_ElementName(name, statement)) return 1;
    // An empty name names nothing, so it clashes with nothing: the writer
    // gives every unnamed object (of "void Pt(...)", say) an empty name.
    if (name.empty()) return 0;
    GConst* found = nullptr;
    return FindNameFromCns(first, name, &found) ? 1 : 0;
}

int Get_FunctionName(std::string& keyword, std::string& statement) {
    size_t paren = statement.find('(');
    if (paren == std::string::npos) {
        keyword.clear();
        return 1;
    }
    keyword.assign(statement, 0, paren);
    RemoveSpace(keyword);
    statement.erase(0, paren + 1);
    return FindStatement(keyword) ? 0 : 1;
}

void Get_Variables(std::vector<std::string>& args, const std::string& statement) {
    args.clear();
    const size_t n = statement.size();
    size_t start = 0;
    bool afterBackslash = false;
    for (size_t i = 0; i < n; i++) {
        unsigned char c = static_cast<unsigned char>(statement[i]);
        if (isLeadByte(c)) {
            // The trail byte may be 0x5C or anything else: it is never punctuation.
            i++;
            afterBackslash = false;
            continue;
        }
        // A ')' separates only right before ';': "f(x),2);" gives "f(x)" and "2", and ");" gives
        // one empty argument. An escaped comma stays in its argument, backslash included.
        bool separator = (c == ',' && !afterBackslash) || (c == ')' && i + 1 < n && statement[i + 1] == ';');
        afterBackslash = c == '\\';
        if (!separator) continue;
        args.emplace_back(statement, start, i - start);
        start = i + 1;
    }
}

bool NameFitsScript(const std::string& name) {
    if (name.empty()) return false;
    for (size_t i = 0; i < name.size(); i++) {
        const unsigned char c = static_cast<unsigned char>(name[i]);
        if (isLeadByte(c)) {
            i++;
            continue;
        }
        if (std::strchr(" \t\r\n,();=\\", c) && c != '\0') return false;
    }
    return true;
}
