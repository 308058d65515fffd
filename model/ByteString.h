#pragma once

#include <string>

// Byte-wise cuts, comparisons and joins of code page 932 texts. A text ends at
// its first zero byte; positions outside it give the empty string.

std::string mMid(const std::string& s, int i);
std::string mMid(const std::string& s, int i, int n);
std::string mLeft(const std::string& s, int n);
int mStrcmp(const std::string& a, const std::string& b);
int mStrcmp(const std::string& a, const char* b);
int mAppend(std::string& a, const std::string& b);

// Characters of code page 932; these two read past zero bytes like any other.
// Bytes of the character at i: 2 for a lead byte followed by a trail byte,
// else 1.
size_t CharLen932(const std::string& s, size_t i);
// The longest head of s of at most maxBytes bytes that does not end between
// a lead byte and its trail byte.
std::string CutOnCharacter(const std::string& s, size_t maxBytes);
