// The picture decoder: started once by the program as
//   plumtree-decoder <the program's pid>
// with the socket it is asked on as its standard input. It loads GdkPixbuf's
// loaders and then makes a child per picture (decoder/WarmDecoder.h); it
// ends when the program does.

#include <sys/prctl.h>
#include <unistd.h>

#include <cerrno>
#include <csignal>
#include <cstdlib>

#include "decoder/PixbufDecoding.h"
#include "decoder/WarmDecoder.h"

int main(int argc, char** argv) {
    char* end = nullptr;
    errno = 0;
    const long program = argc == 2 ? std::strtol(argv[1], &end, 10) : 0;
    if (program <= 1 || errno != 0 || *end != '\0') return 2;
    // Ends with the program however the program ends.
    if (::prctl(PR_SET_PDEATHSIG, SIGKILL) != 0 || ::getppid() != pid_t(program)) return 2;
    PreparePixbufLoaders();
    const WarmUpPictures warmUp;
    if (!SingleThreaded()) return 5;
    DecoderParts parts;
    parts.decode = DecodeAndReply;
    // Its replies go where the decoder's messages do.
    parts.warmUp = [&warmUp] { warmUp.DecodeEach(2); };
    return ServeDecoder(0, pid_t(program), parts);
}
