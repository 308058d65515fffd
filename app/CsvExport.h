#pragma once

// The numbers of the selected points, lines, circles, texts and curves of one
// sheet as a CSV file a spreadsheet reads: one block per object, in the order
// of the steps that make them, numbers in fixed notation with a point.

#include <string>

class GConst;

// The whole file for the sheet whose step list starts at head; empty when
// nothing is selected. Code page 932 bytes, lines ended by a line feed.
std::string SheetCsv(GConst* head);

// A text as one CSV field: in double quotes, each quote inside doubled.
std::string CsvQuoted(const std::string& text);
