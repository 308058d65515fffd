// Every way the program reaches a file, against every fault a file can
// play, in one table: each path (File > Open; a save renamed into place and
// one written in place; one whose name a FIFO takes between the look and
// the open; CSV; BMP; the settings read at the start and written at the
// quit; the log; a print to a file) runs once for each call of the fault's
// kind it makes, the Nth failing in turn, as a database engine's tests fail
// its file layer. A call that changes a file may be done and still answered
// with an error, as a network share's may. A share gone silent holds every
// call from the Nth on; one that holds only writes, every change from the
// Nth on; and the name may be a FIFO a program waits on, a device or a
// folder.
// After every run the child must find the old file whole and have been
// told, or the new one whole and nothing told; nothing left beside it; and
// the window never held by a file. The table it prints is the one the
// closing note of the work shows.
//
// Each path is a test of its own, which ctest runs on a display of its own:
// the rows run side by side. A run first makes the path's work with no
// fault, which must make every kind of call the path needs (a save that
// syncs nothing, or reads the old file by another way than fileio's, is
// caught so) and is the measure of the faulted runs: each makes the same
// calls up to the Nth, no other thread's counted, and nothing the run began
// is left going when it is judged.
//
// A new fault is one Column, with what its calls do; a new path one Path; a
// new kind of call in fileio's table one line of kKinds and one of Fake.
//
// A print to a file is written by the toolkit, its write played here; the
// real toolkit meets a share that takes no byte in PrintingTest.cpp. A
// picture is read by its own process, the decoder's child: the tests'
// shares play its faults, one run a fault.

#include <dirent.h>
#include <fcntl.h>
#include <gtest/gtest.h>
#include <poll.h>
#include <stdio.h>
#include <signal.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>
#include <wx/app.h>
#include <wx/image.h>

#include <algorithm>
#include <atomic>
#include <chrono>
#include <condition_variable>
#include <cstring>
#include <ctime>
#include <filesystem>
#include <functional>
#include <iomanip>
#include <iostream>
#include <map>
#include <mutex>
#include <set>
#include <sstream>
#include <string>
#include <thread>
#include <tuple>
#include <vector>

#include "app/CommandIds.h"
#include "app/CsvExport.h"
#include "app/FileTelling.h"
#include "app/MyApp.h"
#include "app/MyFrame.h"
#include "app/Preferences.h"
#include "base/TextCodec.h"
#include "fileio/FileCalls.h"
#include "model/FolderWork.h"
#include "model/LogFile.h"
#include "model/Messages.h"
#include "model/MyCanvas.h"
#include "gui/ScriptTestSupport.h"
#include "support/FifoPeer.h"
#include "support/Files.h"
#include "support/LooseShare.h"
#include "support/Pictures.h"
#include "support/SilentShare.h"
#include "support/TestPrompter.h"
#include "support/Watchdog.h"

