#include "model/PictureDecoder.h"

// The decoder is started with posix_spawn, which does not copy the program's
// memory, with the picture file as its standard input, a pipe as its
// standard output and nothing else open; its messages go nowhere. It sets its
// own limits before it reads a byte. Whatever goes wrong, the decoder is
// killed and waited for before the answer is given.

#include <fcntl.h>
#include <poll.h>
#include <signal.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <chrono>
#include <climits>
#include <cmath>
#include <string>

#include "base/Prompt.h"
#include "model/PictureBudget.h"
#include "model/PictureDecoding.h"
#include "model/PictureReply.h"

extern char** environ;

namespace {

std::string decoderInUse;
double secondsInUse = 0;

using Clock = std::chrono::steady_clock;

// How often a wait for the decoder lets the busy program show it is.
constexpr int kWaitSliceMs = 100;

std::string decoderBesideProgram() {
    char self[PATH_MAX];
    const ssize_t n = ::readlink("/proc/self/exe", self, sizeof self);
    if (n <= 0 || size_t(n) >= sizeof self) return "plumtree-decoder";
    const std::string path(self, size_t(n));
    return path.substr(0, path.rfind('/') + 1) + "plumtree-decoder";
}

const std::string& decoderPath() {
    static const std::string beside = decoderBesideProgram();
    return decoderInUse.empty() ? beside : decoderInUse;
}

// One decoder's run: killed, if still running, and waited for when it goes.
class DecoderRun {
public:
    DecoderRun(double seconds)
        : deadline(Clock::now() + std::chrono::duration_cast<Clock::duration>(std::chrono::duration<double>(seconds))) {}
    ~DecoderRun() {
        if (reply >= 0) ::close(reply);
        if (pid > 0) {
            ::kill(pid, SIGKILL);
            while (::waitpid(pid, nullptr, 0) < 0 && errno == EINTR) {
            }
        }
    }
    DecoderRun(const DecoderRun&) = delete;
    DecoderRun& operator=(const DecoderRun&) = delete;

    bool Start(int fd, uint64_t bytesLeft, int longest, uint64_t memory, int cpuSeconds);
    // Reads exactly n bytes of the reply by the deadline.
    bool Read(void* to, size_t n);
    // Whether the reply ends here.
    bool Ended();
    // Whether the decoder ended by itself, content, by the deadline.
    bool ExitedWell();

private:
    // Waits for the reply until the deadline; false when it passed.
    bool waitForReply();

    Clock::time_point deadline;
    pid_t pid = -1;
    int reply = -1;
};

bool DecoderRun::Start(int fd, uint64_t bytesLeft, int longest, uint64_t memory, int cpuSeconds) {
    int ends[2];
    if (::pipe2(ends, O_CLOEXEC) != 0) return false;
    posix_spawn_file_actions_t actions;
    posix_spawnattr_t attr;
    posix_spawn_file_actions_init(&actions);
    posix_spawnattr_init(&attr);
    posix_spawn_file_actions_adddup2(&actions, fd, 0);
    posix_spawn_file_actions_adddup2(&actions, ends[1], 1);
    posix_spawn_file_actions_addopen(&actions, 2, "/dev/null", O_WRONLY, 0);
    posix_spawn_file_actions_addclosefrom_np(&actions, 3);
    // The program's signal dispositions and mask are its own.
    sigset_t none, all;
    sigemptyset(&none);
    sigfillset(&all);
    posix_spawnattr_setsigmask(&attr, &none);
    posix_spawnattr_setsigdefault(&attr, &all);
    posix_spawnattr_setflags(&attr, POSIX_SPAWN_SETSIGMASK | POSIX_SPAWN_SETSIGDEF);
    const std::string path = decoderPath();
    std::string args[] = {path, std::to_string(bytesLeft), std::to_string(longest), std::to_string(memory),
                          std::to_string(cpuSeconds)};
    char* argv[] = {args[0].data(), args[1].data(), args[2].data(), args[3].data(), args[4].data(), nullptr};
    pid_t child = -1;
    const int failed = ::posix_spawn(&child, path.c_str(), &actions, &attr, argv, environ);
    posix_spawn_file_actions_destroy(&actions);
    posix_spawnattr_destroy(&attr);
    ::close(ends[1]);
    reply = ends[0];
    if (failed) return false;
    pid = child;
    return true;
}

bool DecoderRun::waitForReply() {
    for (;;) {
        const auto left = std::chrono::duration_cast<std::chrono::milliseconds>(deadline - Clock::now()).count();
        if (left <= 0) return false;
        pollfd p{reply, POLLIN, 0};
        const int ready = ::poll(&p, 1, int(std::min<long long>(left, kWaitSliceMs)));
        if (ready > 0) return true;
        if (ready < 0 && errno != EINTR) return false;
        KeepShowingBusy();
    }
}

bool DecoderRun::Read(void* to, size_t n) {
    auto* p = static_cast<unsigned char*>(to);
    while (n > 0) {
        if (!waitForReply()) return false;
        const ssize_t got = ::read(reply, p, n);
        if (got < 0 && errno == EINTR) continue;
        if (got <= 0) return false;
        p += got;
        n -= size_t(got);
    }
    return true;
}

bool DecoderRun::Ended() {
    unsigned char more;
    for (;;) {
        if (!waitForReply()) return false;
        const ssize_t got = ::read(reply, &more, 1);
        if (got < 0 && errno == EINTR) continue;
        return got == 0;
    }
}

bool DecoderRun::ExitedWell() {
    // Its reply has ended, so it is on its way out.
    for (;;) {
        int status = 0;
        const pid_t done = ::waitpid(pid, &status, WNOHANG);
        if (done == pid) {
            pid = -1;
            return WIFEXITED(status) && WEXITSTATUS(status) == 0;
        }
        if (done < 0 && errno != EINTR) return false;
        if (Clock::now() >= deadline) return false;
        ::poll(nullptr, 0, 1);
    }
}

PixelBytes bytesFor(uint64_t n) { return PixelBytes(static_cast<unsigned char*>(std::malloc(size_t(n)))); }

}  // namespace

