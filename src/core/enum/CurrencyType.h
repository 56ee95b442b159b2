#pragma once

#include <array>
#include <optional>
#include <string_view>

namespace lumi {

// The currency of a store item.
// The texts travel in data and are compared exactly, letter case included.
struct CurrencyType {
    static constexpr std::string_view CHIPS = "CHIPS";
    static constexpr std::string_view SUPER_WHEEL = "SUPER_WHEEL";
    static constexpr std::string_view BANK = "BANK";

    static constexpr std::array<std::string_view, 3> values{CHIPS, SUPER_WHEEL, BANK};

    // The constant whose text this is exactly, or none.
    static constexpr std::optional<std::string_view> find(std::string_view text) {
        for (std::string_view v : values) {
            if (v == text) return v;
        }
        return std::nullopt;
    }
};

}  // namespace lumi
