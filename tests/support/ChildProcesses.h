#pragma once

// The test process's children, the program's decoders among them: listed
// and looked at without being waited for, which is the program's to do.

#include <dirent.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <string>
#include <vector>

#include "support/Files.h"

namespace processes {

// The state of process pid, as ps shows it ('S' waits, 'R' runs, 'Z' has
// ended), and its parent; false when it has gone.
inline bool StatOf(pid_t pid, char& state, int& parent) {
    const std::string stat = FileText("/proc/" + std::to_string(pid) + "/stat");
    // pid (name) state ppid ...: the name may hold anything but ends at the last ')'.
    const size_t close = stat.rfind(')');
    return close != std::string::npos && std::sscanf(stat.c_str() + close + 1, " %c %d", &state, &parent) == 2;
}

// The processes whose parent is this one, ended or not.
inline std::vector<pid_t> Children() {
    std::vector<pid_t> children;
    DIR* proc = ::opendir("/proc");
    if (!proc) return children;
    while (const dirent* e = ::readdir(proc)) {
        const pid_t pid = pid_t(std::atoi(e->d_name));
        char state = 0;
        int parent = 0;
        if (pid > 0 && StatOf(pid, state, parent) && parent == ::getpid()) children.push_back(pid);
    }
    ::closedir(proc);
    return children;
}

// Whether pid is a child of this process's not yet waited for: looked at,
// not waited for.
inline bool Unwaited(pid_t pid) {
    siginfo_t info{};
    return ::waitid(P_PID, id_t(pid), &info, WEXITED | WNOHANG | WNOWAIT) == 0;
}

}  // namespace processes
