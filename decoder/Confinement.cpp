#include "decoder/Confinement.h"

// The calls allowed are those the children made past their filter, traced
// (strace -f) over every picture the tests read, the hostile ones, and large
// ones of each format (6000 x 4000 JPEGs, baseline and progressive; 4097 x
// 4097 PNGs, opaque, transparent, interlaced; GIFs of 4097 x 4097, of three
// frames, of a pixel padded to 10 MB; BMPs of 72 MB), the clock's calls made
// real system calls, as they are where the vDSO cannot serve them. Reading
// the picture is pread on fd 0 alone, and fstat there, called as itself
// rather than through the library's newfstatat, to compare what was read
// with the file's size; the reply is written to fd 1, a piece or several at
// once, and closed before the process ends. Memory is never
// executable: realloc moves a buffer grown past the allocator's threshold
// with mremap (a GIF frame's data), and the allocator asks for huge pages
// (madvise). GLib's one-time setups wake with futex, and a child that lent
// its rows waits on one; JPEG's loader saves the signal mask where it sets
// its jump; a GIF of several frames reads the time. GLib's messages are
// dropped before they are written (decoder/PixbufDecoding.cpp), so nothing
// opens a file, a socket or the terminal. A process that aborts is killed
// at its signal to itself, which is no less an end.

#include <fcntl.h>
#include <linux/seccomp.h>
#include <seccomp.h>
#include <sys/mman.h>
#include <sys/prctl.h>
#include <sys/resource.h>
#include <sys/syscall.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <initializer_list>

namespace {

// Lowers resource to soft and hard, or to what was inherited where that is lower.
bool lower(int resource, rlim_t soft, rlim_t hard) {
    rlimit had{};
    if (::getrlimit(resource, &had) != 0) return false;
    rlimit r{std::min(soft, had.rlim_cur), std::min(hard, had.rlim_max)};
    r.rlim_cur = std::min(r.rlim_cur, r.rlim_max);
    return ::setrlimit(resource, &r) == 0;
}

class Filter {
public:
    Filter() : ctx(seccomp_init(SCMP_ACT_KILL_PROCESS)) {}
    ~Filter() {
        if (ctx) seccomp_release(ctx);
    }
    Filter(const Filter&) = delete;
    Filter& operator=(const Filter&) = delete;

    void Allow(int call) { ok = ok && ctx && seccomp_rule_add(ctx, SCMP_ACT_ALLOW, call, 0) == 0; }
    void Allow(int call, scmp_arg_cmp a) { ok = ok && ctx && seccomp_rule_add(ctx, SCMP_ACT_ALLOW, call, 1, a) == 0; }
    void Allow(int call, scmp_arg_cmp a, scmp_arg_cmp b) {
        ok = ok && ctx && seccomp_rule_add(ctx, SCMP_ACT_ALLOW, call, 2, a, b) == 0;
    }
    // The filter as the kernel takes it.
    bool Export(std::vector<sock_filter>& out) {
        int ends[2];
        if (!ok || !ctx || ::pipe2(ends, O_CLOEXEC) != 0) return false;
        const bool exported = seccomp_export_bpf(ctx, ends[1]) == 0;
        ::close(ends[1]);
        std::vector<unsigned char> bytes;
        unsigned char buf[4096];
        for (;;) {
            const ssize_t n = ::read(ends[0], buf, sizeof buf);
            if (n < 0 && errno == EINTR) continue;
            if (n <= 0) break;
            bytes.insert(bytes.end(), buf, buf + n);
        }
        ::close(ends[0]);
        if (!exported || bytes.empty() || bytes.size() % sizeof(sock_filter) != 0) return false;
        out.resize(bytes.size() / sizeof(sock_filter));
        std::copy(bytes.begin(), bytes.end(), reinterpret_cast<unsigned char*>(out.data()));
        return true;
    }

private:
    scmp_filter_ctx ctx;
    bool ok = true;
};

}  // namespace

bool TakeLimits(uint64_t memory, uint64_t cpuSeconds) {
    const rlim_t seconds = rlim_t(cpuSeconds);
    return lower(RLIMIT_CORE, 0, 0) && lower(RLIMIT_FSIZE, 0, 0) && lower(RLIMIT_AS, rlim_t(memory), rlim_t(memory)) &&
           lower(RLIMIT_CPU, seconds, seconds + 1);
}

bool Sandbox::Prepare() {
    Filter f;
    const auto picture = SCMP_A0(SCMP_CMP_EQ, 0);
    for (int call : {SCMP_SYS(pread64), SCMP_SYS(fstat)}) f.Allow(call, picture);
    const auto reply = SCMP_A0(SCMP_CMP_EQ, 1);
    for (int call : {SCMP_SYS(write), SCMP_SYS(writev), SCMP_SYS(close)}) f.Allow(call, reply);
    f.Allow(SCMP_SYS(mmap), SCMP_A2(SCMP_CMP_MASKED_EQ, PROT_EXEC, 0),
            SCMP_A3(SCMP_CMP_MASKED_EQ, MAP_ANONYMOUS, MAP_ANONYMOUS));
    for (int call : {SCMP_SYS(munmap), SCMP_SYS(mremap), SCMP_SYS(brk), SCMP_SYS(madvise), SCMP_SYS(futex),
                     SCMP_SYS(rt_sigprocmask), SCMP_SYS(gettimeofday), SCMP_SYS(exit_group)})
        f.Allow(call);
    return f.Export(program);
}

bool Sandbox::Enter() const {
    if (program.empty() || ::prctl(PR_SET_NO_NEW_PRIVS, 1, 0, 0, 0) != 0) return false;
    sock_fprog filter{static_cast<unsigned short>(program.size()), const_cast<sock_filter*>(program.data())};
    return ::syscall(SYS_seccomp, SECCOMP_SET_MODE_FILTER, 0, &filter) == 0;
}
