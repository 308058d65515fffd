#pragma once

#include <sys/types.h>

#include <string>

// Which file system a name lies on, told from the mount table alone: a
// share that stopped answering answers no look at the name itself, so the
// program looks only at the table the kernel keeps of what is mounted. And
// a name made whole without a look at it.

// The device of the mount whose mount point is the longest that name (an
// absolute path) lies under, by the letters of its folders, in mountinfo
// (the text of /proc/self/mountinfo); 0 when none is. A name reached
// through a symbolic link onto another file system is told by the mount it
// is named under.
dev_t MountDeviceIn(const std::string& mountinfo, const std::string& name);

// The same in the program's own mount table; a name not absolute is taken
// from the working folder.
dev_t MountDeviceOf(const std::string& name);

// name, or the working folder's name for it when it is not absolute; ""
// when the working folder cannot be told.
std::string InWorkingFolder(const std::string& name);

// The program's mount table as it stands.
std::string ReadMountTable();
