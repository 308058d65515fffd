#include "model/GCalculation.h"

#include <charconv>
#include <cmath>
#include <cstdio>
#include <cstring>
#include <vector>

#include "model/ByteString.h"

GCalculation gcalbuffer[GCAL_POOL_SIZE];

namespace {

// Nesting of the parsers. The pool bounds every chain that takes nodes, but
// brackets nest without taking any, so a pasted text could otherwise run the
// stack out. A full pool needs at most about 2500 levels.
constexpr int kMaxParseDepth = 4000;

// A text ends at its first zero byte.
int textLen(const std::string& s) { return static_cast<int>(std::strlen(s.c_str())); }

bool isDigit(char c) { return c >= '0' && c <= '9'; }

// A piece of the text being parsed, with the matching bracket of every '(' of
// the whole text worked out once: every split below is a piece of the one
// text, and a bracket is stepped over in one move, so that the cost of a
// parse grows with the length of the text, not with its square. A piece reads
// as zero bytes past its end, as the copies it stands for did.
struct Piece {
    const char* base = nullptr;  // the whole text
    const int* match = nullptr;  // per byte of it: the ')' that closes a '(', or -1
    int from = 0;
    int len = 0;

    char at(int i) const { return i >= 0 && i < len ? base[from + i] : '\0'; }
    const char* ptr(int i) const { return base + from + i; }
    // The ')' within the piece that closes the '(' at i, or -1.
    int closing(int i) const {
        int m = match[from + i];
        return m >= 0 && m - from < len ? m - from : -1;
    }
    Piece mid(int i) const { return i < len ? Piece{base, match, from + i, len - i} : Piece{base, match, from, 0}; }
    Piece left(int n) const { return Piece{base, match, from, n}; }
    bool startsWith(const char* word) const {
        int n = static_cast<int>(std::strlen(word));
        return n <= len && std::memcmp(ptr(0), word, n) == 0;
    }
};

// The text of one parse, cut at its first zero byte, and its bracket pairs.
struct Source {
    std::string text;
    std::vector<int> match;

