// Every way the program reaches a file, against every fault a file can
// play, in one table: each path (File > Open; a save renamed into place and
// one written in place; CSV; BMP; the settings read at the start and
// written at the quit; the log) runs once for each call of the fault's kind
// it makes, the Nth failing in turn, as a database engine's tests fail its
// file layer, until a run makes fewer calls than N. A share gone silent
// holds every call from the Nth on; one that holds only writes, every write
// from the Nth on; and the name may be a FIFO a program waits on, a device
// or a folder. After every run the child must find the old file whole and
// have been told, or the new one whole and nothing told; nothing left
// beside it; and the window never held by a file. The table it prints is
// the one the closing note of the work shows.
//
// A print to a file is written by the toolkit, its write played here; the
// real toolkit meets a share that takes no byte in PrintingTest.cpp. A
// picture is read by its own process, the decoder's child: the tests'
// shares play its faults, one run a fault.

#include <dirent.h>
#include <fcntl.h>
#include <gtest/gtest.h>
#include <poll.h>
#include <signal.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>
#include <wx/app.h>
#include <wx/image.h>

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
#include <sstream>
#include <string>
#include <thread>
#include <vector>

#include "app/CommandIds.h"
#include "app/CsvExport.h"
#include "app/FileTelling.h"
#include "app/MyApp.h"
#include "app/MyFrame.h"
#include "app/Preferences.h"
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

// ---- the faults

enum class Fault {
    ReadsEndEarly,
    ReadsGiveNothing,
    WritesTakeNothing,
    WritesFail,
    CloseFails,
    SyncFails,
    Silent,
    Stopped,
    WritesHeld,
    AFifo,
    ADevice,
    AFolder
};

const char* FaultName(Fault f) {
    switch (f) {
        case Fault::ReadsEndEarly: return "reads end early";
        case Fault::ReadsGiveNothing: return "reads give nothing";
        case Fault::WritesTakeNothing: return "writes take nothing";
        case Fault::WritesFail: return "writes fail";
        case Fault::CloseFails: return "close fails";
        case Fault::SyncFails: return "sync fails";
        case Fault::Silent: return "silent";
        case Fault::Stopped: return "server stopped";
        case Fault::WritesHeld: return "writes held";
        case Fault::AFifo: return "a FIFO";
        case Fault::ADevice: return "a device";
        case Fault::AFolder: return "a folder";
    }
    return "";
}

const Fault kFaults[] = {Fault::ReadsEndEarly, Fault::ReadsGiveNothing, Fault::WritesTakeNothing, Fault::WritesFail,
                         Fault::CloseFails,    Fault::SyncFails,        Fault::Silent,            Fault::Stopped,
                         Fault::WritesHeld,    Fault::AFifo,            Fault::ADevice,           Fault::AFolder};

bool Held(Fault f) { return f == Fault::Silent || f == Fault::WritesHeld; }
bool Named(Fault f) { return f == Fault::AFifo || f == Fault::ADevice || f == Fault::AFolder; }

// The Nth call of the fault's kind fails, or, for a share that goes silent,
// every call from the Nth on is held until the share answers again.
struct Plan {
    std::mutex m;
    std::condition_variable changed;
    Fault fault = Fault::ReadsEndEarly;
    int n = 0;
    int seen = 0;
    bool answering = true;  // a held share answers again
    int held = 0;
};

Plan plan;

// Counts a call of the planned kind; whether it is the one to fail.
bool failsNow() {
    const std::lock_guard<std::mutex> hold(plan.m);
    return ++plan.seen == plan.n;
}

// Holds a call from the Nth on, while the share does not answer.
void holdFromNth() {
    std::unique_lock<std::mutex> hold(plan.m);
    if (++plan.seen < plan.n) return;
    plan.held++;
    plan.changed.notify_all();
    plan.changed.wait(hold, [] { return plan.answering; });
}

void answerAgain() {
    const std::lock_guard<std::mutex> hold(plan.m);
    plan.answering = true;
    plan.changed.notify_all();
}

ssize_t readAt(int fd, void* to, size_t n, off_t at) {
    if (plan.fault == Fault::Silent) holdFromNth();
    if ((plan.fault == Fault::ReadsEndEarly || plan.fault == Fault::ReadsGiveNothing) && failsNow()) {
        if (plan.fault == Fault::ReadsGiveNothing) return 0;
        // Half of what the file gives.
        const ssize_t r = kSystemFileCalls.readAt(fd, to, n, at);
        return r > 0 ? r / 2 : r;
    }
    // Past the Nth, a share that ended its reads ends them all.
    if ((plan.fault == Fault::ReadsEndEarly || plan.fault == Fault::ReadsGiveNothing) && plan.seen > plan.n &&
        plan.n > 0)
        return 0;
    return kSystemFileCalls.readAt(fd, to, n, at);
}

