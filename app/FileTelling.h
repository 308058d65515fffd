#pragma once

// What the program tells of its files, and the files' work done off the
// window's thread for the menu commands (fileio/ holds the routines
// themselves): a file that does not answer holds a thread of its own, never
// the window, whose wait ends when the file has been silent for a stall or
// the child stops it.

#include <string>

#include "fileio/FilePaths.h"
#include "fileio/FileRead.h"
#include "fileio/FileReplace.h"
#include "model/FolderWork.h"

// A message-table text with its one %s replaced by name.
std::string FillName(const char* text, const std::string& name);

// Tells the user through the prompt layer that the file called name (code
// page 932) could not be read or written; text is a message-table text with
// one %s for the name.
void TellFileError(const char* text, const std::string& name);

// Tells the user that the file at path could not be saved, and why: the
// kind of the failure, or else the refusal, looked at where the file lies.
void TellNotWritten(const std::string& path, WriteFailure kind, WriteRefusal refusal = WriteRefusal::None);

// Asks question with Yes and No under "Are you sure?"; true for Yes.
bool MakeSure(const std::string& question);

// Whether the file at path may be written: nothing has its name, or the user
// agreed to replace it. A file that cannot be written is told at once, with
// why, and no question is asked; so is a folder that does not answer, and a
// name that names a folder by its letters (NamesFolder). Where
// real is given, it takes the real name of the folder path lies in (no
// link, "." or ".." on it), "" when it cannot be had.
bool MayReplace(const std::string& path, std::string* real = nullptr);

// How a write off the window's thread ended: written (or committed once its
// wait was given up), or why not; the reason is for the log.
struct FileWrite {
    FolderWorkEnd end = FolderWorkEnd::Done;
    bool written = false;
    std::string reason;
    WriteFailure kind = WriteFailure::Other;
    WriteRefusal refusal = WriteRefusal::None;
};

// Puts bytes in place of the file at path off the window's thread, its wait
// shown as shown, telling nothing; given expected, only where path still
// leads where a read found it.
FileWrite WriteFileWaiting(const std::string& path, const std::string& bytes, const std::string& shown,
                           const FileFound* expected = nullptr);

// Puts bytes in place of the file at path, off the window's thread, its
// wait shown; false, told, when it was not written (reason says why, for
// the log).
bool WriteFileTelling(const std::string& path, const std::string& bytes, std::string& reason);

// Reads the file at path off the window's thread, whole and at most limit
// bytes, or only its first limit bytes, its wait shown as shown (not at all
// where empty). Unanswered ends as Failed, with the reason saying so and
// unanswered set. found, if given, takes where the name led.
FileRead ReadFileWaiting(const std::string& path, size_t limit, std::string& bytes, std::string& reason,
                         bool& unanswered, bool whole, const std::string& shown, FileFound* found = nullptr);
