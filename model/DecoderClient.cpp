#include "model/DecoderClient.h"

// A picture's reply, read from the child that took its request
// (model/DecoderProcesses.h starts the warm decoder and finds the child):
// the child names itself first, may tell the size ahead, then the head,
// the planes or the rows it lends. The memory a picture is given is had
// while the child decodes, and given back whenever the picture is not had.

#include <sys/mman.h>
#include <sys/uio.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <climits>
#include <cmath>
#include <cstddef>
#include <cstring>
#include <vector>

#include "base/Prompt.h"
#include "model/DecoderProcesses.h"
#include "model/FileSystems.h"
#include "pictureio/DecoderProtocol.h"
#include "pictureio/PictureSizes.h"

namespace {

// What the kernel backs with one huge page.
constexpr size_t kHugePage = size_t(2) << 20;

// How a child's lent rows were had: copied, not where it said, or the
// kernel refused the program its child's memory.
enum class Lent { Copied, Missing, Refused };

ChildMemoryRead childMemoryRead = ::process_vm_readv;
// Whether the kernel refused once: it is not asked again.
bool lendingRefused = false;

// Where a picture's child is: walking to its file and opening it, reading
// and decoding it, or replying, its reply's head told.
enum class ChildStage { Walking, Reading, Replying };

// One picture's child, from its first word: killed when it goes, however
// its reply ended, and waited for once it has ended.
class ChildRun {
public:
    ChildRun(pid_t pid, int reply, DecoderClock::time_point ceiling)
        : pid(pid), reply(reply), watch(pid, PictureCpuLimit(), ceiling) {}
    ~ChildRun() {
        ::close(reply);
        Decoder().Reap(pid);
    }
    ChildRun(const ChildRun&) = delete;
    ChildRun& operator=(const ChildRun&) = delete;

    // Reads exactly n bytes of the reply.
    Wait Read(void* to, size_t n) {
        auto* p = static_cast<unsigned char*>(to);
        while (n > 0) {
            if (const Wait w = WaitReadable(reply, watch); w != Wait::Ready) return w;
            const ssize_t got = ::read(reply, p, n);
            if (got < 0 && errno == EINTR) continue;
            if (got <= 0) return Wait::Failed;
            watch.Worked();
            p += got;
            n -= size_t(got);
        }
        return Wait::Ready;
    }

    // Reads the rest of a message whose magic, its first word, was read.
    template <class Message>
    Wait ReadRest(Message& message) {
        static_assert(offsetof(Message, magic) == 0, "a message starts with its magic");
        constexpr size_t had = sizeof message.magic;
        return Read(reinterpret_cast<unsigned char*>(&message) + had, sizeof message - had);
    }

    // What a wait that did not end Ready says of the picture, the child
    // having been at the stage stage. A child too slow is killed now and
    // looked at a little: one that does not end is held by the file system
    // its picture lies on, which did not answer; and so is one that did no
    // work at all for the stall limit in a call on its file, whose wait the
    // kill may end, as a share's whose server stopped before it read the
    // child's request. Walking to its file and opening it, a child makes no
    // other call that waits; decoding, it may, as a decoder that hangs.
    PictureLoad Outcome(Wait w, ChildStage stage) {
        switch (w) {
            case Wait::TooSlow: {
                const WaitingIn in =
                    watch.Stalled() && stage != ChildStage::Replying ? WaitOf(pid) : WaitingIn::AnotherCall;
                const bool idleAtFile =
                    in == WaitingIn::AFileCall || (in == WaitingIn::Unknown && stage == ChildStage::Walking);
                switch (Decoder().EndOnceKilled(pid)) {
                    case Wait::TooSlow:
                        outlasts = true;
                        return PictureLoad::Unanswered;
                    case Wait::Cancelled:
                        return PictureLoad::Cancelled;
                    case Wait::Ready:
                    case Wait::Failed:
                        break;
                }
                return idleAtFile ? PictureLoad::Unanswered : PictureLoad::TooSlow;
            }
            case Wait::Cancelled:
                return PictureLoad::Cancelled;
            case Wait::Ready:
            case Wait::Failed:
                break;
        }
        return PictureLoad::NotAPicture;
    }

