#pragma once
// Replaces the program's global operator new and delete with ones that count what
// the program allocates (Bullet's own allocations go straight to malloc), so a
// benchmark can show memory per object or that a steady step allocates nothing.
// Include it in exactly one source of a program: each benchmark is one source.
#include <atomic>
#include <cstddef>
#include <cstdlib>
#include <new>

namespace bench {

// Every allocation's calls and bytes, across all threads.
inline std::atomic<long long> newCalls{0};
inline std::atomic<std::size_t> allocatedBytes{0};
// Calls made by the calling thread alone, to see what the frame thread allocates
// while another thread works.
inline thread_local std::size_t newCallsHere = 0;

}  // namespace bench

// The replaced global allocation functions pair malloc with free on purpose.
#pragma GCC diagnostic push
#pragma GCC diagnostic ignored "-Wmismatched-new-delete"
void* operator new(std::size_t size) {
    bench::newCalls.fetch_add(1, std::memory_order_relaxed);
    bench::allocatedBytes.fetch_add(size, std::memory_order_relaxed);
    ++bench::newCallsHere;
    if (void* p = std::malloc(size == 0 ? 1 : size)) return p;
    throw std::bad_alloc();
}
void operator delete(void* p) noexcept {
    std::free(p);
}
void operator delete(void* p, std::size_t) noexcept {
    std::free(p);
}
#pragma GCC diagnostic pop
