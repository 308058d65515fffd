#include <dirent.h>
#include <fcntl.h>
#include <gtest/gtest.h>
#include <poll.h>
#include <signal.h>
#include <sys/prctl.h>
#include <sys/resource.h>
#include <sys/socket.h>
#include <sys/wait.h>
#include <unistd.h>
#include <wx/image.h>

#include <algorithm>
#include <cerrno>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <functional>
#include <map>
#include <new>
#include <string>
#include <thread>
#include <vector>

#include "base/Prompt.h"
#include "decoder/Confinement.h"
#include "decoder/PixbufDecoding.h"
#include "decoder/WarmDecoder.h"
#include "model/DecoderProcesses.h"
#include "model/PictureFiles.h"
#include "model/ProgramStart.h"
#include "pictureio/DecoderProtocol.h"
#include "support/ChildProcesses.h"
#include "support/ChildRun.h"
#include "support/Files.h"
#include "support/Pictures.h"
#include "support/Processes.h"
#include "support/SilentShare.h"

// A picture is decoded in a child of the warm decoder's: whatever the child
// does, crash, spin, hang, hold on, call what its filter forbids, or answer
// other than it was asked, costs that picture alone, and no process is left
// behind.

namespace {

const std::string kHostile = std::string(PLUMTREE_TEST_DATA) + "/hostile-pictures/";
// A picture any decoder reads at once.
const std::string kFrame = std::string(PLUMTREE_TEST_DATA) + "/theme-frames/6001.png";

using Child = processes::Stat;

// The processes whose parent is the test's and that run a picture decoder,
// exited or not: the program's own, and what its decoder left. What else
// the test's process took in is no reading's.
std::vector<Child> ChildrenOfTest() {
    std::vector<Child> children = processes::ChildrenOf(::getpid());
    children.erase(
        std::remove_if(children.begin(), children.end(), [](const Child& c) { return !processes::RunsADecoder(c); }),
        children.end());
    return children;
}

// Whether a process or thread in that state stays so until something else
// moves.
bool Still(char state) { return state == 'S' || state == 'T' || state == 'Z'; }

template <class Done>
bool WaitUntil(Done done);

// Whether, the warm decoder ended and what it killed waited for once it
// ended, as the idle program does, no decoder's process remains a child of
// the test's, running or unwaited. The program holds none then: what is left is ended
// and waited for here, so that it outlives neither the test nor the run.
bool NoChildLeft() {
    EndPictureDecoder();
    WaitUntil([] { return !ReapDecoders(); });
    const std::vector<Child> left = ChildrenOfTest();
    for (const Child& c : left) {
        ::kill(c.pid, SIGKILL);
        ::waitpid(c.pid, nullptr, 0);
    }
    return left.empty() && ChildrenOfTest().empty();
}

// Whether the warm decoder and its spares all wait: it has told the program
// of each spare then, which it does as it makes it.
bool SparesWait() {
    size_t waiting = 0, running = 0;
    for (const Child& c : ChildrenOfTest()) {
        running += c.state != 'Z';
        waiting += c.state == 'S';
    }
    return running == 1 + kDecoderSpares && waiting == running;
}

// Waits until done says so, giving the processor away between looks;
// bounded far beyond what any load makes of a few process starts. Whether
// it came to be.
template <class Done>
bool WaitUntil(Done done) {
    const auto until = std::chrono::steady_clock::now() + std::chrono::minutes(2);
    while (!done() && std::chrono::steady_clock::now() < until) std::this_thread::yield();
    return done();
}

void WaitForSpares() { WaitUntil(SparesWait); }

// Whether the test's children come to be the warm decoder and its spares
// told of, or none, with no child exited and not waited for: nothing a
// picture's reading made is left, however it ended. It looks as the idle
// program does, and waits only while something moves: a child killed runs
// until it has exited, and the warm decoder runs from making a spare until
// it has told of it. Once all is still, what is left stays: seen so twice,
// as a look may fall between a child's exit and the program's look.
testing::AssertionResult OnlyTheDecoderLeft() {
    size_t told = 0;
    std::vector<Child> left;
    int stillLooks = 0;
    const auto nothingLeft = [&] { return left.empty() && (told == 0 || told == 1 + kDecoderSpares); };
    WaitUntil([&] {
        ReapDecoders();
        const std::vector<Child> children = ChildrenOfTest();
        told = 0;
        left.clear();
        for (const Child& c : children) {
            if (c.state != 'Z' && (c.pid == Decoder().Pid() || Decoder().Made(c.pid)))
                told++;
            else
                left.push_back(c);
        }
        const bool still = std::all_of(children.begin(), children.end(), [](const Child& c) { return Still(c.state); });
        stillLooks = still ? stillLooks + 1 : 0;
        return nothingLeft() || stillLooks >= 2;
    });
    if (nothingLeft()) return testing::AssertionSuccess();
    testing::AssertionResult failure = testing::AssertionFailure() << "left behind:";
    for (const Child& c : left) {
        failure << " " << c.pid << c.state;
        // Ended, to be waited for by the program or by NoChildLeft.
        ::kill(c.pid, SIGKILL);
    }
    return failure << "; the warm decoder and its spares: " << told
                   << (stillLooks >= 2 ? "" : ", still moving after two minutes");
}

using pictures::FakeDecoderDoes;
using pictures::ForgetPeak;
using pictures::PeakKb;

// Long work's prompter, which stops the work at its first wait when asked to.
class StoppingPrompter : public Prompter {
public:
    void Message(const std::string&, const std::string&) override {}
    int Ask(const std::string&, const std::string&, long) override { return 0; }
    std::string ChooseFile(wxWindow*, const std::string&, const std::string&, bool, const std::string&,
                           const std::string&) override {
        return std::string();
    }
    bool ChooseColour(wxWindow*, wxColour&) override { return false; }
    int RunModal(wxDialog&) override { return 0; }
    void KeepBusy() override { waits++; }
    bool BusyCancelled() override { return stops && waits > 0; }
    bool stops = true;
    int waits = 0;
};

// Long work's prompter that stops the work once it has gone on for seconds
// from its first wait. It stops it at the third look past that time: the
// second began after it, and a limit due by then, which each look checks
// once this has let the work go on, would have ended the work there.
class OutlivingPrompter : public StoppingPrompter {
public:
    explicit OutlivingPrompter(double seconds) : seconds(seconds) {}
    void KeepBusy() override {
        const auto now = std::chrono::steady_clock::now();
        if (waits++ == 0) deadline = now + std::chrono::duration_cast<std::chrono::steady_clock::duration>(seconds);
        lateLooks += now >= deadline;
    }
    bool BusyCancelled() override { return lateLooks >= 3; }

private:
    const std::chrono::duration<double> seconds;
    std::chrono::steady_clock::time_point deadline;
    int lateLooks = 0;
};

}  // namespace

