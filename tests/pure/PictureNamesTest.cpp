/*
 * Checks, on made-up paths alone, which name PictureNameFrom gives a picture for a document
 * written into a folder, and how PictureNameClimbing builds a name that goes up through "..". Each
 * table row holds the folder as named, its real path, the picture's file and the name expected,
 * and a row's reason is printed when it fails. The first table uses a read name that leads to no
 * row's file, so the built names show in their order of choice; the last test varies the read name
 * to see when it is kept instead.
 */
#include <gtest/gtest.h>

#include <string>

#include "model/GImage.h"
#include "model/PictureFiles.h"

// How a document names its picture from the folder it is written into:
// string work alone, on the picture's file as kept and the folder's paths.

namespace {

// Any full path under this folder holds the letter, so it cannot be written and the rows fall
// through to the relative names. The hex escape ends at the "o" only because that is no hex digit;
// a letter from a to f there would be taken into it.
const std::string kGeo = "/d/g\xC3\xA9o";  // géo: code page 932 lacks é

}  // namespace

// The rows fix the order of choice: down from the folder as named, down from its real path, the
// full path, then climbing from the real path.
TEST(PictureNames, TheFirstNameCodePage932HoldsIsWritten) {
    struct Case {
        const char* why;
        // An empty real means the real path is unknown; an empty written means that no name can be
        // written.
        std::string directory, real, file, written;
    };
    // From kGeo + "/other/deeper" two steps up reach kGeo, so "../../p.png" is free of the letter.
    // From "/d/other" one step up reaches "/d", and the way down would name the folder with the
    // letter again, so that row expects none.
    const Case cases[] = {
        {"down from the folder", kGeo, kGeo, kGeo + "/p.png", "p.png"},
        {"folders compared by name, not by bytes", "/d//x/./", "/d/x", "/d/x//sub/./p.png", "sub/p.png"},
        {"a folder whose name begins another's", "/d/x", "/d/x", "/d/xy/p.png", "/d/xy/p.png"},
        {"in full before through ..", "/d/x", "/d/x", "/d/q.png", "/d/q.png"},
        {"through .. where the full path cannot be written", kGeo + "/sub", kGeo + "/sub", kGeo + "/p.png",
         "../p.png"},
        {"from a folder beside one below", kGeo + "/other/deeper", kGeo + "/other/deeper", kGeo + "/p.png",
         "../../p.png"},
        {"climbing from where the folder really is", "/d/link", kGeo + "/a/b", kGeo + "/p.png", "../../p.png"},
        {"down from where the folder really is", "/d/link", kGeo, kGeo + "/sub/p.png", "sub/p.png"},
        {"down from where the folder really is before in full", "/d/link", "/d/x", "/d/x/sub/p.png", "sub/p.png"},
        {"down from the folder as named before from where it really is", "/d/x/link", "/d/x", "/d/x/link/p.png",
         "p.png"},
        {"in full where the folder's real path is unknown", "/d/link", "", "/d/x/sub/p.png", "/d/x/sub/p.png"},
        {"the file's own .. kept as it climbs", kGeo + "/sub", kGeo + "/sub", kGeo + "/sub/../p.png", "../p.png"},
        // The name as read, told.
        {"no .. without the folder's real path", kGeo + "/sub", "", kGeo + "/p.png", ""},
        {"the letter on the way down again", "/d/other", "/d/other", kGeo + "/p.png", ""},
        {"the letter in the file's own name", "/d/x/sub", "/d/x/sub", "/d/x/caf\xC3\xA9.png", ""},
    };
    for (const Case& k : cases) {
        SCOPED_TRACE(k.why);
        GImage im;
        im.file = k.file;
        // Where no name can be written, this one comes back unchanged and named stays false.
        im.readName = "as-read.png";
        bool named = false;
        const std::string written = PictureNameFrom(k.directory, k.real, im, &named);
        EXPECT_EQ(named, !k.written.empty());
        EXPECT_EQ(written, k.written.empty() ? im.readName : k.written);
    }
}

// "/a/b" and "/a/c/p.png" share "/a", so one step up and then "c/p.png" is the answer. An empty
// string means there is no such name: a relative path gives no common root to count from, and a
// folder with ".." in it gives no sure count of steps.
TEST(PictureNames, ClimbingNeedsTwoFullPathsAndAFolderWithoutDotDot) {
    EXPECT_EQ(PictureNameClimbing("/a/b", "/a/c/p.png"), "../c/p.png");
    EXPECT_EQ(PictureNameClimbing("/a/b", "/p.png"), "../../p.png");
    EXPECT_EQ(PictureNameClimbing("a/b", "/a/p.png"), "");
    EXPECT_EQ(PictureNameClimbing("/a/b", "p.png"), "");
    EXPECT_EQ(PictureNameClimbing("/a/b/..", "/a/p.png"), "");
}

// A lesson's relative name for its picture is written as it was read where,
// climbing from the real folder written into, it still names the picture's
// file; otherwise the names above, in their order.
TEST(PictureNames, TheNameReadByIsKeptWhereItStillNamesTheFile) {
    struct Case {
        const char* why;
        std::string directory, real, readName, file, written;
    };
    // From "/c/work", "../sidepics/side.png" leads to "/c/sidepics/side.png", the picture's file,
    // and is kept. From "/c/other/deeper" it would lead to "/c/other/sidepics/side.png", so the
    // full path is written.
    const Case cases[] = {
        {"a class folder's pictures beside its lessons", "/c/work", "/c/work", "../sidepics/side.png",
         "/c/sidepics/side.png", "../sidepics/side.png"},
        {"the folder saved into named through a link", "/c/link", "/c/work", "../sidepics/side.png",
         "/c/sidepics/side.png", "../sidepics/side.png"},
        {"as it was spelt", "/c/work", "/c/work", "./pics//p.png", "/c/work/pics/p.png", "./pics//p.png"},
        {"up and down again", "/c/work", "/c/work", "../work/p.png", "/c/work/p.png", "../work/p.png"},
        {"another folder, where the name names another file", "/c/other/deeper", "/c/other/deeper",
         "../sidepics/side.png", "/c/sidepics/side.png", "/c/sidepics/side.png"},
        {"a folder whose real path is unknown", "/c/work", "", "../sidepics/side.png", "/c/sidepics/side.png",
         "/c/sidepics/side.png"},
        {"a link's .. past the climb, which only a look could follow", "/c/work", "/c/work",
         "../sidepics/sub/../side.png", "/c/sidepics/side.png", "/c/sidepics/side.png"},
        {"climbing past the root", "/c", "/c", "../../side.png", "/side.png", "/side.png"},
        {"a name read in full, as the picture tool keeps it", "/c/work", "/c/work", "/c/work/p.png",
         "/c/work/p.png", "p.png"},
        // Not read, the file keeps the name's own "..", as down from the folder.
        {"a picture not read", "/c/work", "/c/work", "../sidepics/gone.png", "/c/work/../sidepics/gone.png",
         "../sidepics/gone.png"},
    };
    for (const Case& k : cases) {
        SCOPED_TRACE(k.why);
        GImage im;
        im.file = k.file;
        im.readName = k.readName;
        // Starts false so that the check below proves the call set it; every row here has a name
        // that can be written.
        bool named = false;
        EXPECT_EQ(PictureNameFrom(k.directory, k.real, im, &named), k.written);
        EXPECT_TRUE(named);
    }
}
