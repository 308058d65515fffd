#include <gtest/gtest.h>
#include <poll.h>
#include <sched.h>
#include <signal.h>
#include <sys/mount.h>
#include <sys/wait.h>
#include <unistd.h>
#include <wx/image.h>

#include <chrono>
#include <functional>
#include <string>
#include <thread>
#include <vector>

#include "base/Prompt.h"
#include "model/DecoderProcesses.h"
#include "model/Messages.h"
#include "model/PictureFiles.h"
#include "pictureio/DecoderProtocol.h"
#include "support/ChildRun.h"
#include "support/Files.h"
#include "support/Processes.h"
#include "support/Pictures.h"
#include "support/SilentShare.h"

// Pictures on a share that answers opening a file and no read, or nothing
// at all: the program makes no call on their files itself, a reading pays
// one stall limit for all the pictures there, Cancel acts while a child
// waits on the share, a program killed meanwhile ends at once, and the
// pictures elsewhere are read.

namespace {

const std::string kFrame = std::string(PLUMTREE_TEST_DATA) + "/theme-frames/6001.png";
// Short, since the first picture on the share waits for it; no load makes
// a working child stand still that long.
constexpr double kStall = 2.0;

// Long work's prompter: keeps the messages told, runs a hook at each look
// of a wait, and stops the work when asked to.
class WatchingPrompter : public Prompter {
public:
    void Message(const std::string& text, const std::string&) override { messages.push_back(text); }
    int Ask(const std::string&, const std::string&, long) override { return 0; }
    std::string ChooseFile(wxWindow*, const std::string&, const std::string&, bool, const std::string&,
                           const std::string&) override {
        return std::string();
    }
    bool ChooseColour(wxWindow*, wxColour&) override { return false; }
    int RunModal(wxDialog&) override { return 0; }
    void KeepBusy() override {
        looks++;
        if (whileBusy) whileBusy();
    }
    bool BusyCancelled() override { return stop; }
    std::vector<std::string> messages;
    std::function<void()> whileBusy;
    int looks = 0;
    bool stop = false;
};

// What one reading, with a decoder of its own, made of each of names.
std::string ReadingOf(const std::vector<std::string>& names) {
    const pictures::ScopedDecoder decoder(PLUMTREE_DECODER, pictures::kTestDecodeCpuSeconds, kStall);
    PictureFileCache reading;
    std::string said;
    for (const std::string& name : names) {
        wxImage image;
        said += testing::PrintToString(LoadPictureFile(name, image, kPictureBudgetBytes, &reading)) + " ";
    }
    return said;
}

// The message listing names under head, as a reading tells it.
std::string Listed(const char* head, const std::vector<std::string>& names) { return MessageWithList(head, names); }

// Waits until the program has waited for every decoder it killed, the
// children the share held among them once it let them go; bounded far
// beyond a few processes' ends on a loaded machine.
bool AllKilledWaitedFor() {
    EndPictureDecoder();
    const auto until = std::chrono::steady_clock::now() + std::chrono::minutes(2);
    while (ReapDecoders() && std::chrono::steady_clock::now() < until) std::this_thread::yield();
    return !ReapDecoders();
}

// Ends the share once it held held requests, none of them the program's
// own, and waits for every child it held.
void ExpectHeldThenEnd(shares::SilentShare& share, int held, const char* why) {
    const shares::SilentShare::Reads reads = share.Counted();
    EXPECT_EQ(reads.held, held) << why;
    EXPECT_EQ(reads.own, 0) << "the program made a call on the share itself";
    share.End();
    EXPECT_TRUE(AllKilledWaitedFor());
}

}  // namespace