ssize_t writing(ssize_t (*real)(int, const void*, size_t, off_t), int fd, const void* bytes, size_t n, off_t at,
                bool appending) {
    if (Held(plan.fault)) holdFromNth();
    if ((plan.fault == Fault::WritesTakeNothing || plan.fault == Fault::WritesFail) && failsNow()) {
        if (plan.fault == Fault::WritesTakeNothing) return 0;
        errno = EIO;
        return -1;
    }
    return appending ? kSystemFileCalls.append(fd, bytes, n) : real(fd, bytes, n, at);
}

ssize_t writeAt(int fd, const void* bytes, size_t n, off_t at) {
    return writing(kSystemFileCalls.writeAt.Get(), fd, bytes, n, at, false);
}
ssize_t append(int fd, const void* bytes, size_t n) { return writing(nullptr, fd, bytes, n, 0, true); }

int closeFd(int fd) {
    if (plan.fault == Fault::Silent) holdFromNth();
    const int closed = kSystemFileCalls.close(fd);
    if (plan.fault == Fault::CloseFails && failsNow()) {
        errno = EIO;
        return -1;
    }
    return closed;
}

int sync(int fd) {
    if (Held(plan.fault)) holdFromNth();
    if (plan.fault == Fault::SyncFails && failsNow()) {
        errno = EIO;
        return -1;
    }
    return kSystemFileCalls.sync(fd);
}

// Every other call: held by a silent share, and a change by one that holds
// its writes.
template <class R, class... A>
struct Passing {
    template <FileCall<R(A...)> FileCalls::*entry, bool change>
    static R call(A... a) {
        if (plan.fault == Fault::Silent || (change && plan.fault == Fault::WritesHeld)) holdFromNth();
        return (kSystemFileCalls.*entry)(a...);
    }
};

int openAt(int folder, const char* name, int flags, mode_t mode) {
    const bool changes = (flags & (O_WRONLY | O_RDWR | O_CREAT | O_TRUNC)) != 0;
    if (plan.fault == Fault::Silent || (changes && plan.fault == Fault::WritesHeld)) holdFromNth();
    return kSystemFileCalls.openAt(folder, name, flags, mode);
}

void installPlan(Fault fault, int n) {
    {
        const std::lock_guard<std::mutex> hold(plan.m);
        plan.fault = fault;
        plan.n = n;
        plan.seen = 0;
        plan.held = 0;
        plan.answering = !Held(fault);
    }
    FileCalls& c = fileCalls;
    c = kSystemFileCalls;
    c.openAt = openAt;
    c.readAt = readAt;
    c.writeAt = writeAt;
    c.append = append;
    c.close = closeFd;
    c.sync = sync;
    c.stat = Passing<int, int, struct stat*>::call<&FileCalls::stat, false>;
    c.statName = Passing<int, const char*, struct stat*, bool>::call<&FileCalls::statName, false>;
    c.readLinkAt = Passing<ssize_t, int, const char*, char*, size_t>::call<&FileCalls::readLinkAt, false>;
    c.mayWrite = Passing<int, int, const char*>::call<&FileCalls::mayWrite, false>;
    c.reserve = Passing<int, int, off_t>::call<&FileCalls::reserve, true>;
    c.setLength = Passing<int, int, off_t>::call<&FileCalls::setLength, true>;
    c.renameAt = Passing<int, int, const char*, int, const char*>::call<&FileCalls::renameAt, true>;
    c.unlinkAt = Passing<int, int, const char*>::call<&FileCalls::unlinkAt, true>;
    c.duplicate = Passing<int, int>::call<&FileCalls::duplicate, false>;
    c.own = Passing<int, int, uid_t, gid_t>::call<&FileCalls::own, true>;
    c.setMode = Passing<int, int, mode_t>::call<&FileCalls::setMode, true>;
    c.listAttributes = Passing<ssize_t, int, char*, size_t>::call<&FileCalls::listAttributes, false>;
    c.getAttribute = Passing<ssize_t, int, const char*, void*, size_t>::call<&FileCalls::getAttribute, false>;
    c.setAttribute = Passing<int, int, const char*, const void*, size_t>::call<&FileCalls::setAttribute, true>;
    c.removeAttribute = Passing<int, int, const char*>::call<&FileCalls::removeAttribute, true>;
}

