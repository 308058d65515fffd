#pragma once

// A file call made and then answered with an error, as by a share whose
// answer was lost (a network file system may send a request again and
// answer the second with an error): the system's own call is made, and EIO
// told whatever it did. For any entry of the table of file calls that
// changes a file: writeAt, sync, setLength, renameAt, unlinkAt.
//
//     DoneThenFailed<&FileCalls::writeAt>::Play(2);  // the second write

#include <atomic>
#include <cerrno>

#include "fileio/FileCalls.h"

template <class Entry>
struct FileCallSignature;
template <class Signature>
struct FileCallSignature<FileCall<Signature> FileCalls::*> {
    using Type = Signature;
};

template <auto entry, class Signature = typename FileCallSignature<decltype(entry)>::Type>
class DoneThenFailed;

template <auto entry, class R, class... A>
class DoneThenFailed<entry, R(A...)> {
public:
    // The nth call of the entry from now on, 1 the next, is made and then
    // answered with EIO; every other is the system's.
    static void Play(int nth) {
        made = 0;
        failing = nth;
        fileCalls.*entry = call;
    }
    // How many calls of the entry were made since.
    static int Made() { return made; }

private:
    static R call(A... a) {
        const R r = (kSystemFileCalls.*entry)(a...);
        if (++made != failing) return r;
        errno = EIO;
        return R(-1);
    }
    static inline std::atomic<int> made{0}, failing{0};
};
