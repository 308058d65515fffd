#include <fcntl.h>
#include <gtest/gtest.h>
#include <linux/landlock.h>
#include <sched.h>
#include <sys/inotify.h>
#include <sys/mount.h>
#include <sys/socket.h>
#include <sys/stat.h>
#include <sys/syscall.h>
#include <sys/un.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <functional>
#include <sstream>
#include <string>
#include <thread>
#include <vector>

#include "decoder/PictureWalk.h"
#include "decoder/WarmDecoder.h"
#include "model/FileSystems.h"
#include "pictureio/DecoderProtocol.h"
#include "support/ChildRun.h"
#include "support/Files.h"
#include "support/Pictures.h"

// A picture's child finds its file a name at a time, as the kernel would,
// telling before it looks on another mount which real folder it looks in
// there; it crosses onto no silent file system, and opens nothing but a
// regular file.

namespace {

// What a child found and told: the bytes of the file it opened, or why it
// opened none; and each folder it told of.
struct Walked {
    std::string found;
    std::vector<std::string> told;
};

// What a picture's child, asked for name, tells the program and opens.
Walked Finding(const std::string& name, const std::vector<std::string>& points = {},
               const std::vector<dev_t>& devices = {}) {
    PictureAsk ask;
    ask.name = name;
    ask.silent = points;
    ask.silentDevices = devices;
    int ends[2];
    if (::pipe2(ends, O_CLOEXEC) != 0) return {"no pipe", {}};
    // Read meanwhile, however much is told.
    std::string reply;
    std::thread reader([&] {
        char bytes[65536];
        for (ssize_t n; (n = ::read(ends[0], bytes, sizeof bytes)) > 0;) reply.append(bytes, size_t(n));
    });
    const int fd = OpenPictureAndTell(ask, ends[1]);
    ::close(ends[1]);
    reader.join();
    ::close(ends[0]);
    Walked walked;
    for (size_t at = 0; at + sizeof(PictureLooking) <= reply.size();) {
        PictureLooking looking;
        std::memcpy(&looking, reply.data() + at, sizeof looking);
        if (looking.magic != kPictureLookingMagic) break;
        at += sizeof looking;
        walked.told.push_back(reply.substr(at, looking.bytes));
        at += looking.bytes;
    }
    PictureOpened opened;
    const size_t tail = reply.size() >= sizeof opened ? reply.size() - sizeof opened : 0;
    std::memcpy(&opened, reply.data() + tail, std::min(reply.size(), sizeof opened));
    if (opened.magic != kPictureOpenedMagic) {
        walked.found = "no PictureOpened";
    } else if (opened.silent) {
        walked.found = "silent";
    } else if (opened.error) {
        walked.found = std::strerror(opened.error);
    } else if (!opened.regular) {
        walked.found = "not a file";
    } else {
        char bytes[64];
        const ssize_t n = fd >= 0 ? ::read(fd, bytes, sizeof bytes) : -1;
        walked.found = n >= 0 ? std::string(bytes, size_t(n)) : "unread";
    }
    if (fd >= 0) ::close(fd);
    return walked;
}

// The folders a walk from "/" to folder tells: "/" and each mount point on
// the way, folder last if it is one.
std::vector<std::string> MountsDownTo(const std::string& folder) {
    const std::vector<Mount> mounts = MountsIn(ReadMountTable());
    const auto isPoint = [&](const std::string& path) {
        for (const Mount& m : mounts)
            if (m.point == path) return true;
        return false;
    };
    std::vector<std::string> folders = {"/"};
    for (size_t slash = folder.find('/', 1);; slash = folder.find('/', slash + 1)) {
        const std::string prefix = folder.substr(0, slash);
        if (prefix.size() > 1 && isPoint(prefix)) folders.push_back(prefix);
        if (slash == std::string::npos) break;
    }
    return folders;
}

// Folders told as a failure shows them: a long list by its length.
std::string Shown(const std::vector<std::string>& told) {
    if (told.size() > 12) return std::to_string(told.size()) + " folders";
    std::string shown;
    for (const std::string& folder : told) shown += folder + " ";
    return shown;
}

}  // namespace