TEST(SilentShare, AReadingPaysOneStallForAllItsPicturesThereAndReadsTheOthers) {
    const std::string local = pictures::WorkingDirectory() + "/local.png";
    PutFile(local, FileText(kFrame));
    // A share that answers opening its files and no read, or nothing at all,
    // as a server gone away, or whose server stopped before it read a
    // request, which a child killed no longer waits for: the program itself
    // makes no call on any.
    const struct {
        const char* name;
        shares::Silence silence;
        int onShare;
    } cases[] = {{"reads", shares::Silence::Reads, 1},
                 {"reads", shares::Silence::Reads, 6},
                 {"everything", shares::Silence::Everything, 1},
                 {"everything", shares::Silence::Everything, 10},
                 {"stopped", shares::Silence::Stopped, 4},
                 {"stopped at reads", shares::Silence::StoppedAtReads, 4}};
    for (const auto& k : cases) {
        const int onShare = k.onShare;
        SCOPED_TRACE(std::to_string(onShare) + " on a share silent at " + k.name);
        shares::SilentShare share(pictures::WorkingDirectory() + "/share" + std::to_string(int(&k - cases)), onShare,
                                  k.silence);
        ASSERT_SHARE_MOUNTED_OR_SKIP(share);
        WatchingPrompter prompter;
        SetPrompter(&prompter);
        std::vector<PictureLoad> results;
        std::vector<std::string> names;
        int stalls = 0;
        {
            const pictures::ScopedDecoder decoder(PLUMTREE_DECODER, pictures::kTestDecodeCpuSeconds, kStall);
            BusyWork work(onShare + 2);
            PictureFileCache reading;
            PicturesNotShown told;
            // The share's pictures, then two elsewhere.
            for (int i = 0; i < onShare + 2; i++) {
                const std::string name = i < onShare ? share.Picture(i) : local;
                wxImage image;
                results.push_back(LoadPictureFile(name, image, kPictureBudgetBytes, &reading));
                stalls += reading.children.stalled ? 1 : 0;
                told.Note(results.back(), name);
                if (i < onShare) names.push_back(name);
                EXPECT_EQ(image.IsOk(), results.back() == PictureLoad::Loaded);
            }
            told.Tell();
        }
        SetPrompter(nullptr);
        std::vector<PictureLoad> expected(size_t(onShare), PictureLoad::Unanswered);
        expected.push_back(PictureLoad::Loaded);
        expected.push_back(PictureLoad::Loaded);
        EXPECT_EQ(results, expected);
        EXPECT_EQ(stalls, 1) << "children stalled on the share";
        EXPECT_EQ(prompter.messages, std::vector<std::string>{Listed(PicturesUnanswered, names)});
        if (k.silence == shares::Silence::Stopped || k.silence == shares::Silence::StoppedAtReads) {
            share.End();
            EXPECT_TRUE(AllKilledWaitedFor());
        } else {
            ExpectHeldThenEnd(share, 1, "children were left waiting on the share");
        }
    }
}

TEST(SilentShare, ALinkOntoTheShareMarksTheShareNotTheFolderOfTheLink) {
    const std::string dir = pictures::WorkingDirectory();
    PutFile(dir + "/local1.png", FileText(kFrame));
    PutFile(dir + "/local2.png", FileText(kFrame));
    for (const shares::Silence silence : {shares::Silence::Reads, shares::Silence::Everything}) {
        const bool everything = silence == shares::Silence::Everything;
        SCOPED_TRACE(everything ? "silent at everything" : "silent at reads");
        shares::SilentShare share(dir + (everything ? "/share-e" : "/share-r"), 3, silence);
        ASSERT_SHARE_MOUNTED_OR_SKIP(share);
        // A lesson's folder on the local disk naming a picture of the share
        // through a link, one through a linked folder, one by its own name,
        // and then two of its own.
        const std::string l1 = dir + "/l1.png", ld = dir + "/ld";
        ASSERT_EQ(::symlink(share.Picture(0).c_str(), l1.c_str()), 0);
        ASSERT_EQ(::symlink(share.Folder().c_str(), ld.c_str()), 0);
        const std::vector<std::string> onShare = {l1, ld + "/1.png", share.Picture(2)};
        WatchingPrompter prompter;
        SetPrompter(&prompter);
        std::vector<PictureLoad> results;
        {
            const pictures::ScopedDecoder decoder(PLUMTREE_DECODER, pictures::kTestDecodeCpuSeconds, kStall);
            BusyWork work(5);
            PictureFileCache reading;
            PicturesNotShown told;
            for (const std::string& name : {onShare[0], onShare[1], onShare[2], dir + "/local1.png", dir + "/local2.png"}) {
                wxImage image;
                results.push_back(LoadPictureFile(name, image, kPictureBudgetBytes, &reading));
                told.Note(results.back(), name);
            }
            told.Tell();
        }
        SetPrompter(nullptr);
        EXPECT_EQ(results, (std::vector<PictureLoad>{PictureLoad::Unanswered, PictureLoad::Unanswered,
                                                     PictureLoad::Unanswered, PictureLoad::Loaded,
                                                     PictureLoad::Loaded}));
        EXPECT_EQ(prompter.messages, std::vector<std::string>{Listed(PicturesUnanswered, onShare)});
        ExpectHeldThenEnd(share, 1, "the share cost more than one stall");
        ::unlink(l1.c_str());
        ::unlink(ld.c_str());
    }
}