PictureDecode DecodePictureApart(int fd, uint64_t bytesLeft, int longest, DecodedPicture* out) {
    // A file of no format a decoder reads is not worth a process.
    unsigned char first[8];
    const ssize_t got = ::pread(fd, first, sizeof first, 0);
    if (SniffPictureFormat(first, got > 0 ? size_t(got) : 0) == PictureFormat::None) return PictureDecode::NotAPicture;
    const double seconds = secondsInUse > 0 ? secondsInUse : kPictureDecodeSeconds;
    // The process's own clock stops it should the program's not.
    const int cpuSeconds = int(std::ceil(seconds)) + 1;
    const uint64_t memory = std::min(bytesLeft, UINT64_MAX - kPictureDecoderMargin) + kPictureDecoderMargin;
    DecoderRun run(seconds);
    if (!run.Start(fd, bytesLeft, longest, memory, cpuSeconds)) return PictureDecode::NotAPicture;
    PictureReplyHead head;
    if (!run.Read(&head, sizeof head) || head.magic != kPictureReplyMagic) return PictureDecode::NotAPicture;
    if (head.result != uint32_t(PictureReplyResult::Decoded)) {
        const bool tooLarge = head.result == uint32_t(PictureReplyResult::TooLarge);
        if (!tooLarge && head.result != uint32_t(PictureReplyResult::NotAPicture)) return PictureDecode::NotAPicture;
        if (!run.Ended() || !run.ExitedWell()) return PictureDecode::NotAPicture;
        return tooLarge ? PictureDecode::TooLarge : PictureDecode::NotAPicture;
    }
    const uint64_t w = head.width, h = head.height;
    if (w < 1 || h < 1 || w > uint64_t(longest) || h > uint64_t(longest) || (head.planes != 3 && head.planes != 4) ||
        PictureImageBytes(w, h) > bytesLeft)
        return PictureDecode::NotAPicture;
    PixelBytes rgb = bytesFor(w * h * 3), alpha = head.planes == 4 ? bytesFor(w * h) : nullptr;
    if (!rgb || (head.planes == 4 && !alpha)) return PictureDecode::TooLarge;
    if (!run.Read(rgb.get(), size_t(w * h * 3)) || (alpha && !run.Read(alpha.get(), size_t(w * h))) || !run.Ended() ||
        !run.ExitedWell())
        return PictureDecode::NotAPicture;
    out->width = int(w);
    out->height = int(h);
    out->rgb = std::move(rgb);
    out->alpha = std::move(alpha);
    return PictureDecode::Decoded;
}

void SetPictureDecoder(const std::string& path) { decoderInUse = path; }

void SetPictureDecodeSeconds(double seconds) { secondsInUse = seconds; }