TEST(PictureDecoder, WhateverAChildDoesCostsThePictureAlone) {
    // Any file: the fake decoder reads none.
    const std::string file = kFrame;
    constexpr auto Loaded = PictureLoad::Loaded, NotAPicture = PictureLoad::NotAPicture, TooSlow = PictureLoad::TooSlow;
    const struct {
        const char* how;
        PictureLoad result;
    } cases[] = {
        // The answer the others differ from in one thing.
        {"honest", Loaded},
        // A whole reply is the picture, whatever its child does after it.
        {"exit 1", Loaded},
        {"crash", NotAPicture},
        // Judged by its CPU time: killed at the limit however busy the machine.
        {"spin", TooSlow},
        // Working at nothing at all for longer than the stall limit.
        {"hang", TooSlow},
        {"hold after reply", TooSlow},
        {"too wide", NotAPicture},
        {"too few bytes", NotAPicture},
        {"too many bytes", NotAPicture},
        {"no such result", NotAPicture},
        {"other magic", NotAPicture},
        // Its size told before the head, rightly, beyond what was asked,
        // or twice; told, and then the memory limit passed.
        {"hinted", Loaded},
        {"hinted beyond", Loaded},
        {"hinted twice", NotAPicture},
        {"hinted large, then dies", NotAPicture},
        // Rows lent where they lie, said to lie where it has nothing, or
        // closer together than a row.
        {"lend", Loaded},
        {"lend nowhere", NotAPicture},
        {"lend overlapping", NotAPicture},
        // Past its filter: the kernel kills it at the call.
        {"open a file", NotAPicture},
        {"open a socket", NotAPicture},
        // A warm decoder that names as a picture's child itself, or a
        // process that is not the program's: neither is believed, nor
        // signalled, nor waited for.
        {"names itself", NotAPicture},
        {"names a stranger", NotAPicture},
        // A warm decoder that started and served, and then dies when asked,
        // spins with the request, or hands it to a child that never speaks:
        // the picture's fault, not a decoder that could not start.
        {"warm dies when asked", NotAPicture},
        {"warm spins", TooSlow},
        {"spares stop", TooSlow},
        // A child that had no descriptor left to open the file: the
        // machine's want, not the picture's.
        {"lacks descriptors to open", PictureLoad::NoResources},
    };
    const int missed = PictureChildrenMissed();
    for (const auto& k : cases) {
        SCOPED_TRACE(k.how);
        const FakeDecoderDoes does(k.how);
        // Short, since some wait for them; no load makes a working child
        // stand still that long.
        const pictures::ScopedDecoder decoder(PLUMTREE_FAKE_DECODER, 0.3, 2.0);
        PictureFileCache reading;
        wxImage image;
        EXPECT_EQ(LoadPictureFile(file, image, kPictureBudgetBytes, &reading), k.result);
        EXPECT_EQ(image.IsOk() ? image.GetSize() : wxSize(), k.result == Loaded ? wxSize(2, 2) : wxSize());
        // The next picture of the reading still asks a decoder.
        EXPECT_FALSE(reading.noDecoder);
        EXPECT_TRUE(OnlyTheDecoderLeft());
        EXPECT_TRUE(NoChildLeft());
        // Every pid signalled and waited for was the program's child then.
        EXPECT_EQ(PictureChildrenMissed(), missed);
    }
}

namespace {

// The descriptors process pid holds, each with what it names.
std::map<int, std::string> DescriptorsOf(pid_t pid) {
    std::map<int, std::string> held;
    const std::string dir = "/proc/" + std::to_string(pid) + "/fd/";
    if (DIR* d = ::opendir(dir.c_str())) {
        while (const dirent* e = ::readdir(d)) {
            if (e->d_name[0] == '.') continue;
            char target[4096];
            const ssize_t n = ::readlink((dir + e->d_name).c_str(), target, sizeof target);
            held[std::atoi(e->d_name)] = n > 0 ? std::string(target, size_t(n)) : std::string();
        }
        ::closedir(d);
    }
    return held;
}

// Whether process pid has entered its system-call filter.
bool Filtered(pid_t pid) {
    return FileText("/proc/" + std::to_string(pid) + "/status").find("\nSeccomp:\t2\n") != std::string::npos;
}

// Long work's prompter that, once the held picture's child has entered its
// filter, keeps what every child of the test holds, and then lets the child
// answer.
class LookingPrompter : public StoppingPrompter {
public:
    explicit LookingPrompter(std::string picture) : picture(std::move(picture)) { stops = false; }
    void KeepBusy() override {
        if (!pictureChild.empty()) return;
        std::vector<std::map<int, std::string>> all;
        for (const Child& c : ChildrenOfTest()) {
            all.push_back(DescriptorsOf(c.pid));
            const auto input = all.back().find(0);
            if (input != all.back().end() && input->second == picture && Filtered(c.pid)) pictureChild = all.back();
        }
        if (pictureChild.empty()) return;
        everyChild = all;
        PutFile(picture, FileText(picture) + "x");
    }
    const std::string picture;
    std::map<int, std::string> pictureChild;
    std::vector<std::map<int, std::string>> everyChild;
};

}  // namespace

TEST(PictureDecoder, AChildHoldsNoDescriptorButItsThree) {
    // The program leaves a file open to its children, as a toolkit's may.
    PutFile("inherited", "");
    const int inherited = ::open("inherited", O_RDONLY);
    ASSERT_GE(inherited, 3);
    const std::string picture = pictures::WorkingDirectory() + "/held.png";
    PutFile(picture, std::string("\x89PNG\r\n\x1A\n", 8));
    LookingPrompter looking(picture);
    SetPrompter(&looking);
    {
        const FakeDecoderDoes does("held");
        const pictures::ScopedDecoder decoder(PLUMTREE_FAKE_DECODER);
        BusyWork work(1);
        wxImage image;
        EXPECT_EQ(LoadPictureFile(picture, image), PictureLoad::Loaded);
    }
    SetPrompter(nullptr);
    ::close(inherited);
    // Its picture, its reply and the warm decoder's messages' /dev/null.
    ASSERT_EQ(looking.pictureChild.size(), 3u);
    EXPECT_EQ(looking.pictureChild[1].rfind("pipe:", 0), 0u) << looking.pictureChild[1];
    EXPECT_EQ(looking.pictureChild[2], "/dev/null");
    // Nor does the warm decoder or a spare hold what the program left open.
    for (const auto& held : looking.everyChild)
        for (const auto& [fd, name] : held) EXPECT_NE(name, pictures::WorkingDirectory() + "/inherited") << fd;
    EXPECT_TRUE(NoChildLeft());
}

TEST(PictureDecoder, ADecoderThatCannotStartIsToldAsSuch) {
    const std::string notExecutable = pictures::WorkingDirectory() + "/plumtree-decoder";
    PutFile(notExecutable, "#!/bin/sh\n");
    const struct {
        std::string decoder;
        const char* does;
    } cases[] = {
        {"/nonexistent/plumtree-decoder", ""},
        {notExecutable, ""},
        // Runs, but ends at once without serving.
        {PLUMTREE_FAKE_DECODER, "no warm decoder"},
    };
    for (const auto& k : cases) {
        SCOPED_TRACE(k.decoder + " " + k.does);
        const FakeDecoderDoes does(k.does);
        const pictures::ScopedDecoder decoder(k.decoder);
        wxImage image;
        EXPECT_EQ(LoadPictureFile(kFrame, image), PictureLoad::NoDecoder);
        EXPECT_TRUE(NoChildLeft());
    }
}

