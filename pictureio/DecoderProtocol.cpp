#include "pictureio/DecoderProtocol.h"

#include <sys/socket.h>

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