    explicit Source(const std::string& t) : text(t, 0, textLen(t)), match(text.size(), -1) {
        std::vector<int> open;
        for (int i = 0; i < static_cast<int>(text.size()); i++) {
            if (text[i] == '(') {
                open.push_back(i);
            } else if (text[i] == ')' && !open.empty()) {
                match[open.back()] = i;
                open.pop_back();
            }
        }
    }
    Piece whole() const { return Piece{text.c_str(), match.data(), 0, static_cast<int>(text.size())}; }
};

bool numberStart(const Piece& p, int i) {
    char c = p.at(i);
    return isDigit(c) || c == '.' || c == '+' || c == '-' || c == 'e' || (c == 'p' && p.at(i + 1) == 'i');
}

bool numberDigit(char c) { return isDigit(c) || c == '.' || c == 'e' || c == 'i' || c == 'p'; }

bool reservedFunction(const Piece& p, int i) {
    Piece rest = p.mid(i);
    return rest.startsWith("sin") || rest.startsWith("cos") || rest.startsWith("tan") || rest.startsWith("log");
}

// End of the first term of p: the first sign at bracket depth 0 that is not
// the first or last byte and does not follow an inner '^'. -1 when a bracket
// does not match, which a stray ')' also traces unless told not to. A bracket
// pair holds nothing at depth 0: it is stepped over.
int termEnd(const Piece& p, bool trace = true) {
    for (int i = 0; i < p.len; i++) {
        char c = p.at(i);
        if (c == '(') {
            // Unclosed, it keeps every later byte below depth 0.
            i = p.closing(i);
            if (i < 0) return -1;
        } else if (c == ')') {
            if (trace) std::puts("Error");
            return -1;
        } else if ((c == '+' || c == '-') && i != 0 && i != p.len - 1 && !(p.at(i - 1) == '^' && i - 1 != 0)) {
            return i;
        }
    }
    return p.len;
}

// End of the number token that starts at i.
int numberEnd(const Piece& p, int i) {
    int j = i + 1;
    while (j < p.len && numberDigit(p.at(j))) j++;
    return j;
}

// End of the first factor of p, or -1 when p does not begin with one. A sign,
// a base with '^' and a function name each pull in what follows them.
int factorEnd(const Piece& p, bool trace = true) {
    int i = 0;
    for (;;) {
        if (i >= p.len) return -1;
        char c = p.at(i);
        if (c == '+' || c == '-') {
            i++;
            continue;
        }
        if (numberStart(p, i)) {
            i = numberEnd(p, i);
            if (i < p.len && p.at(i) == '^') {
                i++;
                continue;
            }
            return i;
        }
        if (c == 'x' || c == 'y') {
            if (p.at(i + 1) == '^') {
                i += 2;
                continue;
            }
            return i + 1;
        }
        if (c == '(') {
            int close = p.closing(i);
            if (close < 0) return -1;
            i = close + 1;
            if (i < p.len && p.at(i) == '^') {
                i++;
                continue;
            }
            return i;
        }
        if (reservedFunction(p, i)) {
            i += 3;
            int n = termEnd(p.mid(i), trace);
            return n < 0 ? -1 : i + n;
        }
        return -1;
    }
}

// Whether a value out of the range of double is huge or tiny. The token has no
// sign and its exponent is never negative, so it is tiny only when the zeros
// after the point outnumber the exponent.
bool overflows(const char* s, int n) {
    int i = 0, zeros = 0;
    for (; i < n && isDigit(s[i]); i++) {
        if (s[i] != '0') return true;
    }
    if (i < n && s[i] == '.') {
        for (i++; i < n && s[i] == '0'; i++) zeros++;
        while (i < n && isDigit(s[i])) i++;
    }
    long exponent = 0;
    if (i < n && s[i] == 'e') {
        for (i++; i < n && isDigit(s[i]) && exponent <= zeros; i++) exponent = exponent * 10 + (s[i] - '0');
    }
    return exponent > zeros;
}

// Value of a number token: "e" and "pi" by their first letters, otherwise the
// longest leading decimal number, 0 when there is none.
double tokenValue(const char* s, int n) {
    if (s[0] == 'e') return GCAL_E;
    if (s[0] == 'p') return GCAL_PI;
    double v = 0.0;
    std::from_chars_result r = std::from_chars(s, s + n, v);
    if (r.ec == std::errc::result_out_of_range) return overflows(s, n) ? HUGE_VAL : 0.0;
    if (r.ec != std::errc()) return 0.0;
    return v;
}

// Takes a node and links it at once, so that a failed parse can be given back
// from its root.
GCalculation* take(int kind, GCalculation** slot) {
    GCalculation* n = NewGCalculation(kind);
    *slot = n;
    return n;
}

GCalculation* takeConst(double v, GCalculation** slot) {
    GCalculation* n = take(GCAL_CONST, slot);
    if (n) n->input1 = n->value = v;
    return n;
}

GCalculation* takeVar(char letter, GCalculation** slot) {
    GCalculation* n = take(GCAL_VAR, slot);
    if (n) n->name.assign(1, letter);
    return n;
}

int parseMonomial(Piece& text, GCalculation** node, int depth);
int parseVariable(const Piece& text, GCalculation** node, int depth);

// The polynomial and monomial parsers leave in text what they did not parse.
int parsePolynomial(Piece& text, GCalculation** root, int depth) {
    *root = nullptr;
    if (depth > kMaxParseDepth) return 2;
    int end = termEnd(text);
    if (end < 0) return 2;
    Piece term = text.left(end);
    text = text.mid(end);
    if (text.len == 0) return parseMonomial(term, root, depth + 1);
    GCalculation* sum = take(GCAL_SUM, root);
    if (!sum) return 2;
    // Sums nest to the right; the rest keeps the sign of its first term.
    int a = parseMonomial(term, &sum->left, depth + 1);
    int b = parsePolynomial(text, &sum->right, depth + 1);
    return (a || b) ? 1 : 0;
}

// Whether the whole text is one bracket: "(x+1)" but not "(x)(x)".
bool wholeBracket(const Piece& p) {
    if (p.len < 2 || p.at(0) != '(' || p.at(p.len - 1) != ')') return false;
    int close = p.closing(0);
    return !(close >= 1 && close <= p.len - 2);
}

int parseMonomial(Piece& text, GCalculation** node, int depth) {
    if (depth > kMaxParseDepth) return 2;
    if (wholeBracket(text)) {
        Piece inside = text.len > 2 ? Piece{text.base, text.match, text.from + 1, text.len - 2} : text.mid(text.len);
        int r = parsePolynomial(inside, node, depth + 1);
        text = inside;
        return r;
    }
    int end = factorEnd(text);
    if (end < 0) return 2;
    Piece factor = text.left(end);
    text = text.mid(end);
    if (text.len == 0) return parseVariable(factor, node, depth + 1);
    // Products and quotients nest to the right; juxtaposition multiplies.
    int kind = GCAL_PROD;
    if (text.at(0) == '/' || text.at(0) == '*') {
        if (text.at(0) == '/') kind = GCAL_DIV;
        text = text.mid(1);
    }
    GCalculation* op = take(kind, node);
    if (!op) return 1;
    int a = parseVariable(factor, &op->left, depth + 1);
    int b = parseMonomial(text, &op->right, depth + 1);
    return (a || b) ? 1 : 0;
}

int parseVariable(const Piece& text, GCalculation** node, int depth) {
    if (depth > kMaxParseDepth) return 2;
    int len = text.len;
    char c = text.at(0);
    if (len == 0) return 1;

    if (c == '+' || c == '-') {
        GCalculation* prod = take(GCAL_PROD, node);
        if (!prod || !takeConst(c == '-' ? -1.0 : 1.0, &prod->left)) return 2;
        return parseVariable(text.mid(1), &prod->right, depth + 1);
    }

    if (numberStart(text, 0)) {
        int end = numberEnd(text, 0);
        double v = tokenValue(text.ptr(0), end);
        if (end < len && text.at(end) == '^') {
            GCalculation* power = take(GCAL_POWER, node);
            if (!power || !takeConst(v, &power->left)) return 2;
            // After "e" and "pi" the exponent is counted from the letters,
            // which matters only for longer tokens such as "e2^x".
            int from = (c == 'e') ? 2 : (c == 'p') ? 3 : end + 1;
            return parseVariable(text.mid(from), &power->right, depth + 1);
        }
        return takeConst(v, node) ? 0 : 2;
    }

    if (c == 'x' || c == 'y') {
        if (text.at(1) == '^') {
            GCalculation* power = take(GCAL_POWER, node);
            if (!power || !takeVar(c, &power->left)) return 2;
            return parseVariable(text.mid(2), &power->right, depth + 1);
        }
        return takeVar(c, node) ? 0 : 2;
    }

    if (c == '(') {
        int close = text.closing(0);
        if (close < 0) return 128;
        Piece bracket = text.left(close + 1);
        if (close + 1 < len && text.at(close + 1) == '^') {
            GCalculation* power = take(GCAL_POWER, node);
            if (!power) return 2;
            int a = parseMonomial(bracket, &power->left, depth + 1);
            int b = parseVariable(text.mid(close + 2), &power->right, depth + 1);
            return (a || b) ? 1 : 0;
        }
        return parseMonomial(bracket, node, depth + 1);
    }

    if (reservedFunction(text, 0)) {
        int kind = (c == 's') ? GCAL_SIN : (c == 'c') ? GCAL_COS : (c == 't') ? GCAL_TAN : GCAL_LOG;
        GCalculation* f = take(kind, node);
        if (!f) return 2;
        // A function takes the rest of its term: sin(x)^2 is sin(x^2).
        Piece arg = text.mid(3);
        return parseMonomial(arg, &f->left, depth + 1) ? 1 : 0;
    }

    return 1;
}

// A failed parse gives back what it built, so no caller keeps half a tree.
int finish(int result, GCalculation** root) {
    if (result != 0) {
        DeleteGCalc(*root);
        *root = nullptr;
    }
    return result;
}

// The exponent rounded when it lies near an integer, so that x^2.00005 still
// has a value for negative x.
bool nearInteger(double x, double* n) {
    double a = x + 0.0001;
    double f = std::floor(a);
    *n = f;
    return x - 0.0001 < f && f < a;
}

bool evaluate(const GCalculation* node, double t, double* out) {
    if (!node) return false;
    double a = 0.0, b = 0.0, v = 0.0;
    bool ok = false;
    switch (node->kind) {
        case GCAL_CONST:
            v = node->input1;
            ok = true;
            break;
        case GCAL_VAR:
            v = t;
            ok = true;
            break;
        case GCAL_SUM:
        case GCAL_PROD: {
            bool okA = evaluate(node->left, t, &a);
            bool okB = evaluate(node->right, t, &b);
            v = (node->kind == GCAL_SUM) ? a + b : a * b;
            ok = okA && okB;
            break;
        }
        case GCAL_DIV: {
            bool okA = evaluate(node->left, t, &a);
            bool okB = evaluate(node->right, t, &b);
            if (b == 0.0) {
                *out = 0.0;
                return false;
            }
            v = a / b;
            ok = okA && okB;
            break;
        }
        case GCAL_POWER: {
            bool okA = evaluate(node->left, t, &a);
            bool okB = evaluate(node->right, t, &b);
            double n;
            if (nearInteger(b, &n)) {
                v = std::pow(a, n);
            } else if (a > 0.0) {
                v = std::exp(std::log(a) * b);
            } else {
                *out = 0.0;
                return false;
            }
            ok = okA && okB;
            break;
        }
        case GCAL_SIN:
        case GCAL_COS:
        case GCAL_TAN:
            ok = evaluate(node->left, t, &a);
            v = (node->kind == GCAL_SIN) ? std::sin(a) : (node->kind == GCAL_COS) ? std::cos(a) : std::tan(a);
            break;
        case GCAL_LOG:
            ok = evaluate(node->left, t, &a);
            if (!(a > 0.0)) return false;
            v = std::log(a);
            break;
        default:
            return false;
    }
    // An overflow or NaN is no value, whatever the operands said.
    if (!std::isfinite(v)) {
        *out = 0.0;
        return false;
    }
    *out = v;
    return ok;
}

void indent(int depth) {
    for (int i = 0; i < depth; i++) std::fputs("   ", stdout);
}

void line(int depth, const char* text) {
    indent(depth);
    std::puts(text);
}

void print(const GCalculation* node, int depth) {
    if (!node) return;
    const char* label = nullptr;
    switch (node->kind) {
        case GCAL_SUM: label = "sum {"; break;
        case GCAL_PROD: label = "prod {"; break;
        case GCAL_DIV: label = "div {"; break;
        case GCAL_POWER: label = "power {"; break;
        case GCAL_SIN: label = "sin {"; break;
        case GCAL_COS: label = "cos {"; break;
        case GCAL_TAN: label = "tan {"; break;
        case GCAL_LOG: label = "log {"; break;
        case GCAL_CONST:
            line(depth, "const {");
            indent(depth);
            std::printf("input1:=%f\n", node->input1);
            line(depth, "}");
            return;
        case GCAL_VAR:
            line(depth, "var x");
            return;
        default:
            return;
    }
    line(depth, label);
    line(depth, "i1:");
    print(node->left, depth + 1);
    if (node->kind == GCAL_SUM || node->kind == GCAL_PROD || node->kind == GCAL_DIV || node->kind == GCAL_POWER) {
        line(depth, "i2:");
        print(node->right, depth + 1);
    }
    line(depth, "}");
}

}  // namespace