TEST(PictureDecoder, WhatAReadingKnowsOfANameComesBeforeAsking) {
    PutFile("a.png", FileText(kFrame));
    PutFile("b.png", FileText(kFrame));
    PictureFileCache reading;
    std::vector<PictureLoad> results;
    std::vector<bool> shown;
    const auto read = [&](const char* name) {
        wxImage image;
        results.push_back(LoadPictureFile(name, image, kPictureBudgetBytes, &reading));
        shown.push_back(image.IsOk());
    };
    read("a.png");
    // A share that left a child of the reading unanswered.
    reading.children.silentPoints = {pictures::WorkingDirectory() + "/share"};
    {
        // No child can be had from now on: a name met again asks for none,
        // and is still shown once the decoder is known not to start; one on
        // the share is still told as the share's.
        const pictures::ScopedDecoder gone("/nonexistent/plumtree-decoder");
        read("a.png");
        read("b.png");
        read("a.png");
        read("share/0.png");
    }
    EXPECT_EQ(results, (std::vector<PictureLoad>{PictureLoad::Loaded, PictureLoad::Loaded, PictureLoad::NoDecoder,
                                                 PictureLoad::Loaded, PictureLoad::Unanswered}));
    EXPECT_EQ(shown, (std::vector<bool>{true, true, false, true, false}));
    EXPECT_TRUE(NoChildLeft());
}

TEST(PictureDecoder, ANameNoRequestCarriesIsUnreadableAndTheReadingGoesOn) {
    PictureFileCache reading;
    wxImage image;
    EXPECT_EQ(LoadPictureFile("/" + std::string(kMostNameBytes, 'n'), image, kPictureBudgetBytes, &reading),
              PictureLoad::Unreadable);
    EXPECT_EQ(LoadPictureFile(kFrame, image, kPictureBudgetBytes, &reading), PictureLoad::Loaded);
    EXPECT_FALSE(reading.noDecoder);
    EXPECT_TRUE(NoChildLeft());
}

namespace {

int memoryReads = 0;

ssize_t refusingRead(pid_t, const iovec*, unsigned long, const iovec*, unsigned long, unsigned long) {
    memoryReads++;
    errno = EPERM;
    return -1;
}

std::vector<unsigned char> pixelsOf(const wxImage& image) {
    if (!image.IsOk()) return {};
    return std::vector<unsigned char>(image.GetData(), image.GetData() + image.GetWidth() * image.GetHeight() * 3);
}

}  // namespace

TEST(PictureDecoder, LentRowsAreCopiedOrSentWhenTheKernelRefusesThem) {
    const FakeDecoderDoes does("lend");
    const pictures::ScopedDecoder decoder(PLUMTREE_FAKE_DECODER);
    wxImage image;
    ASSERT_EQ(LoadPictureFile(kFrame, image), PictureLoad::Loaded);
    // Each row's own bytes, not those between the rows.
    EXPECT_EQ(pixelsOf(image), (std::vector<unsigned char>{1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12}));
    // Refused once, the picture is asked for again through the pipe, and so
    // is every one after it. Counted from here: another test refuses too.
    const int readsBefore = memoryReads;
    SetChildMemoryRead(refusingRead);
    for (int i = 0; i < 2; i++) {
        SCOPED_TRACE(i);
        EXPECT_EQ(LoadPictureFile(kFrame, image), PictureLoad::Loaded);
        EXPECT_EQ(pixelsOf(image), std::vector<unsigned char>(12, 0x80));
    }
    EXPECT_EQ(memoryReads - readsBefore, 1);
    // A kernel that lets them be read again, as the program's next run
    // would find, has them copied again.
    SetChildMemoryRead(nullptr);
    ASSERT_EQ(LoadPictureFile(kFrame, image), PictureLoad::Loaded);
    EXPECT_EQ(pixelsOf(image), (std::vector<unsigned char>{1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12}))
        << "sent through the pipe still, as when the kernel refused them";
    EXPECT_TRUE(NoChildLeft());
}

namespace {

int refusalsLeft = 0;

// Refuses the program its child's memory as often as refusalsLeft says, as
// a strict kernel would, and then lets it read.
ssize_t refusingOnce(pid_t pid, const iovec* mine, unsigned long n, const iovec* theirs, unsigned long m,
                     unsigned long flags) {
    if (refusalsLeft > 0) {
        refusalsLeft--;
        return refusingRead(pid, mine, n, theirs, m, flags);
    }
    return ::process_vm_readv(pid, mine, n, theirs, m, flags);
}

}  // namespace

TEST(PictureDecoder, RowsAreLentOnlyWhereTheProgramAllowedIt) {
    // Asked again through the pipe, the child lends anyway.
    const FakeDecoderDoes does("lend always");
    const pictures::ScopedDecoder decoder(PLUMTREE_FAKE_DECODER);
    refusalsLeft = 1;
    SetChildMemoryRead(refusingOnce);
    wxImage image;
    EXPECT_EQ(LoadPictureFile(kFrame, image), PictureLoad::NotAPicture);
    SetChildMemoryRead(nullptr);
    EXPECT_TRUE(NoChildLeft());
}

TEST(PictureDecoder, MemoryMadeReadyForAPictureStaysWithinWhatItMayTake) {
    // A child that tells of a 4096 x 4096 picture and answers a small one.
    const FakeDecoderDoes does("hinted large");
    const pictures::ScopedDecoder decoder(PLUMTREE_FAKE_DECODER);
    const long told = 4096L * 4096 * 3 / 1024;
    for (const uint64_t bytesLeft : {uint64_t(1) << 20, kPictureBudgetBytes}) {
        SCOPED_TRACE(bytesLeft);
        wxImage image;
        ForgetPeak();
        const long before = PeakKb();
        EXPECT_EQ(LoadPictureFile(kFrame, image, bytesLeft), PictureLoad::Loaded);
        // Ready only where the picture told of may be had.
        if (bytesLeft < kPictureBudgetBytes)
            EXPECT_LT(PeakKb() - before, told / 4);
        else
            EXPECT_GT(PeakKb() - before, told * 3 / 4);
    }
}

TEST(PictureDecoder, AChildIsJudgedByItsCpuTimeAndEveryPictureEndsByItself) {
    // Longer than its CPU limit by the clock, at next to no CPU: read.
    {
        const FakeDecoderDoes does("idle, then answers");
        const pictures::ScopedDecoder decoder(PLUMTREE_FAKE_DECODER, 0.2, 60);
        wxImage image;
        EXPECT_EQ(LoadPictureFile(kFrame, image), PictureLoad::Loaded);
    }
    // A reply trickled in, each byte within the stall limit and next to no
    // CPU, is stopped at the picture's ceiling; one the ceiling let go on
    // would be stopped by the test, a few ceilings on.
    {
        const double ceiling = 1.0;
        const FakeDecoderDoes does("trickles");
        const pictures::ScopedDecoder decoder(PLUMTREE_FAKE_DECODER, 60, 60, ceiling);
        OutlivingPrompter outliving(5 * ceiling);
        SetPrompter(&outliving);
        PictureLoad result;
        {
            BusyWork work(1);
            wxImage image;
            result = LoadPictureFile(kFrame, image);
        }
        SetPrompter(nullptr);
        if (result == PictureLoad::Cancelled)
            ADD_FAILURE() << "the picture's ceiling of " << ceiling << " s did not end a reading trickled past it";
        else
            EXPECT_EQ(result, PictureLoad::TooSlow);
    }
    EXPECT_TRUE(NoChildLeft());
}

