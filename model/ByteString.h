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