namespace {
// What a parse left of its text, when its first split took something off
// (the text is then a copy without the zero byte and what follows it);
// otherwise the text stays as it was.
void leave(std::string& text, bool split, const Piece& rest) {
    if (split) text.assign(rest.ptr(0), rest.len);
}
}  // namespace

int MakeCalcPolynomial(std::string& text, GCalculation** root) {
    Source source(text);
    Piece rest = source.whole();
    bool split = termEnd(rest, false) >= 0;
    int r = finish(parsePolynomial(rest, root, 0), root);
    leave(text, split, rest);
    return r;
}

int MakeCalcMonomial(std::string& text, GCalculation** root) {
    *root = nullptr;
    Source source(text);
    Piece rest = source.whole();
    bool split = wholeBracket(rest) || factorEnd(rest, false) >= 0;
    int r = finish(parseMonomial(rest, root, 0), root);
    leave(text, split, rest);
    return r;
}

int MakeCalcVariable(const std::string& text, GCalculation** root) {
    *root = nullptr;
    Source source(text);
    return finish(parseVariable(source.whole(), root, 0), root);
}

int GetFirstMonomial(std::string& text, std::string& first) {
    Source source(text);
    int end = termEnd(source.whole());
    if (end < 0) {
        first.clear();
        return 128;
    }
    std::string head = mLeft(text, end);
    text = mMid(text, end);
    first = head;
    return 0;
}

