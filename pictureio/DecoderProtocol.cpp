#include "pictureio/DecoderProtocol.h"

#include <sys/socket.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>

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

ssize_t ReceiveRequest(int socket, PictureRequest& request, int fds[2]) {
    fds[0] = fds[1] = -1;
    // Room for more than a request carries, so that more are seen and closed.
    alignas(cmsghdr) char space[CMSG_SPACE(sizeof(int) * 2 * kMostDescriptors)];
    iovec io{&request, sizeof request};
    msghdr msg{};
    msg.msg_iov = &io;
    msg.msg_iovlen = 1;
    msg.msg_control = space;
    msg.msg_controllen = sizeof space;
    ssize_t n;
    do {
        n = ::recvmsg(socket, &msg, MSG_CMSG_CLOEXEC);
    } while (n < 0 && errno == EINTR);
    int got = 0;
    for (cmsghdr* c = CMSG_FIRSTHDR(&msg); c; c = CMSG_NXTHDR(&msg, c)) {
        if (c->cmsg_level != SOL_SOCKET || c->cmsg_type != SCM_RIGHTS) continue;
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
    if (n > 0 && (got != kMostDescriptors || size_t(n) != sizeof request || (msg.msg_flags & (MSG_TRUNC | MSG_CTRUNC)) ||
                  request.magic != kPictureRequestMagic)) {
        for (int i = 0; i < got; i++) ::close(fds[i]);
        fds[0] = fds[1] = -1;
        errno = EINVAL;
        return -2;
    }
    return n;
}
