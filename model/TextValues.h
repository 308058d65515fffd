#pragma once

#include <string>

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

// Comma escapes of a text object's stored text: a backslash before each comma.
void AddYenCommaOnText(std::string& text);
void RemoveYenCommaOnText(std::string& text);

// Newline escapes of the script: line feed <-> backslash 'n'; carriage
// returns are dropped on the way out.
std::string ConvertText4Script(const std::string& text);
std::string ConvertTextFromScript(const std::string& text);