TEST(PictureWalk, AFileIsFoundThroughLinksTellingOneFolderOfEachMountItGoesOnto) {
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
        {"loop2", "loop1"},         {"dangling.png", "missing.png"}, {"lkernel", "/proc/sys/kernel"},
        {"lslash.png", "a.png/"},
    };
    for (const auto& [link, target] : links) ASSERT_EQ(::symlink(target.c_str(), link.c_str()), 0) << link;
    for (int i = 0; i < kMostLinksWalked; i++) {
        const std::string next = i + 1 == kMostLinksWalked ? "a.png" : "c" + std::to_string(i + 1);
        ASSERT_EQ(::symlink(next.c_str(), ("c" + std::to_string(i)).c_str()), 0);
    }
    ASSERT_EQ(::symlink("c0", "d0"), 0);
    // 40 links, each in and out of the mount on /proc as often as its target
    // allows: a walk that tells a folder each time it goes onto another
    // mount is bounded only by the most it tells.
    for (int i = 0; i < kMostLinksWalked; i++) {
        const std::string next = here + "/" + (i + 1 == kMostLinksWalked ? "a.png" : "m" + std::to_string(i + 1));
        std::string target;
        while (target.size() + 8 + next.size() < kMostNameBytes - 1) target += "/proc/..";
        ASSERT_EQ(::symlink((target + next).c_str(), ("m" + std::to_string(i)).c_str()), 0);
    }
    // 40 links, each going down and up as often as a link's target allows.
    for (int i = 0; i < kMostLinksWalked; i++) {
        const std::string next = i + 1 == kMostLinksWalked ? "a.png" : "u" + std::to_string(i + 1);
        std::string target;
        while (target.size() + 8 + next.size() < kMostNameBytes - 1) target += "sub/../";
        ASSERT_EQ(::symlink((target + next).c_str(), ("u" + std::to_string(i)).c_str()), 0);
    }
    const std::string sub = here + "/sub";
    struct stat proc {};
    ASSERT_EQ(::stat("/proc", &proc), 0);
    ASSERT_EQ(MountsDownTo("/proc").back(), "/proc") << "/proc is no mount point here";
    // The folders told, in order: "^" for those down to the test's folder,
    // an absolute name for those down to it; one told twice in a row is
    // told once.
    const struct {
        std::string name;
        std::vector<std::string> points;
        std::vector<dev_t> devices;
        const char* found;
        const char* told;
    } cases[] = {
        {"a.png", {}, {}, "a", "^"},
        {"sub/p.png", {}, {}, "p", "^"},
        {"l1.png", {}, {}, "a", "^"},
        {"ld/p.png", {}, {}, "p", "^"},
        // From "/" again.
        {"abs.png", {}, {}, "p", "^ ^"},
        // ".." leaves the folder the link led to, not the link's.
        {"lsub/../x.png", {}, {}, "x in sub", "^"},
        {"up.png", {}, {}, "a", "^"},
        {"sub/deep/../../a.png", {}, {}, "a", "^"},
        {"c0", {}, {}, "a", "^"},
        {"d0", {}, {}, std::strerror(ELOOP), "^"},
        {"loop1", {}, {}, std::strerror(ELOOP), "^"},
        {"dangling.png", {}, {}, std::strerror(ENOENT), "^"},
        {"a.png/x.png", {}, {}, std::strerror(ENOTDIR), "^"},
        // A name that ends in a slash names a folder: a file so named is
        // not looked at further, a link to one neither, nor a link whose
        // target ends so.
        {"a.png/", {}, {}, std::strerror(ENOTDIR), "^"},
        {"l1.png/", {}, {}, std::strerror(ENOTDIR), "^"},
        {"lslash.png", {}, {}, std::strerror(ENOTDIR), "^"},
        {"sub/", {}, {}, "not a file", "^"},
        {"ld/", {}, {}, "not a file", "^"},
        // However often the way goes down and up in one mount, it is told once.
        {"u0", {}, {}, "a", "^"},
        // A mount point is told before it is crossed, and is no file.
        {"/proc", {}, {}, "not a file", "/proc"},
        {"/proc/sys/kernel/ostype", {}, {}, "Linux\n", "/proc/sys/kernel/ostype"},
        {"lkernel/ostype", {}, {}, "Linux\n", "^ /proc/sys/kernel/ostype"},
        // Out of a mount by "..", the walk stands in the real folder below,
        // whose mount point the next name crosses again; an absolute link
        // leads back onto the mount of "/", told again, from the real "/",
        // wherever the tests' folder lies.
        {"/proc/../proc/sys/kernel/ostype", {}, {}, "Linux\n", "/proc / /proc/sys/kernel/ostype"},
        {"/proc/self/root" + here + "/a.png", {}, {}, "a", "/proc ^"},
        // A silent folder is never entered, whatever leads there, not even
        // to leave it by ".."; nor is one refused whose name another's only
        // begins with. A silent mount point is not crossed.
        {"sub/p.png", {sub}, {}, "silent", "^"},
        {"ld/p.png", {sub}, {}, "silent", "^"},
        {"abs.png", {sub}, {}, "silent", "^ ^"},
        {"sub/../a.png", {sub}, {}, "silent", "^"},
        {"sub/p.png", {here + "/su"}, {}, "p", "^"},
        {"a.png", {"/"}, {}, "silent", ""},
        {"/proc/sys/kernel/ostype", {"/proc"}, {}, "silent", "/"},
        // A silent file system is known by its device under any name: the
        // walk goes no further once it stands on it.
        {"/proc/sys/kernel/ostype", {}, {proc.st_dev}, "silent", "/proc"},
        {"lkernel/ostype", {}, {proc.st_dev}, "silent", "^ /proc"},
    };
    for (const auto& k : cases) {
        SCOPED_TRACE(k.name + (k.points.empty() ? "" : ", silent " + k.points[0]) +
                     (k.devices.empty() ? "" : ", a silent device"));
        std::vector<std::string> told;
        std::istringstream words(k.told);
        for (std::string word; words >> word;) {
            for (const std::string& folder : MountsDownTo(word == "^" ? here : word))
                if (told.empty() || told.back() != folder) told.push_back(folder);
        }
        const Walked walked = Finding(k.name[0] == '/' ? k.name : here + "/" + k.name, k.points, k.devices);
        EXPECT_EQ(walked.found, k.found);
        EXPECT_EQ(Shown(walked.told), Shown(told));
    }
    // Beyond the root, ".." stays there.
    EXPECT_EQ(Finding("/../.." + here + "/a.png").found, "a");
    // In and out of a mount as often as 40 links allow: taken for a loop
    // once it has told the most a walk tells.
    const Walked inAndOut = Finding(here + "/m0");
    EXPECT_EQ(inAndOut.found, std::strerror(ELOOP));
    EXPECT_EQ(Shown(inAndOut.told), std::to_string(kMostMountsTold) + " folders");
}