int GetFirstVariable(std::string& text, std::string& first) {
    Source source(text);
    int end = factorEnd(source.whole());
    if (end < 0) {
        first.clear();
        return 1;
    }
    std::string head = mLeft(text, end);
    text = mMid(text, end);
    first = head;
    return 0;
}

bool NumberP(const char* p) {
    char c = p[0];
    return isDigit(c) || c == '.' || c == '+' || c == '-' || c == 'e' || (c == 'p' && p[1] == 'i');
}

bool NumberDigitP(const char* p) {
    char c = p[0];
    return isDigit(c) || c == '.' || c == 'e' || c == 'i' || c == 'p';
}

bool ReservedfunctionP(const char* p) {
    return std::strncmp(p, "sin", 3) == 0 || std::strncmp(p, "cos", 3) == 0 || std::strncmp(p, "tan", 3) == 0 ||
           std::strncmp(p, "log", 3) == 0;
}

bool AlphabetP(char c) {
    bool letter = (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z');
    return letter && c != 'x' && c != 'y';
}

bool intP(double x) {
    double n;
    return nearInteger(x, &n);
}

bool GCalculation::Evaluate(double t, double* out) const { return evaluate(this, t, out); }

void GCalculation::Print(int depth) const { print(this, depth); }

GCalculation* NewGCalculation(int kind) {
    for (GCalculation& n : gcalbuffer) {
        if (n.inuse) continue;
        n.kind = kind;
        n.inuse = true;
        n.left = n.right = nullptr;
        n.spare[0] = n.spare[1] = n.spare[2] = nullptr;
        return &n;
    }
    return nullptr;
}

void DeleteGCalc(GCalculation* root) {
    if (!root) return;
    switch (root->kind) {
        case GCAL_SUM:
        case GCAL_PROD:
        case GCAL_DIV:
        case GCAL_POWER:
            DeleteGCalc(root->left);
            DeleteGCalc(root->right);
            root->inuse = false;
            root->left = root->right = nullptr;
            break;
        case GCAL_SIN:
        case GCAL_COS:
        case GCAL_TAN:
        case GCAL_LOG:
            DeleteGCalc(root->left);
            root->inuse = false;
            root->left = nullptr;
            break;
        case GCAL_CONST:
        case GCAL_VAR:
            root->inuse = false;
            break;
        default:
            break;
    }
}

void ClearGcals() {
    for (GCalculation& n : gcalbuffer) n.inuse = false;
}

void CountChInGraphText(const std::string& text, int* nx, int* ny, int* nt, int* ncomma) {
    *nx = *ny = *nt = *ncomma = 0;
    for (int i = 0, len = textLen(text); i < len; i++) {
        switch (text[i]) {
            case 'x': ++*nx; break;
            case 'y': ++*ny; break;
            case 't': ++*nt; break;
            case ',': ++*ncomma; break;
            default: break;
        }
    }
}

int GetRBInGraphText(const std::string& text) {
    int nx, ny, nt, ncomma;
    CountChInGraphText(text, &nx, &ny, &nt, &ncomma);
    return ncomma != 0 ? 1 : 0;
}