TEST(PictureDecoder, AReadingStoppedAtAnyWaitLeavesNoChild) {
    StoppingPrompter stopping;
    SetPrompter(&stopping);
    // Waiting for the child's first word, its hint, its head, its planes and
    // its end.
    for (const char* how : {"spares stop", "hang", "hinted, then hangs", "trickles", "hold after reply"}) {
        SCOPED_TRACE(how);
        const FakeDecoderDoes does(how);
        const pictures::ScopedDecoder decoder(PLUMTREE_FAKE_DECODER);
        // Each row's work is stopped at its own first wait, not before it
        // asks a child.
        stopping.waits = 0;
        BusyWork work(1);
        wxImage image;
        EXPECT_EQ(LoadPictureFile(kFrame, image), PictureLoad::Cancelled);
        EXPECT_GT(stopping.waits, 0);
        EXPECT_TRUE(OnlyTheDecoderLeft());
    }
    SetPrompter(nullptr);
    EXPECT_TRUE(NoChildLeft());
}

TEST(PictureDecoder, TheProgramsOwnWantOfDescriptorsIsNoDecoderThatCannotStart) {
    // Room for no descriptor, or for the picture file's and not the reply's
    // pipe, or not the socket pair a warm decoder is started with.
    const struct {
        const char* what;
        bool decoderRunning;
        int room;
    } cases[] = {
        {"no file", true, 0},
        {"no pipe", true, 1},
        {"no socket pair", false, 1},
    };
    for (const auto& k : cases) {
        SCOPED_TRACE(k.what);
        wxImage image;
        if (k.decoderRunning)
            ASSERT_EQ(LoadPictureFile(kFrame, image), PictureLoad::Loaded);
        else
            EndPictureDecoder();
        const int lowest = ::open("/dev/null", O_RDONLY);
        ASSERT_GE(lowest, 0);
        ::close(lowest);
        rlimit had{};
        ASSERT_EQ(::getrlimit(RLIMIT_NOFILE, &had), 0);
        const rlimit few{rlim_t(lowest + k.room), had.rlim_max};
        ASSERT_EQ(::setrlimit(RLIMIT_NOFILE, &few), 0);
        PictureFileCache reading;
        const PictureLoad result = LoadPictureFile(kFrame, image, kPictureBudgetBytes, &reading);
        ::setrlimit(RLIMIT_NOFILE, &had);
        EXPECT_EQ(result, PictureLoad::NoResources);
        EXPECT_FALSE(reading.noDecoder);
        // Not the file's answer: named again with room, it is read.
        EXPECT_EQ(LoadPictureFile(kFrame, image, kPictureBudgetBytes, &reading), PictureLoad::Loaded);
    }
    EXPECT_TRUE(NoChildLeft());
}

namespace {

// What reading a picture into image said, with the size of one read.
std::string Said(PictureLoad result, const wxImage& image) {
    std::string said = testing::PrintToString(result);
    if (result == PictureLoad::Loaded)
        said += image.IsOk() ? " " + std::to_string(image.GetWidth()) + " x " + std::to_string(image.GetHeight())
                             : " nothing";
    return said;
}

// What work said, run in a copy of the test's process with no decoder
// running, so that a limit it takes or a user it becomes stays there. The
// copy ends and waits for every process it made, its decoders' orphans
// included, before it ends.
std::string Apart(const std::function<std::string()>& work) {
    EndPictureDecoder();
    const ChildEnd end = RunInChild([&](std::string& said) {
        ::prctl(PR_SET_CHILD_SUBREAPER, 1);
        said = ::prctl(PR_SET_PDEATHSIG, SIGKILL) == 0 ? work() : "not made";
        EndPictureDecoder();
        processes::EndChildren([](const processes::Stat&) { return true; });
    });
    return end.exited ? end.report : end.report + " (the copy was killed by signal " + std::to_string(end.signal) + ")";
}

// Makes this process a user of its own, whose processes and descriptors in
// flight no other's count with, and who passes no limit as root does.
bool BecomeOwnUser() {
    if (::getuid() == 0 && ::setuid(uid_t(0x40000000) + uid_t(::getpid())) != 0) return false;
    // A change of user forgets the parent-death signal.
    return ::prctl(PR_SET_PDEATHSIG, SIGKILL) == 0;
}

bool SoftLimit(int resource, rlim_t soft) {
    rlimit had{};
    if (::getrlimit(resource, &had) != 0) return false;
    had.rlim_cur = soft == RLIM_INFINITY ? had.rlim_max : soft;
    return ::setrlimit(resource, &had) == 0;
}

// Sends descriptors on a socket of held's own, which nothing receives, until
// the kernel refuses more for this user's descriptors in flight passing its
// limit of open files; whether it came to that.
bool DescriptorsInFlight(int held[2]) {
    const int lowest = ::open("/dev/null", O_RDONLY | O_CLOEXEC);
    if (lowest < 0 || ::socketpair(AF_UNIX, SOCK_DGRAM | SOCK_CLOEXEC, 0, held) != 0) return false;
    // Room for what reading a picture opens.
    if (!SoftLimit(RLIMIT_NOFILE, rlim_t(lowest + 16))) return false;
    constexpr int kMany = 200;
    const std::vector<int> fds(kMany, lowest);
    alignas(cmsghdr) char space[CMSG_SPACE(sizeof(int) * kMany)] = {};
    char byte = 0;
    iovec io{&byte, 1};
    msghdr msg{};
    msg.msg_iov = &io;
    msg.msg_iovlen = 1;
    msg.msg_control = space;
    msg.msg_controllen = sizeof space;
    cmsghdr* c = CMSG_FIRSTHDR(&msg);
    c->cmsg_level = SOL_SOCKET;
    c->cmsg_type = SCM_RIGHTS;
    c->cmsg_len = CMSG_LEN(sizeof(int) * kMany);
    std::memcpy(CMSG_DATA(c), fds.data(), sizeof(int) * kMany);
    for (int i = 0; i < 4; i++)
        if (::sendmsg(held[0], &msg, MSG_DONTWAIT) < 0) return errno == ETOOMANYREFS;
    return false;
}

}  // namespace

// A child that tells a folder it looked in that no child could have: one
// whose name would never end, or a relative one. Its picture is not read,
// the reading goes on, and the program takes no memory for the name.
TEST(PictureDecoder, AFolderNoChildCouldHaveLookedInIsNotBelievedAndTheReadingGoesOn) {
    for (const char* how : {"tells a folder too long", "tells a relative folder"}) {
        SCOPED_TRACE(how);
        const std::string said = Apart([&] {
#if !defined(__SANITIZE_ADDRESS__)
            // Room for the reading, not for a name of 4 GB; the sanitizer's
            // shadow memory takes no such limit.
            const std::string status = FileText("/proc/self/status");
            const size_t at = status.find("VmSize:");
            if (at == std::string::npos ||
                !SoftLimit(RLIMIT_AS, rlim_t(std::atol(status.c_str() + at + 7) + 1024 * 1024) * 1024))
                return std::string("no limit taken");
#endif
            PictureFileCache reading;
            wxImage image;
            std::string said;
            try {
                const FakeDecoderDoes does(how);
                const pictures::ScopedDecoder decoder(PLUMTREE_FAKE_DECODER);
                said = testing::PrintToString(LoadPictureFile(kFrame, image, kPictureBudgetBytes, &reading));
            } catch (const std::bad_alloc&) {
                return std::string("no memory for what the child told");
            }
            const PictureLoad next = LoadPictureFile(kFrame, image, kPictureBudgetBytes, &reading);
            return said + "; then " + testing::PrintToString(next);
        });
        EXPECT_EQ(said, "NotAPicture; then Loaded");
    }
    EXPECT_TRUE(NoChildLeft());
}

