#pragma once

#include <string>

#include "model/StepGeometry.h"

// Function expressions of graphs and parametric curves: a typed text is parsed
// into a tree of nodes taken from one fixed pool, evaluated at an argument and
// given back. Texts are code page 932 byte strings; the language is ASCII.
//
// The language is the one stored documents were written in, so its odd rules
// are kept: no spaces, x and y both stand for the argument, a function takes
// the rest of its term, products and quotients nest to the right (a/b*c is
// a/(b*c)), and a number token may hold the letters e, p and i.

// Node kinds. There is no 8008.
constexpr int GCAL_SUM = 8000;
constexpr int GCAL_CONST = 8001;
constexpr int GCAL_PROD = 8002;
constexpr int GCAL_DIV = 8003;
constexpr int GCAL_POWER = 8004;
constexpr int GCAL_SIN = 8005;
constexpr int GCAL_COS = 8006;
constexpr int GCAL_TAN = 8007;
constexpr int GCAL_LOG = 8009;
constexpr int GCAL_VAR = 8010;

constexpr int GCAL_POOL_SIZE = 1000;

// The values that "e" and "pi" stand for; documents were drawn with these.
constexpr double GCAL_E = 2.718281828;
constexpr double GCAL_PI = kPiToTenPlaces;

class GCalculation {
public:
    double input1 = 0.0;             // value of a const node
    GCalculation* left = nullptr;    // first operand, or the argument of a function
    GCalculation* right = nullptr;   // second operand of a binary node
    double value = 0.0;              // copy of input1; nothing reads it
    int kind = 0;
    std::string name;                // "x" or "y" on a var node
    bool inuse = false;
    GCalculation* spare[3] = {nullptr, nullptr, nullptr};

    // The value of the tree at t into *out. False when the value is undefined:
    // division by zero, a fractional power or logarithm of a value <= 0, an
    // overflow or NaN, a missing operand. A failed division, power or overflow
    // leaves 0; a failed logarithm at the root leaves *out untouched; any other
    // node still computes its value from what its operands gave.
    bool Evaluate(double t, double* out) const;

    // Developer dump of the tree on standard output, indented three spaces a level.
    void Print(int depth) const;
};

extern GCalculation gcalbuffer[GCAL_POOL_SIZE];

// Parsers. Each returns 0 on success, else an error code (1, 2 or 128), and
// writes the root it built through its second argument. On failure every node
// taken is given back and the root is null. The polynomial and monomial
// parsers consume their text: it holds what was not parsed, empty on success.
int MakeCalcPolynomial(std::string& text, GCalculation** root);
int MakeCalcMonomial(std::string& text, GCalculation** root);
int MakeCalcVariable(const std::string& text, GCalculation** root);

// Move the first term (0, or 128 on an unbalanced bracket) or the first factor
// (0 or 1) of text into first.
int GetFirstMonomial(std::string& text, std::string& first);
int GetFirstVariable(std::string& text, std::string& first);

// Byte classes at p, which points into a zero-terminated text.
bool NumberP(const char* p);            // start of a number token
bool NumberDigitP(const char* p);       // byte inside a number token
bool ReservedfunctionP(const char* p);  // sin, cos, tan or log
bool AlphabetP(char c);                 // an ASCII letter other than x and y

// True within 0.0001 of an integer.
bool intP(double x);

// Pool: a free node of the given kind, or null when all are taken.
GCalculation* NewGCalculation(int kind);
void DeleteGCalc(GCalculation* root);
void ClearGcals();

// Counts of 'x', 'y', 't' and ',' in text; a text with a comma is a
// parametric pair (GetRBInGraphText gives 1).
void CountChInGraphText(const std::string& text, int* nx, int* ny, int* nt, int* ncomma);
int GetRBInGraphText(const std::string& text);