    // Whether the child was seen not to end once killed.
    bool Outlasts() const { return outlasts; }

    // Whether the reply ends here.
    Wait Ended() {
        unsigned char more;
        for (;;) {
            if (const Wait w = WaitReadable(reply, watch); w != Wait::Ready) return w;
            const ssize_t got = ::read(reply, &more, 1);
            if (got < 0 && errno == EINTR) continue;
            return got == 0 ? Wait::Ready : Wait::Failed;
        }
    }

    // Copies the rows the child lent, rowBytes of each, stride apart from
    // where.
    Lent CopyLent(uint64_t where, uint64_t stride, size_t rowBytes, size_t rows, unsigned char* to) {
        if (rows == 0 || stride < rowBytes) return Lent::Missing;
        const uint64_t span = uint64_t(rows - 1) * stride + rowBytes;
        if (where > UINT64_MAX - span || where + span > UINTPTR_MAX) return Lent::Missing;
        // Rows that follow each other are one piece.
        const size_t perPiece = stride == rowBytes ? rows : 1;
        std::vector<iovec> theirs;
        for (size_t y = 0; y < rows;) {
            theirs.clear();
            for (size_t at = y; at < rows && theirs.size() < IOV_MAX; at += perPiece)
                theirs.push_back(iovec{reinterpret_cast<void*>(uintptr_t(where + at * stride)),
                                       rowBytes * std::min(perPiece, rows - at)});
            const size_t taken = std::min(rows - y, theirs.size() * perPiece);
            iovec mine{to + y * rowBytes, taken * rowBytes};
            const ssize_t got = childMemoryRead(pid, &mine, 1, theirs.data(), theirs.size(), 0);
            if (got < 0 && (errno == EPERM || errno == EACCES || errno == ENOSYS)) return Lent::Refused;
            if (got != ssize_t(mine.iov_len)) return Lent::Missing;
            y += taken;
        }
        return Lent::Copied;
    }

private:
    pid_t pid;
    int reply;
    Watch watch;
    bool outlasts = false;
};

// A large picture's pixels arrive in memory the kernel may back with huge
// pages: fresh memory in pages of 4 KB costs several times its copy.
PixelBytes bytesFor(uint64_t n) {
    if (n < kHugePage) return PixelBytes(static_cast<unsigned char*>(std::malloc(size_t(n))));
    void* p = nullptr;
    if (::posix_memalign(&p, kHugePage, size_t(n)) != 0) return nullptr;
    ::madvise(p, size_t(n) & ~(kHugePage - 1), MADV_HUGEPAGE);
    return PixelBytes(static_cast<unsigned char*>(p));
}

// Memory for n bytes whose pages are had now: the first touch of fresh
// memory may cost more than its copy, and is better paid while the child
// decodes than after.
PixelBytes touchedBytesFor(uint64_t n) {
    PixelBytes bytes = bytesFor(n);
    if (!bytes || n == 0) return bytes;
    // The kernel fills the whole pages in one call, much faster than a fault
    // each; the pages at the ends, and every page where it cannot, are
    // touched.
    const uintptr_t page = uintptr_t(::sysconf(_SC_PAGESIZE));
    const uintptr_t start = reinterpret_cast<uintptr_t>(bytes.get());
    const uintptr_t from = (start + page - 1) / page * page, to = (start + size_t(n)) / page * page;
    if (from >= to || ::madvise(reinterpret_cast<void*>(from), to - from, MADV_POPULATE_WRITE) != 0)
        for (uint64_t at = 0; at < n; at += page) bytes[size_t(at)] = 0;
    bytes[0] = 0;
    bytes[size_t(n - 1)] = 0;
    return bytes;
}

// Whether a file could not be opened for want of descriptors or memory,
// whatever the file.
bool lackedToOpen(int error) { return error == EMFILE || error == ENFILE || error == ENOMEM; }

// Reads the child's words up to its PictureOpened into opened, keeping the
// last folder it told it looked in.
Wait readUpToOpened(ChildRun& run, PictureOpened& opened, std::string& lastFolder) {
    for (;;) {
        if (const Wait w = run.Read(&opened.magic, sizeof opened.magic); w != Wait::Ready) return w;
        if (opened.magic != kPictureLookingMagic) break;
        PictureLooking looking;
        if (const Wait w = run.ReadRest(looking); w != Wait::Ready) return w;
        if (looking.bytes == 0 || looking.bytes > kMostNameBytes) return Wait::Failed;
        std::string folder(looking.bytes, '\0');
        if (const Wait w = run.Read(folder.data(), folder.size()); w != Wait::Ready) return w;
        if (folder[0] != '/') return Wait::Failed;
        lastFolder = std::move(folder);
    }
    if (opened.magic != kPictureOpenedMagic) return Wait::Failed;
    return run.ReadRest(opened);
}

// The picture decoded in a child, its rows lent when mayLend; *refused
// tells that the kernel would not let them be copied.
PictureLoad decodeApart(const std::string& name, const std::string& shortest, uint64_t bytesLeft, int longest,
                        bool mayLend, DecodedPicture* out, bool* refused, const OnOpened& onOpened,
                        ChildrenOfReading& reading) {
    PictureAsk ask;
    ask.name = name;
    ask.shortest = shortest;
    ask.silent = reading.silentPoints;
    ask.silentDevices = reading.silentDevices;
    PictureRequest& request = ask.request;
    request.longest = uint32_t(std::clamp(longest, 1, 1 << 20));
    request.bytesLeft = bytesLeft;
    request.memory = std::min(bytesLeft, UINT64_MAX - kPictureDecoderMargin) + kPictureDecoderMargin;
    // The child's own clock stops it should the program's look come late.
    request.cpuSeconds = uint64_t(std::ceil(PictureCpuLimit())) + 1;
    request.mayLend = mayLend ? 1 : 0;
    const DecoderClock::time_point ceiling =
        DecoderClock::now() + std::chrono::duration_cast<DecoderClock::duration>(
                                   std::chrono::duration<double>(PictureCeilingSeconds()));
    int reply = -1;
    PictureLoad why;
    const pid_t child = ChildFor(ask, ceiling, &reply, why, &reading.outlasting);
    if (child < 0) return why;
    ChildRun run(child, reply, ceiling);
    ChildStage stage = ChildStage::Walking;
    const auto outcome = [&](Wait w) {
        const PictureLoad result = run.Outcome(w, stage);
        reading.stalled = result == PictureLoad::Unanswered;
        // Seen not to end once killed, it frees no process while the share
        // keeps silent: a wait for one does not wait for it.
        if (run.Outlasts()) reading.outlasting.push_back(child);
        return result;
    };
    PictureOpened opened;
    if (const Wait w = readUpToOpened(run, opened, reading.lastFolder); w != Wait::Ready) return outcome(w);
    stage = ChildStage::Reading;
    // Its way led into a folder of a share known to be silent, which it did
    // not look in.
    if (opened.silent == 1) return PictureLoad::Unanswered;
    if (opened.error != 0) return lackedToOpen(opened.error) ? PictureLoad::NoResources : PictureLoad::Unreadable;
    if (opened.regular != 1) return PictureLoad::Unreadable;
    if (onOpened) {
        const OpenedFile file{dev_t(opened.device), ino_t(opened.inode), opened.sameShortest == 1};
        if (const std::optional<PictureLoad> answer = onOpened(file)) return *answer;
    }
    PictureReplyHead head;
    if (const Wait w = run.Read(&head.magic, sizeof head.magic); w != Wait::Ready) return outcome(w);
    // Memory for the colour plane made ready while the child decodes.
    PixelBytes ready;
    uint64_t readyWidth = 0, readyHeight = 0;
    if (head.magic == kPictureSizeMagic) {
        PictureSizeHint hint;
        if (const Wait w = run.ReadRest(hint); w != Wait::Ready) return outcome(w);
        readyWidth = hint.width;
        readyHeight = hint.height;
        if (readyWidth >= 1 && readyHeight >= 1 && readyWidth <= uint64_t(longest) &&
            readyHeight <= uint64_t(longest) && PictureImageBytes(readyWidth, readyHeight) <= bytesLeft)
            ready = touchedBytesFor(readyWidth * readyHeight * 3);
        if (const Wait w = run.Read(&head.magic, sizeof head.magic); w != Wait::Ready) return outcome(w);
    }
    if (head.magic != kPictureReplyMagic) return PictureLoad::NotAPicture;
    if (const Wait w = run.ReadRest(head); w != Wait::Ready) return outcome(w);
    stage = ChildStage::Replying;
    if (head.result != uint32_t(PictureReplyResult::Decoded)) {
        PictureLoad why = PictureLoad::NotAPicture;
        if (head.result == uint32_t(PictureReplyResult::TooLarge)) why = PictureLoad::TooLarge;
        if (head.result == uint32_t(PictureReplyResult::NotReadWhole)) why = PictureLoad::NotReadWhole;
        if (why == PictureLoad::NotAPicture && head.result != uint32_t(PictureReplyResult::NotAPicture)) return why;
        if (const Wait w = run.Ended(); w != Wait::Ready) return outcome(w);
        return why;
    }
    const uint64_t w = head.width, h = head.height;
    const bool lent = head.lentRows != 0;
    if (w < 1 || h < 1 || w > uint64_t(longest) || h > uint64_t(longest) || (head.planes != 3 && head.planes != 4) ||
        PictureImageBytes(w, h) > bytesLeft || (lent && (!mayLend || head.planes != 3)))
        return PictureLoad::NotAPicture;
    PixelBytes rgb = ready && w == readyWidth && h == readyHeight ? std::move(ready) : bytesFor(w * h * 3);
    ready.reset();
    PixelBytes alpha = head.planes == 4 ? bytesFor(w * h) : nullptr;
    // Within what the picture may take: the machine had no memory to give.
    if (!rgb || (head.planes == 4 && !alpha)) return PictureLoad::NoResources;
    Wait read = lent ? Wait::Ready : run.Read(rgb.get(), size_t(w * h * 3));
    if (read == Wait::Ready && alpha) read = run.Read(alpha.get(), size_t(w * h));
    if (read == Wait::Ready) read = run.Ended();
    if (read != Wait::Ready) return outcome(read);
    if (lent) {
        const Lent copied = run.CopyLent(head.lentRows, head.lentStride, size_t(w * 3), size_t(h), rgb.get());
        *refused = copied == Lent::Refused;
        if (copied != Lent::Copied) return PictureLoad::NotAPicture;
    }
    out->width = int(w);
    out->height = int(h);
    out->rgb = std::move(rgb);
    out->alpha = std::move(alpha);
    return PictureLoad::Loaded;
}

}  // namespace

