#pragma once

#include <string_view>

namespace lumi {

enum class TouchPhase { Began, Moved, Stationary, Ended, Hover };

// "began", "moved", "stationary", "ended", "hover".
std::string_view touchPhaseName(TouchPhase phase);

}  // namespace lumi
