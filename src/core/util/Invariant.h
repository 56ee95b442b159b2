#pragma once

#include <string_view>

namespace lumi {

// Marks an invariant at the call site and checks nothing: a false condition neither stops
// nor reports anything, in every build. (The name `assert` belongs to the C library's macro.)
inline void invariant([[maybe_unused]] bool condition, [[maybe_unused]] std::string_view message = {}) noexcept {}

}  // namespace lumi
