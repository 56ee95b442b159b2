#pragma once

#include <array>
#include <optional>
#include <string_view>

namespace lumi {

// The kind of a reward grant.
// The texts travel in data and are compared exactly, letter case included.
struct GrantType {
    static constexpr std::string_view CHIPS = "CHIPS";
    static constexpr std::string_view XP = "XP";
    static constexpr std::string_view TOURNAMENT_CHIPS = "TOURNAMENT_CHIPS";

    static constexpr std::array<std::string_view, 3> values{CHIPS, XP, TOURNAMENT_CHIPS};

    // The constant whose text this is exactly, or none.
    static constexpr std::optional<std::string_view> find(std::string_view text) {
        for (std::string_view v : values) {
            if (v == text) return v;
        }
        return std::nullopt;
    }
};

}  // namespace lumi