// A name through a link and "..", whose letters shortened lead elsewhere:
// the child walks both, the name first. Held reading the file the name found
// on the share, after the shortened name led it into the lesson's folder,
// or held walking the shortened name onto the share, after the name found a
// file of the lesson's, it marks the share alone: the lesson's own pictures
// are still read.
TEST(SilentShare, ANameAndItsShortenedLettersLeadingApartMarkOnlyTheShareThatHeldTheChild) {
    const std::string dir = pictures::WorkingDirectory();
    PutFile(dir + "/local.png", FileText(kFrame));
    // "in" is an empty folder of the share; deep/share-e a local folder of
    // the share's name.
    ASSERT_EQ(::mkdir((dir + "/deep").c_str(), 0755), 0);
    ASSERT_EQ(::mkdir((dir + "/deep/sub").c_str(), 0755), 0);
    ASSERT_EQ(::mkdir((dir + "/deep/share-e").c_str(), 0755), 0);
    PutFile(dir + "/deep/share-e/0.png", FileText(kFrame));
    const struct {
        const char* what;
        shares::Silence silence;
        const char* share;
        const char* link;
        const char* target;  // from the working folder
        const char* name;
    } cases[] = {
        {"held reading", shares::Silence::Reads, "share-r", "in", "share-r/in", "in/../0.png"},
        {"held walking the shortened name", shares::Silence::Everything, "share-e", "ls", "deep/sub",
         "ls/../share-e/0.png"},
    };
    for (const auto& k : cases) {
        SCOPED_TRACE(k.what);
        shares::SilentShare share(dir + "/" + k.share, 2, k.silence);
        ASSERT_SHARE_MOUNTED_OR_SKIP(share);
        ASSERT_EQ(::symlink((dir + "/" + k.target).c_str(), (dir + "/" + k.link).c_str()), 0);
        EXPECT_EQ(ReadingOf({dir + "/" + k.name, share.Picture(1), dir + "/local.png"}),
                  "Unanswered Unanswered Loaded ");
        ExpectHeldThenEnd(share, 1, "the share cost more than one stall");
    }
}

// A lesson in a local folder naming the share's own folder as a picture,
// directly or through a link, then pictures of its own. A folder is no
// picture: told so without being opened, which the share would hold.
TEST(SilentShare, TheSharesFolderNamedAsAPictureIsNoneAndHidesNoPictureBesideIt) {
    const std::string dir = pictures::WorkingDirectory();
    PutFile(dir + "/local1.png", FileText(kFrame));
    PutFile(dir + "/local2.png", FileText(kFrame));
    shares::SilentShare share(dir + "/share", 2, shares::Silence::Everything);
    ASSERT_SHARE_MOUNTED_OR_SKIP(share);
    const std::string link = dir + "/linked.png";
    ASSERT_EQ(::symlink(share.Folder().c_str(), link.c_str()), 0);
    EXPECT_EQ(ReadingOf({share.Folder(), link, dir + "/local1.png", dir + "/local2.png"}),
              "Unreadable Unreadable Loaded Loaded ");
    ExpectHeldThenEnd(share, 0, "the share's folder was opened");
}

// A folder on a share that keeps no lookup is asked once on the way, as
// the kernel's own walk asks it: the lookup that told it is a folder is
// the one the walk goes on from.
TEST(SilentShare, AFolderOnTheWayIsLookedUpOnce) {
    shares::SilentShare share(pictures::WorkingDirectory() + "/share", 1);
    ASSERT_SHARE_MOUNTED_OR_SKIP(share);
    EXPECT_EQ(ReadingOf({share.Folder() + "/in/../9.png"}), "Unreadable ");
    EXPECT_EQ(share.Counted().folderLookups, 1);
    share.End();
    EXPECT_TRUE(AllKilledWaitedFor());
}

