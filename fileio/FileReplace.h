#pragma once

// Whole files written as raw bytes, for documents, exports and the
// settings. Paths are in the file system's own bytes.
//
// A file is replaced only whole. What the name leads to is held as it is
// found (fileio/FileRead.h's HoldName): the folder its last name lies in,
// and what has that name, looked at through a handle that opens nothing, a
// symbolic link's target written, the link kept; only a regular file the
// user may write is written, opened through that handle alone, so that a
// FIFO or another file that takes the name meanwhile is never opened. The
// new bytes go to a temporary file made in the folder held, with the old
// file's owner, group, access list, extended attributes and permissions,
// which takes the old file's place in one rename in that folder after every
// write has succeeded, so that a folder renamed meanwhile keeps nothing
// behind; a new file is made as any new file in its folder. A rename
// answered with an error that was made all the same (the temporary file is
// at the name) is a save done. Where the rename cannot be taken for a
// reason that stays (several names, a folder that takes no new file, an
// owner, group or attribute that cannot be given to a new file) the file is
// written in place: every old byte is read and kept first (reads that end
// before its size keep nothing, and nothing is written), the size checked
// against the user's file size limit and the room made (reserved, or else
// written past the old end first); the new bytes are synced before the file
// is cut to its new length, and should any step fail, the old length and
// every old byte a write or the cut was asked to touch, answered or not,
// are put back and synced. Any other failure is told, the old file as it
// was, and nothing is left behind.
//
// Whoever waits for a write may give it up (FileWaiter): the new bytes then
// do not take the old ones' place, and where they took it as the wait was
// given up, the old file is put back, or the new one taken away.
//
// Not guaranteed: a write in place is seen by a reader meanwhile, and is
// left half done by a kill or a crash of the machine in its middle; a device
// that fails both the write and the putting back, or a file the user may
// write but not read, whose old bytes cannot be kept, is left changed. The
// reason then says that the old bytes could not be put back. Without /proc
// the file found is opened by its name once more, and a FIFO put in its
// place just then is opened, though never written.

#include <string>

#include "fileio/FileCalls.h"
#include "fileio/FileRead.h"

// Why a write failed, as its box tells it: the disk or share is full, the
// folder takes no new file, the device reported an error, the file is
// larger than the user may write, the old file could not be read whole to
// be kept while it is written in place (and was left as it was); Other for
// any other reason.
enum class WriteFailure { Other, Full, FolderClosed, DeviceError, TooLarge, OldNotRead };

// Puts bytes in place of the file at path, or creates it. False, with the
// reason in reason ("open: Permission denied", "sync: Input/output error")
// and its kind, when any step fails; the file at path is then as it was,
// but where the header's opening says otherwise. Given expected, only where
// path still leads where a read found it (FileFound): to the same file, or
// to nothing at the same name in the same folder.
bool ReplaceFileBytes(const std::string& path, const std::string& bytes, std::string& reason, WriteFailure& kind,
                      FileWaiter& waiter = NoFileWaiter(), const FileFound* expected = nullptr);
bool ReplaceFileBytes(const std::string& path, const std::string& bytes, std::string& reason);

// Why the file at path cannot be written whatever is tried: it may not be
// written (read-only to the user or on a read-only file system), or the name
// is a folder, or another thing that is no regular file (a FIFO, a device).
enum class WriteRefusal { None, ReadOnly, Folder, NotAFile };
WriteRefusal RefusalOf(const std::string& path);

// Whether anything, even a dangling link, has the name path.
bool PathTaken(const std::string& path);

// Appends text's bytes up to its first zero byte to the regular file at
// path, made where there is none; what is no regular file (a FIFO, a
// device, a folder) is not opened. False where it is not written whole; a
// write that takes no byte is not asked again.
bool AppendToFile(const std::string& path, const std::string& text);
