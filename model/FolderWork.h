#pragma once

// Work on the files of the working folder (the log, the preferences),
// which may lie on a share that stopped answering: done on a thread of its
// own, which such a share holds in the kernel, so that the window's thread
// waits for it only as long as it chooses. A thread held so is never
// joined, nor waited for at the program's end: it ends when the share
// answers, and owns whatever it still uses.

#include <chrono>
#include <functional>
#include <string>

using FolderClock = std::chrono::steady_clock;

// Makes a thread that runs run, left to end by itself, or throws
// std::system_error where the machine gives none (a process limit counts
// threads): the system's, which a test replaces with one that throws.
extern void (*MakeDetachedThread)(std::function<void()> run);
// Starts run on a thread of its own, made so, which takes no signal and is
// never joined; false where no thread could be made.
bool StartDetachedThread(std::function<void()> run);

// How long the window waits for the working folder: as long as a picture's
// decoder may go without working before it is taken for stuck, or a test's.
double FolderWaitSeconds();
// Tests shorten it; 0 restores the default.
void SetFolderWaitSeconds(double seconds);
// When a wait for the working folder that begins now ends.
FolderClock::time_point FolderWaitEnds();

// How a wait for work on the folder ended: the work done, the folder not
// answering in time (or the child stopping the wait first), or no thread to
// do it on.
enum class FolderWorkEnd { Done, Unanswered, NoThread };

// Runs work on a thread of its own and waits until it has ended, but not
// past until. With a text, the wait is long work the window shows
// (BusyWork): the busy pointer, what was left undrawn drawn, and after a
// second a dialog with the text, whose stop ends the wait. Work that has
// not ended goes on by itself.
FolderWorkEnd WorkWithin(std::function<void()> work, FolderClock::time_point until,
                         const std::string& shown = std::string());
