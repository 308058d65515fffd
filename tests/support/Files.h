#pragma once

#include <dirent.h>

#include <cstring>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

// Whole files as bytes, and counting in them.
inline std::string FileText(const std::string& path) {
    std::ifstream f(path, std::ios::binary);
    std::stringstream s;
    s << f.rdbuf();
    return s.str();
}

inline void PutFile(const std::string& path, const std::string& bytes) {
    std::ofstream(path, std::ios::binary) << bytes;
}

// How often what occurs in text, overlapping occurrences included.
inline int CountOf(const std::string& text, const std::string& what) {
    int n = 0;
    for (size_t p = text.find(what); p != std::string::npos; p = text.find(what, p + 1)) n++;
    return n;
}

// The temporary files a write left in folder.
inline std::vector<std::string> Temporaries(const char* folder = ".") {
    std::vector<std::string> left;
    if (DIR* d = ::opendir(folder)) {
        while (dirent* e = ::readdir(d))
            if (std::strncmp(e->d_name, ".plumtree-", 10) == 0) left.push_back(e->d_name);
        ::closedir(d);
    }
    return left;
}
