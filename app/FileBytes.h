#pragma once

// Whole files as raw bytes, for documents, exports and preferences. Paths
// are in the file system's own bytes. A file is replaced only whole: the new
// bytes go to a temporary file beside it, which takes the old file's place in
// one rename after every write has succeeded, so a failure leaves the old file
// as it was. Only a file the user may write is written, and it stays the same
// file to everyone else: a symbolic link's target is written, the link kept; a
// file with several names, another's file, or one in a folder that takes no
// new file is written in place, after all that can fail before the old bytes
// are touched has been checked.

#include <sys/types.h>

#include <cstddef>
#include <string>

enum class FileRead { Read, TooLarge, Failed };

// Reads every byte of the regular file at path into bytes. Failed, with the
// reason in reason, when it cannot be read; a FIFO, a device or a folder is
// refused without waiting on it. TooLarge when it holds more than limit
// bytes, found before any is read where the file's size tells. bytes change
// only when the file was read.
FileRead ReadFileBytes(const std::string& path, size_t limit, std::string& bytes, std::string& reason);

// Reads the first limit bytes of the regular file at path into bytes, or all
// of it when it is shorter; what follows is never read. False, with the
// reason, where ReadFileBytes fails.
bool ReadFileStart(const std::string& path, size_t limit, std::string& bytes, std::string& reason);

// Puts bytes in place of the file at path, or creates it. False, with the
// reason in reason ("open: Permission denied", "write: File too large"),
// when any step fails; the file at path is then untouched, but for a device
// that fails while a file is written in place.
bool ReplaceFileBytes(const std::string& path, const std::string& bytes, std::string& reason);

// The process's file mode creation mask as the program started with it; new
// files get rw for all less this mask. The mask is never changed afterwards,
// so another thread never makes a file under a passing one.
mode_t StartUmask();

// The mask a /proc/<pid>/status text gives on its "Umask:" line, in octal;
// false when it holds no such line.
bool UmaskInStatus(const std::string& status, mode_t& mask);

// Whether anything, even a dangling link, has the name path.
bool PathTaken(const std::string& path);

// The folder part of path ("" when it has none; "/" for the root) and the
// part after the last slash.
std::string FolderOfPath(const std::string& path);
std::string NameOfPath(const std::string& path);

// The path a file of extension ext (without its dot) is written to when
// path was typed: "." and ext are appended unless path ends in ext exactly
// (the dot is not looked for).
std::string WithExtension(const std::string& path, const char* ext);

// A message-table text with its one %s replaced by name.
std::string FillName(const char* text, const std::string& name);

// Tells the user through the prompt layer that the file called name (code
// page 932) could not be read or written; text is a message-table text with
// one %s for the name.
void TellFileError(const char* text, const std::string& name);

// Asks question with Yes and No under "Are you sure?"; true for Yes.
bool MakeSure(const std::string& question);

// Whether the file at path may be written: nothing has its name, or the user
// agreed to replace it.
bool MayReplace(const std::string& path);
