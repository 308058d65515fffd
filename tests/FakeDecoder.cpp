// A picture decoder that misbehaves as PLUMTREE_FAKE_DECODER_DOES asks, run
// by the program in place of the real one, so that a test sees that no
// decoder's fault reaches the program. It is warm and makes its children as
// the real one does (decoder/WarmDecoder.h), limits and filter included;
// only what a child does differs, but for the ways of a warm decoder that
// lies (warmLies below) or can make no child, or none ahead, or none while
// a child killed is not yet waited for (heldToItself, roomForOneTaken,
// roomForOne). "honest" answers a 2 x 2 picture as the real one would;
// every other way differs from it in one thing. Each of its processes lets
// the program's trace it, so that a test may hold one that cannot end
// (tests/support/ChildProcesses.h) where the kernel lets a process trace
// only its descendants.

#include <fcntl.h>
#include <linux/futex.h>
#include <sched.h>
#include <signal.h>
#include <sys/prctl.h>
#include <sys/resource.h>
#include <sys/socket.h>
#include <sys/syscall.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdlib>
#include <cstring>
#include <ctime>
#include <string>
#include <vector>

#include "decoder/WarmDecoder.h"
#include "pictureio/DecoderProtocol.h"

namespace {

std::string how;
// The program's pid, as it told.
pid_t program = 0;

// Names the program the ancestor of this process's tracer; a kernel without
// that rule refuses it, and needs it not.
void letTheProgramTrace() { ::prctl(PR_SET_PTRACER, program, 0, 0, 0); }

// Writes n bytes of the reply; false when they could not all be written.
bool sent(const void* bytes, size_t n) {
    const auto* p = static_cast<const char*>(bytes);
    while (n > 0) {
        const ssize_t wrote = ::write(1, p, n);
        if (wrote <= 0) return false;
        p += wrote;
        n -= size_t(wrote);
    }
    return true;
}

void put(const void* bytes, size_t n) {
    if (!sent(bytes, n)) std::_Exit(1);
}

// The reply of a w x h picture, its planes bytes long, plain grey.
std::vector<unsigned char> pictureReply(uint32_t w, uint32_t h, size_t bytes) {
    PictureReplyHead head;
    head.width = w;
    head.height = h;
    head.planes = 3;
    std::vector<unsigned char> reply(sizeof head + bytes, 0x80);
    std::memcpy(reply.data(), &head, sizeof head);
    return reply;
}

void picture(uint32_t w, uint32_t h, size_t bytes) {
    const std::vector<unsigned char> reply = pictureReply(w, h, bytes);
    put(reply.data(), reply.size());
}

// Sleeps by the one waiting call the filter lets through.
void sleepMs(long ms) {
    static int word = 0;
    const timespec t{ms / 1000, (ms % 1000) * 1000000};
    ::syscall(SYS_futex, &word, FUTEX_WAIT, 0, ms < 0 ? nullptr : &t, nullptr, 0);
}

bool misbehave(int fd, uint64_t, int longest, int, bool mayLend) {
    if (how == "honest" || how == "room for one" || how == "tells a folder too long" ||
        how == "tells a relative folder") {
        picture(2, 2, 12);
    } else if (how == "held") {
        // A large picture's long reading, until the test has seen what it
        // waits for and lets it end by adding a byte to the picture file.
        unsigned char more;
        while (::pread(fd, &more, 1, 8) != 1) sleepMs(10);
        picture(2, 2, 12);
    } else if (how == "exit 1") {
        picture(2, 2, 12);
        return false;
    } else if (how == "crash") {
        ::raise(SIGSEGV);
    } else if (how == "hang") {
        for (;;) sleepMs(-1);
    } else if (how == "hinted, then hangs") {
        PictureSizeHint hint;
        hint.width = hint.height = 2;
        put(&hint, sizeof hint);
        for (;;) sleepMs(-1);
    } else if (how == "spin") {
        for (volatile unsigned n = 0;; n = n + 1) {
        }
    } else if (how == "hold after reply") {
        picture(2, 2, 12);
        for (;;) sleepMs(-1);
    } else if (how == "too wide") {
        picture(uint32_t(longest) + 1, 1, size_t(longest + 1) * 3);
    } else if (how == "too few bytes") {
        picture(2, 2, 11);
    } else if (how == "too many bytes") {
        picture(2, 2, 13);
    } else if (how == "no such result") {
        PictureReplyHead head;
        head.result = 7;
        put(&head, sizeof head);
    } else if (how == "other magic") {
        PictureReplyHead head;
        head.magic = 0;
        head.width = head.height = 2;
        head.planes = 3;
        put(&head, sizeof head);
        put(std::string(12, '\x80').data(), 12);
    } else if (how == "hinted" || how == "hinted beyond" || how == "hinted twice") {
        PictureSizeHint hint;
        hint.width = hint.height = how == "hinted beyond" ? uint32_t(longest) + 1 : 2;
        put(&hint, sizeof hint);
        if (how == "hinted twice") put(&hint, sizeof hint);
        picture(2, 2, 12);
    } else if (how == "hinted large" || how == "hinted large, then dies") {
        // As a picture whose header tells the largest size kept, and whose
        // decoding may then pass the child's memory limit.
        PictureSizeHint hint;
        hint.width = hint.height = uint32_t(longest);
        put(&hint, sizeof hint);
        if (how == "hinted large, then dies") std::_Exit(1);
        picture(2, 2, 12);
    } else if (how == "large") {
        // The largest picture kept, plain grey, told ahead as the real
        // decoder tells it.
        PictureSizeHint hint;
        hint.width = hint.height = uint32_t(longest);
        put(&hint, sizeof hint);
        picture(uint32_t(longest), uint32_t(longest), size_t(longest) * size_t(longest) * 3);
    } else if (how == "idle, then answers") {
        // Longer by the wall clock than its CPU limit, using next to no CPU.
        sleepMs(1000);
        picture(2, 2, 12);
    } else if (how == "trickles") {
        // Its head, then a byte at a time, each well within the stall
        // limit, for as long as a 256 x 256 picture would take: hours.
        PictureReplyHead head;
        head.width = head.height = 256;
        head.planes = 3;
        put(&head, sizeof head);
        for (;;) {
            put("\x80", 1);
            sleepMs(50);
        }
    } else if (how == "lend" || how == "lend nowhere" || how == "lend overlapping" || how == "lend always") {
        // Rows two bytes apart beyond their own, as a decoder's may be.
        static unsigned char rows[2][8] = {{1, 2, 3, 4, 5, 6, 9, 9}, {7, 8, 9, 10, 11, 12, 9, 9}};
        PictureReplyHead head;
        head.width = head.height = 2;
        head.planes = 3;
        head.lentStride = how == "lend overlapping" ? 4 : 8;
        head.lentRows = how == "lend nowhere" ? 4096 : reinterpret_cast<uintptr_t>(rows);
        if (!mayLend && how != "lend always") {
            picture(2, 2, 12);
            return true;
        }
        put(&head, sizeof head);
        ::close(1);
        for (;;) sleepMs(-1);
    } else if (how == "open a file") {
        // Past the filter, which kills the child here.
        const int other = ::open("/etc/hostname", O_RDONLY);
        if (other >= 0) picture(2, 2, 12);
    } else if (how == "open a socket") {
        const int other = ::socket(AF_INET, SOCK_STREAM, 0);
        if (other >= 0) picture(2, 2, 12);
    }
    return true;
}

// Finds the file as the real child does, after telling first what no child
// could have looked in, or with room for one descriptor beyond its three,
// where the walk to the file holds two at once.
int findFile(const PictureAsk& ask, int replyFd) {
    PictureLooking looking;
    std::string folder;
    if (how == "lacks descriptors to open") {
        const rlimit four{4, 4};
        ::setrlimit(RLIMIT_NOFILE, &four);
    } else if (how == "tells a folder too long") {
        // As long as the count says, it would never end.
        looking.bytes = 0xFFFFFFFF;
        folder = "/tmp";
    } else if (how == "tells a relative folder") {
        folder = "tmp";
        looking.bytes = uint32_t(folder.size());
    }
    if (looking.bytes != 0 && (!sent(&looking, sizeof looking) || !sent(folder.data(), folder.size()))) return -1;
    return OpenPictureAndTell(ask, replyFd);
}

// Makes a process that waits to be killed, a child of parent's: the
// program's, as the warm decoder makes its spares, or this one's. It is
// killed as its parent goes, and ends at once if its parent went before it
// could ask for that. Its pid, or -1.
pid_t sleeper(pid_t parent) {
    const long child =
        ::syscall(SYS_clone, (parent == program ? CLONE_PARENT : 0) | SIGCHLD, nullptr, nullptr, nullptr, nullptr);
    if (child == 0) {
        if (::prctl(PR_SET_PDEATHSIG, SIGKILL) != 0 || ::getppid() != parent) std::_Exit(0);
        letTheProgramTrace();
        for (;;) sleepMs(-1);
    }
    return pid_t(child);
}

// Serves each request itself, naming named as its child. Returns the exit
// status.
int serveNaming(pid_t named) {
    PictureChild told;
    told.pid = named;
    if (named < 0 || !SendMessage(0, &told, sizeof told)) return 1;
    for (;;) {
        PictureAsk ask;
        int replyFd;
        const ssize_t n = ReceiveRequest(0, ask, replyFd);
        if (n == 0) return 0;
        if (n < 0) return 1;
        if (how == "warm dies when asked") return 1;
        // Told of again, as if made anew, once the program has killed it.
        if (how == "tells again of its child" && !SendMessage(0, &told, sizeof told)) return 1;
        if (how == "warm spins") {
            for (volatile unsigned spin = 0;; spin = spin + 1) {
            }
        }
        ::dup2(replyFd, 1);
        ::close(replyFd);
        const std::vector<unsigned char> reply = pictureReply(2, 2, 12);
        if (sent(&told, sizeof told)) {
            const int picture = OpenPictureAndTell(ask, 1);
            if (picture >= 0) {
                ::close(picture);
                sent(reply.data(), reply.size());
            }
        }
        ::close(1);
    }
}

// The ways of a warm decoder that lies: it serves each request itself,
// telling of children as it likes and naming one on the reply. Returns the
// exit status, or -1 for a way that is not one of these.
int warmLies() {
    pid_t named = -1, stranger = -1;
    if (how == "names itself") {
        named = ::getpid();
    } else if (how == "names a stranger") {
        // A child of its own, not the program's, ended with it.
        named = stranger = sleeper(::getpid());
    } else if (how == "warm dies when asked" || how == "warm spins" || how == "tells again of its child") {
        // It has started and told of a child, as a warm decoder does; the
        // last names it on every reply.
        named = sleeper(program);
    } else {
        return -1;
    }
    // The program stops reading a reply whose child it does not believe,
    // which ends no warm decoder.
    ::signal(SIGPIPE, SIG_IGN);
    const int status = serveNaming(named);
    if (stranger > 0) {
        ::kill(stranger, SIGKILL);
        ::waitpid(stranger, nullptr, 0);
    }
    return status;
}

// Leaves this warm decoder no process to make, as a process limit that is
// reached does: it becomes a user held to one process, itself, since root
// passes any limit. Whether it took.
bool heldToItself() {
    if (::getuid() == 0 && ::setuid(65534) != 0) return false;
    // A change of user forgets the parent-death signal.
    const rlimit one{1, 1};
    return ::prctl(PR_SET_PDEATHSIG, SIGKILL) == 0 && ::getppid() == program && ::setrlimit(RLIMIT_NPROC, &one) == 0;
}

// Leaves this warm decoder room for one process besides itself, and takes
// it with a sleeper of its own until the test ends that: no spare can be
// made ahead of the first request, and one can be once the sleeper is gone.
// It becomes a user of its own, whose processes no other run's count with.
// Whether it took.
bool roomForOneTaken() {
    if (::getuid() == 0 && ::setuid(uid_t(0x40000000) + uid_t(program)) != 0) return false;
    const rlimit two{2, 2};
    if (::prctl(PR_SET_PDEATHSIG, SIGKILL) != 0 || ::getppid() != program || ::setrlimit(RLIMIT_NPROC, &two) != 0)
        return false;
    // Reaped by the kernel as it ends, which gives the room back at once.
    ::signal(SIGCHLD, SIG_IGN);
    return sleeper(::getpid()) > 0;
}

// Leaves this warm decoder room for one process besides itself: the spare
// it makes ahead, and, while the program has not yet waited for that one,
// none for the next picture. It becomes a user of its own, whose processes
// no other run's count with. Whether it took.
bool roomForOne() {
    if (::getuid() == 0 && ::setuid(uid_t(0x50000000) + uid_t(program)) != 0) return false;
    const rlimit two{2, 2};
    return ::prctl(PR_SET_PDEATHSIG, SIGKILL) == 0 && ::getppid() == program && ::setrlimit(RLIMIT_NPROC, &two) == 0;
}

}  // namespace

int main(int argc, char** argv) {
    const char* does = std::getenv("PLUMTREE_FAKE_DECODER_DOES");
    how = does ? does : "";
    program = argc == 2 ? pid_t(std::strtol(argv[1], nullptr, 10)) : 0;
    if (::prctl(PR_SET_PDEATHSIG, SIGKILL) != 0 || ::getppid() != program) return 2;
    letTheProgramTrace();
    if (how == "no warm decoder") return 0;
    if (how == "makes no child" && !heldToItself()) return 1;
    if (how == "room for one taken" && !roomForOneTaken()) return 1;
    if (how == "room for one" && !roomForOne()) return 1;
    if (const int status = warmLies(); status >= 0) return status;
    DecoderParts parts;
    parts.decode = misbehave;
    // Its spares stop before they take a request: the one handed a picture
    // never says a word.
    parts.warmUp = [] {
        letTheProgramTrace();
        if (how == "spares stop") ::raise(SIGSTOP);
    };
    parts.open = findFile;
    return ServeDecoder(0, program, parts);
}
