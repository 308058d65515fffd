#pragma once

// The document file: every sheet's script after its separator line, in
// sheet order, as raw code page 932 bytes.

#include <cstddef>
#include <string>

// What the file choosers offer and start with.
extern const char* const DocumentWildcard;
extern const char* const DocumentDefaultName;
// The most bytes a document opened may hold: far beyond any drawing (a sheet
// of 1000 steps writes a few hundred KB), and well within memory.
extern const size_t DocumentReadLimit;

// The line that opens sheet number in a document.
std::string SheetSeparator(int number);

// The path a document is saved to when path was typed: ".qvf" is appended
// unless path ends in "qvf" exactly (the dot is not looked for).
std::string WithDocumentExtension(const std::string& path);
