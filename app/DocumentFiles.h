#pragma once

// The document file: every sheet's script after its separator line, in
// sheet order, as raw code page 932 bytes.

#include <string>

// What the file choosers offer and start with.
extern const char* const DocumentWildcard;
extern const char* const DocumentDefaultName;

// The line that opens sheet number in a document.
std::string SheetSeparator(int number);

// The path a document is saved to when path was typed: ".qvf" is appended
// unless path ends in "qvf" exactly (the dot is not looked for).
std::string WithDocumentExtension(const std::string& path);
