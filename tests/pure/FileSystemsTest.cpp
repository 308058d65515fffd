#include <gtest/gtest.h>
#include <sys/stat.h>
#include <sys/sysmacros.h>

#include <string>

#include "model/FileSystems.h"

// The file system a name lies on, told from the mount table alone.

TEST(FileSystems, ANameLiesOnTheLongestMountItIsNamedUnder) {
    const std::string table =
        "28 1 8:1 / / rw - ext4 /dev/vda rw\n"
        "30 28 0:40 / /mnt/share rw - fuse.x x rw\n"
        "31 28 0:41 / /mnt/share2 rw - tmpfs t rw\n"
        "32 30 0:42 / /mnt/share/in rw - tmpfs t rw\n"
        // A space in the mount point, as the table writes it.
        "33 28 0:43 / /mnt/a\\040b rw - tmpfs t rw\n"
        // Mounted again on a point: the later one is what is seen there.
        "34 28 0:44 / /mnt/twice rw - tmpfs t rw\n"
        "35 34 0:45 / /mnt/twice rw - tmpfs t rw\n"
        "a line that is no mount\n";
    const struct {
        const char* name;
        dev_t device;
    } cases[] = {
        {"/home/x.png", makedev(8, 1)},
        {"/mnt/share/0.png", makedev(0, 40)},
        {"/mnt/share", makedev(0, 40)},
        // Not under /mnt/share, whose name it only begins with.
        {"/mnt/share2/0.png", makedev(0, 41)},
        {"/mnt/sharex/0.png", makedev(8, 1)},
        {"/mnt/share/in/deeper/0.png", makedev(0, 42)},
        {"/mnt/a b/0.png", makedev(0, 43)},
        {"/mnt/a\\040b/0.png", makedev(8, 1)},
        {"/mnt/twice/0.png", makedev(0, 45)},
    };
    for (const auto& k : cases) {
        SCOPED_TRACE(k.name);
        EXPECT_EQ(MountDeviceIn(table, k.name), k.device);
    }
    EXPECT_EQ(MountDeviceIn("", "/x.png"), dev_t(0));
}

TEST(FileSystems, TheProgramsOwnTableTellsTheDeviceAFileIsOn) {
    // The working folder, a test's own, and a name relative to it.
    ASSERT_EQ(::mkdir("here", 0755), 0);
    struct stat st {};
    ASSERT_EQ(::stat("here", &st), 0);
    EXPECT_EQ(MountDeviceOf("here/x.png"), st.st_dev);
    EXPECT_EQ(InWorkingFolder("/a/b.png"), "/a/b.png");
    EXPECT_EQ(InWorkingFolder("b.png").back(), 'g');
    EXPECT_EQ(InWorkingFolder("b.png")[0], '/');
}