// How many calls of the fault's kind the last run made.
int callsSeen() {
    const std::lock_guard<std::mutex> hold(plan.m);
    return plan.seen;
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
    const char* name;
    // The faults it has no sensible answer for, with why.
    std::map<Fault, const char*> notFor;
    // Leaves the files as a teacher left them; the file at stake is target.
    std::function<void(Table&)> setUp;
    // Runs once, as the child would.
    std::function<void(Table&)> run;
    // "" when what the child finds is sound; else what is not.
    std::function<std::string(Table&)> judge;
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
    Fault fault = Fault::ReadsEndEarly;
    std::string newBytes;  // what a sound write leaves
    ScopedTestPrompter prompts;
    MyFrame* frame = nullptr;
    std::unique_ptr<FifoPeer> peer;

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
    // The target made what the fault names it, in place of the old file.
    void NameIt(bool writerWaits) {
        ::unlink(target.c_str());
        if (fault == Fault::AFifo) {
            ::mkfifo(target.c_str(), 0600);
            peer = std::make_unique<FifoPeer>(target, writerWaits ? FifoPeer::Writer : FifoPeer::Reader);
        } else if (fault == Fault::ADevice) {
            ::symlink("/dev/zero", target.c_str());
        } else {
            ::mkdir(target.c_str(), 0755);
        }
    }
    // Whether what the fault named is as it was, never opened.
    std::string NamedUntouched() {
        struct stat st {};
        if (::stat(target.c_str(), &st) != 0) return "the name is gone";
        const bool kept = fault == Fault::AFifo ? S_ISFIFO(st.st_mode) : fault == Fault::ADevice ? S_ISCHR(st.st_mode)
                                                                                             : S_ISDIR(st.st_mode);
        if (!kept) return "the name is no longer what it was";
        if (peer && !peer->Untouched()) return "the FIFO was opened";
        return Told() == 1 ? "" : "told " + std::to_string(Told()) + " times";
    }
    // The sound end of a write: told and the old file whole, or not told and
    // the new one whole; in both, nothing beside it.
    std::string WriteJudged(const std::string& old, const char* copy = nullptr) {
        if (Named(fault)) return NamedUntouched();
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

std::vector<Path> Paths() {
    const std::map<Fault, const char*> readsOnly = {
        {Fault::WritesTakeNothing, "no write"}, {Fault::WritesFail, "no write"}, {Fault::SyncFails, "no sync"}};
    std::vector<Path> paths;
    paths.push_back(
        {"File > Open", readsOnly,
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
             if (Named(t.fault)) return t.NamedUntouched() + (t.Steps() == 1 ? "" : "; the drawing changed");
             if (t.Told() == 0 && t.Steps() != 3) return "not told, yet the drawing has " + std::to_string(t.Steps()) + " steps";
             if (t.Told() == 1 && t.Steps() != 1) return "told, yet the drawing changed";
             if (t.Told() > 1) return "told twice";
             return "";
         }});
    const auto saving = [](bool twoNames) {
        return Path{twoNames ? "Save, in place (two names)" : "Save, renamed into place",
                    {},
                    [twoNames](Table& t) {
                        t.target = "lesson.qvf";
                        PutFile(t.target, kOld);
                        ::unlink("copy.qvf");
                        if (twoNames) ::link(t.target.c_str(), "copy.qvf");
                        t.Start();
                        t.Load(kLesson);
                        t.newBytes = "//Sheet 0;\r\n" + t.Canvas()->SetConstSrc(t.Canvas()->cnHead, nullptr);
                    },
                    [](Table& t) {
                        t.prompts.p.files = {t.target};
                        t.prompts.p.answers = {wxYES};
                        t.Canvas()->OnSave();
                    },
                    [twoNames](Table& t) { return t.WriteJudged(kOld, twoNames ? "copy.qvf" : nullptr); }};
    };
    paths.push_back(saving(false));
    paths.push_back(saving(true));
    paths.push_back({"CSV",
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
                     [](Table& t) { return t.WriteJudged("old data"); }});
    paths.push_back({"BMP",
                     {},
                     [](Table& t) {
                         t.target = "figure.bmp";
                         PutFile(t.target, "old picture");
                         t.Start();
                         t.Load(kLesson);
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
                     [](Table& t) { return t.WriteJudged("old picture"); }});
    paths.push_back({"the settings, read at the start",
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
                         if (Named(t.fault)) {
                             t.Quit();
                             return t.NamedUntouched();
                         }
                         std::string wrong;
                         if (read == (t.Told() == 1)) wrong = read ? "read, yet told" : "not read, yet not told";
                         // The quit writes what was read, or nothing.
                         answerAgain();
                         t.Quit();
                         WaitForGivenUpWork();
                         if (FileText(t.target) != PreferencesText(kTeachersValues)) wrong += "; the file changed";
                         return wrong;
                     }});
    paths.push_back({"the settings, written at the quit",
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
                     [](Table& t) { return t.WriteJudged(PreferencesText(kTeachersValues)); }});
    paths.push_back({"the log",
                     {{Fault::ReadsEndEarly, "no read"}, {Fault::ReadsGiveNothing, "no read"}, {Fault::SyncFails, "no sync"}},
                     [](Table& t) {
                         std::time_t now = std::time(nullptr);
                         std::tm day{};
                         localtime_r(&now, &day);
                         t.target = LogFileName(day);
                         ::unlink(t.target.c_str());
                         t.Start();
                         // Its start line gone, the run's lines alone are looked at.
                         ActivityLog().Written(std::chrono::steady_clock::now() + std::chrono::seconds(30));
                         ::unlink(t.target.c_str());
                         t.Canvas()->logSwitch = true;
                     },
                     [](Table& t) {
                         for (const char* line : {"one\n", "two\n", "three\n"}) t.Canvas()->WriteLogFile(line);
                         // The window waits for the log no longer than a stall.
                         ActivityLog().Written(FolderWaitEnds());
                     },
                     [](Table& t) -> std::string {
                         t.Canvas()->logSwitch = false;
                         answerAgain();
                         ActivityLog().Written(std::chrono::steady_clock::now() + std::chrono::seconds(30));
                         if (Named(t.fault)) {
                             struct stat st {};
                             if (::stat(t.target.c_str(), &st) != 0 || S_ISREG(st.st_mode)) return "the name changed";
                             return t.peer && !t.peer->Untouched() ? "a line went into the FIFO" : "";
                         }
                         // Each line whole or dropped, in order: the lines given
                         // together are written with one write, or dropped.
                         const std::string log = FileText(t.target);
                         std::string rest = log;
                         for (const std::string line : {"one\n", "two\n", "three\n"})
                             if (rest.compare(0, line.size(), line) == 0) rest.erase(0, line.size());
                         return rest.empty() ? "" : "the log holds \"" + log + "\"";
                     }});
    // A print to a file: the toolkit writes the file itself, on its own
    // calls, and the program looks at it after. Here the toolkit's write is
    // played through the calls of the table, so that a share that takes no
    // byte of it or fails it is met; a share silent or holding writes, or a
    // FIFO named, meets the program's look alone (the toolkit's own write
    // there is its own: the README says so).
    const auto printing = [](bool fromPreview) {
        return Path{fromPreview ? "a print to a file, from the preview" : "a print to a file, from the print window",
                    {{Fault::ReadsEndEarly, "no read"}, {Fault::ReadsGiveNothing, "no read"},
                     {Fault::SyncFails, "the toolkit's own write, which syncs nothing"}},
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
                            if (Named(t.fault) || Held(t.fault)) {
                                if (!Named(t.fault)) PutFile(t.target, t.newBytes);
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
                        if (Named(t.fault)) {
                            const std::string untouched = t.NamedUntouched();
                            return untouched.rfind("told", 0) == 0 && t.Told() == 0 ? "" : untouched;
                        }
                        const std::string now = FileText(t.target);
                        if (t.Told() == 0 && now != t.newBytes) return "not told, yet it holds " + std::to_string(now.size()) + " bytes";
                        if (t.Told() == 1 && now == t.newBytes && !Held(t.fault)) return "told, yet the print is whole";
                        if (t.Told() > 1) return "told " + std::to_string(t.Told()) + " times";
                        return "";
                    }};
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
std::string PictureCell(Fault f) {
    if (f == Fault::WritesTakeNothing || f == Fault::WritesFail || f == Fault::SyncFails || f == Fault::WritesHeld)
        return "n/a: its child writes no file";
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
    if (f == Fault::ReadsEndEarly || f == Fault::ReadsGiveNothing || f == Fault::CloseFails) {
        loose = std::make_unique<LooseShare>(f == Fault::ReadsEndEarly      ? "reads end at 4096"
                                             : f == Fault::ReadsGiveNothing ? "reads give nothing"
                                                                            : "close fails",
                                             LooseShare::Seen::ByAll);
        if (!loose->Mounted()) return loose->Refused() ? "skipped: " + loose->Why() : "no share: " + loose->Why();
        PutFile("backing/0.png", bytes);
        if (f != Fault::CloseFails) told = PicturesNotReadWhole;
    } else if (f == Fault::Silent || f == Fault::Stopped) {
        silent = std::make_unique<shares::SilentShare>(
            dir + "/share", 1, f == Fault::Silent ? shares::Silence::Everything : shares::Silence::Stopped);
        if (!silent->Mounted()) return silent->Refused() ? "skipped: " + silent->Why() : "no share: " + silent->Why();
        told = PicturesUnanswered;
    } else {
        ::mkdir("share", 0755);
        if (f == Fault::AFifo) {
            ::mkfifo("share/0.png", 0600);
            peer = std::make_unique<FifoPeer>(dir + "/share/0.png", FifoPeer::Writer);
        } else if (f == Fault::ADevice) {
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
        // A stall limit short enough to wait for once.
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
    return Named(f) ? "sound (1 run)" : "sound (played by the share)";
}

}  // namespace

TEST(FileFaultsTable, EveryPathMeetsEveryFaultSoundly) {
    SetFolderWaitSeconds(0.3);
    const std::vector<Path> paths = Paths();
    std::ostringstream table;
    table << std::left << std::setw(42) << "path";
    for (Fault f : kFaults) table << " | " << FaultName(f);
    table << "\n";
    int failures = 0;
    for (const Path& p : paths) {
        table << std::setw(42) << p.name;
        for (Fault f : kFaults) {
            std::string cell;
            const auto notFor = p.notFor.find(f);
            if (notFor != p.notFor.end()) {
                table << " | n/a: " << notFor->second;
                continue;
            }
            if (f == Fault::Stopped) {
                // A wait a kill would end is the same wait to a thread that
                // is never killed: the program kills none of its own.
                table << " | as silent: no thread of the program's is killed";
                continue;
            }
            int runs = 0;
            bool met = false;
            std::string wrong;
            // The Nth call in turn, until a run makes fewer calls than N; a
            // name made a FIFO, a device or a folder runs once.
            for (int n = 1; n <= 200; n++) {
                std::string judged;
                bool reached = false;
                {
                    Table t;
                    t.fault = f;
                    fileCalls = kSystemFileCalls;
                    p.setUp(t);
                    // The start's line written, so that it is no call of the run's.
                    ActivityLog().Written(std::chrono::steady_clock::now() + std::chrono::seconds(30));
                    if (Named(f)) t.NameIt(p.name != std::string("the log"));
                    installPlan(f, Named(f) ? 0 : n);
                    t.prompts.p.calls.clear();
                    Watchdog watch(std::chrono::seconds(30), answerAgain);
                    p.run(t);
                    const bool windowHeld = watch.Done();
                    reached = callsSeen() >= n;
                    met = met || reached;
                    // The share answers again: nothing may change after what was told.
                    answerAgain();
                    WaitForGivenUpWork();
                    judged = p.judge(t);
                    fileCalls = kSystemFileCalls;
                    t.End();
                    if (windowHeld) judged = "the window's thread was held by the file; " + judged;
                }
                runs++;
                if (!judged.empty()) {
                    wrong = "call " + std::to_string(n) + ": " + judged;
                    break;
                }
                if (Named(f) || !reached) break;
                ClearFolder();
            }
            if (wrong.empty() && !met && !Named(f)) {
                table << " | sound, no such call";
            } else if (wrong.empty()) {
                table << " | sound (" << runs << (runs == 1 ? " run)" : " runs)");
            } else {
                failures++;
                table << " | " << wrong;
                ADD_FAILURE() << p.name << ", " << FaultName(f) << ": " << wrong;
            }
            ClearFolder();
        }
        table << "\n";
    }
    SetFolderWaitSeconds(0);
    table << std::setw(42) << "a picture read, by its child";
    for (Fault f : kFaults) {
        const std::string cell = PictureCell(f);
        if (cell.rfind("sound", 0) != 0 && cell.rfind("n/a", 0) != 0 && cell.rfind("skipped", 0) != 0) {
            failures++;
            ADD_FAILURE() << "a picture read, " << FaultName(f) << ": " << cell;
        }
        table << " | " << cell;
        ClearFolder();
    }
    table << "\n";
    std::cout << table.str();
    EXPECT_EQ(failures, 0);
}
