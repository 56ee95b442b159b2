#pragma once

#include <cstdint>

namespace lumi::bench {

// How many times operator new has run in this program (the replacement in
// AllocationCounter.cpp counts them).
uint64_t allocationCount();

}  // namespace lumi::bench