namespace {

using Clock = std::chrono::steady_clock;
// Bounded far beyond any wait of a run on a loaded machine: past it the run
// fails rather than hangs.
constexpr auto kBound = std::chrono::seconds(60);

// Waits until done() holds, looking every few milliseconds, but not past
// the bound; whether it came.
bool WaitUntil(const std::function<bool()>& done) {
    const auto until = Clock::now() + kBound;
    while (!done()) {
        if (Clock::now() > until) return false;
        ::poll(nullptr, 0, 2);
    }
    return true;
}

// ---- the kinds of call, one a member of fileio's table

enum class Kind {
    Open, Look, LookByName, ReadLink, MayWrite, Read, Write, Append, Reserve, SetLength, Sync, Close,
    Rename, Unlink, Duplicate, Own, SetMode, ListAttributes, GetAttribute, SetAttribute, RemoveAttribute
};

struct KindOfCall {
    const char* name;
    // Whether a call of it changes a file; an open does where its flags say.
    bool changes;
};

const KindOfCall kKinds[] = {
    {"open", false},   {"look", false},      {"look by name", false}, {"read link", false}, {"may write", false},
    {"read", false},   {"write", true},      {"append", true},        {"reserve", true},    {"cut", true},
    {"sync", true},    {"close", false},     {"rename", true},        {"unlink", true},     {"duplicate", false},
    {"own", true},     {"set mode", true},   {"list attributes", false}, {"get attribute", false},
    {"set attribute", true}, {"remove attribute", true}};

const KindOfCall& Of(Kind k) { return kKinds[static_cast<size_t>(k)]; }

// ---- the faults, one a column

// What the played call does in place of the system's: given the system's
// call, to make or not, it answers as the system would, errno set.
using Real = std::function<long()>;
using Play = long (*)(const Real& real);

long HalfOfIt(const Real& real) {
    const long r = real();
    return r > 0 ? r / 2 : r;
}
long Nothing(const Real&) { return 0; }
long FailsEio(const Real&) {
    errno = EIO;
    return -1;
}
long DoneThenFailsEio(const Real& real) {
    real();
    errno = EIO;
    return -1;
}

// What the name at stake is made in place of the file.
enum class Named { No, Fifo, Device, Folder };

// How the child that reads a picture meets the fault: through a share that
// plays it (LooseShare's way, or a SilentShare's silence), the name made as
// above, or not at all.
struct ByTheChild {
    enum { NotPlayed, Loose, Silent, Stopped, AsNamed } how = NotPlayed;
    const char* way = "";  // the loose share's, or why not played
    bool told = true;      // whether the picture is told not read whole
};

struct Column {
    const char* name;
    // The calls it counts, of which it plays the Nth, and those after.
    bool (*counts)(Kind kind, bool changes) = nullptr;
    Play nth = nullptr;
    // For each counted call past the Nth; nullptr: the system's.
    Play after = nullptr;
    // From the Nth on, each counted call held until the share answers again.
    bool held = false;
    Named named = Named::No;
    // Not run, and why.
    const char* note = nullptr;
    ByTheChild child;
};

bool Reads(Kind k, bool) { return k == Kind::Read; }
bool Writes(Kind k, bool) { return k == Kind::Write || k == Kind::Append; }
bool Closes(Kind k, bool) { return k == Kind::Close; }
bool Syncs(Kind k, bool) { return k == Kind::Sync; }
bool OpensAndLooks(Kind k, bool) { return k == Kind::Open || k == Kind::Look || k == Kind::LookByName; }
// A call that changes a file and may be done though answered with an
// error, as a network share's may.
bool MayBeDone(Kind k, bool) {
    return k == Kind::Write || k == Kind::Append || k == Kind::Sync || k == Kind::SetLength || k == Kind::Rename ||
           k == Kind::Unlink;
}
bool Every(Kind, bool) { return true; }
bool Changes(Kind, bool changes) { return changes; }

// A column that counts the calls counts picks, the Nth played by nth and
// each counted after it by after.
Column Playing(const char* name, bool (*counts)(Kind, bool), Play nth, Play after, ByTheChild child) {
    Column c;
    c.name = name;
    c.counts = counts;
    c.nth = nth;
    c.after = after;
    c.child = child;
    return c;
}

// One that holds every call counts picks from the Nth on.
Column Holding(const char* name, bool (*counts)(Kind, bool), ByTheChild child) {
    Column c;
    c.name = name;
    c.counts = counts;
    c.held = true;
    c.child = child;
    return c;
}

Column Naming(const char* name, Named named) {
    Column c;
    c.name = name;
    c.named = named;
    c.child = {ByTheChild::AsNamed};
    return c;
}

const std::vector<Column>& Columns() {
    const ByTheChild noFile{ByTheChild::NotPlayed, "its child writes no file"};
    static const std::vector<Column> columns = {
        Playing("reads end early", Reads, HalfOfIt, Nothing, {ByTheChild::Loose, "reads end at 4096"}),
        Playing("reads give nothing", Reads, Nothing, Nothing, {ByTheChild::Loose, "reads give nothing"}),
        Playing("writes take nothing", Writes, Nothing, nullptr, noFile),
        Playing("writes fail", Writes, FailsEio, nullptr, noFile),
        Playing("close fails", Closes, DoneThenFailsEio, nullptr, {ByTheChild::Loose, "close fails", false}),
        Playing("sync fails", Syncs, FailsEio, nullptr, noFile),
        Playing("done, then failed", MayBeDone, DoneThenFailsEio, nullptr, noFile),
        Playing("open fails", OpensAndLooks, FailsEio, nullptr,
                {ByTheChild::NotPlayed, "played by the silent share's unanswered opening"}),
        Holding("silent", Every, {ByTheChild::Silent}),
        [] {
            // A wait a kill would end is the same wait to a thread that is
            // never killed: the program kills none of its own.
            Column c;
            c.name = "server stopped";
            c.note = "as silent: no thread of the program's is killed";
            c.child = {ByTheChild::Stopped};
            return c;
        }(),
        Holding("writes held", Changes, noFile),
        Naming("a FIFO", Named::Fifo),
        Naming("a device", Named::Device),
        Naming("a folder", Named::Folder)};
    return columns;
}

// ---- the threads of the program's that a run makes

// Every thread the program makes is counted while it runs, so that a run
// begins with none of an earlier run's left, and is judged once every one
// it made has ended: none makes a call counted in another run.
struct Threads {
    std::mutex m;
    std::condition_variable ended;
    int running = 0;
};

Threads& threads() {
    // Never destroyed: a thread may end after the statics.
    static Threads* const all = new Threads;
    return *all;
}

void makeCounted(std::function<void()> run) {
    Threads& all = threads();
    {
        const std::lock_guard<std::mutex> hold(all.m);
        all.running++;
    }
    try {
        std::thread([run = std::move(run)]() mutable {
            {
                const auto mine = std::move(run);
                mine();
            }
            Threads& all = threads();
            const std::lock_guard<std::mutex> hold(all.m);
            all.running--;
            all.ended.notify_all();
        }).detach();
    } catch (...) {
        const std::lock_guard<std::mutex> hold(all.m);
        all.running--;
        throw;
    }
}

// Whether every thread counted has ended within the bound.
bool ThreadsEnded() {
    Threads& all = threads();
    std::unique_lock<std::mutex> hold(all.m);
    return all.ended.wait_until(hold, Clock::now() + kBound, [&] { return all.running == 0; });
}

// ---- the run's plan, played by the calls

// A call made, and whether it changed a file.
struct Made {
    Kind kind;
    bool changes;
    bool operator==(const Made& o) const { return kind == o.kind && changes == o.changes; }
};

struct Plan {
    std::mutex m;
    std::condition_variable changed;
    // Nothing is counted or played while null.
    const Column* column = nullptr;
    bool recording = false;
    int n = 0;  // the counted call played; 0 none
    int seen = 0;
    bool answering = true;
    int held = 0;
    // Every call of the run, in order, and the place of the Nth among them.
    std::vector<Made> calls;
    size_t nthAt = 0;
    // The name's target made a FIFO, a device or a folder, and how often a
    // call opened it (a look at it opens nothing).
    dev_t device = 0;
    ino_t inode = 0;
    int targetOpened = 0;
    // Where set, the name at stake and this other name are exchanged as a
    // file found by a look is opened again through its handle: between the
    // look and the open.
    std::string target, swapWith;
    bool swapped = false;
};

Plan plan;

// Records a call, counts it, and holds it from the Nth on where the share
// does not answer; what the call is to do in place of the system's, or
// null.
Play take(Kind kind, bool changes) {
    std::unique_lock<std::mutex> hold(plan.m);
    if (!plan.recording) return nullptr;
    plan.calls.push_back({kind, changes});
    const Column* c = plan.column;
    if (!c || !c->counts || !c->counts(kind, changes)) return nullptr;
    const int seen = ++plan.seen;
    if (plan.n == 0 || seen < plan.n) return nullptr;
    if (seen == plan.n) plan.nthAt = plan.calls.size();
    if (c->held) {
        plan.held++;
        plan.changed.notify_all();
        plan.changed.wait(hold, [] { return plan.answering; });
        return nullptr;
    }
    return seen == plan.n ? c->nth : c->after;
}

// The name exchanged for the other, once, as the file a look found is
// opened: through the handle that held it, or by the name again.
void swapAtTheOpen(const char* name, int flags) {
    const std::lock_guard<std::mutex> hold(plan.m);
    if (plan.swapWith.empty() || plan.swapped || !plan.recording || (flags & O_PATH) ||
        (std::strncmp(name, "/proc/self/fd/", 14) != 0 && plan.target != name))
        return;
    plan.swapped = ::renameat2(AT_FDCWD, plan.target.c_str(), AT_FDCWD, plan.swapWith.c_str(), RENAME_EXCHANGE) == 0;
}

// An open of what the name was made: a look at it opens nothing.
void noteOpened(int fd, int flags) {
    if (fd < 0 || (flags & O_PATH)) return;
    struct stat st {};
    if (kSystemFileCalls.stat(fd, &st) != 0) return;
    const std::lock_guard<std::mutex> hold(plan.m);
    if (plan.inode != 0 && st.st_dev == plan.device && st.st_ino == plan.inode) plan.targetOpened++;
}

template <class Entry>
struct Fake;

template <class R, class... A>
struct Fake<FileCall<R(A...)> FileCalls::*> {
    template <FileCall<R(A...)> FileCalls::*entry, Kind kind>
    static R call(A... a) {
        bool changes = Of(kind).changes;
        int flags = 0;
        if constexpr (kind == Kind::Open) {
            flags = std::get<2>(std::forward_as_tuple(a...));
            changes = (flags & (O_WRONLY | O_RDWR | O_CREAT | O_TRUNC)) != 0;
            swapAtTheOpen(std::get<1>(std::forward_as_tuple(a...)), flags);
        }
        const Play play = take(kind, changes);
        const R r = play ? static_cast<R>(play([&] { return static_cast<long>((kSystemFileCalls.*entry)(a...)); }))
                         : (kSystemFileCalls.*entry)(a...);
        if constexpr (kind == Kind::Open) noteOpened(static_cast<int>(r), flags);
        return r;
    }
};

template <auto entry, Kind kind>
void fake(FileCalls& c) {
    c.*entry = Fake<decltype(entry)>::template call<entry, kind>;
}

// fileio's calls, each through the plan.
FileCalls Faked() {
    FileCalls c = kSystemFileCalls;
    fake<&FileCalls::openAt, Kind::Open>(c);
    fake<&FileCalls::stat, Kind::Look>(c);
    fake<&FileCalls::statName, Kind::LookByName>(c);
    fake<&FileCalls::readLinkAt, Kind::ReadLink>(c);
    fake<&FileCalls::mayWrite, Kind::MayWrite>(c);
    fake<&FileCalls::readAt, Kind::Read>(c);
    fake<&FileCalls::writeAt, Kind::Write>(c);
    fake<&FileCalls::append, Kind::Append>(c);
    fake<&FileCalls::reserve, Kind::Reserve>(c);
    fake<&FileCalls::setLength, Kind::SetLength>(c);
    fake<&FileCalls::sync, Kind::Sync>(c);
    fake<&FileCalls::close, Kind::Close>(c);
    fake<&FileCalls::renameAt, Kind::Rename>(c);
    fake<&FileCalls::unlinkAt, Kind::Unlink>(c);
    fake<&FileCalls::duplicate, Kind::Duplicate>(c);
    fake<&FileCalls::own, Kind::Own>(c);
    fake<&FileCalls::setMode, Kind::SetMode>(c);
    fake<&FileCalls::listAttributes, Kind::ListAttributes>(c);
    fake<&FileCalls::getAttribute, Kind::GetAttribute>(c);
    fake<&FileCalls::setAttribute, Kind::SetAttribute>(c);
    fake<&FileCalls::removeAttribute, Kind::RemoveAttribute>(c);
    return c;
}

// Whether every call of fileio's table goes through the plan: a call added
// to it and not faked above would pass every fault unplayed.
bool EveryCallFaked(const FileCalls& c) {
    static_assert(sizeof(FileCalls) % sizeof(void*) == 0, "fileio's table holds calls alone");
    for (size_t at = 0; at < sizeof(FileCalls); at += sizeof(void*))
        if (std::memcmp(reinterpret_cast<const char*>(&c) + at, reinterpret_cast<const char*>(&kSystemFileCalls) + at,
                        sizeof(void*)) == 0)
            return false;
    return true;
}

// The plan for a run: the column's Nth call played, or none, the calls
// recorded from now on.
void Begin(const Column* column, int n) {
    const std::lock_guard<std::mutex> hold(plan.m);
    plan.column = column;
    plan.n = n;
    plan.seen = 0;
    plan.held = 0;
    plan.answering = !(column && column->held);
    plan.calls.clear();
    plan.nthAt = 0;
    plan.targetOpened = 0;
    plan.recording = true;
}

// The share answers again, and nothing more is played or counted.
void answerAgain() {
    const std::lock_guard<std::mutex> hold(plan.m);
    plan.answering = true;
    plan.changed.notify_all();
}

void Stop() {
    const std::lock_guard<std::mutex> hold(plan.m);
    plan.recording = false;
    plan.column = nullptr;
    plan.answering = true;
    plan.changed.notify_all();
}

int Held() {
    const std::lock_guard<std::mutex> hold(plan.m);
    return plan.held;
}

// ---- what is left

// Empties the test's working folder for the next run.
void ClearFolder() {
    for (const auto& e : std::filesystem::directory_iterator(std::filesystem::current_path()))
        std::filesystem::remove_all(e.path());
}

// ---- the paths

class Table;

struct Path {
    // Its test's name, and its row's.
    const char* id;
    const char* name;
    // The kinds of call its work must make: one it no longer makes (a sync
    // left out, a read made past fileio) turns its cells red.
    std::vector<Kind> must;
    // The faults it has no sensible answer for, by column, with why.
    std::map<std::string, const char*> notFor;
    // Leaves the files as a teacher left them; the file at stake is target.
    std::function<void(Table&)> setUp;
    // Runs once, as the child would.
    std::function<void(Table&)> run;
    // "" when what the child finds is sound; else what is not.
    std::function<std::string(Table&)> judge;
    // The box told where the name is made a FIFO, a device or a folder;
    // none for a path that tells nothing.
    std::function<std::string(Table&)> toldNamed;
};

const char* const kOld = "//Sheet 0;\r\npoint Z=Pt(9.000,9.000);\r\n";
const char* const kLesson =
    "//Sheet 0;\r\npoint A=Pt(1.000,2.000);\r\npoint B=Pt(3.000,1.000);\r\npoint C=Pt(0.000,0.000);\r\n";
// The log off, as the table's runs have it, so that a quit writes them back
// byte for byte.
const PrefValues kTeachersValues{GMODE_TARN, THM_CAT, CMD_POINT_STYLE_0 + 2, CMD_LINE_STYLE_0 + 1,
                                 CMD_ANGLE_STYLE_0 + 3, false};

class Table {
public:
    std::string target;
    const Column* column = nullptr;  // null in the run with no fault
    std::string newBytes;  // what a sound write leaves
    ScopedTestPrompter prompts;
    MyFrame* frame = nullptr;
    std::unique_ptr<FifoPeer> peer;
    const Path* path = nullptr;

