#pragma once

#include <string_view>

namespace lumi {

// Events a screen dispatches on itself.
struct ScreenEvents {
    // Its layout has been built and its sub-views have completed: it is about to show.
    static constexpr std::string_view LAYOUT_COMPLETE = "layoutComplete";
    // Its load failed: it is about to remove and dispose itself, never to show.
    static constexpr std::string_view LOAD_FAILED = "loadFailed";
};

}  // namespace lumi
