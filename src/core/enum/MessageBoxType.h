#pragma once

#include <array>
#include <optional>
#include <string_view>

namespace lumi {

// The kind of a message box; SCROLL_TEXT is every box's default.
// The texts travel in data and are compared exactly, letter case included.
struct MessageBoxType {
    static constexpr std::string_view SCROLL_TEXT = "SCROLL_TEXT";
    static constexpr std::string_view STORE_CONFIRMATION = "STORE_CONFIRMATION";
    static constexpr std::string_view REWARD_TICKET = "REWARD_TICKET";
    static constexpr std::string_view RATE_APP = "RATE_APP";

    static constexpr std::array<std::string_view, 4> values{SCROLL_TEXT, STORE_CONFIRMATION, REWARD_TICKET, RATE_APP};

    // The constant whose text this is exactly, or none.
    static constexpr std::optional<std::string_view> find(std::string_view text) {
        for (std::string_view v : values) {
            if (v == text) return v;
        }
        return std::nullopt;
    }
};

}  // namespace lumi