    Named NamedAs() const { return column ? column->named : Named::No; }
    bool IsNamed() const { return NamedAs() != Named::No; }
    bool IsHeld() const { return column && column->held; }
    MyCanvas* Canvas() { return frame->canvas; }
    void Start() {
        frame = CreateMainFrame();
        frame->canvas->logSwitch = false;
    }
    void End() {
        if (!frame) return;
        frame->Destroy();
        frame = nullptr;
        wxTheApp->ProcessIdle();
    }
    void Quit() {
        prompts.p.answers = {wxNO};
        frame->Close();
        frame = nullptr;
        wxTheApp->ProcessIdle();
    }
    void Command(int command) {
        wxCommandEvent ev(wxEVT_MENU, ToolkitId(command));
        frame->ProcessWindowEvent(ev);
    }
    void Load(const char* script) {
        Canvas()->scriptText = script;
        Canvas()->const_src2cns(true, true);
    }
    int Steps() {
        int n = 0;
        for (GConst* s = Canvas()->cnHead; s; s = s->next) n++;
        return n;
    }
    size_t Told() { return prompts.p.Messages().size(); }
    // The child's lesson drawn, to be saved over the teacher's old one.
    void DrawLesson() {
        Start();
        Load(kLesson);
        newBytes = "//Sheet 0;\r\n" + Canvas()->SetConstSrc(Canvas()->cnHead, nullptr);
    }
    void SaveOver() {
        prompts.p.files = {target};
        prompts.p.answers = {wxYES};
        Canvas()->OnSave();
    }
    // The target made what the fault names it, in place of the old file; a
    // writer waits on a FIFO, or a reader.
    void NameIt(bool writerWaits) {
        ::unlink(target.c_str());
        if (NamedAs() == Named::Fifo) {
            ::mkfifo(target.c_str(), 0600);
            peer = std::make_unique<FifoPeer>(target, writerWaits ? FifoPeer::Writer : FifoPeer::Reader);
        } else if (NamedAs() == Named::Device) {
            ::symlink("/dev/zero", target.c_str());
        } else {
            ::mkdir(target.c_str(), 0755);
        }
        struct stat st {};
        ASSERT_EQ(::stat(target.c_str(), &st), 0);
        const std::lock_guard<std::mutex> hold(plan.m);
        plan.device = st.st_dev;
        plan.inode = st.st_ino;
    }
    // Whether what the fault named is as it was, never opened, and told as
    // the path tells it.
    std::string NamedUntouched() {
        struct stat st {};
        if (::stat(target.c_str(), &st) != 0) return "the name is gone";
        const bool kept = NamedAs() == Named::Fifo     ? S_ISFIFO(st.st_mode)
                          : NamedAs() == Named::Device ? S_ISCHR(st.st_mode)
                                                       : S_ISDIR(st.st_mode);
        if (!kept) return "the name is no longer what it was";
        if (peer && !peer->Untouched()) return "the FIFO was opened";
        {
            const std::lock_guard<std::mutex> hold(plan.m);
            if (plan.targetOpened > 0) return "opened (" + std::to_string(plan.targetOpened) + " times)";
        }
        const std::vector<std::string> boxes = prompts.p.Messages();
        const std::string want = path->toldNamed ? path->toldNamed(*this) : std::string();
        if (want.empty()) return boxes.empty() ? "" : "told \"" + boxes[0] + "\"";
        if (boxes.size() != 1) return "told " + std::to_string(boxes.size()) + " times";
        return boxes[0] == want ? "" : "told \"" + boxes[0] + "\"";
    }
    // The sound end of a write: told and the old file whole, or not told and
    // the new one whole; in both, nothing beside it.
    std::string WriteJudged(const std::string& old, const char* copy = nullptr) {
        if (IsNamed()) return NamedUntouched();
        const std::string now = FileText(target);
        std::string wrong;
        if (!Temporaries().empty()) wrong = "left " + Temporaries()[0] + "; ";
        if (copy && FileText(copy) != now) wrong += "its second name differs; ";
        if (Told() == 0 && now != newBytes) wrong += "not told, yet it holds " + std::to_string(now.size()) + " bytes";
        if (Told() == 1 && now != old) wrong += "told, yet it holds " + std::to_string(now.size()) + " bytes";
        if (Told() > 1) wrong += "told " + std::to_string(Told()) + " times";
        return wrong;
    }
};

std::string LogName() {
    std::time_t now = std::time(nullptr);
    std::tm day{};
    localtime_r(&now, &day);
    return LogFileName(day);
}

const char* const kLogLines[] = {"one\n", "two\n", "three\n"};

std::vector<Path> Paths() {
    const std::map<std::string, const char*> readsOnly = {
        {"writes take nothing", "no write"}, {"writes fail", "no write"}, {"sync fails", "no sync"}};
    const auto notAFile = [](const char* folder, const char* other) {
        return [folder, other](Table& t) {
            return FillName(t.NamedAs() == Named::Folder ? folder : other, PathForMessage(t.target));
        };
    };
    std::vector<Path> paths;
    paths.push_back(
        {"Open", "File > Open",
         {Kind::Open, Kind::Look, Kind::Read, Kind::Close},
         readsOnly,
         [](Table& t) {
             t.target = "lesson.qvf";
             PutFile(t.target, kLesson);
             t.Start();
             t.Load(kOld);
         },
         [](Table& t) {
             t.prompts.p.files = {t.target};
             t.prompts.p.answers = {wxYES};
             t.Command(CMD_OPEN);
         },
         [](Table& t) -> std::string {
             if (t.IsNamed()) return t.NamedUntouched() + (t.Steps() == 1 ? "" : "; the drawing changed");
             if (t.Told() == 0 && t.Steps() != 3) return "not told, yet the drawing has " + std::to_string(t.Steps()) + " steps";
             if (t.Told() == 1 && t.Steps() != 1) return "told, yet the drawing changed";
             if (t.Told() > 1) return "told twice";
             return "";
         },
         notAFile(NotADrawing, NotADrawing)});
    const auto saving = [notAFile](bool twoNames) {
        return Path{twoNames ? "SaveInPlace" : "SaveRenamed",
                    twoNames ? "Save, in place (two names)" : "Save, renamed into place",
                    twoNames ? std::vector<Kind>{Kind::Open, Kind::Read, Kind::Write, Kind::Sync, Kind::Close}
                             : std::vector<Kind>{Kind::Open, Kind::Write, Kind::Sync, Kind::Close, Kind::Rename},
                    {},
                    [twoNames](Table& t) {
                        t.target = "lesson.qvf";
                        PutFile(t.target, kOld);
                        ::unlink("copy.qvf");
                        if (twoNames) ::link(t.target.c_str(), "copy.qvf");
                        t.DrawLesson();
                    },
                    [](Table& t) { t.SaveOver(); },
                    [twoNames](Table& t) { return t.WriteJudged(kOld, twoNames ? "copy.qvf" : nullptr); },
                    notAFile(FolderNotWritten, NotAFileNotWritten)};
    };
    paths.push_back(saving(false));
    paths.push_back(saving(true));
    // A FIFO a writer waits on takes the name between the save's look at the
    // old file and its open: the writer is never served, and the lesson goes
    // where the name now is, or the failure is told and the old lesson found
    // by the look is whole.
    paths.push_back(
        {"SaveSwapped", "Save, the name swapped for a FIFO",
         {Kind::Open, Kind::Write, Kind::Sync, Kind::Close, Kind::Rename},
         {{"a FIFO", "the name is made a FIFO at the open already"},
          {"a device", "the name is made a FIFO at the open already"},
          {"a folder", "the name is made a FIFO at the open already"}},
         [](Table& t) {
             t.target = "lesson.qvf";
             PutFile(t.target, kOld);
             ::mkfifo("swap.fifo", 0600);
             t.peer = std::make_unique<FifoPeer>("swap.fifo", FifoPeer::Writer);
             struct stat st {};
             ASSERT_EQ(::stat("swap.fifo", &st), 0);
             {
                 const std::lock_guard<std::mutex> hold(plan.m);
                 plan.device = st.st_dev;
                 plan.inode = st.st_ino;
                 plan.target = t.target;
                 plan.swapWith = "swap.fifo";
                 plan.swapped = false;
             }
             t.DrawLesson();
         },
         [](Table& t) { t.SaveOver(); },
         [](Table& t) -> std::string {
             bool swapped = false;
             {
                 const std::lock_guard<std::mutex> hold(plan.m);
                 swapped = plan.swapped;
                 if (plan.targetOpened > 0) return "the FIFO was opened";
             }
             if (!t.peer->Untouched()) return "the FIFO's writer was served";
             if (!swapped && !t.column) return "the name was never swapped";
             // Where no open came, the name kept the lesson.
             if (!swapped) return t.WriteJudged(kOld);
             std::string wrong;
             if (!Temporaries().empty()) wrong = "left " + Temporaries()[0] + "; ";
             if (FileText("swap.fifo") != kOld) wrong += "the lesson the look found changed; ";
             struct stat st {};
             const bool there = ::lstat(t.target.c_str(), &st) == 0;
             if (t.Told() == 0 && !(there && S_ISREG(st.st_mode) && FileText(t.target) == t.newBytes))
                 wrong += "not told, yet the name holds no new lesson";
             // A write given up as it took the name is taken back: the old
             // lesson is put where it went.
             if (t.Told() == 1 && !(there && (S_ISFIFO(st.st_mode) || FileText(t.target) == kOld)))
                 wrong += "told, yet the name holds neither the FIFO nor the old lesson";
             if (t.Told() > 1) wrong += "told " + std::to_string(t.Told()) + " times";
             return wrong;
         },
         nullptr});
    paths.push_back({"Csv", "CSV",
                     {Kind::Open, Kind::Write, Kind::Sync, Kind::Close, Kind::Rename},
                     {},
                     [](Table& t) {
                         t.target = "data.csv";
                         PutFile(t.target, "old data");
                         t.Start();
                         t.Load(kLesson);
                         for (GPoint* q = t.Canvas()->ptHead; q; q = q->next) q->selected = true;
                         t.newBytes = SheetCsv(t.Canvas()->cnHead);
                     },
                     [](Table& t) {
                         t.prompts.p.files = {t.target};
                         t.prompts.p.answers = {wxYES, wxYES};
                         t.Canvas()->OnSaveCsv();
                     },
                     [](Table& t) { return t.WriteJudged("old data"); },
                     notAFile(FolderNotWritten, NotAFileNotWritten)});
    paths.push_back({"Bmp", "BMP",
                     {Kind::Open, Kind::Write, Kind::Sync, Kind::Close, Kind::Rename},
                     {},
                     [](Table& t) {
                         t.target = "figure.bmp";
                         PutFile(t.target, "old picture");
                         t.Start();
                         t.Load(kLesson);
                         // A small picture: its drawing is no part of the path.
                         t.Canvas()->clientW = 40;
                         t.Canvas()->clientH = 30;
                         // What a sound save writes, from a save nothing fails.
                         t.prompts.p.files = {"first.bmp"};
                         t.Canvas()->OnSaveBmp();
                         t.newBytes = FileText("first.bmp");
                         ::unlink("first.bmp");
                     },
                     [](Table& t) {
                         t.prompts.p.files = {"figure"};
                         t.prompts.p.answers = {wxYES};
                         t.Canvas()->OnSaveBmp();
                     },
                     [](Table& t) { return t.WriteJudged("old picture"); },
                     notAFile(FolderNotWritten, NotAFileNotWritten)});
    paths.push_back({"SettingsRead", "the settings, read at the start",
                     {Kind::Open, Kind::Look, Kind::Read, Kind::Close},
                     readsOnly,
                     [](Table& t) {
                         t.target = PreferencesFileName;
                         PutFile(t.target, PreferencesText(kTeachersValues));
                     },
                     [](Table& t) {
                         t.Start();
                         // A box told once the window is up.
                         for (int i = 0; i < 3; i++) wxTheApp->Yield(true);
                     },
                     [](Table& t) -> std::string {
                         const bool read = t.Canvas()->GMode == GMODE_TARN;
                         if (t.IsNamed()) {
                             t.Quit();
                             return t.NamedUntouched();
                         }
                         std::string wrong;
                         if (read == (t.Told() == 1)) wrong = read ? "read, yet told" : "not read, yet not told";
                         // The quit writes what was read, or nothing.
                         t.Quit();
                         if (!ThreadsEnded()) wrong += "; the quit's work did not end";
                         if (FileText(t.target) != PreferencesText(kTeachersValues)) wrong += "; the file changed";
                         return wrong;
                     },
                     [](Table&) {
                         return std::string(SettingsNotAFile) + SettingsNotRead + SettingsLeftAsTheyAre;
                     }});
    paths.push_back({"SettingsWritten", "the settings, written at the quit",
                     {Kind::Open, Kind::Write, Kind::Sync, Kind::Close, Kind::Rename},
                     {},
                     [](Table& t) {
                         t.target = PreferencesFileName;
                         PutFile(t.target, PreferencesText(kTeachersValues));
                         t.Start();
                         t.Canvas()->GMode = GMODE_PANEL;
                         PrefValues now = kTeachersValues;
                         now.gmode = GMODE_PANEL;
                         now.log = false;
                         t.newBytes = PreferencesText(now);
                     },
                     [](Table& t) { t.Quit(); },
                     [](Table& t) { return t.WriteJudged(PreferencesText(kTeachersValues)); },
                     notAFile(FolderNotWritten, NotAFileNotWritten)});
    paths.push_back({"Log", "the log",
                     {Kind::Open, Kind::Append, Kind::Close},
                     {{"reads end early", "no read"}, {"reads give nothing", "no read"}, {"sync fails", "no sync"}},
                     [](Table& t) {
                         t.target = LogName();
                         t.Start();
                         // Its start line gone, the run's lines alone are looked at.
                         ActivityLog().Written(Clock::now() + kBound);
                         ::unlink(t.target.c_str());
                         t.Canvas()->logSwitch = true;
                     },
                     [](Table& t) {
                         // A line at a time, each given once the last is
                         // written or held: the lines the log's thread
                         // finds waiting it writes together, and they are
                         // the same from run to run so.
                         for (const char* line : kLogLines) {
                             t.Canvas()->WriteLogFile(line);
                             WaitUntil([] { return ActivityLog().Written(Clock::now()) || Held() > 0; });
                         }
                     },
                     [](Table& t) -> std::string {
                         t.Canvas()->logSwitch = false;
                         if (t.IsNamed()) {
                             struct stat st {};
                             if (::stat(t.target.c_str(), &st) != 0 || S_ISREG(st.st_mode)) return "the name changed";
                             return t.NamedUntouched();
                         }
                         // Each line whole or dropped, in order: the lines
                         // given together are written with one write, or
                         // dropped. With no call played, every one.
                         const std::string log = FileText(t.target);
                         std::string rest = log, all;
                         for (const std::string line : kLogLines) {
                             all += line;
                             if (rest.compare(0, line.size(), line) == 0) rest.erase(0, line.size());
                         }
                         if (!t.column && log != all) return "with nothing played, the log holds \"" + log + "\"";
                         return rest.empty() ? "" : "the log holds \"" + log + "\"";
                     },
                     nullptr});
    // A print to a file: the toolkit writes the file itself, on its own
    // calls, and the program looks at it after. Here the toolkit's write is
    // played through the calls of the table, so that a share that takes no
    // byte of it or fails it is met; a share silent or holding writes, or a
    // FIFO named, meets the program's look alone (the toolkit's own write
    // there is its own: the README says so).
    const auto printing = [notAFile](bool fromPreview) {
        return Path{fromPreview ? "PrintFromPreview" : "PrintFromPrintWindow",
                    fromPreview ? "a print to a file, from the preview" : "a print to a file, from the print window",
                    {Kind::Open, Kind::Look},
                    {{"reads end early", "no read"}, {"reads give nothing", "no read"},
                     {"sync fails", "the toolkit's own write, which syncs nothing"}},
                    [](Table& t) {
                        t.target = "figure.pdf";
                        PutFile(t.target, "an old print");
                        t.Start();
                        t.Load(kLesson);
                        t.newBytes = "%PDF-1.5 a figure";
                    },
                    [fromPreview](Table& t) {
                        t.prompts.p.prints.push_back([&t](wxPrintout&, wxPrintDialogData&, std::string& file) {
                            file = t.target;
                            // As GTK's begin-print: the program looks before the toolkit writes.
                            if (t.prompts.p.printCheck && !t.prompts.p.printCheck(file)) return PrintOutcome::Refused;
                            if (t.IsNamed() || t.IsHeld()) {
                                if (!t.IsNamed()) PutFile(t.target, t.newBytes);
                                return PrintOutcome::Done;
                            }
                            // As GTK's file printer: the old file emptied, then the bytes.
                            const int fd = fileCalls.openAt(AT_FDCWD, t.target.c_str(),
                                                            O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0666);
                            if (fd < 0) return PrintOutcome::Failed;
                            const ssize_t w = fileCalls.writeAt(fd, t.newBytes.data(), t.newBytes.size(), 0);
                            fileCalls.close(fd);
                            return w < 0 ? PrintOutcome::Failed : PrintOutcome::Done;
                        });
                        t.prompts.p.printFromPreview = fromPreview;
                        t.Command(fromPreview ? CMD_PRINT_PREVIEW : CMD_PRINT);
                    },
                    [](Table& t) -> std::string {
                        if (t.IsNamed()) return t.NamedUntouched();
                        const std::string now = FileText(t.target);
                        if (t.Told() == 0 && now != t.newBytes) return "not told, yet it holds " + std::to_string(now.size()) + " bytes";
                        // A look at it that failed cannot tell what it holds.
                        if (t.Told() == 1 && now == t.newBytes && !t.IsHeld() && t.column->counts != OpensAndLooks &&
                            t.column->nth != DoneThenFailsEio)
                            return "told, yet the print is whole";
                        if (t.Told() > 1) return "told " + std::to_string(t.Told()) + " times";
                        return "";
                    },
                    // Refused by its name before the toolkit writes.
                    notAFile(NotAFileNotPrinted, NotAFileNotPrinted)};
    };
    paths.push_back(printing(false));
    paths.push_back(printing(true));
    return paths;
}

// A picture is read by a child of the decoder's, a process of its own, on
// its own calls: the shares play its faults, the Nth call in turn being
// theirs (every read from byte 4096 on, or every read, or every request).
// One picture there and one beside it: the one there is told once, by what
// befell it, kept unshown and written back; the one beside it is shown.
std::string PictureCell(const Column& c) {
    const ByTheChild& by = c.child;
    if (by.how == ByTheChild::NotPlayed) return std::string("n/a: ") + by.way;
    const std::string dir = pictures::WorkingDirectory();
    wxImage picture;
    wxPNGHandler png;
    if (!picture.LoadFile(std::string(PLUMTREE_TEST_DATA) + "/theme-frames/6001.png", wxBITMAP_TYPE_PNG))
        return "no picture to read";
    const std::string bytes = pictures::Encoded(png, picture);
    pictures::WritePng(dir + "/local.png", 8, 6);
    std::unique_ptr<LooseShare> loose;
    std::unique_ptr<shares::SilentShare> silent;
    std::unique_ptr<FifoPeer> peer;
    const char* told = nullptr;
    if (by.how == ByTheChild::Loose) {
        loose = std::make_unique<LooseShare>(by.way, LooseShare::Seen::ByAll);
        if (!loose->Mounted()) return loose->Refused() ? "skipped: " + loose->Why() : "no share: " + loose->Why();
        PutFile("backing/0.png", bytes);
        if (by.told) told = PicturesNotReadWhole;
    } else if (by.how == ByTheChild::Silent || by.how == ByTheChild::Stopped) {
        silent = std::make_unique<shares::SilentShare>(
            dir + "/share", 1, by.how == ByTheChild::Silent ? shares::Silence::Everything : shares::Silence::Stopped);
        if (!silent->Mounted()) return silent->Refused() ? "skipped: " + silent->Why() : "no share: " + silent->Why();
        told = PicturesUnanswered;
    } else {
        ::mkdir("share", 0755);
        if (c.named == Named::Fifo) {
            ::mkfifo("share/0.png", 0600);
            peer = std::make_unique<FifoPeer>(dir + "/share/0.png", FifoPeer::Writer);
        } else if (c.named == Named::Device) {
            ::symlink("/dev/zero", "share/0.png");
        } else {
            ::mkdir("share/0.png", 0755);
        }
        told = PicturesNotFound;
    }
    ScopedTestPrompter prompts;
    MyFrame* frame = CreateMainFrame();
    frame->canvas->logSwitch = false;
    frame->canvas->documentFolder = dir;
    std::string cell;
    {
        // A stall limit short enough to wait for once, long enough for the
        // picture beside it on a busy machine.
        const pictures::ScopedDecoder decoder(PLUMTREE_DECODER, pictures::kTestDecodeCpuSeconds, 2.0);
        scripttest::Read(frame->canvas, "image p=Image(share/0.png,0,0,64,48);image q=Image(local.png,70,0,8,6);");
    }
    std::string shown;
    for (GImage* im = frame->canvas->imHead; im; im = im->next) shown += im->loaded ? "+" : "-";
    const std::vector<std::string> boxes = prompts.p.Messages();
    const std::vector<std::string> want =
        told ? std::vector<std::string>{MessageWithList(told, {"line 1 : share/0.png"})} : std::vector<std::string>{};
    if (boxes != want) cell += "told " + std::to_string(boxes.size()) + " boxes, not as it befell; ";
    if (shown != (told ? "-+" : "++")) cell += "shown " + shown + "; ";
    if (scripttest::Document(frame->canvas).find("Image(share/0.png,0,0,64,48)") == std::string::npos)
        cell += "not written back; ";
    if (peer && !peer->Untouched()) cell += "the FIFO was opened; ";
    frame->Destroy();
    wxTheApp->ProcessIdle();
    if (silent) silent->End();
    loose.reset();
    if (!cell.empty()) return cell;
    return by.how == ByTheChild::AsNamed ? "sound (1 run)" : "sound (played by the share)";
}

// ---- a row

// How long the window waits for a file that does not answer in a run: a
// share that holds a call costs the run one such wait, which ends the wait
// of the window before it; where nothing is held, no wait ends by time.
constexpr double kHeldStall = 0.1;
constexpr double kUnheldStall = 30;

struct Outcome {
    std::string judged;
    // Every call made, and where among them the Nth counted one was.
    std::vector<Made> calls;
    size_t nthAt = 0;
    int counted = 0;
};

// One run of the path, the column's Nth call played (none where column is
// null), set up afresh and judged once everything it began has ended.
Outcome RunOnce(const Path& p, const Column* column, int n, double stall) {
    Outcome r;
    {
        Table t;
        t.path = &p;
        t.column = column;
        SetFolderWaitSeconds(stall);
        p.setUp(t);
        // What the set-up began ends first: no call of it is the run's.
        if (!ThreadsEnded() || !ActivityLog().Written(Clock::now() + kBound)) r.judged = "the set-up's work did not end; ";
        if (t.IsNamed()) t.NameIt(p.id != std::string("Log"));
        Begin(column, n);
        t.prompts.p.calls.clear();
        Watchdog watch(std::chrono::seconds(30), answerAgain);
        p.run(t);
        const bool windowHeld = watch.Done();
        // The share answers again: nothing may change after what was told.
        answerAgain();
        if (!ThreadsEnded()) r.judged += "the run's work did not end once its files answered; ";
        if (!ActivityLog().Written(Clock::now() + kBound)) r.judged += "the log's lines were not written; ";
        {
            const std::lock_guard<std::mutex> hold(plan.m);
            r.calls = plan.calls;
            r.nthAt = plan.nthAt;
            r.counted = plan.seen;
        }
        Stop();
        r.judged += p.judge(t);
        t.End();
        if (!ThreadsEnded()) r.judged += "; the end's work did not end";
        if (windowHeld) r.judged = "the window's thread was held by the file; " + r.judged;
    }
    ClearFolder();
    {
        const std::lock_guard<std::mutex> hold(plan.m);
        plan.inode = 0;
        plan.target.clear();
        plan.swapWith.clear();
        plan.swapped = false;
    }
    return r;
}

std::string CallsText(const std::vector<Made>& calls, size_t from, size_t to) {
    std::string text;
    for (size_t i = from; i < to && i < calls.size(); i++) text += std::string(i > from ? ", " : "") + Of(calls[i].kind).name + std::string(calls[i].changes && calls[i].kind == Kind::Open ? " to change" : "");
    return text;
}

// The cell of a path and a column, "sound…" or "n/a…" where it is.
std::string Cell(const Path& p, const Column& c, const Outcome& clean, int& runs, int& again) {
    const auto notFor = p.notFor.find(c.name);
    if (notFor != p.notFor.end()) return std::string("n/a: ") + notFor->second;
    if (c.note) return c.note;
    if (c.named != Named::No) {
        runs++;
        const Outcome r = RunOnce(p, &c, 0, kUnheldStall);
        return r.judged.empty() ? "sound (1 run)" : r.judged;
    }
    // The calls it counts in a run with no fault; the kinds among them the
    // path must make.
    int count = 0;
    std::set<Kind> made;
    for (const Made& m : clean.calls) {
        made.insert(m.kind);
        if (c.counts(m.kind, m.changes)) count++;
    }
    for (Kind k : p.must)
        if (c.counts(k, Of(k).changes || k == Kind::Open) && !made.count(k))
            return std::string("no ") + Of(k).name + ", which the path must make";
    if (count == 0) return "sound, no such call";
    const double stall = c.held ? kHeldStall : kUnheldStall;
    // A path may make other calls where a share holds them (the toolkit's
    // write of a print is played apart then): its measure is a run with the
    // column in force and no call held.
    Outcome reference;
    if (c.held) {
        reference = RunOnce(p, &c, 0, kUnheldStall);
        runs++;
        if (!reference.judged.empty()) return "with no call held: " + reference.judged;
        count = 0;
        for (const Made& m : reference.calls)
            if (c.counts(m.kind, m.changes)) count++;
        if (count == 0) return "sound, no such call";
    }
    const Outcome& sound = c.held ? reference : clean;
    int n = 1;
    for (; n <= count; n++) {
        Outcome r = RunOnce(p, &c, n, stall);
        runs++;
        // A run whose calls before the Nth are not a sound run's is run once
        // more, waiting longer for a held file: a machine so busy that a call
        // answered took longer than the wait gives the work up before it.
        const auto same = [&] {
            return r.nthAt > 0 && r.nthAt <= sound.calls.size() &&
                   std::equal(r.calls.begin(), r.calls.begin() + long(r.nthAt), sound.calls.begin());
        };
        if (!same()) {
            again++;
            r = RunOnce(p, &c, n, stall * 8);
            runs++;
        }
        if (!r.judged.empty()) return "call " + std::to_string(n) + ": " + r.judged;
        if (!same()) {
            if (r.nthAt == 0) return "call " + std::to_string(n) + ": never made, though a sound run makes it";
            return "call " + std::to_string(n) + ": the calls before it differ from a sound run's: " +
                   CallsText(r.calls, 0, r.nthAt);
        }
    }
    return "sound (" + std::to_string(n - 1) + (n - 1 == 1 ? " run)" : " runs)");
}

std::string Header(const char* first) {
    std::ostringstream line;
    line << std::left << std::setw(42) << first;
    for (const Column& c : Columns()) line << " | " << c.name;
    return line.str();
}

// The calls of fileio's table faked for the test's length, the program's
// threads counted; the log's thread made first, as it lives as long as the
// process.
class FakedCalls {
public:
    FakedCalls() {
        ActivityLog().Add("table-start.txt", "");
        ActivityLog().Written(Clock::now() + kBound);
        ::unlink("table-start.txt");
        system = MakeDetachedThread;
        MakeDetachedThread = makeCounted;
        fileCalls = Faked();
    }
    ~FakedCalls() {
        Stop();
        ThreadsEnded();
        fileCalls = kSystemFileCalls;
        MakeDetachedThread = system;
        SetFolderWaitSeconds(0);
    }
    FakedCalls(const FakedCalls&) = delete;
    FakedCalls& operator=(const FakedCalls&) = delete;

private:
    void (*system)(std::function<void()>) = nullptr;
};

class FileFaultsTable : public testing::TestWithParam<size_t> {};

}  // namespace