// A picture whose letters, shortened, spell a path on a share known silent,
// though its way ("ls/..", ls a link to a local folder) leads to a local
// picture: the child's walk decides it, refusing the share on the way the
// shortened letters take too.
TEST(SilentShare, ANameWhoseShortenedLettersSpellASilentShareIsReadWhereItsWayLeads) {
    const std::string dir = pictures::WorkingDirectory();
    shares::SilentShare share(dir + "/share", 2, shares::Silence::Everything);
    ASSERT_SHARE_MOUNTED_OR_SKIP(share);
    ASSERT_EQ(::mkdir((dir + "/deep").c_str(), 0755), 0);
    ASSERT_EQ(::mkdir((dir + "/deep/sub").c_str(), 0755), 0);
    ASSERT_EQ(::mkdir((dir + "/deep/share").c_str(), 0755), 0);
    PutFile(dir + "/deep/share/0.png", FileText(kFrame));
    PutFile(dir + "/local.png", FileText(kFrame));
    ASSERT_EQ(::symlink((dir + "/deep/sub").c_str(), (dir + "/ls").c_str()), 0);
    EXPECT_EQ(ReadingOf({share.Picture(1), dir + "/ls/../share/0.png", dir + "/local.png"}),
              "Unanswered Loaded Loaded ");
    ExpectHeldThenEnd(share, 1, "the share cost more than one stall");
}

TEST(SilentShare, CancelActsWhileAChildWaitsOnTheShare) {
    for (const shares::Silence silence : {shares::Silence::Reads, shares::Silence::Everything}) {
        const bool everything = silence == shares::Silence::Everything;
        SCOPED_TRACE(everything ? "silent at everything" : "silent at reads");
        shares::SilentShare share(pictures::WorkingDirectory() + (everything ? "/share-e" : "/share-r"), 2, silence);
        ASSERT_SHARE_MOUNTED_OR_SKIP(share);
        WatchingPrompter prompter;
        SetPrompter(&prompter);
        // Stopped once the share holds the first picture's child: a stall
        // limit of the tests' own, minutes, has not ended the wait by then,
        // and the program looks at the stop meanwhile.
        prompter.whileBusy = [&] {
            if (share.Counted().held > 0) prompter.stop = true;
        };
        std::vector<PictureLoad> results;
        {
            BusyWork work(3);
            PictureFileCache reading;
            for (const std::string& name : {share.Picture(0), share.Picture(1), kFrame}) {
                wxImage image;
                results.push_back(LoadPictureFile(name, image, kPictureBudgetBytes, &reading));
            }
        }
        SetPrompter(nullptr);
        EXPECT_EQ(results, std::vector<PictureLoad>(3, PictureLoad::Cancelled));
        ExpectHeldThenEnd(share, 1, "");
    }
}

TEST(SilentShare, WithNoProcessToBeHadAWaitTheHeldChildOutlastedIsNotMadeAgain) {
    shares::SilentShare share(pictures::WorkingDirectory() + "/share", 1);
    ASSERT_SHARE_MOUNTED_OR_SKIP(share);
    const std::string local = pictures::WorkingDirectory() + "/local.png";
    PutFile(local, FileText(kFrame));
    WatchingPrompter prompter;
    SetPrompter(&prompter);
    std::vector<PictureLoad> results;
    std::vector<int> looks;
    {
        BusyWork work(4);
        wxImage image;
        {
            // A reading before, whose child, killed, is held by the share:
            // this one does not know it will not end.
            const pictures::ScopedDecoder decoder(PLUMTREE_DECODER, pictures::kTestDecodeCpuSeconds, kStall);
            PictureFileCache before;
            results.push_back(LoadPictureFile(share.Picture(0), image, kPictureBudgetBytes, &before));
        }
        PictureFileCache reading;
        // Then the machine has no process to give: the first picture waits
        // for the killed children to end, in vain; those after it do not.
        const pictures::FakeDecoderDoes does("makes no child");
        const pictures::ScopedDecoder decoder(PLUMTREE_FAKE_DECODER, pictures::kTestDecodeCpuSeconds, kStall);
        for (int i = 0; i < 3; i++) {
            prompter.looks = 0;
            results.push_back(LoadPictureFile(local, image, kPictureBudgetBytes, &reading));
            looks.push_back(prompter.looks);
        }
    }
    SetPrompter(nullptr);
    EXPECT_EQ(results, (std::vector<PictureLoad>{PictureLoad::Unanswered, PictureLoad::NoResources,
                                                 PictureLoad::NoResources, PictureLoad::NoResources}));
    // The wait looks every tenth of a second for its stall limit; a picture
    // told at once looks at most while the warm decoder answers.
    ASSERT_EQ(looks.size(), 3u);
    EXPECT_GE(looks[0], 5) << "the first picture wanting a process did not wait";
    EXPECT_LE(looks[1], 3) << "a later picture waited again for the held child";
    EXPECT_LE(looks[2], 3) << "a later picture waited again for the held child";
    share.End();
    EXPECT_TRUE(AllKilledWaitedFor());
}