TEST(PictureDecoder, WhatTheMachineCannotGiveIsToldAsSuchAndNotKept) {
    int held[2] = {-1, -1};
    rlimit memory{};
    ASSERT_EQ(::getrlimit(RLIMIT_AS, &memory), 0);
    const struct {
        const char* what;
        const char* does;
        // Takes from the program what reading a picture needs; false when
        // it cannot be taken here.
        std::function<bool()> take;
        std::function<void()> giveBack;
        const char* size;
    } cases[] = {
        // posix_spawn's own answer when no process may be made.
        {"no process for the decoder", "honest", [] { return BecomeOwnUser() && SoftLimit(RLIMIT_NPROC, 1); },
         [] { SoftLimit(RLIMIT_NPROC, RLIM_INFINITY); }, "2 x 2"},
        // The request's descriptors refused on the way to the decoder.
        {"no descriptor to send", "honest", [&] { return BecomeOwnUser() && DescriptorsInFlight(held); },
         [&] {
             ::close(held[0]);
             ::close(held[1]);
             SoftLimit(RLIMIT_NOFILE, RLIM_INFINITY);
         },
         "2 x 2"},
        // A picture of 4096 x 4096, within its budget, and no address
        // space for its 48 MB.
        {"no memory for the pixels", "large",
         [] {
             const std::string status = FileText("/proc/self/status");
             const size_t at = status.find("VmSize:");
             if (at == std::string::npos ||
                 !SoftLimit(RLIMIT_AS, rlim_t(std::atol(status.c_str() + at + 7) + 24 * 1024) * 1024))
                 return false;
             // Nor the room for them the allocator held already: taken, and
             // left to the copy's end.
             const size_t plane = size_t(4096) * 4096 * 3;
             for (int i = 0; i < 64; i++)
                 if (!std::malloc(plane)) return true;
             return false;
         },
         [&] { ::setrlimit(RLIMIT_AS, &memory); }, "4096 x 4096"},
    };
    for (const auto& k : cases) {
        SCOPED_TRACE(k.what);
#if defined(__SANITIZE_ADDRESS__)
        // The sanitizer's allocator ends the process where memory is not to
        // be had, rather than answer none.
        if (std::string(k.does) == "large") continue;
#endif
        const FakeDecoderDoes does(k.does);
        const pictures::ScopedDecoder decoder(PLUMTREE_FAKE_DECODER);
        // Read while it is wanting, and again with it back, in one reading.
        const std::string said = Apart([&] {
            if (!k.take()) return std::string("not taken");
            PictureFileCache reading;
            wxImage image;
            PictureLoad result = LoadPictureFile(kFrame, image, kPictureBudgetBytes, &reading);
            std::string said = Said(result, image);
            if (reading.noDecoder) said += ", the decoder taken for missing";
            k.giveBack();
            result = LoadPictureFile(kFrame, image, kPictureBudgetBytes, &reading);
            return said + "; then " + Said(result, image);
        });
        EXPECT_EQ(said, std::string("NoResources; then Loaded ") + k.size);
    }
    EXPECT_TRUE(NoChildLeft());
}

TEST(PictureDecoder, AWarmDecoderThatDiesIsStartedAgain) {
    const FakeDecoderDoes does("honest");
    const pictures::ScopedDecoder decoder(PLUMTREE_FAKE_DECODER);
    wxImage image;
    ASSERT_EQ(LoadPictureFile(kFrame, image), PictureLoad::Loaded);
    // The warm decoder and the spares it made, all gone at once; a spare it
    // made but had not yet told of would be left, as no program could know it.
    WaitForSpares();
    for (const Child& child : ChildrenOfTest()) ::kill(child.pid, SIGKILL);
    EXPECT_EQ(LoadPictureFile(kFrame, image), PictureLoad::Loaded);
    EXPECT_TRUE(NoChildLeft());
}

namespace {

// Whether the process at pid waits for something to come, or has ended.
bool WaitsOrEnded(pid_t pid) {
    Child s{};
    return processes::StatOf("/proc/" + std::to_string(pid), s) && (s.state == 'S' || s.state == 'Z');
}

// The decoder processes of the test's that were not among before.
std::vector<Child> NewChildrenOfTest(const std::vector<Child>& before) {
    std::vector<Child> made = ChildrenOfTest();
    made.erase(std::remove_if(made.begin(), made.end(),
                              [&](const Child& c) {
                                  return std::any_of(before.begin(), before.end(),
                                                     [&](const Child& b) { return b.pid == c.pid; });
                              }),
               made.end());
    return made;
}

bool Gone(pid_t pid) {
    Child s{};
    return !processes::StatOf("/proc/" + std::to_string(pid), s);
}

// Asks the warm decoder straight for the theme's frame, as the program's
// reading does, and waits for its first word; the reply's end to read, or
// -1 when it could not be asked.
int AskForFrame(DecoderHandle& warm) {
    int reply[2];
    if (::pipe2(reply, O_CLOEXEC) != 0) return -1;
    PictureAsk ask;
    ask.name = kFrame;
    ask.request.longest = 4096;
    ask.request.bytesLeft = kPictureBudgetBytes;
    ask.request.memory = kPictureBudgetBytes;
    ask.request.cpuSeconds = 1;
    const bool asked = warm.Ask(ask, reply[1]);
    ::close(reply[1]);
    if (!asked) {
        ::close(reply[0]);
        return -1;
    }
    if (!WaitUntil([&] {
            pollfd p{reply[0], POLLIN, 0};
            return ::poll(&p, 1, 0) > 0;
        }))
        ADD_FAILURE() << "the warm decoder never answered";
    return reply[0];
}

}  // namespace

TEST(PictureDecoder, AWarmDecoderThatCouldMakeNoSpareAheadMakesOneWhenAsked) {
    // Only root may make the warm decoder a user of its own.
    if (::geteuid() != 0)
        GTEST_SKIP() << "runs only as root: the warm decoder cannot be given a process limit of its own";
    const FakeDecoderDoes does("room for one taken");
    const pictures::ScopedDecoder decoder(PLUMTREE_FAKE_DECODER);
    // Asked through the program's handle, so that the warm decoder's first
    // word is read as it comes, with no second asking after it.
    DecoderHandle& warm = Decoder();
    // What earlier tests killed may not have ended yet: only what this
    // warm decoder makes counts.
    const std::vector<Child> before = ChildrenOfTest();
    ASSERT_EQ(warm.Start(PLUMTREE_FAKE_DECODER), 0);
    // Nothing but a request wakes it once it has tried to make its spares.
    ASSERT_TRUE(WaitUntil([&] { return WaitsOrEnded(warm.Pid()); }));
    const std::vector<Child> taking = processes::ChildrenOf(warm.Pid());
    ASSERT_EQ(taking.size(), 1u) << "the warm decoder took no room for one process";
    const std::vector<Child> made = NewChildrenOfTest(before);
    ASSERT_EQ(made.size(), 1u) << "a spare was made ahead";
    EXPECT_EQ(made[0].pid, warm.Pid());
    // The room is back before the request comes.
    ::kill(taking[0].pid, SIGKILL);
    ASSERT_TRUE(WaitUntil([&] { return Gone(taking[0].pid); }));
    const int reply = AskForFrame(warm);
    ASSERT_GE(reply, 0) << "the warm decoder could not be asked";
    PictureChild first;
    first.magic = 0;
    EXPECT_EQ(::read(reply, &first, sizeof first), ssize_t(sizeof first));
    ::close(reply);
    EXPECT_NE(first.magic, kPictureNoChildMagic) << "no child was made at the request";
    EXPECT_EQ(first.magic, kPictureChildMagic);
    // The child made is the program's, told of before it answered.
    EXPECT_TRUE(warm.Made(first.pid));
    EXPECT_TRUE(NoChildLeft());
}

