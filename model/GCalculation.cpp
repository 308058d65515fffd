#include "model/GCalculation.h"

#include <charconv>
#include <cmath>
#include <cstdio>
#include <cstring>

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

// End of the first term of s: the first sign at bracket depth 0 that is not
// the first or last byte and does not follow an inner '^'. -1 when a bracket
// does not match.
int termEnd(const char* s, int len) {
    int depth = 0;
    for (int i = 0; i < len; i++) {
        char c = s[i];
        if (c == '(') {
            depth++;
        } else if (c == ')') {
            if (--depth < 0) {
                std::puts("Error");
                return -1;
            }
        } else if ((c == '+' || c == '-') && depth == 0 && i != 0 && i != len - 1 &&
                   !(s[i - 1] == '^' && i - 1 != 0)) {
            return i;
        }
    }
    return depth > 0 ? -1 : len;
}

// Position of the ')' that closes the '(' at open, or -1.
int closingBracket(const char* s, int len, int open) {
    int depth = 1;
    for (int i = open + 1; i < len; i++) {
        if (s[i] == '(') {
            depth++;
        } else if (s[i] == ')' && --depth == 0) {
            return i;
        }
    }
    return -1;
}

// End of the number token that starts at i.
int numberEnd(const char* s, int len, int i) {
    int j = i + 1;
    while (j < len && NumberDigitP(s + j)) j++;
    return j;
}

