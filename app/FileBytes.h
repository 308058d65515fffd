#pragma once

// Whole files as raw bytes, for documents, exports and preferences. Paths
// are in the file system's own bytes.
//
// A file is replaced only whole. The new bytes go to a temporary file beside
// it, made with the old file's owner, group, access list, extended
// attributes and permissions, which takes the old file's place in one rename
// after every write has succeeded; a new file is made as any new file in its
// folder. Only a file the user may write is written, and it stays the same
// file to everyone else: a symbolic link's target is written, the link kept.
// Where the rename cannot be taken for a reason that stays (several names, a
// folder that takes no new file, an owner, group or attribute that cannot be
// given to a new file) the file is written in place: every old byte is read
// and kept first (reads that end before its size keep nothing, and nothing
// is written), the size checked against the user's file size limit and
// the room made (reserved, or else written past the old end first); the new
// bytes are synced before the file is cut to its new length, and should any
// step fail, the old bytes and the old length are put back and synced. Any
// other failure is told, the old file as it was.
//
// Not guaranteed: a write in place is seen by a reader meanwhile, and is
// left half done by a kill or a crash of the machine in its middle; a device
// that fails both the write and the putting back, or a file the user may
// write but not read, whose old bytes cannot be kept, is left changed. The
// reason then says that the old bytes could not be put back.

#include <sys/types.h>

#include <cstddef>
#include <string>

enum class FileRead { Read, TooLarge, Failed, Unfinished };

// Reads every byte of the regular file at path into bytes. Failed, with the
// reason in reason, when it cannot be opened; a FIFO, a device or a folder
// is refused without waiting on it. Unfinished when its reading stopped
// before its end: a read failed, or its reads ended before the size the open
// file had and a second look shows it still that size (a share that answers
// a read with fewer bytes than the file holds). TooLarge when it holds more
// than limit bytes, found before any is read where the file's size tells.
// bytes change only when the file was read.
FileRead ReadFileBytes(const std::string& path, size_t limit, std::string& bytes, std::string& reason);

// Reads the first limit bytes of the regular file at path into bytes, or all
// of it when it is shorter; what follows is never read. False, with the
// reason, where ReadFileBytes fails or stops before its end.
bool ReadFileStart(const std::string& path, size_t limit, std::string& bytes, std::string& reason);

// Why a write failed, as its box tells it: the disk or share is full, the
// folder takes no new file, the device reported an error, the file is
// larger than the user may write; Other for any other reason.
enum class WriteFailure { Other, Full, FolderClosed, DeviceError, TooLarge };

// Puts bytes in place of the file at path, or creates it. False, with the
// reason in reason ("open: Permission denied", "sync: Input/output error")
// and its kind, when any step fails; the file at path is then as it was,
// but where the header's opening says otherwise.
bool ReplaceFileBytes(const std::string& path, const std::string& bytes, std::string& reason, WriteFailure& kind);
bool ReplaceFileBytes(const std::string& path, const std::string& bytes, std::string& reason);

// How a file is written: its room reserved (fallocate keeping the size),
// its length set (ftruncate), its bytes written (pwrite) and synced (fsync):
// the system's, which a test replaces to be a file system that cannot
// reserve room or cut a file, or a device that fails a write or a sync.
struct FileRoomCalls {
    int (*reserve)(int fd, off_t length);
    int (*setLength)(int fd, off_t length);
    ssize_t (*writeAt)(int fd, const void* bytes, size_t n, off_t at);
    int (*sync)(int fd);
};
extern FileRoomCalls fileRoomCalls;

// Why the file at path cannot be written whatever is tried: it may not be
// written (read-only to the user or on a read-only file system), or the name
// is a folder, or another thing that is no regular file (a FIFO, a device).
enum class WriteRefusal { None, ReadOnly, Folder, NotAFile };
WriteRefusal RefusalOf(const std::string& path);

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

// Tells the user that the file at path could not be saved, and why: the
// kind of the failure, or else what RefusalOf tells.
void TellNotWritten(const std::string& path, WriteFailure kind = WriteFailure::Other);

// Asks question with Yes and No under "Are you sure?"; true for Yes.
bool MakeSure(const std::string& question);

// Whether the file at path may be written: nothing has its name, or the user
// agreed to replace it. A file that cannot be written is told at once, with
// why, and no question is asked.
bool MayReplace(const std::string& path);
