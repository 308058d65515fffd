// The picture decoder: decodes the picture file on its standard input and
// writes the reply (model/PictureReply.h) to its standard output. The
// program runs it once per picture, so that whatever a file's bytes make a
// decoder do costs that picture alone:
//   plumtree-decoder <bytes left> <longest side> <address space> <CPU seconds>
// The limits are its own before it reads a byte, and cannot be raised again.

#include <sys/resource.h>

#include <cerrno>
#include <cstdint>
#include <cstdlib>

#include "model/PictureDecoding.h"

namespace {

bool number(const char* text, uint64_t most, uint64_t& out) {
    if (!text || *text < '0' || *text > '9') return false;
    char* end = nullptr;
    errno = 0;
    const unsigned long long n = std::strtoull(text, &end, 10);
    if (errno != 0 || *end != '\0' || n > most) return false;
    out = n;
    return true;
}

bool limit(int resource, uint64_t value) {
    const rlimit r{rlim_t(value), rlim_t(value)};
    return setrlimit(resource, &r) == 0;
}

}  // namespace

int main(int argc, char** argv) {
    uint64_t bytesLeft = 0, longest = 0, memory = 0, seconds = 0;
    if (argc != 5 || !number(argv[1], UINT64_MAX, bytesLeft) || !number(argv[2], 1 << 20, longest) || longest < 1 ||
        !number(argv[3], UINT64_MAX, memory) || !number(argv[4], 3600, seconds) || seconds < 1)
        return 2;
    // No core file of a decoder that crashed, and no file written at all.
    if (!limit(RLIMIT_CORE, 0) || !limit(RLIMIT_FSIZE, 0) || !limit(RLIMIT_AS, memory) ||
        !limit(RLIMIT_CPU, seconds))
        return 3;
    return DecodeAndReply(0, bytesLeft, int(longest), 1) ? 0 : 1;
}