TEST(SilentShare, CancelActsWhileAKilledChildIsLookedAt) {
    shares::SilentShare share(pictures::WorkingDirectory() + "/share", 1);
    ASSERT_SHARE_MOUNTED_OR_SKIP(share);
    ASSERT_TRUE(AllKilledWaitedFor());
    WatchingPrompter prompter;
    SetPrompter(&prompter);
    // Stopped once the child past its stall limit is killed, while the
    // program looks whether it ends: it does not, held by the share.
    prompter.whileBusy = [&] {
        if (!Decoder().Killed().empty()) prompter.stop = true;
    };
    PictureLoad result;
    {
        const pictures::ScopedDecoder decoder(PLUMTREE_DECODER, pictures::kTestDecodeCpuSeconds, kStall);
        BusyWork work(1);
        PictureFileCache reading;
        wxImage image;
        result = LoadPictureFile(share.Picture(0), image, kPictureBudgetBytes, &reading);
    }
    SetPrompter(nullptr);
    EXPECT_EQ(result, PictureLoad::Cancelled);
    share.End();
    EXPECT_TRUE(AllKilledWaitedFor());
}

namespace {

// Kills and waits for the decoders left to the test's process by a copy of
// it that was killed: they became its children as their parent went.
void EndDecodersLeftBy() {
    processes::EndChildren([](const processes::Stat& c) { return processes::RunsADecoder(c); });
}

// Gives the calling process a mount namespace of its own, where what it
// mounts goes with the last of its processes; false where it cannot.
bool OwnMountNamespace() {
    return ::unshare(CLONE_NEWNS) == 0 && ::mount(nullptr, "/", nullptr, MS_REC | MS_PRIVATE, nullptr) == 0;
}

}  // namespace

TEST(SilentShare, ALiveMountInsideTheShareCostsNoStallOfItsOwn) {
    if (::geteuid() != 0) GTEST_SKIP() << "mounting a tmpfs on the share's folder needs root";
    const std::string dir = pictures::WorkingDirectory();
    shares::SilentShare share(dir + "/share", 2, shares::Silence::Everything);
    ASSERT_SHARE_MOUNTED_OR_SKIP(share);
    PutFile(dir + "/local.png", FileText(kFrame));
    // Nothing of the test's decoder is shared with the copy, which starts its own.
    ASSERT_TRUE(AllKilledWaitedFor());
    const std::string in = share.Folder() + "/in";
    // Read in a copy of the test's process with a mount namespace of its
    // own, where a live tmpfs lies on the share's folder, holding a picture
    // and a link up into the share; the namespace goes with the last of its
    // processes, the child the share holds among them.
    const ChildEnd end = RunInChild([&](std::string& said) {
        if (!OwnMountNamespace() || ::mount("tmpfs", in.c_str(), "tmpfs", 0, "size=1m") != 0 ||
            ::symlink("../0.png", (in + "/up.png").c_str()) != 0) {
            said = "no tmpfs on the share's folder";
            return;
        }
        PutFile(in + "/live.png", FileText(kFrame));
        said = ReadingOf({in + "/up.png", in + "/live.png", share.Picture(1), dir + "/local.png"});
    });
    // Reached only through the share's folder, the live mount's picture is
    // the share's, told at once.
    EXPECT_EQ(end.report, "Unanswered Unanswered Unanswered Loaded ");
    const shares::SilentShare::Reads reads = share.Counted();
    EXPECT_EQ(reads.held, 1) << "the share cost more than one stall";
    EXPECT_EQ(reads.own, 0);
    share.End();
    EndDecodersLeftBy();
}

// A share mounted at a second place as well (a bind mount, as an
// administrator may give a class's share a shorter name) stops answering at
// both: one stall tells the program every place it is mounted at.
TEST(SilentShare, AShareMountedTwiceCostsOneStallForBoth) {
    if (::geteuid() != 0) GTEST_SKIP() << "mounting the share at a second place needs root";
    const std::string dir = pictures::WorkingDirectory();
    shares::SilentShare share(dir + "/share", 2, shares::Silence::Everything);
    ASSERT_SHARE_MOUNTED_OR_SKIP(share);
    PutFile(dir + "/local.png", FileText(kFrame));
    ASSERT_TRUE(AllKilledWaitedFor());
    const std::string again = dir + "/again";
    ASSERT_EQ(::mkdir(again.c_str(), 0755), 0);
    const ChildEnd end = RunInChild([&](std::string& said) {
        if (!OwnMountNamespace() || ::mount(share.Folder().c_str(), again.c_str(), nullptr, MS_BIND, nullptr) != 0) {
            said = "no second mount of the share";
            return;
        }
        said = ReadingOf({share.Picture(0), again + "/1.png", dir + "/local.png"});
    });
    EXPECT_EQ(end.report, "Unanswered Unanswered Loaded ");
    const shares::SilentShare::Reads reads = share.Counted();
    EXPECT_EQ(reads.held, 1) << "the share's second place cost a stall of its own";
    EXPECT_EQ(reads.own, 0);
    share.End();
    EndDecodersLeftBy();
    ::rmdir(again.c_str());
}

