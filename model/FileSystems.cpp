#include "model/FileSystems.h"

// The mount table names each mount point with its spaces, tabs, newlines
// and backslashes written as octal escapes; a later mount on the same point
// hides an earlier one, so the last line of the longest point wins.

#include <sys/sysmacros.h>

#include <cstdio>
#include <sstream>
#include <vector>

#include "base/WorkingFolder.h"
#include "fileio/FileRead.h"

#include "pictureio/DecoderProtocol.h"

namespace {

// A mount point with its escapes undone.
std::string unescaped(const std::string& field) {
    std::string out;
    for (size_t i = 0; i < field.size(); i++) {
        if (field[i] == '\\' && i + 3 < field.size() && field[i + 1] >= '0' && field[i + 1] <= '3' &&
            field[i + 2] >= '0' && field[i + 2] <= '7' && field[i + 3] >= '0' && field[i + 3] <= '7') {
            out += char((field[i + 1] - '0') * 64 + (field[i + 2] - '0') * 8 + (field[i + 3] - '0'));
            i += 3;
        } else {
            out += field[i];
        }
    }
    return out;
}

}  // namespace

std::vector<Mount> MountsIn(const std::string& mountinfo) {
    std::vector<Mount> mounts;
    std::istringstream lines(mountinfo);
    std::string line;
    while (std::getline(lines, line)) {
        // id, parent id, major:minor, root, mount point, ...
        std::istringstream fields(line);
        std::string id, parent, numbers, root, point;
        if (!(fields >> id >> parent >> numbers >> root >> point)) continue;
        unsigned major = 0, minor = 0;
        if (std::sscanf(numbers.c_str(), "%u:%u", &major, &minor) != 2) continue;
        mounts.push_back({unescaped(point), makedev(major, minor)});
    }
    return mounts;
}

const Mount* MountHolding(const std::vector<Mount>& mounts, const std::string& folder) {
    const Mount* holding = nullptr;
    for (const Mount& mount : mounts)
        if (LiesUnder(folder, mount.point) && (!holding || mount.point.size() >= holding->point.size()))
            holding = &mount;
    return holding;
}

std::string ReadMountTable() {
    // The kernel's own text, told as no size: read to its end, whatever it
    // holds.
    std::string table, reason;
    if (ReadFileBytes("/proc/self/mountinfo", size_t(64) << 20, table, reason) != FileRead::Read) table.clear();
    return table;
}

std::string InWorkingFolder(const std::string& name) {
    if (name.empty() || name[0] == '/') return name;
    // The kernel's own name of the folder: no look at the file system.
    const std::string here = WorkingFolder();
    if (here.empty()) return here;
    return here == "/" ? here + name : here + "/" + name;
}
