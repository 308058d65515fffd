/*
 * Checks how the text of a mount table becomes a list of mounts and how the one holding a folder
 * is picked, compared by device number. MountsIn parses and MountHolding searches, first over a
 * made-up table, then over the one ReadMountTable gives, where stat has the deciding word. The
 * other tests are about names: one completed from the working folder, which the test changes and
 * puts back, and one held against a folder as text alone.
 */
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <sys/sysmacros.h>
#include <unistd.h>

#include <string>
#include <vector>

#include "model/FileSystems.h"
#include "pictureio/DecoderProtocol.h"
#include "support/Pictures.h"

// The file system a folder lies on, told from the mount table alone, and a
// name made whole from the working folder.

TEST(FileSystems, AFolderLiesOnTheLongestMountItIsNamedUnder) {
    // The third field of a row is the device as major:minor and the fifth the mount point, so "30
    // 28 0:40 / /mnt/share" must come back as makedev(0, 40).
    const std::vector<Mount> mounts = MountsIn(
        "28 1 8:1 / / rw - ext4 /dev/vda rw\n"
        "30 28 0:40 / /mnt/share rw - fuse.x x rw\n"
        "31 28 0:41 / /mnt/share2 rw - tmpfs t rw\n"
        "32 30 0:42 / /mnt/share/in rw - tmpfs t rw\n"
        // A space in the mount point, as the table writes it.
        "33 28 0:43 / /mnt/a\\040b rw - tmpfs t rw\n"
        // Mounted again on a point: the later one is what is seen there.
        "34 28 0:44 / /mnt/twice rw - tmpfs t rw\n"
        "35 34 0:45 / /mnt/twice rw - tmpfs t rw\n"
        "a line that is no mount\n");
    const struct {
        const char* folder;
        dev_t device;
    } cases[] = {
        {"/home", makedev(8, 1)},
        {"/", makedev(8, 1)},
        {"/mnt/share/sub", makedev(0, 40)},
        {"/mnt/share", makedev(0, 40)},
        // Not under /mnt/share, whose name it only begins with.
        {"/mnt/share2/sub", makedev(0, 41)},
        {"/mnt/sharex", makedev(8, 1)},
        {"/mnt/share/in/deeper", makedev(0, 42)},
        {"/mnt/a b", makedev(0, 43)},
        {"/mnt/a\\040b", makedev(8, 1)},
        {"/mnt/twice/sub", makedev(0, 45)},
    };
    for (const auto& k : cases) {
        SCOPED_TRACE(k.folder);
        const Mount* holding = MountHolding(mounts, k.folder);
        ASSERT_NE(holding, nullptr);
        EXPECT_EQ(holding->device, k.device);
    }
    // An empty table lacks even the root mount, so there is nothing to fall back on.
    EXPECT_EQ(MountHolding(MountsIn(""), "/x"), nullptr);
}

TEST(FileSystems, TheProgramsOwnTableTellsTheDeviceAFolderIsOn) {
    // Fails if "here" already exists, so the test needs a fresh, writable working folder.
    ASSERT_EQ(::mkdir("here", 0755), 0);
    struct stat st {};
    ASSERT_EQ(::stat("here", &st), 0);
    const std::vector<Mount> mounts = MountsIn(ReadMountTable());
    const Mount* holding = MountHolding(mounts, pictures::WorkingDirectory() + "/here");
    ASSERT_NE(holding, nullptr);
    EXPECT_EQ(holding->device, st.st_dev);
}

TEST(FileSystems, ANameIsMadeWholeFromTheWorkingFolder) {
    // Taken before the first chdir, since the later expectations and the way back depend on it.
    const std::string here = pictures::WorkingDirectory();
    ASSERT_FALSE(here.empty());
    EXPECT_EQ(InWorkingFolder("/a/b.png"), "/a/b.png");
    EXPECT_EQ(InWorkingFolder("b.png"), here + "/b.png");
    // The name is joined as it stands: ".." is not resolved.
    EXPECT_EQ(InWorkingFolder("sub/../b.png"), here + "/sub/../b.png");
    EXPECT_EQ(InWorkingFolder(""), "");
    ASSERT_EQ(::chdir("/"), 0);
    // The root already ends in a slash, so no second one is put between.
    EXPECT_EQ(InWorkingFolder("b.png"), "/b.png");
    // A working folder since removed has no name to tell.
    ASSERT_EQ(::mkdir((here + "/gone").c_str(), 0755), 0);
    ASSERT_EQ(::chdir((here + "/gone").c_str()), 0);
    ASSERT_EQ(::rmdir((here + "/gone").c_str()), 0);
    EXPECT_EQ(InWorkingFolder("b.png"), "");
    // The working folder belongs to the whole process; without this step whatever runs next would
    // start in a removed folder.
    ASSERT_EQ(::chdir(here.c_str()), 0);
}

TEST(FileSystems, ANameLiesUnderAFolderByTheLettersOfItsFolders) {
    const struct {
        const char* name;
        const char* folder;
        // A folder lies under itself, and a match must end at a whole folder name. A relative name
        // is not under "/", and an empty folder holds nothing.
        bool under;
    } cases[] = {
        {"/mnt/share/0.png", "/mnt/share", true},
        {"/mnt/share", "/mnt/share", true},
        {"/mnt/share/in/deeper/0.png", "/mnt/share", true},
        {"/mnt/share2/0.png", "/mnt/share", false},
        {"/mnt/sh", "/mnt/share", false},
        {"/mnt", "/mnt/share", false},
        {"/anything", "/", true},
        {"/", "/", true},
        {"relative/0.png", "/", false},
        {"/mnt/share/0.png", "", false},
    };
    for (const auto& k : cases) {
        SCOPED_TRACE(std::string(k.name) + " under " + k.folder);
        EXPECT_EQ(LiesUnder(k.name, k.folder), k.under);
    }
}
