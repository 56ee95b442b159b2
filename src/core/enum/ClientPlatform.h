#pragma once

#include <array>
#include <optional>
#include <string_view>

namespace lumi {

// The platform the client runs on, as the named value "platform" carries it.
// The texts travel in data and are compared exactly, letter case included.
struct ClientPlatform {
    static constexpr std::string_view WEB = "WEB";
    static constexpr std::string_view IOS = "IOS";
    static constexpr std::string_view ANDROID = "ANDROID";

    static constexpr std::array<std::string_view, 3> values{WEB, IOS, ANDROID};

    // The constant whose text this is exactly, or none.
    static constexpr std::optional<std::string_view> find(std::string_view text) {
        for (std::string_view v : values) {
            if (v == text) return v;
        }
        return std::nullopt;
    }
};

}  // namespace lumi