// End of the first factor of s, or -1 when s does not begin with one. A sign,
// a base with '^' and a function name each pull in what follows them.
int factorEnd(const char* s, int len) {
    int i = 0;
    for (;;) {
        if (i >= len) return -1;
        char c = s[i];
        if (c == '+' || c == '-') {
            i++;
            continue;
        }
        if (NumberP(s + i)) {
            i = numberEnd(s, len, i);
            if (i < len && s[i] == '^') {
                i++;
                continue;
            }
            return i;
        }
        if (c == 'x' || c == 'y') {
            if (s[i + 1] == '^') {
                i += 2;
                continue;
            }
            return i + 1;
        }
        if (c == '(') {
            int close = closingBracket(s, len, i);
            if (close < 0) return -1;
            i = close + 1;
            if (i < len && s[i] == '^') {
                i++;
                continue;
            }
            return i;
        }
        if (ReservedfunctionP(s + i)) {
            i += 3;
            int n = termEnd(s + i, len - i);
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

int parseMonomial(std::string& text, GCalculation** node, int depth);
int parseVariable(const std::string& text, GCalculation** node, int depth);

int parsePolynomial(std::string& text, GCalculation** root, int depth) {
    *root = nullptr;
    if (depth > kMaxParseDepth) return 2;
    std::string term;
    if (GetFirstMonomial(text, term) != 0) return 2;
    if (textLen(text) == 0) return parseMonomial(term, root, depth + 1);
    GCalculation* sum = take(GCAL_SUM, root);
    if (!sum) return 2;
    // Sums nest to the right; the rest keeps the sign of its first term.
    int a = parseMonomial(term, &sum->left, depth + 1);
    int b = parsePolynomial(text, &sum->right, depth + 1);
    return (a || b) ? 1 : 0;
}

// Whether the whole text is one bracket: "(x+1)" but not "(x)(x)".
bool wholeBracket(const std::string& text) {
    int len = textLen(text);
    if (len < 2 || text[0] != '(' || text[len - 1] != ')') return false;
    int depth = 1;
    for (int i = 1; i < len - 1; i++) {
        if (text[i] == '(') {
            depth++;
        } else if (text[i] == ')' && --depth == 0) {
            return false;
        }
    }
    return true;
}

int parseMonomial(std::string& text, GCalculation** node, int depth) {
    if (depth > kMaxParseDepth) return 2;
    if (wholeBracket(text)) {
        std::string inside = mMid(text, 1, textLen(text) - 2);
        int r = parsePolynomial(inside, node, depth + 1);
        text = inside;
        return r;
    }
    std::string factor;
    if (GetFirstVariable(text, factor) != 0) return 2;
    if (textLen(text) == 0) return parseVariable(factor, node, depth + 1);
    // Products and quotients nest to the right; juxtaposition multiplies.
    int kind = GCAL_PROD;
    if (text[0] == '/' || text[0] == '*') {
        if (text[0] == '/') kind = GCAL_DIV;
        text = mMid(text, 1);
    }
    GCalculation* op = take(kind, node);
    if (!op) return 1;
    int a = parseVariable(factor, &op->left, depth + 1);
    int b = parseMonomial(text, &op->right, depth + 1);
    return (a || b) ? 1 : 0;
}

int parseVariable(const std::string& text, GCalculation** node, int depth) {
    if (depth > kMaxParseDepth) return 2;
    const char* s = text.c_str();
    int len = textLen(text);
    char c = s[0];
    if (len == 0) return 1;

    if (c == '+' || c == '-') {
        GCalculation* prod = take(GCAL_PROD, node);
        if (!prod || !takeConst(c == '-' ? -1.0 : 1.0, &prod->left)) return 2;
        return parseVariable(mMid(text, 1), &prod->right, depth + 1);
    }

    if (NumberP(s)) {
        int end = numberEnd(s, len, 0);
        double v = tokenValue(s, end);
        if (end < len && s[end] == '^') {
            GCalculation* power = take(GCAL_POWER, node);
            if (!power || !takeConst(v, &power->left)) return 2;
            // After "e" and "pi" the exponent is counted from the letters,
            // which matters only for longer tokens such as "e2^x".
            int from = (c == 'e') ? 2 : (c == 'p') ? 3 : end + 1;
            return parseVariable(mMid(text, from), &power->right, depth + 1);
        }
        return takeConst(v, node) ? 0 : 2;
    }

    if (c == 'x' || c == 'y') {
        if (s[1] == '^') {
            GCalculation* power = take(GCAL_POWER, node);
            if (!power || !takeVar(c, &power->left)) return 2;
            return parseVariable(mMid(text, 2), &power->right, depth + 1);
        }
        return takeVar(c, node) ? 0 : 2;
    }

    if (c == '(') {
        int close = closingBracket(s, len, 0);
        if (close < 0) return 128;
        std::string bracket = mLeft(text, close + 1);
        if (close + 1 < len && s[close + 1] == '^') {
            GCalculation* power = take(GCAL_POWER, node);
            if (!power) return 2;
            int a = parseMonomial(bracket, &power->left, depth + 1);
            int b = parseVariable(mMid(text, close + 2), &power->right, depth + 1);
            return (a || b) ? 1 : 0;
        }
        return parseMonomial(bracket, node, depth + 1);
    }

    if (ReservedfunctionP(s)) {
        int kind = (s[0] == 's') ? GCAL_SIN : (s[0] == 'c') ? GCAL_COS : (s[0] == 't') ? GCAL_TAN : GCAL_LOG;
        GCalculation* f = take(kind, node);
        if (!f) return 2;
        // A function takes the rest of its term: sin(x)^2 is sin(x^2).
        std::string arg = mMid(text, 3);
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

int MakeCalcPolynomial(std::string& text, GCalculation** root) {
    return finish(parsePolynomial(text, root, 0), root);
}

int MakeCalcMonomial(std::string& text, GCalculation** root) {
    *root = nullptr;
    return finish(parseMonomial(text, root, 0), root);
}

int MakeCalcVariable(const std::string& text, GCalculation** root) {
    *root = nullptr;
    return finish(parseVariable(text, root, 0), root);
}

int GetFirstMonomial(std::string& text, std::string& first) {
    int end = termEnd(text.c_str(), textLen(text));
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
    int end = factorEnd(text.c_str(), textLen(text));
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
