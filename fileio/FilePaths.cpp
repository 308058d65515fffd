/*
 * Works on the path's letters without asking the file system: the last slash divides folder from
 * name, and the folder test, the told name and the added extension rest on that name.
 */
#include "fileio/FilePaths.h"

#include <cstring>

std::string FolderOfPath(const std::string& path) {
    const size_t slash = path.rfind('/');
    if (slash == std::string::npos) return std::string();
    // For "/a", substr(0, 0) would give "", which means no folder.
    return slash == 0 ? std::string("/") : path.substr(0, slash);
}

std::string NameOfPath(const std::string& path) {
    const size_t slash = path.rfind('/');
    return slash == std::string::npos ? path : path.substr(slash + 1);
}

bool NamesFolder(const std::string& path) {
    const std::string name = NameOfPath(path);
    return name.empty() || name == "." || name == "..";
}

std::string NameToTell(const std::string& path) {
    std::string folder = path;
    // "a/./" and "a/." are the folder a.
    for (;;) {
        // The size tests keep "/" and "/." from shrinking to nothing; "a/.//" becomes "a/./",
        // "a/.", then "a".
        if (folder.size() > 1 && folder.back() == '/')
            folder.pop_back();
        else if (folder.size() > 2 && folder.compare(folder.size() - 2, 2, "/.") == 0)
            folder.resize(folder.size() - 2);
        else
            break;
    }
    if (folder == "/" || folder == "/.") return "/";
    return NameOfPath(folder);
}

std::string WithExtension(const std::string& path, const char* ext) {
    if (NamesFolder(path)) return path;
    const size_t n = std::strlen(ext);
    // The length test keeps the subtraction from wrapping when path is shorter than ext.
    if (path.size() >= n && path.compare(path.size() - n, n, ext) == 0) return path;
    return path + "." + ext;
}
