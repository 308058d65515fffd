/*
 * Carries a picture request as one socket message, with a descriptor for the reply travelling
 * beside the bytes. The sender lays out a fixed header, the name, the shortest name, the silent
 * mount points and the device numbers, in that order, with the header giving the length or count
 * of each part. The receiver takes the message in a single read and checks those figures against
 * the bytes that came before it splits them. Both ends share the limits and the header struct, so
 * a change to the layout must be made on both sides. A separate test tells whether a path lies in
 * a folder.
 */
#include "pictureio/DecoderProtocol.h"

#include <sys/socket.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstring>

// True only when all n bytes went out in one call; a short send counts as failure and is not
// continued. The descriptors are duplicated for the receiver, so the caller still owns its own.
// With a count of 0, fds is not read.
bool SendMessage(int socket, const void* bytes, size_t n, const int* fds, int count) {
    if (count < 0 || count > kMostDescriptors) return false;
    alignas(cmsghdr) char space[CMSG_SPACE(sizeof(int) * kMostDescriptors)] = {};
    iovec io{const_cast<void*>(bytes), n};
    msghdr msg{};
    msg.msg_iov = &io;
    msg.msg_iovlen = 1;
    if (count > 0) {
        msg.msg_control = space;
        msg.msg_controllen = CMSG_SPACE(sizeof(int) * size_t(count));
        // CMSG_FIRSTHDR looks at msg_control and msg_controllen, so both must be set before it.
        cmsghdr* c = CMSG_FIRSTHDR(&msg);
        c->cmsg_level = SOL_SOCKET;
        c->cmsg_type = SCM_RIGHTS;
        c->cmsg_len = CMSG_LEN(sizeof(int) * size_t(count));
        std::memcpy(CMSG_DATA(c), fds, sizeof(int) * size_t(count));
    }
    ssize_t sent;
    do {
        // A peer gone is a failure to send, not a signal that ends the sender.
        sent = ::sendmsg(socket, &msg, MSG_NOSIGNAL);
    } while (sent < 0 && errno == EINTR);
    return sent == ssize_t(n);
}

namespace {

// The silent mount points as a request carries them, each ended by a zero
// byte: those that fit, in their order.
std::string silentBytesOf(const std::vector<std::string>& points) {
    std::string bytes;
    for (const std::string& point : points) {
        // Skips what silentPointsIn would refuse, since one bad entry there rejects the whole
        // request. A point too long for the room left is passed over, and a shorter one after it
        // may still go in.
        if (point.empty() || point[0] != '/' || point.find('\0') != std::string::npos ||
            bytes.size() + point.size() + 1 > kMostSilentBytes)
            continue;
        bytes += point;
        bytes += '\0';
    }
    return bytes;
}

// The mount points of bytes, each ended by a zero byte and absolute;
// false when they are not.
bool silentPointsIn(const char* bytes, size_t n, std::vector<std::string>& points) {
    points.clear();
    for (size_t from = 0; from < n;) {
        const void* end = std::memchr(bytes + from, '\0', n - from);
        if (!end) return false;
        const size_t length = size_t(static_cast<const char*>(end) - (bytes + from));
        // The zero byte is not counted in length: "/a" and "/mnt" take 3 + 5 bytes and give
        // lengths 2 and 4.
        if (length == 0 || bytes[from] != '/') return false;
        points.emplace_back(bytes + from, length);
        from += length + 1;
    }
    return true;
}

// Whether the names and devices a request says follow it came whole, and
// the names are names.
bool namesFit(const PictureRequest& request, const char* names, size_t n) {
    // The limits are tested before the sum, which must then match n exactly: neither missing nor
    // surplus bytes pass. The shortest name may be empty, the name may not.
    if (request.nameBytes == 0 || request.nameBytes > kMostNameBytes || request.shortestBytes > kMostNameBytes ||
        request.silentBytes > kMostSilentBytes || request.silentDevices > kMostSilentDevices ||
        n != size_t(request.nameBytes) + request.shortestBytes + request.silentBytes +
                 sizeof(uint64_t) * request.silentDevices)
        return false;
    return std::memchr(names, '\0', size_t(request.nameBytes) + request.shortestBytes) == nullptr;
}

}  // namespace

