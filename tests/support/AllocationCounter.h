#pragma once

#include <cstddef>

namespace lumi::testing {

// Counts calls of the global operator new, and the bytes they ask for, while counting is on.
// A test binary that uses it links support/AllocationCounter.cpp, which replaces the global
// operators.
void startCountingAllocations();
// The allocations since the start.
long stopCountingAllocations();
// The bytes the allocations of the last count asked for in all (what was freed meanwhile
// included): an upper bound of what the counted code built.
std::size_t countedAllocationBytes();

}  // namespace lumi::testing