// A share bound at more places than a request carries the mount points of:
// a picture reached through a link onto a place left out is still known to
// lie on the silent share, by its device.
TEST(SilentShare, AShareBoundAtMorePlacesThanARequestCarriesCostsOneStall) {
    if (::geteuid() != 0) GTEST_SKIP() << "binding the share at other places needs root";
    const std::string dir = pictures::WorkingDirectory();
    shares::SilentShare share(dir + "/share", 2, shares::Silence::Everything);
    ASSERT_SHARE_MOUNTED_OR_SKIP(share);
    PutFile(dir + "/local.png", FileText(kFrame));
    ASSERT_TRUE(AllKilledWaitedFor());
    // Places with long names, more of them than a request has room for.
    const std::string stem = dir + "/" + std::string(200, 'p');
    const size_t places = kMostSilentBytes / stem.size() + 2;
    for (size_t i = 0; i < places; i++) ASSERT_EQ(::mkdir((stem + std::to_string(i)).c_str(), 0755), 0);
    const std::string last = stem + std::to_string(places - 1);
    ASSERT_EQ(::symlink(last.c_str(), (dir + "/last").c_str()), 0);
    const ChildEnd end = RunInChild([&](std::string& said) {
        if (!OwnMountNamespace()) {
            said = "no mount namespace";
            return;
        }
        for (size_t i = 0; i < places; i++)
            if (::mount(share.Folder().c_str(), (stem + std::to_string(i)).c_str(), nullptr, MS_BIND, nullptr) != 0) {
                said = "the share not bound at every place";
                return;
            }
        said = ReadingOf({share.Picture(0), dir + "/last/1.png", dir + "/local.png"});
    });
    EXPECT_EQ(end.report, "Unanswered Unanswered Loaded ");
    const shares::SilentShare::Reads reads = share.Counted();
    EXPECT_EQ(reads.held, 1) << "a place the request left out cost a stall of its own";
    EXPECT_EQ(reads.own, 0);
    share.End();
    EndDecodersLeftBy();
    for (size_t i = 0; i < places; i++) ::rmdir((stem + std::to_string(i)).c_str());
}

TEST(SilentShare, AProgramKilledWhileItsPictureWaitsOnAShareThatAnswersNothingEndsAtOnce) {
    shares::SilentShare share(pictures::WorkingDirectory() + "/share", 2, shares::Silence::Everything);
    ASSERT_SHARE_MOUNTED_OR_SKIP(share);
    // Nothing of the test's decoder is shared with the copy, which starts its own.
    ASSERT_TRUE(AllKilledWaitedFor());
    const pid_t program = ::fork();
    if (program == 0) {
        // The stall limit is the tests' own, minutes: it waits on.
        PictureFileCache reading;
        wxImage image;
        LoadPictureFile(share.Picture(0), image, kPictureBudgetBytes, &reading);
        ::_exit(0);
    }
    ASSERT_GT(program, 0);
    const auto waitUntil = [](auto done) {
        const auto until = std::chrono::steady_clock::now() + std::chrono::minutes(2);
        while (!done() && std::chrono::steady_clock::now() < until) ::poll(nullptr, 0, 5);
        return done();
    };
    EXPECT_TRUE(waitUntil([&] { return share.Counted().held > 0; })) << "the share never held a request";
    ::kill(program, SIGKILL);
    int status = 0;
    bool ended = false;
    waitUntil([&] { return ended = ended || ::waitpid(program, &status, WNOHANG) == program; });
    EXPECT_TRUE(ended) << "the program, killed, still waited on the share";
    EXPECT_EQ(share.Counted().own, 0);
    share.End();
    if (!ended) ::waitpid(program, &status, 0);
    EXPECT_TRUE(WIFSIGNALED(status));
    EndDecodersLeftBy();
}
