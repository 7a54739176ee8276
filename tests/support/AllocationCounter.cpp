// The global allocation operators of a test program that counts allocations (AllocationCounter.h).
// They replace the standard library's for the whole program, so this file is linked once into each
// program that counts, never compiled into a batch of its files.

#include "support/AllocationCounter.h"

#include <cstdlib>
#include <new>

namespace allocationcounter {
std::atomic<bool> counting{false};
std::atomic<long> count{0};
std::atomic<long> bytes{0};
}  // namespace allocationcounter

// The replacements pair malloc with free; GCC cannot see that they replace the operators it
// tracks and warns where they are inlined.
#pragma GCC diagnostic push
#pragma GCC diagnostic ignored "-Wmismatched-new-delete"

void* operator new(std::size_t size) {
    if (allocationcounter::counting.load(std::memory_order_relaxed)) {
        allocationcounter::count.fetch_add(1, std::memory_order_relaxed);
        allocationcounter::bytes.fetch_add(static_cast<long>(size), std::memory_order_relaxed);
    }
    if (void* memory = std::malloc(size == 0 ? 1 : size)) return memory;
    throw std::bad_alloc();
}

void operator delete(void* memory) noexcept { std::free(memory); }

void operator delete(void* memory, std::size_t) noexcept { std::free(memory); }

// The other forms too, so that memory from any of them is freed as it was allocated (libraries
// such as Mesa's shader compiler allocate with one form and free with another).
void* operator new(std::size_t size, const std::nothrow_t&) noexcept {
    if (allocationcounter::counting.load(std::memory_order_relaxed)) {
        allocationcounter::count.fetch_add(1, std::memory_order_relaxed);
        allocationcounter::bytes.fetch_add(static_cast<long>(size), std::memory_order_relaxed);
    }
    return std::malloc(size == 0 ? 1 : size);
}

void* operator new[](std::size_t size) { return operator new(size); }

void* operator new[](std::size_t size, const std::nothrow_t& tag) noexcept { return operator new(size, tag); }

void operator delete(void* memory, const std::nothrow_t&) noexcept { std::free(memory); }

void operator delete[](void* memory) noexcept { std::free(memory); }

void operator delete[](void* memory, std::size_t) noexcept { std::free(memory); }

void operator delete[](void* memory, const std::nothrow_t&) noexcept { std::free(memory); }

#pragma GCC diagnostic pop
