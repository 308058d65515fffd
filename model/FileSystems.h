#pragma once

#include <sys/types.h>

#include <string>
#include <vector>

// Which file system a folder lies on, told from the mount table alone: a
// share that stopped answering answers no look at a name on it, so the
// program looks only at the table the kernel keeps of what is mounted. And
// a name made whole without a look at it.

// A line of the mount table: where a file system is mounted, and its device.
struct Mount {
    std::string point;
    dev_t device = 0;
};

// The mounts of mountinfo (the text of /proc/self/mountinfo), in its order.
std::vector<Mount> MountsIn(const std::string& mountinfo);

// The mount whose point is the longest that folder (absolute, real: no
// link on it) lies under by the letters of its folders; nullptr when none
// is.
const Mount* MountHolding(const std::vector<Mount>& mounts, const std::string& folder);

// name, or the working folder's name for it when it is not absolute; ""
// when the working folder cannot be told.
std::string InWorkingFolder(const std::string& name);

// The program's mount table as it stands.
std::string ReadMountTable();