TEST_P(FileFaultsTable, EveryFaultMetSoundly) {
    const std::vector<Path> paths = Paths();
    const Path& p = paths.at(GetParam());
    ASSERT_TRUE(EveryCallFaked(Faked())) << "a call of fileio's table is not played by the table";
    const FakedCalls faked;
    const auto began = Clock::now();
    const Outcome clean = RunOnce(p, nullptr, 0, kUnheldStall);
    EXPECT_EQ(clean.judged, "") << p.name << ", with no fault";
    for (Kind k : p.must)
        if (std::none_of(clean.calls.begin(), clean.calls.end(), [k](const Made& m) { return m.kind == k; }))
            ADD_FAILURE() << p.name << " made no " << Of(k).name << ", which it must";
    std::ostringstream row;
    row << std::left << std::setw(42) << p.name;
    int runs = 1, again = 0;
    for (const Column& c : Columns()) {
        const std::string cell = Cell(p, c, clean, runs, again);
        row << " | " << cell;
        if (cell.rfind("sound", 0) != 0 && cell.rfind("n/a", 0) != 0 && cell.rfind("as ", 0) != 0)
            ADD_FAILURE() << p.name << ", " << c.name << ": " << cell;
    }
    const double seconds = std::chrono::duration<double>(Clock::now() - began).count();
    std::cout << Header("path") << "\n" << row.str() << "\n"
              << p.name << ": " << runs << " runs (" << again << " run again) in " << std::fixed
              << std::setprecision(1) << seconds << " s; with no fault: " << CallsText(clean.calls, 0, clean.calls.size())
              << "\n";
}

INSTANTIATE_TEST_SUITE_P(Paths, FileFaultsTable, testing::Range<size_t>(0, Paths().size()),
                         [](const testing::TestParamInfo<size_t>& info) { return std::string(Paths()[info.param].id); });

TEST(FileFaultsTablePicture, ReadByItsChildMeetsEveryFaultSoundly) {
    const auto began = Clock::now();
    std::ostringstream row;
    row << std::left << std::setw(42) << "a picture read, by its child";
    for (const Column& c : Columns()) {
        const std::string cell = PictureCell(c);
        if (cell.rfind("sound", 0) != 0 && cell.rfind("n/a", 0) != 0 && cell.rfind("skipped", 0) != 0)
            ADD_FAILURE() << "a picture read, " << c.name << ": " << cell;
        row << " | " << cell;
        ClearFolder();
    }
    std::cout << Header("path") << "\n" << row.str() << "\n"
              << "a picture read: " << std::fixed << std::setprecision(1)
              << std::chrono::duration<double>(Clock::now() - began).count() << " s\n";
}
