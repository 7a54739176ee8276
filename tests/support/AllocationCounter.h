#pragma once

// Counts heap allocations while a test asks for it. Replacing the global operators is the one
// way to see every allocation, including those inside the standard containers. The replacements
// live in AllocationCounter.cpp, linked into each test program that includes this header
// (corvane_test_allocation_counter in tests/CMakeLists.txt), so any number of its files may count.

#include <atomic>

namespace allocationcounter {
// Defined beside the replacements, so a program that counts without them fails to link rather
// than counting nothing.
extern std::atomic<bool> counting;
extern std::atomic<long> count;
// The bytes those allocations asked for.
extern std::atomic<long> bytes;

// Runs `work` and returns how many allocations it made.
template <class Work>
long CountAllocations(Work&& work) {
    count = 0;
    bytes = 0;
    counting = true;
    work();
    counting = false;
    return count.load();
}
}  // namespace allocationcounter