namespace {

// A child the warm decoder told of that has not ended; -1 until it has told
// of one.
pid_t ToldChild(DecoderHandle& warm) {
    for (const Child& c : ChildrenOfTest())
        if (c.pid != warm.Pid() && c.state != 'Z' && warm.Made(c.pid)) return c.pid;
    return -1;
}

// Holds pid for the test, or tells why not; whether it is held.
testing::AssertionResult Held(processes::Holder& holder, pid_t pid) {
    if (holder.Hold(pid)) return testing::AssertionSuccess();
    return testing::AssertionFailure() << (holder.Refused() ? "refused" : "not held");
}

// Starts the tests' decoder and holds the first child it tells of, given
// back in child; whether it is held.
testing::AssertionResult FirstChildHeld(processes::Holder& holder, pid_t& child) {
    DecoderHandle& warm = Decoder();
    if (warm.Start(PLUMTREE_FAKE_DECODER) != 0) return testing::AssertionFailure() << "the decoder did not start";
    if (!WaitUntil([&] { return (child = ToldChild(warm)) > 0; }))
        return testing::AssertionFailure() << "the decoder told of no child";
    return Held(holder, child);
}

// Long work's prompter that lets the held child go at the work's first look
// at which the warm decoder waits for a request: once it has answered the
// one it was given.
class ReleasingPrompter : public StoppingPrompter {
public:
    explicit ReleasingPrompter(processes::Holder& holder) : holder(holder) { stops = false; }
    void KeepBusy() override {
        waits++;
        if (holder.Holding() && WaitsOrEnded(Decoder().Pid())) holder.Release();
    }
    processes::Holder& holder;
};

}  // namespace

TEST(PictureDecoder, TheDecodersEndWaitsForNoneOfItsProcesses) {
    // One that cannot end when killed, as one reading a share that stopped
    // answering, holds neither the decoder's end nor the program's.
    for (const bool warm : {true, false}) {
        SCOPED_TRACE(warm ? "the warm decoder" : "a spare told of");
        const FakeDecoderDoes does("honest");
        const pictures::ScopedDecoder decoder(PLUMTREE_FAKE_DECODER);
        wxImage image;
        ASSERT_EQ(LoadPictureFile(kFrame, image), PictureLoad::Loaded);
        WaitForSpares();
        const pid_t held = warm ? Decoder().Pid() : ToldChild(Decoder());
        ASSERT_GT(held, 0);
        processes::Holder holder;
        const testing::AssertionResult isHeld = Held(holder, held);
        if (!isHeld && holder.Refused()) GTEST_SKIP() << processes::kHoldRefused;
        ASSERT_TRUE(isHeld);
        const int missed = PictureChildrenMissed();
        EndPictureDecoder();
        EXPECT_TRUE(holder.Holding()) << "the decoder's end returned only once its process was let go";
        EXPECT_TRUE(processes::Unwaited(held));
        EXPECT_TRUE(ReapDecoders()) << "a process killed and not yet ended is forgotten";
        holder.Release();
        EXPECT_TRUE(NoChildLeft());
        EXPECT_EQ(PictureChildrenMissed(), missed);
    }
}

TEST(PictureDecoder, AChildKilledIsNeverTakenForANewOne) {
    // A warm decoder that tells again of the child the program killed, as
    // if it had made it anew. Killed, it has not ended, as one reading a
    // share that stopped answering: still the program's child, which,
    // believed, would be signalled again once waited for, when its pid may
    // be another process's.
    const FakeDecoderDoes does("tells again of its child");
    const pictures::ScopedDecoder decoder(PLUMTREE_FAKE_DECODER);
    processes::Holder holder;
    pid_t child = -1;
    const testing::AssertionResult held = FirstChildHeld(holder, child);
    if (!held && holder.Refused()) GTEST_SKIP() << processes::kHoldRefused;
    ASSERT_TRUE(held);
    DecoderHandle& warm = Decoder();
    const int missed = PictureChildrenMissed();
    warm.Reap(child);
    // Asked, it tells of the child again before it answers.
    const int reply = AskForFrame(warm);
    ASSERT_GE(reply, 0) << "the warm decoder could not be asked";
    ::close(reply);
    EXPECT_FALSE(warm.Made(child)) << "a child killed and not yet waited for was taken for a new one";
    // Let go, it ends and is waited for; then the decoder's end signals
    // nothing no longer the program's.
    holder.Release();
    EXPECT_TRUE(WaitUntil([] { return !ReapDecoders(); }));
    EXPECT_TRUE(NoChildLeft());
    EXPECT_EQ(PictureChildrenMissed(), missed);
}

TEST(PictureDecoder, WithNoProcessToBeHadThePictureIsAskedForOnceMoreOnceTheKilledAreWaitedFor) {
    // Only root may make the warm decoder a user of its own.
    if (::geteuid() != 0)
        GTEST_SKIP() << "runs only as root: the warm decoder cannot be given a process limit of its own";
    // Room for one process besides the warm decoder: the spare it made
    // ahead, which reads the first picture, is killed, and cannot end, as
    // one reading a share that stopped answering; until the program has
    // waited for it, it counts against the warm decoder's processes.
    const FakeDecoderDoes does("room for one");
    const pictures::ScopedDecoder decoder(PLUMTREE_FAKE_DECODER);
    processes::Holder holder;
    pid_t spare = -1;
    const testing::AssertionResult held = FirstChildHeld(holder, spare);
    if (!held && holder.Refused()) GTEST_SKIP() << processes::kHoldRefused;
    ASSERT_TRUE(held);
    wxImage image;
    ASSERT_EQ(LoadPictureFile(kFrame, image), PictureLoad::Loaded);
    ASSERT_TRUE(holder.Holding());
    ASSERT_TRUE(processes::Unwaited(spare));
    // The next picture finds no process until the spare is let go, which
    // the work's first look does.
    ReleasingPrompter releasing(holder);
    SetPrompter(&releasing);
    PictureLoad result;
    {
        BusyWork work(1);
        result = LoadPictureFile(kFrame, image);
    }
    SetPrompter(nullptr);
    EXPECT_GT(releasing.waits, 0) << "the program never waited for the spare it killed";
    EXPECT_EQ(Said(result, image), "Loaded 2 x 2");
    EXPECT_FALSE(processes::Unwaited(spare));
    EXPECT_TRUE(NoChildLeft());
}

