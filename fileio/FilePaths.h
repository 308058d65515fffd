#pragma once

// A path's parts, by its letters alone.

#include <string>

// The folder part of path ("" when it has none; "/" for the root) and the
// part after the last slash.
std::string FolderOfPath(const std::string& path);
std::string NameOfPath(const std::string& path);

// Whether path names a folder by its letters alone: it ends in a slash, or
// in "." or "..".
bool NamesFolder(const std::string& path);

// The name a message calls the file at path by: the part after the last
// slash, or, where path names a folder (NamesFolder), that folder's name,
// "/" for the root.
std::string NameToTell(const std::string& path);

// The path a file of extension ext (without its dot) is written to when
// path was typed: "." and ext are appended unless path ends in ext exactly
// (the dot is not looked for). A folder's name is left as it is: a name of
// the extension alone would be a hidden file in that folder.
std::string WithExtension(const std::string& path, const char* ext);
