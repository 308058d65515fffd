#pragma once

// What the program and the picture decoder (decoder/) say to each other, in
// the order it happens. The program believes none of it beyond what it
// asked for.
//
// 1. The start. The program starts `plumtree-decoder <its own pid>` once,
//    with one end of a SOCK_SEQPACKET socket pair, the control socket, as
//    its standard input, /dev/null as its standard output and error, and
//    nothing else open. This warm decoder loads its loaders and serves
//    until the program goes; while it serves it holds, besides, one socket
//    to each of its spares (2).
// 2. The spares told. The warm decoder makes children ahead of their
//    pictures, each the program's own child, and tells the program of each
//    with a PictureChild on the control socket as it makes it, before the
//    child can answer anything. Each spare waits for its request on a
//    socket pair of its own, the other end of which the warm decoder holds.
//    Only a child told of, the program's own and not the warm decoder
//    itself, is ever judged, killed or waited for as a picture's child. The
//    warm decoder is judged too, while it must answer (4), and is killed
//    and waited for as itself.
// 3. The request. For each picture the program sends a PictureRequest on
//    the control socket, the picture file's names after it in the same
//    message (PictureAsk), then the mount points and the devices of the
//    file systems that left a child of the reading unanswered, with one
//    descriptor: the write end of a pipe the reply goes to. The program makes no call on the file
//    itself: a share that stopped answering would hold it there. The warm
//    decoder hands the request and the descriptor to its oldest spare, the
//    names and points unread, and closes its own copy; a request it cannot
//    serve it closes unanswered, so the reply ends before its first word.
//    When it has no spare and can make none, the machine having no process
//    or memory to give, it writes a PictureNoChild on the reply instead:
//    the picture is not to blame.
// 4. The child's first word. The child that took the request writes a
//    PictureChild with its own pid on the reply. Until then the warm
//    decoder is the one that must answer, judged as the child is after it.
// 4a. The file found. The child walks the name itself, a name at a time
//    from "/", following each symbolic link by reading it, and tells the
//    program in a PictureLooking, with a real folder's name after it, each
//    time its way goes onto another mount, before it looks there: first
//    "/", then each mount point it is about to cross, and the folder a ".."
//    climbs to out of a mount. A child held there, killed and not ending or
//    waiting in a call on its file without working, tells the program so
//    which file system did not answer, not the one a link's name lies on. It crosses no mount point the request names as silent, looks
//    in no folder under one, and goes no further on a file system of a
//    device it names. Then it tells, in a PictureOpened, what it found:
//    whether it is a regular file, which file it is, so that the program
//    decodes each file once whatever name it goes by, and whether it could
//    open it; or that the way led onto a silent share, unlooked at. Only a
//    regular file is opened; a folder, a FIFO, a device or a socket is told
//    as no regular file without being opened, and ends the reply there, as
//    does a file it could not open. Then it takes its limits and its
//    filter, which lets it open nothing more.
// 5. The hint. As soon as the picture's size is known, and before it is
//    decoded, a PictureSizeHint may follow, so that the program gets memory
//    ready meanwhile; only the head decides.
// 6. The head, a PictureReplyHead: decoded, or why not: no picture, too
//    large, or a file whose reads ended before its size, which the child
//    compares with what it read.
// 7. The planes or the lent rows. A decoded picture's colour plane follows
//    (three bytes a pixel, rows one after the other) and, when the head says
//    so, its alpha plane (a byte a pixel). A child the program let lend its
//    rows may instead tell in the head where an opaque picture's rows lie in
//    its memory and wait: the program copies them out itself, once, rather
//    than through the pipe twice, and then ends the child.
// 8. The end. The reply ends right after the bytes the head asks for: a
//    byte more or less and it is no picture. The program kills the child if
//    it has not ended, and waits for it once it has, never before: a child
//    killed while it reads a share that stopped answering ends only when
//    the share answers. Such a child, and one that did no work for the stall
//    limit in a call on its file, which the kill may end, marks the file's
//    file system when it had found the file, else the one where the last
//    folder it told lies: its mount points and its device go with the
//    reading's later requests (3).

#include <sys/types.h>

#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

constexpr uint32_t kPictureRequestMagic = 0x51445450;  // "PTDQ" in the machine's order
constexpr uint32_t kPictureChildMagic = 0x43445450;    // "PTDC"
constexpr uint32_t kPictureReplyMagic = 0x31445450;    // "PTD1"
constexpr uint32_t kPictureSizeMagic = 0x53445450;     // "PTDS"
constexpr uint32_t kPictureNoChildMagic = 0x4E445450;  // "PTDN"
constexpr uint32_t kPictureOpenedMagic = 0x4F445450;   // "PTDO"
constexpr uint32_t kPictureLookingMagic = 0x4C445450;  // "PTDL"

// The longest name of a file a request carries, and its shortened name:
// the kernel's longest path. A folder a child tells is no longer.
constexpr size_t kMostNameBytes = 4096;
// The most bytes of silent mount points a request carries, and the most
// silent devices; those beyond are left out, and cost at most a stall each.
constexpr size_t kMostSilentBytes = 16384;
constexpr size_t kMostSilentDevices = 256;

