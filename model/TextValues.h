#pragma once

#include <string>

class GCalculation;
class GConst;

// Live values in texts and the escapes that keep texts whole inside the
// construction script. Texts are code page 932 byte strings: the second byte
// of a double-byte character is never read as '{', '}', '\' or ','.

// Writes into out the text with every value escape replaced: {Ax} and {Ay} the
// coordinates of point A, {ag1_} the degrees of angle mark ag1, {br1_} the
// length of bracket br1, looked up from first along the step list. With
// brackets set each value is written in parentheses, so that it stays one
// factor of a function text. An escape without a value disappears. Returns 1
// and leaves out empty when an escape is not closed or has nothing before its
// selector; else 0.
int EvaluateText(GConst* first, const std::string& in, std::string& out, bool brackets);

// A function text of a graph or curve with its live values put in (each in
// parentheses), parsed into *root; the tree *root held before is given back
// first. The parser's code: 0 when the text parsed, and *root is null otherwise.
int ParseCurveText(GConst* first, const std::string& text, GCalculation** root);

// Comma escapes of a text object's stored text: a backslash before each
// comma, except after a lead byte without its trail byte, which would take
// the backslash as its second byte. RemoveYenCommaOnText(AddYenCommaOnText(s))
// gives back s for every byte string s.
void AddYenCommaOnText(std::string& text);
void RemoveYenCommaOnText(std::string& text);

// Newline escapes of the script: line feed <-> backslash 'n'; carriage
// returns are dropped on the way out.
std::string ConvertText4Script(const std::string& text);
std::string ConvertTextFromScript(const std::string& text);

// The newline escapes alone cannot carry every text through the script: a
// ';' ends the statement, a ',' without a backslash before it ends the
// argument, a backslash at the end escapes the comma after it, and a
// backslash before 'n' comes back as a line feed. Such a text is written in
// the full escape form below, and its statement carries the option word
// TextEscapesOption, which no earlier document holds; texts without the word
// are read as before.
//   \b backslash, \c comma, \s semicolon, \n line feed, \0 NUL byte,
//   \xHH a lead byte that has no trail byte after it.
// Carriage returns are dropped as in the plain form, and both functions
// look at the text as it is without them.
constexpr const char* TextEscapesOption = "escaped";
bool TextNeedsScriptEscapes(const std::string& text);
std::string EscapeText4Script(const std::string& text);
// Undoes EscapeText4Script; a backslash before any other byte stays as it is.
std::string UnescapeTextFromScript(const std::string& text);
