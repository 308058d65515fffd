#pragma once

// A path's parts, by its letters alone.

#include <string>

// The folder part of path ("" when it has none; "/" for the root) and the
// part after the last slash.
std::string FolderOfPath(const std::string& path);
std::string NameOfPath(const std::string& path);

// The path a file of extension ext (without its dot) is written to when
// path was typed: "." and ext are appended unless path ends in ext exactly
// (the dot is not looked for).
std::string WithExtension(const std::string& path, const char* ext);
