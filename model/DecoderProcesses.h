#pragma once

#include <sys/types.h>

#include <chrono>
#include <cstddef>
#include <set>
#include <string>
#include <vector>

#include "model/DecoderClient.h"
#include "pictureio/DecoderProtocol.h"

// The processes that decode pictures for the program: the warm decoder,
// started once, and the children it makes, each the program's own
// (decoder/WarmDecoder.cpp). A process is judged by the CPU time it uses,
// never by how busy the machine is, under a wall-clock ceiling no honest
// picture nears; and only a pid the program knows for its own child is
// ever signalled or waited for, once, and never by a wait that blocks. A
// process or descriptor the machine cannot give costs the picture that
// needed it, told as such.

using DecoderClock = std::chrono::steady_clock;

// The limits in use: the defaults of model/DecoderClient.h, or a test's.
double PictureCpuLimit();
double PictureCeilingSeconds();

// How a wait ended.
enum class Wait { Ready, Failed, TooSlow, Cancelled };

// A process of the program's, judged by the CPU time it uses: too much, or
// none for too long, or a picture past its ceiling, ends the wait for it.
class Watch {
public:
    // cpu: the CPU seconds it may use from now; ceiling: when the picture
    // it works for has taken too long whatever it did.
    Watch(pid_t pid, double cpu, DecoderClock::time_point ceiling);
    // A wait for no process's answer: Cancel, the ceiling, and the stall
    // limit from the last time it was told of work, end it.
    explicit Watch(DecoderClock::time_point ceiling);
    // Told that the process answered something: it works.
    void Worked() { lastWork = DecoderClock::now(); }
    // Whether it is time to look again.
    bool Due() const;
    // Looks: waits for the children killed that have ended, lets the busy
    // program show it is, and says why the wait must end, or Ready when it
    // may go on.
    Wait Look();
    // Whether the wait it ended TooSlow was for the process having gone the
    // stall limit without working at all, rather than past its CPU time or
    // the ceiling: one that waits on a file system that does not answer.
    bool Stalled() const { return stalled; }

private:
    bool cpuSeconds(double& out) const;
    clockid_t clock{};
    bool hasClock = true;
    bool stalled = false;
    double cpuMost;
    double cpuUsed = 0, cpuBefore = 0;
    DecoderClock::time_point ceiling, lastWork, lastLook;
};

// Waits until fd can be read, or its writers are gone.
Wait WaitReadable(int fd, Watch& watch);

// What process pid, a child of the program's that does no work, waits in,
// as the kernel tells it: a call on a file (a name looked up or read, a file
// opened, read, looked at or closed), which a file system that does not
// answer holds, or another (a lock, a sleep); unknown where the kernel does
// not tell.
enum class WaitingIn { AFileCall, AnotherCall, Unknown };
WaitingIn WaitOf(pid_t pid);

// Children killed and not yet waited for. A child ends soon once killed,
// but one reading a share that stopped answering ends only when the share
// answers: no wait for it ever blocks. Each is looked at again without
// waiting, at the next picture, at each look of a reading's wait and when
// the program is idle, until it has ended; those left at the program's end
// are left to the system.
class Reaper {
public:
    // Takes pid, a child of the program's that was killed.
    void Take(pid_t pid);
    // Whether pid was taken and has not been waited for.
    bool Holds(pid_t pid) const;
    // Waits for each taken that has ended; how many are still to end.
    size_t Look();
    // Those taken and still to end, as of the last look.
    const std::vector<pid_t>& Held() const { return killed; }

private:
    std::vector<pid_t> killed;
};

// The program's hold on the warm decoder while one runs, and on the
// children it told of: spares waiting for a picture and children at work.
class DecoderHandle {
public:
    ~DecoderHandle() { End(); }

    bool Running() const { return pid > 0; }
    pid_t Pid() const { return pid; }
    // Whether it told of a child, truly or not: it started and served.
    bool Served() const { return served; }

    // 0 once it started, or the error that kept it from starting.
    int Start(const std::string& path);
    // Ends it, its socket closed, on which its spares end too, and kills it
    // and every child it told of. It returns whether or not they have
    // ended: each is waited for at a later look once it has.
    void End();
    // Hands the picture ask names, to be replied on reply, to a child;
    // false when the warm decoder is gone.
    bool Ask(const PictureAsk& ask, int reply);
    // Whether pid is a child the warm decoder told of, the program's own,
    // and not the warm decoder itself (which is never taken for one).
    bool Made(pid_t child);
    // A child done with, whatever its reply was: killed, since it has
    // nothing more to say, forgotten here, and waited for once it has ended.
    void Reap(pid_t child);
    // Reaps child and looks, for a little while, whether it ends as a child
    // killed soon does: Ready once it has, TooSlow when it has not, as one
    // held in a read its file system never answers, Cancelled when the
    // long work was stopped meanwhile.
    Wait EndOnceKilled(pid_t child);
    // Takes the warm decoder's messages that have come.
    void Hear();
    // Waits for each process killed that has ended; whether any is still
    // to end.
    bool LookAtKilled() { return reaper.Look() > 0; }
    // Waits, looking under watch, until every process killed but those
    // outlasting has ended and been waited for: until then each still
    // counts against the user's processes. Each that ends counts as work.
    Wait AwaitKilled(Watch& watch, const std::vector<pid_t>& outlasting = {});
    // The processes killed and still to end, as of the last look.
    const std::vector<pid_t>& Killed() const { return reaper.Held(); }

private:
    // Takes one message; false when there is none to come, it having gone.
    bool hearOne();

    pid_t pid = -1;
    int control = -1;
    bool served = false;
    std::set<pid_t> children;
    // Outlives the warm decoder it was started as.
    Reaper reaper;
};

// The one the program asks.
DecoderHandle& Decoder();

// A child of the warm decoder's serving the request, its reply to be read
// at *reply and judged up to ceiling, starting a warm decoder when none
// runs or the one running fails; -1 with why when there is none. With no
// process to be had, it waits for those killed to end before it asks once
// more; outlasting, when given, keeps those that outlasted such a wait, or
// were seen held otherwise, so that while each is still held no wait is
// made for them.
pid_t ChildFor(const PictureAsk& ask, DecoderClock::time_point ceiling, int* reply, PictureLoad& why,
               std::vector<pid_t>* outlasting = nullptr);

// The decoder run: "plumtree-decoder" beside the running program, or
// nothing when where the program runs from cannot be read.
std::string PictureDecoderPath();
// Tests point at another; an empty path restores the default.
void SetPictureDecoder(const std::string& path);
// The CPU, stall and ceiling limits in seconds; 0 restores each default.
void SetPictureDecodeLimits(double cpuSeconds, double stallSeconds, double ceilingSeconds = 0);
// Ends the warm decoder, if one runs, and every child; the next picture
// starts another.
void EndPictureDecoder();
// Waits for each decoder killed that has ended, never for one that has
// not; whether any is still to end. The program calls it when idle, and
// again a little later while it says so.
bool ReapDecoders();

// How often the program signalled or waited for a decoder that was no
// longer its own: never, unless the kernel reaped its children for it or a
// pid was used after its wait.
int PictureChildrenMissed();
