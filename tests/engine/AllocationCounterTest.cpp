// The counter the no-allocation tests rely on: if it stopped seeing allocations, every one of
// them would pass without checking anything.

#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <new>
#include <ostream>
#include <string>
#include <vector>

#include "support/AllocationCounter.h"

namespace {

// Where each allocation escapes to, so the optimiser cannot drop the pair of new and delete.
void* volatile allocationCounterSink = nullptr;

// One row of the table below: a label, the work run under the counter and the fewest allocations
// the counter must report for it.
struct CountedWork {
    const char* name;
    std::function<void()> work;
    // A lower bound and not an exact count, since how often a container allocates is up to the
    // standard library. A vector that doubles from one element allocates 8 times to hold 100
    // values, while one with another growth factor gives another number; both pass with 2.
    long atLeast;
};

// GoogleTest finds this by argument-dependent lookup, so it has to stay in the namespace of
// CountedWork. Without it, a failing case would be shown as the raw bytes of the struct.
void PrintTo(const CountedWork& counted, std::ostream* out) { *out << counted.name; }

class AllocationCounterTest : public ::testing::TestWithParam<CountedWork> {};

TEST_P(AllocationCounterTest, SeesEveryFormOfAllocation) {
    const CountedWork& counted = GetParam();
    EXPECT_GE(allocationcounter::CountAllocations(counted.work), counted.atLeast) << counted.name;
    // The flag has to be down again once the count is taken, or allocations made by later code
    // would still be counted.
    EXPECT_FALSE(allocationcounter::counting.load()) << counted.name;
}

INSTANTIATE_TEST_SUITE_P(Forms, AllocationCounterTest,
                         ::testing::Values(CountedWork{"new and delete",
                                                       [] {
                                                           // The pointer goes out through the volatile sink and
                                                           // is read back for the delete, so both halves of the
                                                           // pair have an effect the optimiser must keep.
                                                           allocationCounterSink = new int(7);
                                                           delete static_cast<int*>(allocationCounterSink);
                                                       },
                                                       1},
                                           CountedWork{"new[] and delete[]",
                                                       [] {
                                                           allocationCounterSink = new int[16];
                                                           delete[] static_cast<int*>(allocationCounterSink);
                                                       },
                                                       1},
                                           CountedWork{"nothrow new",
                                                       [] {
                                                           // The nothrow form calls its own overload of
                                                           // operator new, which a counter that replaces just
                                                           // the throwing one could miss. The plain delete is
                                                           // the right partner for it.
                                                           allocationCounterSink = new (std::nothrow) int(3);
                                                           delete static_cast<int*>(allocationCounterSink);
                                                       },
                                                       1},
                                           CountedWork{"a growing vector",
                                                       [] {
                                                           // No reserve here: the pushes have to outgrow the
                                                           // storage several times, which is what makes at
                                                           // least 2 allocations certain.
                                                           std::vector<int> values;
                                                           for (int i = 0; i < 100; ++i) values.push_back(i);
                                                           allocationCounterSink = values.data();
                                                       },
                                                       2},
                                           CountedWork{"a long string and a shared pointer",
                                                       [] {
                                                           // 200 characters are too many for the string's
                                                           // internal buffer, so the text needs a block of its
                                                           // own besides the one make_shared takes for the
                                                           // object.
                                                           auto text = std::make_shared<std::string>(200, 'x');
                                                           allocationCounterSink = text->data();
                                                       },
                                                       2}));

TEST(AllocationCounterQuietTest, CountsNothingWhereNothingIsAllocated) {
    int total = 0;
    EXPECT_EQ(allocationcounter::CountAllocations([&] {
                  for (int i = 0; i < 100; ++i) total += i;
              }),
              0);
    // 0 + 1 + ... + 99 = 99 * 100 / 2 = 4950, which proves the work really ran and the zero above
    // is not that of a skipped call.
    EXPECT_EQ(total, 4950);
}

}  // namespace
