#pragma once

#include <array>
#include <optional>
#include <string_view>

namespace lumi {

// How a promotion is shown: as a pop-up when a trigger fires, or as a lobby card.
// The texts travel in data and are compared exactly, letter case included.
struct PromotionType {
    static constexpr std::string_view POPUP = "popup";
    static constexpr std::string_view PERSISTENT = "persistent";

    static constexpr std::array<std::string_view, 2> values{POPUP, PERSISTENT};

    // The constant whose text this is exactly, or none.
    static constexpr std::optional<std::string_view> find(std::string_view text) {
        for (std::string_view v : values) {
            if (v == text) return v;
        }
        return std::nullopt;
    }
};

}  // namespace lumi
