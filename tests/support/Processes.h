#pragma once

#include <dirent.h>
#include <signal.h>
#include <sys/types.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <vector>

#include "support/Files.h"

// The tests' processes as /proc tells of them. A test's process may have
// children of two kinds: the program's picture decoders (the warm decoder
// and every child it makes, which are the program's own children by
// design), and any other: whatever an outside command a test ran left
// behind, which the pure tests' process, a subreaper, takes in, or a
// process the test made. The checks of what a reading left count the first
// kind alone; after each test the pure tests' main ends every other child,
// and fails the test for one no outside command left.

namespace processes {

struct Stat {
    // A thread's id, for one listed in a process's task folder.
    pid_t pid;
    // As ps shows it: 'S' waits, 'T' is stopped, 'Z' has exited; 'R' runs
    // and 'D' is held in the kernel.
    char state;
    pid_t parent;
    // The name the kernel keeps, an exited process's too: the program's
    // file name, cut to 15 bytes.
    std::string name;
};

// The stat of the process or thread whose folder in /proc is dir; false
// when it has gone.
inline bool StatOf(const std::string& dir, Stat& out) {
    const std::string stat = FileText(dir + "/stat");
    // pid (name) state ppid ...: the name may hold anything but ends at the last ')'.
    const size_t open = stat.find('('), close = stat.rfind(')');
    int parent = 0;
    if (open == std::string::npos || close == std::string::npos || close < open ||
        std::sscanf(stat.c_str() + close + 1, " %c %d", &out.state, &parent) != 2)
        return false;
    out.pid = pid_t(std::atoi(stat.c_str()));
    out.parent = pid_t(parent);
    out.name = stat.substr(open + 1, close - open - 1);
    return true;
}

// Calls f with the stat of each process or thread listed in dir (/proc or
// a process's task folder); false when dir cannot be read.
template <class F>
bool EachStat(const std::string& dir, F f) {
    DIR* listed = ::opendir(dir.c_str());
    if (!listed) return false;
    while (const dirent* e = ::readdir(listed)) {
        Stat s{};
        if (std::atoi(e->d_name) > 0 && StatOf(dir + "/" + e->d_name, s)) f(s);
    }
    ::closedir(listed);
    return true;
}

// The children of process parent, exited or not.
inline std::vector<Stat> ChildrenOf(pid_t parent) {
    std::vector<Stat> children;
    EachStat("/proc", [&](const Stat& s) {
        if (s.parent == parent) children.push_back(s);
    });
    return children;
}

// The name the kernel keeps for a process that runs the program at path.
inline std::string KeptName(const std::string& path) { return path.substr(path.rfind('/') + 1).substr(0, 15); }

// Whether the process runs a picture decoder, the built one or the tests':
// the warm decoder, or a child or a stranger it copied from itself.
inline bool RunsADecoder(const Stat& s) {
    return s.name == KeptName(PLUMTREE_DECODER) || s.name == KeptName(PLUMTREE_FAKE_DECODER);
}

// Ends and waits for every child of this process that which picks, until
// none is left: a child's own children come to this process as it ends,
// should it be a subreaper.
template <class Which>
void EndChildren(Which which) {
    for (;;) {
        bool ended = false;
        for (const Stat& c : ChildrenOf(::getpid())) {
            if (!which(c)) continue;
            ::kill(c.pid, SIGKILL);
            while (::waitpid(c.pid, nullptr, 0) < 0 && errno == EINTR) {
            }
            ended = true;
        }
        if (!ended) return;
    }
}

}  // namespace processes