TEST(PictureDecoder, WithNoProcessToBeHadAReadingWaitsNotForTheChildItsShareHolds) {
    if (::geteuid() != 0)
        GTEST_SKIP() << "runs only as root: the warm decoder cannot be given a process limit of its own";
    shares::SilentShare share(pictures::WorkingDirectory() + "/share", 1, shares::Silence::Everything);
    ASSERT_SHARE_MOUNTED_OR_SKIP(share);
    PictureFileCache reading;
    wxImage image;
    std::vector<std::string> said;
    {
        // Its first picture's child, killed, is held by the share: the
        // reading knows it will not end.
        const pictures::ScopedDecoder decoder(PLUMTREE_DECODER, pictures::kTestDecodeCpuSeconds, 2.0);
        said.push_back(Said(LoadPictureFile(share.Picture(0), image, kPictureBudgetBytes, &reading), image));
    }
    // Then room for one process: the spare that reads the next picture,
    // killed and held until the wait for a process looks, leaves none for
    // the third until it has ended.
    const FakeDecoderDoes does("room for one");
    const pictures::ScopedDecoder decoder(PLUMTREE_FAKE_DECODER, pictures::kTestDecodeCpuSeconds, 2.0);
    processes::Holder holder;
    pid_t spare = -1;
    const testing::AssertionResult held = FirstChildHeld(holder, spare);
    if (!held && holder.Refused()) GTEST_SKIP() << processes::kHoldRefused;
    ASSERT_TRUE(held);
    said.push_back(Said(LoadPictureFile(kFrame, image, kPictureBudgetBytes, &reading), image));
    ASSERT_TRUE(holder.Holding());
    ReleasingPrompter releasing(holder);
    SetPrompter(&releasing);
    {
        BusyWork work(1);
        const std::string other = std::string(PLUMTREE_TEST_DATA) + "/theme-frames/6002.png";
        said.push_back(Said(LoadPictureFile(other, image, kPictureBudgetBytes, &reading), image));
    }
    SetPrompter(nullptr);
    EXPECT_EQ(said, (std::vector<std::string>{"Unanswered", "Loaded 2 x 2", "Loaded 2 x 2"}))
        << "the third picture waited for the child the share holds";
    share.End();
    EXPECT_TRUE(NoChildLeft());
}

TEST(PictureDecoder, ReadingEndsAtTheCpuLimit) {
    // Seconds of CPU time; the real decoder's child is killed at the limit,
    // however long the machine took to give it that time.
    const pictures::ScopedDecoder decoder(PLUMTREE_DECODER, 0.2);
    wxImage image;
    EXPECT_EQ(LoadPictureFile(kHostile + "timeout-bmp-rle-tall.bmp", image), PictureLoad::TooSlow);
    // A picture read at once is read under the same limit.
    EXPECT_EQ(LoadPictureFile(kFrame, image), PictureLoad::Loaded);
    EXPECT_TRUE(NoChildLeft());
}

TEST(PictureDecoder, AGifFrameWithDataFarPastItsPixelsIsRead) {
    // A 1 x 1 GIF: its frame's codes, clear, the one pixel and the end, then
    // 3 MB more of the frame's data. The loader gathers that data with
    // realloc, which moves a buffer grown that large with mremap: the
    // child's filter lets it.
    std::string gif = std::string("GIF89a\x01\0\x01\0\x80\0\0", 13) + std::string("\0\0\0\xFF\xFF\xFF", 6) +
                      std::string("\x2C\0\0\0\0\x01\0\x01\0\0\x02\x02\x44\x01", 14);
    for (int i = 0; i < 12000; i++) gif += '\xFF' + std::string(255, '\0');
    PutFile("padded.gif", gif + std::string("\0;", 2));
    wxImage image;
    EXPECT_EQ(LoadPictureFile("padded.gif", image), PictureLoad::Loaded);
    EXPECT_EQ(image.IsOk() ? image.GetSize() : wxSize(), wxSize(1, 1));
}

TEST(PictureDecoder, StoppedWorkStopsItsPicture) {
    StoppingPrompter stopping;
    SetPrompter(&stopping);
    {
        const FakeDecoderDoes does("hang");
        const pictures::ScopedDecoder decoder(PLUMTREE_FAKE_DECODER);
        BusyWork work(1);
        wxImage image;
        EXPECT_EQ(LoadPictureFile(kFrame, image), PictureLoad::Cancelled);
        // Once stopped, nothing more is decoded.
        EXPECT_EQ(LoadPictureFile(kFrame, image), PictureLoad::Cancelled);
        EXPECT_TRUE(NoChildLeft());
    }
    stopping.stops = false;
    {
        // Stopped by the program: a close while the pictures are read.
        BusyWork work(1);
        CancelBusyWork();
        EXPECT_TRUE(BusyWorkCancelled());
        wxImage image;
        EXPECT_EQ(LoadPictureFile(kFrame, image), PictureLoad::Cancelled);
    }
    SetPrompter(nullptr);
    EXPECT_FALSE(BusyWorkRunning());
    wxImage image;
    EXPECT_EQ(LoadPictureFile(kFrame, image), PictureLoad::Loaded);
}

TEST(PictureDecoder, ALauncherIgnoringChildrenKeepsNoPictureFromTheProgram) {
    // The kernel would reap the children before the program could wait, and
    // the program would signal pids no longer its own.
    struct sigaction ignore {};
    ignore.sa_handler = SIG_IGN;
    ::sigaction(SIGCHLD, &ignore, nullptr);
    SetProgramStart();
    const int missed = PictureChildrenMissed();
    for (int i = 0; i < 3; i++) {
        wxImage image;
        EXPECT_EQ(LoadPictureFile(kFrame, image), PictureLoad::Loaded);
    }
    EXPECT_TRUE(NoChildLeft());
    EXPECT_EQ(PictureChildrenMissed(), missed);
}

TEST(PictureDecoder, TheDecoderTakesNoneOfTheProgramsIgnoredSignals) {
    // The program ignores SIGXFSZ from its start; the decoder starts with
    // every signal at its default.
    const auto ignores = [](const std::string& pid, int signal) {
        const std::string status = FileText("/proc/" + pid + "/status");
        const size_t at = status.find("\nSigIgn:");
        EXPECT_NE(at, std::string::npos) << pid;
        return at != std::string::npos && (std::stoull(status.substr(at + 9), nullptr, 16) >> (signal - 1) & 1) != 0;
    };
    wxImage image;
    ASSERT_EQ(LoadPictureFile(kFrame, image), PictureLoad::Loaded);
    ASSERT_TRUE(Decoder().Running());
    EXPECT_TRUE(ignores("self", SIGXFSZ));
    EXPECT_FALSE(ignores(std::to_string(Decoder().Pid()), SIGXFSZ));
}

