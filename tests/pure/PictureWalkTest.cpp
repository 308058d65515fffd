#include <fcntl.h>
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <sstream>
#include <string>
#include <vector>

#include "decoder/PictureWalk.h"
#include "support/Files.h"
#include "support/Pictures.h"

// A picture's child finds its file a folder at a time, as the kernel would,
// telling before each look which real folder it looks in, and looks in none
// under a silent mount point.

namespace {

// What a walk found: the bytes of the file it opened, or why it opened none;
// and each folder it told of.
struct Walked {
    std::string found;
    std::vector<std::string> told;
};

Walked WalkFrom(const std::string& name, const std::vector<std::string>& silent) {
    Walked walked;
    const WalkEnd end = WalkToFile(
        name, silent,
        [&](const std::string& folder) {
            walked.told.push_back(folder);
            return true;
        },
        O_RDONLY | O_NONBLOCK | O_NOCTTY);
    if (end.silent) {
        walked.found = "silent";
    } else if (end.fd < 0) {
        walked.found = std::strerror(end.error);
    } else {
        char bytes[64];
        const ssize_t n = ::read(end.fd, bytes, sizeof bytes);
        walked.found = n >= 0 ? std::string(bytes, size_t(n)) : "unread";
        ::close(end.fd);
    }
    return walked;
}

// The real folders a walk from "/" to folder looks in, in order, folder
// last.
std::vector<std::string> FoldersDownTo(const std::string& folder) {
    std::vector<std::string> folders = {"/"};
    for (size_t slash = folder.find('/', 1); slash != std::string::npos; slash = folder.find('/', slash + 1))
        folders.push_back(folder.substr(0, slash));
    if (folder != "/") folders.push_back(folder);
    return folders;
}

}  // namespace

TEST(PictureWalk, AFileIsFoundFolderByFolderThroughLinksTellingEachFolderLookedIn) {
    const std::string here = pictures::WorkingDirectory();
    ASSERT_EQ(::mkdir("sub", 0755), 0);
    ASSERT_EQ(::mkdir("sub/deep", 0755), 0);
    PutFile("a.png", "a");
    PutFile("x.png", "x here");
    PutFile("sub/p.png", "p");
    PutFile("sub/x.png", "x in sub");
    // Relative and absolute targets, a linked folder, a link whose target
    // climbs, links in a loop, and chains of 40 links (c0) and 41 (d0), the
    // kernel's most and one more.
    const std::vector<std::pair<std::string, std::string>> links = {
        {"l1.png", "a.png"},        {"ld", "sub"},       {"abs.png", here + "/sub/p.png"},
        {"lsub", "sub/deep"},       {"up.png", "sub/../a.png"}, {"loop1", "loop2"},
        {"loop2", "loop1"},         {"dangling.png", "missing.png"},
    };
    for (const auto& [link, target] : links) ASSERT_EQ(::symlink(target.c_str(), link.c_str()), 0) << link;
    for (int i = 0; i < kMostLinksWalked; i++) {
        const std::string next = i + 1 == kMostLinksWalked ? "a.png" : "c" + std::to_string(i + 1);
        ASSERT_EQ(::symlink(next.c_str(), ("c" + std::to_string(i)).c_str()), 0);
    }
    ASSERT_EQ(::symlink("c0", "d0"), 0);
    const std::string sub = here + "/sub";
    // The folders told, in order: "^" for each folder from "/" down to the
    // test's, "." for the test's, any other name for that folder of the
    // test's.
    const struct {
        const char* name;
        std::vector<std::string> silent;
        const char* found;
        const char* told;
    } cases[] = {
        {"a.png", {}, "a", "^"},
        {"sub/p.png", {}, "p", "^ sub"},
        {"l1.png", {}, "a", "^"},
        {"ld/p.png", {}, "p", "^ sub"},
        // From "/" again.
        {"abs.png", {}, "p", "^ ^ sub"},
        // ".." leaves the folder the link led to, not the link's.
        {"lsub/../x.png", {}, "x in sub", "^ sub sub/deep sub"},
        {"up.png", {}, "a", "^ sub ."},
        {"sub/../a.png", {}, "a", "^ sub ."},
        // Each ".." tells the folder it climbs to before it climbs.
        {"sub/deep/../../a.png", {}, "a", "^ sub sub/deep sub ."},
        {"c0", {}, "a", "^"},
        {"d0", {}, std::strerror(ELOOP), "^"},
        {"loop1", {}, std::strerror(ELOOP), "^"},
        {"dangling.png", {}, std::strerror(ENOENT), "^"},
        {"a.png/x.png", {}, std::strerror(ENOTDIR), "^"},
        // A silent folder is never entered, whatever leads there, not even
        // to leave it by ".."; nor is one refused whose name another's only
        // begins with.
        {"sub/p.png", {sub}, "silent", "^"},
        {"ld/p.png", {sub}, "silent", "^"},
        {"abs.png", {sub}, "silent", "^ ^"},
        {"sub/../a.png", {sub}, "silent", "^"},
        {"sub/p.png", {here + "/su"}, "p", "^ sub"},
        {"a.png", {"/"}, "silent", ""},
    };
    for (const auto& k : cases) {
        SCOPED_TRACE(std::string(k.name) + (k.silent.empty() ? "" : ", silent " + k.silent[0]));
        std::vector<std::string> told;
        std::istringstream words(k.told);
        for (std::string word; words >> word;) {
            if (word != "^") {
                told.push_back(word == "." ? here : here + "/" + word);
                continue;
            }
            const std::vector<std::string> down = FoldersDownTo(here);
            told.insert(told.end(), down.begin(), down.end());
        }
        const Walked walked = WalkFrom(here + "/" + k.name, k.silent);
        EXPECT_EQ(walked.found, k.found);
        EXPECT_EQ(walked.told, told);
    }
    // Beyond the root, ".." stays there.
    EXPECT_EQ(WalkFrom("/../.." + here + "/a.png", {}).found, "a");
}
