#include "decoder/Confinement.h"

// The calls allowed were found by running every picture the tests read,
// hostile ones included, under a trace: reading the picture (fd 0),
// writing the reply (fd 1), memory that is never executable, locks, and
// what ends the process, abort's signal to itself included. GLib's messages
// are dropped before they are written (decoder/PixbufDecoding.cpp), so
// nothing opens a file, a socket or the terminal.

#include <fcntl.h>
#include <seccomp.h>
#include <signal.h>
#include <sys/mman.h>
#include <sys/resource.h>
#include <unistd.h>

#include <algorithm>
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
    bool Load() { return ok && ctx && seccomp_load(ctx) == 0; }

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

bool EnterSandbox() {
    Filter f;
    const auto picture = SCMP_A0(SCMP_CMP_EQ, 0), reply = SCMP_A0(SCMP_CMP_EQ, 1);
    for (int call : {SCMP_SYS(read), SCMP_SYS(pread64), SCMP_SYS(lseek), SCMP_SYS(fstat)}) f.Allow(call, picture);
    f.Allow(SCMP_SYS(write), reply);
    const auto notExecutable = SCMP_A2(SCMP_CMP_MASKED_EQ, PROT_EXEC, 0);
    f.Allow(SCMP_SYS(mmap), notExecutable, SCMP_A3(SCMP_CMP_MASKED_EQ, MAP_ANONYMOUS, MAP_ANONYMOUS));
    f.Allow(SCMP_SYS(mprotect), notExecutable);
    for (int call : {SCMP_SYS(munmap), SCMP_SYS(mremap), SCMP_SYS(brk), SCMP_SYS(madvise), SCMP_SYS(futex),
                     SCMP_SYS(rt_sigprocmask), SCMP_SYS(rt_sigreturn), SCMP_SYS(clock_gettime), SCMP_SYS(getpid),
                     SCMP_SYS(gettid), SCMP_SYS(exit), SCMP_SYS(exit_group)})
        f.Allow(call);
    // Whether a descriptor is open, and nothing more: how the tests' decoder
    // sees that a child holds none but its three.
    f.Allow(SCMP_SYS(fcntl), SCMP_A1(SCMP_CMP_EQ, F_GETFD));
    // abort's signal, to this process alone.
    f.Allow(SCMP_SYS(tgkill), SCMP_A0(SCMP_CMP_EQ, scmp_datum_t(::getpid())));
    return f.Load();
}
