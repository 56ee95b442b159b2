#pragma once

namespace lumi::testing {

// Counts calls of the global operator new while counting is on. A test binary that uses it
// links support/AllocationCounter.cpp, which replaces the global operators.
void startCountingAllocations();
// The allocations since the start.
long stopCountingAllocations();

}  // namespace lumi::testing