TEST(PictureWalk, NothingButARegularFileIsOpened) {
    ASSERT_EQ(::mkdir("folder.png", 0755), 0);
    ASSERT_EQ(::mkfifo("fifo.png", 0644), 0);
    const int sock = ::socket(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC, 0);
    ASSERT_GE(sock, 0);
    sockaddr_un address{};
    address.sun_family = AF_UNIX;
    std::strcpy(address.sun_path, "socket.png");
    ASSERT_EQ(::bind(sock, reinterpret_cast<const sockaddr*>(&address), sizeof address), 0);
    // Every opening of the FIFO or the folder, by anyone, is told here.
    const int watch = ::inotify_init1(IN_NONBLOCK | IN_CLOEXEC);
    ASSERT_GE(watch, 0);
    ASSERT_GE(::inotify_add_watch(watch, "fifo.png", IN_OPEN), 0);
    ASSERT_GE(::inotify_add_watch(watch, "folder.png", IN_OPEN | IN_ONLYDIR), 0);
    const std::string here = pictures::WorkingDirectory();
    for (const std::string& name :
         {here + "/fifo.png", here + "/folder.png", here + "/socket.png", std::string("/dev/null")}) {
        SCOPED_TRACE(name);
        EXPECT_EQ(Finding(name).found, "not a file");
    }
    // Named as a folder, as the kernel would refuse it.
    EXPECT_EQ(Finding(here + "/fifo.png/").found, std::strerror(ENOTDIR));
    char events[4096];
    EXPECT_EQ(::read(watch, events, sizeof events), -1) << "opened";
    ::close(watch);
    ::close(sock);
}