TEST(PictureDecoder, AChildsLimitsAreNeverAboveWhatItInherited) {
    const uint64_t mb = uint64_t(1) << 20;
    // Each limit as inherited, as asked, and as taken: soft, then hard.
    const struct {
        rlim_t memory[2], cpu[2];
        uint64_t askedMemory, askedSeconds;
        rlim_t memoryTaken[2], cpuTaken[2];
    } cases[] = {
        // The user's lower limits are kept, a soft one below its hard one included.
        {{400 * mb, 575 * mb}, {3, 5}, 576 * mb, 6, {400 * mb, 575 * mb}, {3, 5}},
        // Asked for less, the child takes less.
        {{RLIM_INFINITY, RLIM_INFINITY}, {RLIM_INFINITY, RLIM_INFINITY}, 100 * mb, 2, {100 * mb, 100 * mb}, {2, 3}},
    };
    for (const auto& k : cases) {
        // In a process of its own: limits once lowered stay so.
        const pid_t child = ::fork();
        if (child == 0) {
            const rlimit memory{k.memory[0], k.memory[1]}, cpu{k.cpu[0], k.cpu[1]};
            if (::setrlimit(RLIMIT_AS, &memory) != 0 || ::setrlimit(RLIMIT_CPU, &cpu) != 0) ::_exit(10);
            if (!TakeLimits(k.askedMemory, k.askedSeconds)) ::_exit(11);
            rlimit m{}, c{};
            ::getrlimit(RLIMIT_AS, &m);
            ::getrlimit(RLIMIT_CPU, &c);
            ::_exit(m.rlim_cur == k.memoryTaken[0] && m.rlim_max == k.memoryTaken[1] && c.rlim_cur == k.cpuTaken[0] &&
                            c.rlim_max == k.cpuTaken[1]
                        ? 0
                        : 12);
        }
        int status = 0;
        ASSERT_EQ(::waitpid(child, &status, 0), child);
        EXPECT_TRUE(WIFEXITED(status));
        EXPECT_EQ(WEXITSTATUS(status), 0) << "10: not set, 11: not taken, 12: other limits";
    }
}

TEST(PictureDecoder, EachFileIsDecodedOncePerReadingWhateverItsName) {
    PutFile("a.png", FileText(kFrame));
    PutFile("b.png", FileText(kFrame));
    ASSERT_EQ(::symlink("a.png", "link.png"), 0);
    ASSERT_EQ(::link("a.png", "hard.png"), 0);
    PictureFileCache cache;
    wxImage first;
    ASSERT_EQ(LoadPictureFile("a.png", first, kPictureBudgetBytes, &cache), PictureLoad::Loaded);
    // A decoder that makes any file a 2 x 2 picture, which a file decoded
    // again would be.
    const FakeDecoderDoes does("honest");
    const pictures::ScopedDecoder fake(PLUMTREE_FAKE_DECODER);
    for (const char* name : {"link.png", "./a.png", "hard.png", "a.png"}) {
        SCOPED_TRACE(name);
        wxImage again;
        EXPECT_EQ(LoadPictureFile(name, again, kPictureBudgetBytes, &cache), PictureLoad::Loaded);
        EXPECT_TRUE(again.IsSameAs(first));
    }
    wxImage other;
    EXPECT_EQ(LoadPictureFile("b.png", other, kPictureBudgetBytes, &cache), PictureLoad::Loaded);
    EXPECT_EQ(other.GetSize(), wxSize(2, 2));
    EXPECT_TRUE(NoChildLeft());
}

TEST(PictureDecoder, TheDecodersMessagesStayInItsProcess) {
    // Its loader warns of this file on the standard error.
    const std::string caught = "stderr.txt";
    const int saved = ::dup(2);
    const int file = ::open(caught.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
    ASSERT_GE(file, 0);
    ::dup2(file, 2);
    EndPictureDecoder();
    wxImage image;
    const PictureLoad result = LoadPictureFile(kHostile + "glib-gif-zero-frame.gif", image);
    EndPictureDecoder();
    ::dup2(saved, 2);
    ::close(saved);
    ::close(file);
    EXPECT_EQ(result, PictureLoad::NotAPicture);
    EXPECT_EQ(FileText(caught), "");
}

TEST(PictureDecoder, APngEndsAtItsEndChunkWhereverItIsCut) {
    // Signature, a chunk of 3 bytes, then IEND.
    const std::string png = std::string("\x89PNG\r\n\x1A\n", 8) + std::string("\0\0\0\3abcd123CRC!", 15) +
                            std::string("\0\0\0\0IEND\xAE\x42\x60\x82", 12);
    for (size_t cut = 0; cut <= png.size(); cut++) {
        for (size_t piece : {size_t(1), size_t(5), png.size()}) {
            PngEndWatch watch;
            for (size_t at = 0; at < cut; at += piece)
                watch.Take(reinterpret_cast<const unsigned char*>(png.data()) + at, std::min(piece, cut - at));
            // The end chunk's head is enough: what follows it is never read.
            EXPECT_EQ(watch.Ended(), cut >= png.size() - 4) << "cut at " << cut << ", pieces of " << piece;
        }
    }
    // A chunk's length of four gigabytes is skipped, never held.
    PngEndWatch huge;
    const std::string big = std::string("\x89PNG\r\n\x1A\n", 8) + "\xFF\xFF\xFF\xFFIDAT" + std::string(100, 'x') +
                            std::string("\0\0\0\0IEND", 8);
    huge.Take(reinterpret_cast<const unsigned char*>(big.data()), big.size());
    EXPECT_FALSE(huge.Ended());
}

// A JPEG is whole only once its end mark (EOI) is read as its decoder reads
// the marks: an FF D9 within a segment, within a scan's coded data as
// stuffed bytes or restarts, or after stray bytes between segments does
// not end it early, whether the file comes whole or a byte at a time.
TEST(PictureDecoder, AJpegEndsAtItsEndMarkWhereverItIsCut) {
    static const char kMarks[] =
        "\xFF\xD8"                              // the start
        "\xFF\xE1\x00\x08" "a\xFF\xD9" "bcd"    // a segment holding FF D9
        "xy\xFF\x00"                            // stray bytes, a stuffed pair among them
        "\xFF\xFF\xC2\x00\x04" "qr"             // fill bytes before a progressive frame
        "\xFF\xDA\x00\x03" "h"                  // a scan
        "\x12\xFF\x00\xD9\xFF\xD3\x56\xFF\xFF\x00\x34"  // coded data: stuffed, a restart, filled
        "\xFF\xC4\x00\x03" "z"                  // tables between scans
        "\xFF\xDA\x00\x03" "h" "\xFF\x00\x77"   // the second scan
        "\xFF\xD9";
    const std::string marks(kMarks, sizeof kMarks - 1);
    wxImage small(32, 24);
    small.SetRGB(wxRect(0, 0, 16, 12), 200, 40, 40);
    wxJPEGHandler handler;
    const std::string baseline = pictures::Encoded(handler, small);
    const std::string progressive =
        FileText(std::string(PLUMTREE_TEST_DATA) + "/hostile-pictures/memory-jpeg-progressive-23000.jpg");
    for (const std::string& jpeg : {marks, baseline, progressive}) {
        ASSERT_GT(jpeg.size(), 2u);
        for (size_t cut = 0; cut <= jpeg.size(); cut++) {
            for (size_t piece : {size_t(1), size_t(5), jpeg.size()}) {
                JpegEndWatch watch;
                for (size_t at = 0; at < cut; at += piece)
                    watch.Take(reinterpret_cast<const unsigned char*>(jpeg.data()) + at, std::min(piece, cut - at));
                ASSERT_EQ(watch.Ended(), cut == jpeg.size())
                    << "a JPEG of " << jpeg.size() << " bytes cut at " << cut << ", pieces of " << piece;
            }
        }
    }
}
