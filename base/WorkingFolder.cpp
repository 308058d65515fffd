#include "base/WorkingFolder.h"

#include <unistd.h>

#include <cerrno>
#include <vector>

std::string WorkingFolder() {
    std::vector<char> folder(4096);
    while (!::getcwd(folder.data(), folder.size())) {
        if (errno != ERANGE || folder.size() > (1u << 20)) return std::string();
        folder.resize(folder.size() * 2);
    }
    // A folder removed, or out of reach, is told as "(unreachable)/...".
    return folder[0] == '/' ? std::string(folder.data()) : std::string();
}