namespace {

// Whether the kernel can make a process unable to open files (Landlock).
bool KernelConfinesOpening() {
    return ::syscall(SYS_landlock_create_ruleset, nullptr, 0, LANDLOCK_CREATE_RULESET_VERSION) >= 1;
}

// Runs look in a copy of the test's process whose /proc is an empty
// folder, as in a container that mounts none; what it said.
std::string WithoutProc(const std::function<std::string()>& look) {
    const ChildEnd end = RunInChild([&](std::string& said) {
        if (::unshare(CLONE_NEWNS) != 0 || ::mount(nullptr, "/", nullptr, MS_REC | MS_PRIVATE, nullptr) != 0 ||
            ::mount("none", "/proc", "tmpfs", 0, "size=16k") != 0) {
            said = "/proc not hidden";
            return;
        }
        said = look();
    });
    return end.exited ? end.report : end.report + " (killed by signal " + std::to_string(end.signal) + ")";
}

}  // namespace

// Where there is no /proc to open the file found through its handle, it is
// opened by its name in the folder it was found in, the child first made
// unable to open any other file for reading: a name changed meanwhile to a
// FIFO opens nothing, and a writer waiting on the FIFO keeps its line.
TEST(PictureWalk, WithoutProcTheFileFoundIsOpenedByItsNameAndNoOtherIs) {
    if (::geteuid() != 0) GTEST_SKIP() << "hiding /proc needs root";
    if (!KernelConfinesOpening()) GTEST_SKIP() << "the kernel has no Landlock";
    const std::string here = pictures::WorkingDirectory();
    PutFile("a.png", "a");
    PutFile("b.png", "b");
    ASSERT_EQ(::mkfifo("fifo", 0644), 0);
    EXPECT_EQ(WithoutProc([&] { return Finding(here + "/a.png").found; }), "a");
    EXPECT_EQ(WithoutProc([&] {
                  // Found, then made a FIFO by a rename before it is opened.
                  WalkEnd found = WalkToFile(here + "/b.png", {}, {}, [](const std::string&) { return true; });
                  const int watch = ::inotify_init1(IN_NONBLOCK | IN_CLOEXEC);
                  if (found.fd < 0 || watch < 0 || ::inotify_add_watch(watch, "fifo", IN_OPEN) < 0 ||
                      ::rename("fifo", "b.png") != 0)
                      return std::string("not made");
                  const int fd = OpenToRead(found);
                  std::string said = fd >= 0 ? "opened" : std::strerror(errno);
                  char events[4096];
                  if (::read(watch, events, sizeof events) > 0) said += ", the FIFO opened";
                  if (fd >= 0) ::close(fd);
                  ::close(watch);
                  CloseWalkEnd(found);
                  return said;
              }),
              std::strerror(EACCES));
}
