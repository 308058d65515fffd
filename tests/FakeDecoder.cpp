// A picture decoder that misbehaves as PLUMTREE_FAKE_DECODER_DOES asks, run
// by the program in place of the real one, so that a test sees that no
// decoder's fault reaches the program. "honest" answers a 2 x 2 picture as
// the real one would; every other way differs from it in one thing.

#include <poll.h>
#include <signal.h>
#include <unistd.h>

#include <cstdlib>
#include <cstring>
#include <string>
#include <vector>

#include "model/PictureReply.h"

namespace {

void put(const void* bytes, size_t n) {
    const auto* p = static_cast<const char*>(bytes);
    while (n > 0) {
        const ssize_t wrote = ::write(1, p, n);
        if (wrote <= 0) std::_Exit(1);
        p += wrote;
        n -= size_t(wrote);
    }
}

void picture(uint32_t w, uint32_t h, size_t bytes) {
    PictureReplyHead head;
    head.width = w;
    head.height = h;
    head.planes = 3;
    put(&head, sizeof head);
    const std::vector<unsigned char> pixels(bytes, 0x80);
    put(pixels.data(), pixels.size());
}

}  // namespace

int main(int argc, char** argv) {
    const char* does = std::getenv("PLUMTREE_FAKE_DECODER_DOES");
    const std::string how = does ? does : "";
    const uint32_t longest = argc > 2 ? uint32_t(std::strtoul(argv[2], nullptr, 10)) : 4096;
    if (how == "honest") {
        picture(2, 2, 12);
    } else if (how == "held") {
        // A large picture's long reading, until the test has seen what it
        // waits for and lets it end by making the file named.
        const char* go = std::getenv("PLUMTREE_FAKE_DECODER_GO");
        while (go && ::access(go, F_OK) != 0) ::poll(nullptr, 0, 10);
        picture(2, 2, 12);
    } else if (how == "exit 1") {
        picture(2, 2, 12);
        return 1;
    } else if (how == "crash") {
        ::raise(SIGSEGV);
    } else if (how == "hang") {
        for (;;) ::pause();
    } else if (how == "hold after reply") {
        picture(2, 2, 12);
        ::close(1);
        for (;;) ::pause();
    } else if (how == "too wide") {
        picture(longest + 1, 1, size_t(longest + 1) * 3);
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
    }
    return 0;
}