// An empty name also fails with ENAMETOOLONG. Lengths and counts in ask.request are overwritten
// here, and devices past the limit are dropped without an error.
bool SendRequest(int socket, const PictureAsk& ask, int reply) {
    if (ask.name.empty() || ask.name.size() > kMostNameBytes || ask.shortest.size() > kMostNameBytes) {
        errno = ENAMETOOLONG;
        return false;
    }
    const std::string silent = silentBytesOf(ask.silent);
    const size_t devices = std::min(ask.silentDevices.size(), kMostSilentDevices);
    PictureRequest request = ask.request;
    request.nameBytes = uint16_t(ask.name.size());
    request.shortestBytes = uint16_t(ask.shortest.size());
    request.silentBytes = uint32_t(silent.size());
    request.silentDevices = uint32_t(devices);
    std::string message(reinterpret_cast<const char*>(&request), sizeof request);
    message += ask.name;
    message += ask.shortest;
    message += silent;
    for (size_t i = 0; i < devices; i++) {
        const uint64_t device = ask.silentDevices[i];
        message.append(reinterpret_cast<const char*>(&device), sizeof device);
    }
    return SendMessage(socket, message.data(), message.size(), &reply, 1);
}

// Returns the byte count on success, when the caller comes to own reply; 0 or a negative recvmsg
// result as it came; -2 with errno EINVAL for a malformed request. Unless it succeeds, reply is
// -1, but ask may already be partly overwritten.
ssize_t ReceiveRequest(int socket, PictureAsk& ask, int& reply) {
    reply = -1;
    // Room for a byte more than the longest request, so that a longer one
    // is seen cut.
    char bytes[sizeof(PictureRequest) + 2 * kMostNameBytes + kMostSilentBytes +
               sizeof(uint64_t) * kMostSilentDevices + 1];
    // Room for more than a request carries, so that more are seen and closed.
    alignas(cmsghdr) char space[CMSG_SPACE(sizeof(int) * 2 * kMostDescriptors)];
    iovec io{bytes, sizeof bytes};
    msghdr msg{};
    msg.msg_iov = &io;
    msg.msg_iovlen = 1;
    msg.msg_control = space;
    msg.msg_controllen = sizeof space;
    ssize_t n;
    do {
        n = ::recvmsg(socket, &msg, MSG_CMSG_CLOEXEC);
    } while (n < 0 && errno == EINTR);
    int fds[kMostDescriptors] = {-1};
    int got = 0;
    // Received descriptors are already open in this process, so they are gathered before any
    // check, and each failing path below closes them.
    for (cmsghdr* c = CMSG_FIRSTHDR(&msg); c; c = CMSG_NXTHDR(&msg, c)) {
        if (c->cmsg_level != SOL_SOCKET || c->cmsg_type != SCM_RIGHTS) continue;
        // cmsg_len includes the header: with one 4-byte int, CMSG_LEN(4) - CMSG_LEN(0) is 4, so
        // count is 1.
        const size_t count = (c->cmsg_len - CMSG_LEN(0)) / sizeof(int);
        for (size_t i = 0; i < count; i++) {
            int fd;
            std::memcpy(&fd, CMSG_DATA(c) + i * sizeof(int), sizeof fd);
            if (got < kMostDescriptors)
                fds[got++] = fd;
            else
                ::close(fd);
        }
    }
    if (n <= 0) {
        for (int i = 0; i < got; i++) ::close(fds[i]);
        return n;
    }
    PictureRequest& request = ask.request;
    const bool whole = size_t(n) >= sizeof request;
    if (whole) std::memcpy(&request, bytes, sizeof request);
    const char* names = bytes + sizeof request;
    // The order matters: without a whole header the subtraction would wrap round, and the offset
    // of the silent points holds only once namesFit has accepted the lengths.
    if (!whole || got != kMostDescriptors || (msg.msg_flags & (MSG_TRUNC | MSG_CTRUNC)) ||
        request.magic != kPictureRequestMagic || !namesFit(request, names, size_t(n) - sizeof request) ||
        !silentPointsIn(names + request.nameBytes + request.shortestBytes, request.silentBytes, ask.silent)) {
        for (int i = 0; i < got; i++) ::close(fds[i]);
        errno = EINVAL;
        return -2;
    }
    ask.name.assign(names, request.nameBytes);
    ask.shortest.assign(names + request.nameBytes, request.shortestBytes);
    ask.silentDevices.clear();
    const char* devices = names + request.nameBytes + request.shortestBytes + request.silentBytes;
    for (uint32_t i = 0; i < request.silentDevices; i++) {
        uint64_t device;
        // Copied out because the devices follow text of varying length and may not be aligned.
        std::memcpy(&device, devices + i * sizeof device, sizeof device);
        ask.silentDevices.push_back(dev_t(device));
    }
    reply = fds[0];
    return n;
}

// Compares text only, at a component boundary: "/a/b" and "/a" lie under "/a", "/ab" does not.
// Other than "/", folder must have no trailing slash, and an empty one holds nothing.
bool LiesUnder(const std::string& name, const std::string& folder) {
    if (folder == "/") return !name.empty() && name[0] == '/';
    return !folder.empty() && name.compare(0, folder.size(), folder) == 0 &&
           (name.size() == folder.size() || name[folder.size()] == '/');
}
