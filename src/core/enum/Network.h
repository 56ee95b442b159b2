#pragma once

#include <array>
#include <optional>
#include <string_view>

namespace lumi {

// The social network of a player identity.
// The texts travel in data and are compared exactly, letter case included.
struct Network {
    static constexpr std::string_view FACEBOOK = "FACEBOOK";
    static constexpr std::string_view WEB = "WEB";
    static constexpr std::string_view GOOGLE = "GOOGLE";
    static constexpr std::string_view VANTREL_GAMES = "VANTREL_GAMES";

    static constexpr std::array<std::string_view, 4> values{FACEBOOK, WEB, GOOGLE, VANTREL_GAMES};

    // The constant whose text this is exactly, or none.
    static constexpr std::optional<std::string_view> find(std::string_view text) {
        for (std::string_view v : values) {
            if (v == text) return v;
        }
        return std::nullopt;
    }
};

}  // namespace lumi