PictureLoad DecodePictureApart(const std::string& name, const std::string& shortest, uint64_t bytesLeft, int longest,
                               DecodedPicture* out, const OnOpened& onOpened, ChildrenOfReading* reading) {
    ChildrenOfReading alone;
    ChildrenOfReading& kept = reading ? *reading : alone;
    kept.stalled = false;
    kept.lastFolder.clear();
    if (BusyWorkCancelled()) return PictureLoad::Cancelled;
    // The child works in the folder the decoder started in.
    const std::string full = InWorkingFolder(name), shorter = shortest.empty() ? shortest : InWorkingFolder(shortest);
    // No name the kernel would take, and none a request carries.
    if (full.empty() || full.size() > kMostNameBytes || full.find('\0') != std::string::npos)
        return PictureLoad::Unreadable;
    // Even opening it is the child's: a file on a share that stopped
    // answering would hold the program at a call of its own.
    const std::string alsoShortest = shorter.size() <= kMostNameBytes ? shorter : std::string();
    bool refused = false;
    const PictureLoad result =
        decodeApart(full, alsoShortest, bytesLeft, longest, !lendingRefused, out, &refused, onOpened, kept);
    if (!refused) return result;
    // Sent through the pipe from now on.
    lendingRefused = true;
    return decodeApart(full, alsoShortest, bytesLeft, longest, false, out, &refused, onOpened, kept);
}

void SetChildMemoryRead(ChildMemoryRead read) {
    childMemoryRead = read ? read : ::process_vm_readv;
    lendingRefused = false;
}
