#pragma once

// Work on files that may lie on a share that stopped answering (the working
// folder's log and settings, a lesson, an export): done on a thread of its
// own, which such a share holds in the kernel, so that the window's thread
// waits for it only as long as its files answer. A thread held so is never
// joined: it ends when the share answers, and owns whatever it still uses.
// A write whose wait was given up does not take the old file's place, or
// puts the old file back; the program's end waits for that to be done.

#include <chrono>
#include <functional>
#include <string>

#include "fileio/FileCalls.h"

using FolderClock = std::chrono::steady_clock;

// Makes a thread that runs run, left to end by itself, or throws
// std::system_error where the machine gives none (a process limit counts
// threads): the system's, which a test replaces with one that throws.
extern void (*MakeDetachedThread)(std::function<void()> run);
// Starts run on a thread of its own, made so, which takes no signal and is
// never joined; false where no thread could be made.
bool StartDetachedThread(std::function<void()> run);

// How long the window waits for a file that does not answer: as long as a
// picture's decoder may go without working before it is taken for stuck, or
// a test's.
double FolderWaitSeconds();
// Tests shorten it; 0 restores the default.
void SetFolderWaitSeconds(double seconds);
// When a wait for a file that begins now ends, should the file not answer.
FolderClock::time_point FolderWaitEnds();

// How a wait for work on files ended: the work done; its write committed, the
// work still finishing; or its files not answering in time (or the child
// stopping the wait first), the work given up.
enum class FolderWorkEnd { Done, Committed, Unanswered };

// What a work does to its files: only one that writes is waited for once
// given up, since only a write may be left half done; a read given up ends
// with the program.
enum class FolderWorkKind { Reads, Writes };

// Runs work on a thread of its own, its file routines given the waiter, and
// waits until it has ended or committed its write, but not past until nor
// past a wait for its files as long as FolderWaitSeconds since they last
// answered. With a text, the wait is long work the window shows (BusyWork):
// the busy pointer, what was left undrawn drawn, and after a second a
// dialog with the text, whose stop ends the wait. Work that has not ended
// goes on by itself, given up. Where no thread can be made, the work is done
// on the caller's thread: the machine's want changes no answer.
FolderWorkEnd WorkWithin(std::function<void(FileWaiter&)> work, FolderClock::time_point until,
                         const std::string& shown = std::string(), FolderWorkKind kind = FolderWorkKind::Reads);

// Waits, as the long work in force shows it (BusyWork), until ready(t),
// which waits no later than t, tells that what it waits for is there; but
// not past until, nor once the work is stopped. Whether it came.
bool WaitShown(const std::function<bool(FolderClock::time_point)>& ready, FolderClock::time_point until);

// Waits until every work given up that writes has ended, which a share that
// does not answer may hold for as long as it does not: called as the program
// ends, after its window, so that no write it gave up is left half done.
void WaitForGivenUpWork();
// The same, but not past until, for a caller that must not hang where a
// work never ends (a test); whether every one has ended.
bool WaitForGivenUpWork(FolderClock::time_point until);
// How many works given up have not ended.
int GivenUpWork();
