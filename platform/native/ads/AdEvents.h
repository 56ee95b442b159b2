#pragma once

#include <string>
#include <string_view>
#include <vector>

namespace lumi {

// The names of the ad SDK's events; each carries JSON text with "placement_name".
struct AdEvents {
    static constexpr std::string_view REWARDED = "onRewardedVideoAdRewarded";
    static constexpr std::string_view SHOW_FAILED = "onRewardedVideoAdShowFailed";
    static constexpr std::string_view CLOSED = "onRewardedVideoAdClosed";

    static std::vector<std::string_view> all() { return {REWARDED, SHOW_FAILED, CLOSED}; }
    // {"placement_name": placement}
    static std::string data(std::string_view placement);
};

}  // namespace lumi
