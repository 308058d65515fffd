/*
 * Global new adds one to an atomic total before it calls malloc, and delete never lowers that
 * total.
 */
#include "bench/Allocations.h"

#include <atomic>
#include <cstdlib>
#include <new>

// Replacement allocation functions pair malloc with free on purpose.
#pragma GCC diagnostic ignored "-Wmismatched-new-delete"

static std::atomic<long> g_allocations{0};

void* operator new(std::size_t n) {
    g_allocations.fetch_add(1, std::memory_order_relaxed);
    // malloc(0) may return null, which would throw here, so a request for 0 bytes asks for 1.
    if (void* p = std::malloc(n ? n : 1)) return p;
    throw std::bad_alloc();
}
void operator delete(void* p) noexcept { std::free(p); }
void operator delete(void* p, std::size_t) noexcept { std::free(p); }

long AllocationCount() { return g_allocations.load(); }
