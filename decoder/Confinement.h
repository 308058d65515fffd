#pragma once

#include <linux/filter.h>

#include <cstdint>
#include <vector>

// What a picture's child may do: its limits, each the lower of what the
// program asks and what the child inherited, and a filter of the system
// calls decoding makes on the descriptors it was given, past which the
// kernel kills it.

// Sets the address space to memory bytes and the CPU time to cpuSeconds
// (the process is stopped at those seconds and killed a second later), no
// core file and no file written; never raises a limit the child inherited.
bool TakeLimits(uint64_t memory, uint64_t cpuSeconds);

// The filter, made once by the warm decoder and entered by each child, so
// that no child pays for making it.
class Sandbox {
public:
    // Makes the filter; false when it cannot be had.
    bool Prepare();
    // Allows from now on only the calls decoding needs; any other kills the
    // process.
    bool Enter() const;

private:
    std::vector<sock_filter> program;
};