struct PictureRequest {
    uint32_t magic = kPictureRequestMagic;
    // The longest side the picture given may have.
    uint32_t longest = 0;
    // What decoding may take, counted at four bytes a pixel.
    uint64_t bytesLeft = 0;
    // The child's address space, and its CPU seconds by its own clock; each
    // the lower of this and what the decoder inherited.
    uint64_t memory = 0;
    uint64_t cpuSeconds = 0;
    // 1: the child may lend its rows rather than send them.
    uint32_t mayLend = 0;
    // The bytes of the file's name that follow in the message, and then of
    // its name without "." and ".." (0: none), whose file the child tells
    // the same or not.
    uint16_t nameBytes = 0, shortestBytes = 0;
    // The bytes of the silent mount points after the names, each ended by a
    // zero byte, and how many silent devices follow them, eight bytes each.
    uint32_t silentBytes = 0;
    uint32_t silentDevices = 0;
};

// A request with the names it carries.
struct PictureAsk {
    PictureRequest request;
    // Absolute: the child walks them from "/".
    std::string name, shortest;
    // The mount points of the file systems that left a child of the reading
    // unanswered: the child looks in no folder under one. And their
    // devices, which tell such a file system under any name.
    std::vector<std::string> silent;
    std::vector<dev_t> silentDevices;
};

// Told by the child before it looks on another mount: the real name (no
// link, "." or ".." on it) of the folder it is about to look in or cross
// into, bytes long, follows.
struct PictureLooking {
    uint32_t magic = kPictureLookingMagic;
    uint32_t bytes = 0;
};

// A child named: a spare told of on the control socket, or the child that
// took a request, as the first word of its reply.
struct PictureChild {
    uint32_t magic = kPictureChildMagic;
    int32_t pid = 0;
};

// Written by the warm decoder on a reply in place of the child's first
// word, when it could make no child to serve the request.
struct PictureNoChild {
    uint32_t magic = kPictureNoChildMagic;
    int32_t unused = 0;
};
static_assert(sizeof(PictureNoChild) == sizeof(PictureChild), "a reply's first word is one size whoever writes it");

// What the child found at the file's name: error is 0 when it found it and,
// a regular file, opened it, else why not (an errno); regular is 1 for a
// regular file, the only kind opened and read; device and inode say which
// file it is; sameShortest is 1 when the shortened name names that file
// too. silent is 1 when the way to the file led onto a silent file system,
// where the child did not look: nothing else is told then.
struct PictureOpened {
    uint32_t magic = kPictureOpenedMagic;
    int32_t error = 0;
    uint32_t regular = 0;
    uint32_t sameShortest = 0;
    uint64_t device = 0, inode = 0;
    uint32_t silent = 0;
    uint32_t unused = 0;
};

// The size the picture will be given at, if it decodes; the head decides.
struct PictureSizeHint {
    uint32_t magic = kPictureSizeMagic;
    uint32_t width = 0, height = 0;
};

// NotReadWhole: the file's reads ended, or failed, before the size it had
// when it was opened, and a second look found it no shorter: the picture
// is not to blame, its file system is.
enum class PictureReplyResult : uint32_t { Decoded = 0, NotAPicture = 1, TooLarge = 2, NotReadWhole = 3 };

struct PictureReplyHead {
    uint32_t magic = kPictureReplyMagic;
    uint32_t result = 0;
    uint32_t width = 0, height = 0;
    // 3: the colour plane alone, 4: with the alpha plane after it.
    uint32_t planes = 0;
    // The distance from one row of the lent colour plane to the next.
    uint32_t lentStride = 0;
    // Where the lent colour plane starts in the child's memory; 0 when the
    // planes follow in the pipe.
    uint64_t lentRows = 0;
};

// The most descriptors a message carries: a request's one.
constexpr int kMostDescriptors = 1;

// Sends n bytes as one message on socket, with count (at most
// kMostDescriptors) descriptors; false unless the whole message went.
bool SendMessage(int socket, const void* bytes, size_t n, const int* fds = nullptr, int count = 0);

// Sends ask on socket as one message, with reply, the pipe its answer goes
// to; false unless the whole message went. Names longer than a request
// carries are not sent; silent mount points and devices beyond what it
// carries, or points no request could carry, are left out.
bool SendRequest(int socket, const PictureAsk& ask, int reply);

// Receives a request, its names, its silent mount points and devices and
// its descriptor on socket: the number of bytes, 0 when the sender has gone,
// -1 on a failure, -2 for a message that is no whole request with its
// descriptor and names (a name is never empty and holds no zero byte; a
// mount point is absolute). Descriptors beyond one, or with a wrong
// request, are closed; reply is -1 unless it is one.
ssize_t ReceiveRequest(int socket, PictureAsk& ask, int& reply);

// Whether name lies in folder or below it, both absolute, by the letters of
// their folders: "/a/bc" does not lie under "/a/b". Real folders have no
// link, "." or ".." on them, so the letters tell.
bool LiesUnder(const std::string& name, const std::string& folder);
