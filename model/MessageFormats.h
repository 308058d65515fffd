#pragma once

// Texts of the tables that are given to printf: each caller checks a text's
// conversions against the arguments it passes, so that an edit of a table
// that changes a conversion cannot reach printf.

#include <string>
#include <vector>

// The conversions of format in order, each as its length modifier and letter
// ("d", "ld", "s"); a width or precision taken from an argument is a "*"
// of its own, before its conversion. "%%" is none. A conversion cut off by
// the end or with a letter printf does not know is "?".
std::vector<std::string> FormatConversions(const char* format);

// Whether format has exactly the conversions given, in their order.
bool FormatTakes(const char* format, const std::vector<std::string>& conversions);
